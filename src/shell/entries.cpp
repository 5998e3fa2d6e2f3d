/*
 * Builds two trees of entries, one for the menu bar and one for the launcher, from a common stock
 * plus entries of their own. Both builders make that stock afresh on each call and copy from it,
 * so a returned tree shares no state with the next one. Nothing is filtered here: the trees hold
 * the entries for accrual and payout months alike, and whoever reads them picks with isOffered,
 * captionIn and targetIn. What an entry opens is just a string, so a mistyped target still
 * compiles.
 */
#include "shell/entries.h"

namespace tolvik::shell {
namespace {

// The empty caption is what makes this a separator. One object serves every gap, because each list
// takes a copy.
const Entry separator;

// The parent's own target stays empty, so targetIn gives an empty string for it in either kind of
// month; the entries below carry the targets.
Entry submenu(const QString& caption, std::vector<Entry> entries)
{
    return {.caption = caption, .entries = std::move(entries)};
}

// Works on its own copy, so it can wrap a braced entry or a whole submenu. The flag turns
// isOffered(true) to false and leaves isOffered(false) true.
Entry accrualOnly(Entry entry)
{
    entry.accrualOnly = true;
    return entry;
}

/// The entries that the menu bar and the launcher share.
struct Shared {
    // The strings go by position: caption, target, then the target for a payout month. With two
    // strings, as here, both kinds of month open the same target.
    Entry sickLeave{"&Haiguslehed", "haigleht"};
    Entry deductions{"&Kinnipidamised", "kinni"};
    Entry vacations{"P&uhkused", "pkellele"};
    // With three strings the target depends on the month: targetIn(false) gives "tasud 1", the
    // program tasud with argument 1, and targetIn(true) gives "tasu_v", which has no argument.
    Entry pays{"Tasu&d", "tasud 1", "tasu_v"};
    // Opens the target that the entry above has in a payout month. As this one is not offered
    // then, tasu_v is reached through one entry in either kind of month, not two.
    Entry payDocuments = accrualOnly({"Töötasu arvestuse lehed", "tasu_v"});
    Entry workingTime{"Pal&gasüsteem", "systeem"};
    Entry rates{"&Maksusüsteem", "tulusyst"};
    Entry month{"Aktiivse kuu valik", "uuskuu"};
    Entry import{"Palkade import", "imptasud"};
    Entry company{"&Firma vahetus", chooseCompanyTarget};
    // The key is written twice, as text after the tab in the caption and as the shortcut itself,
    // so change both together. The field names are spelled out to skip the payout fields that lie
    // before the shortcut.
    Entry exit{.caption = "Programmist väljumine\tALT+F4", .target = exitTarget, .shortcut = "Alt+F4"};

    // Here the month changes the program and not just its argument: tleppara in an accrual month,
    // pohip with argument 0 in a payout month.
    Entry contracts{"&Töölepingud", "tleppara", "pohip 0"};
    Entry occupations{"&Ametid", "amet_an"};
    Entry groups{"Ameti&grupid", "grupp_an"};
    Entry persons{"&Isikuandmed", "isikpara"};
    // The same program as the entry for pays, told apart by the argument alone: 3 here, 1 there.
    Entry payTypes{"Tasude liigid", "tasud 3"};
    Entry deductionTypes{"&Kinnipidamiste liigid", "kpl_para"};
    Entry accounts{"K&ontoplaan", "kontpara"};
    Entry departments{"Osako&nnad", "osakpara"};
    Entry banks{"&Pangad", "pank_an"};
    Entry postingAccounts{"Kontode seadistus", "k_seade"};
    Entry update{"Versiooniuuendus internetist", "updat"};
    Entry updateFromDisk{"Versiooniuuendus kettalt", "updat_d"};

    Entry interimSheets = accrualOnly({"Va&hepealsed väljamaksed", "av_leht V"});
    Entry payslips{"&Palgalipikud", "palklip", "palklip_u"};
    Entry payroll{"Pal&galeht", "palgaleh", "palgal_u"};
    // The flag goes on the finished submenu, so a payout month withholds it whole. The two entries
    // inside are not flagged and answer isOffered(true) with true, so the parent has to be tested
    // before them.
    Entry transfers = accrualOnly(
        submenu("Palkade üleka&ndmised", {{"&Maksekorraldused", "m_korr"}, {"Palkade ü&lekandeleht", "ykanleht"}}));
    Entry postings{"P&earaamatu kanded", "rp_kan"};
    Entry deductionReports =
        submenu("&Kinnipidamiste aruanded", {{"&Isikute lõikes", "kinisik"}, {"&Liikide lõikes", "kinliik"}});
    Entry payAnalysis = submenu("P&alk tasuliikide lõikes",
                                {{"&Summaarne aruanne", "amgruaru 1"}, {"&Ametigrupid eraldi", "amgruaru 2"}});
    Entry vacationReport{"P&uhkused", "puhkrepo"};
    Entry sickLeaveReport{"Haigu&slehed", "haigrepo"};
    Entry payoutCertificate{"V&äljamaksete tõend TSM", "tulisiku"};
    Entry insuranceCertificate{"Töötuskindlustusmaksete tõend", "tktoend"};
    Entry taxDebts{"Deklareerimata maksuvõlgade kontrollaruanne", "mv_kontr"};
    Entry contractReport{"T&öölepingud", "lepkuup"};
    Entry liabilities{"Puhkusekohustused", "pk_aru"};
};

} // namespace

// The whole menu bar, one entry a line, reads best in one piece.
// NOLINTNEXTLINE(readability-function-size)
std::vector<Entry> st_menu()
{
    // Braced lists copy their elements, so the returned pads do not depend on this object. Each
    // stretch between separators holds at least one entry without the accrual-only flag. In the
    // third pad, for example, a payout month drops "valjamak" and the transfers but keeps the
    // payroll and "mmkor_a". Keep this when moving entries, or leaving out the flagged ones would
    // put two separators side by side.
    const Shared e;
    return {
        submenu("&Palgaarvestus", {{"&Põhipalga arvestus", "tabelid", "pohip 1"},
                                   separator,
                                   {"&Väljamaksed", "avanss V", "vmlehed"},
                                   e.sickLeave,
                                   e.deductions,
                                   e.vacations,
                                   accrualOnly({"Päeva&rahad", "komand"}),
                                   e.pays,
                                   e.payDocuments,
                                   separator,
                                   e.workingTime,
                                   e.rates,
                                   e.month,
                                   separator,
                                   e.import,
                                   separator,
                                   e.company,
                                   separator,
                                   e.exit}),
        submenu("Püsia&ndmed", {e.contracts,
                                separator,
                                e.occupations,
                                e.groups,
                                e.persons,
                                separator,
                                e.payTypes,
                                e.deductionTypes,
                                separator,
                                e.accounts,
                                e.departments,
                                separator,
                                e.banks,
                                separator,
                                // The tab keeps the shortcut out of the caption.
                                {.caption = "Hool&dus ...\t", .target = "hooldus", .shortcut = "Ctrl+H"},
                                e.postingAccounts,
                                {"Printeri valik ...", choosePrinterTarget},
                                e.update,
                                e.updateFromDisk}),
        submenu("A&ruanded", {e.interimSheets,
                              e.payslips,
                              separator,
                              e.payroll,
                              accrualOnly({"&Väljamaksuleht", "valjamak"}),
                              e.transfers,
                              {"Maksekorraldused", "mmkor_a"},
                              separator,
                              e.postings,
                              e.deductionReports,
                              e.payAnalysis,
                              {"&Maksudeklaratsioon", "elaruu"},
                              {"Mitme firma deklaratsioon", "dek_m"},
                              separator,
                              e.vacationReport,
                              e.sickLeaveReport,
                              e.payoutCertificate,
                              {"Vä&ljamakstud tasude tõend", "tul_tnd"},
                              e.insuranceCertificate,
                              e.taxDebts,
                              separator,
                              e.contractReport,
                              e.liabilities}),
        submenu("&Abi", {{"Abi", "abii"}, {"&Info programmi kohta", "pl_about"}, {"&Litsents", "litslep"}}),
    };
}

// Has no separators and no help group. Some of its entries turn into another in a payout month:
// "valjamak" becomes "mmkor_a" with its own caption, where the menu bar has an entry for each. For
// "tul_tnd" the empty braces leave the payout target unset, so targetIn(true) falls back to
// "tul_tnd" and only the caption changes. The year settles one target: 2001 gives "elaru", 2002
// gives "elaruu", which the menu bar has for any year.
std::vector<Entry> launcherGroups(int year)
{
    // Shared captions bring their ampersands along, and the exit entry its tab and shortcut, while
    // the captions written out below have neither.
    const Shared e;
    return {
        submenu("Palgaarvestus", {{"Palgaarvestus", "tabelid", "pohip 1", "Põhipalga arvestus"},
                                  {"Vahepealsed väljamaksed", "avanss V", "vmlehed", "Väljamaksed"},
                                  e.sickLeave,
                                  e.deductions,
                                  e.vacations,
                                  e.pays,
                                  e.payDocuments,
                                  e.workingTime,
                                  e.rates,
                                  e.month,
                                  e.import,
                                  e.company,
                                  e.exit}),
        submenu("Püsiandmed", {e.contracts,
                               e.occupations,
                               e.groups,
                               e.persons,
                               e.payTypes,
                               e.deductionTypes,
                               e.accounts,
                               e.departments,
                               e.banks,
                               {"Hooldus", "hooldus"},
                               e.postingAccounts,
                               {"Printeri valik", choosePrinterTarget},
                               e.update,
                               e.updateFromDisk}),
        submenu("Aruanded", {e.interimSheets,
                             e.payslips,
                             e.payroll,
                             {"Väljamaksuleht", "valjamak", "mmkor_a", "Maksekorraldused"},
                             e.transfers,
                             e.postings,
                             e.deductionReports,
                             e.payAnalysis,
                             {"Maksudeklaratsioon", year > 2001 ? "elaruu" : "elaru"},
                             e.vacationReport,
                             e.sickLeaveReport,
                             e.payoutCertificate,
                             {"Palgatõend", "tul_tnd", {}, "Väljamakstud tasude tõend"},
                             e.insuranceCertificate,
                             e.taxDebts,
                             e.contractReport,
                             e.liabilities}),
    };
}

} // namespace tolvik::shell
