/*
 * Builds the deduction analysis, one row for each deduction with its accounts, and the deduction
 * statement, which lists for each person what was paid and withheld and puts totals in front. The
 * statement is gathered in one vector: personLines, then deductionLines, which also collects the
 * recipients' tax, then totalLines, which needs both. inPrintingOrder finally drops the empty
 * lines and sorts, so the builders may add lines of zero freely. The mark in tun orders the lines
 * of a person and tells deductions from other lines.
 */
#include "reports/deduction_analysis.h"

#include "accrual/deductions.h"
#include "accrual/run.h"
#include "company/income_tax.h"
#include "company/posting_accounts.h"
#include "registers/persons.h"
#include "registers/recipients.h"
#include "reports/accrual_sheets.h"

namespace tolvik::reports {

DEFINE_TABLE(Kinniaru)
DEFINE_TABLE(Kinisik)

namespace {

Kinisik statementLine(const Ik& person, const QString& mark, const QString& text, const Number& amount)
{
    return {
        .ik = person.ik, .pnimi = person.pnimi, .enimi = person.enimi, .kinnil = text, .kinnip = amount, .tun = mark};
}

/// One who has left the register goes by their number, so that their lines are not read as totals.
Ik personOf(const registers::Persons& persons, int ik)
{
    return persons.contains(ik) ? persons[ik] : Ik{.ik = ik, .pnimi = "Isik " + QString::number(ik)};
}

std::vector<Kinnip> reported(Company& company, std::vector<Kinnip> deductions)
{
    return filtered(std::move(deductions), [&](const Kinnip& row) { return isReportedIn(company.month(), row); });
}

/// A total's text and account.
using LineKind = std::pair<QString, QString>;

/// Only of the persons whose calculation has withheld something. `taxes` gets the recipients' tax within the lines of
/// each kind.
std::vector<Kinisik> deductionLines(Company& company, const std::vector<Kinnip>& deductions, const QString& separator,
                                    std::map<LineKind, Number>* taxes = nullptr)
{
    const registers::Persons persons(company);
    const auto types = keyedBy(company.table<Kpliik>().all(), &Kpliik::kpkood);
    const auto byPerson = groupedBy(deductions, &Kinnip::ik);
    std::vector<Kinisik> lines;
    for (const Tariif& pay : company.table<Tariif>().all(&Tariif::ik)) {
        // withheldDeductions applies the same test, so that both leave out a deduction that is in
        // force but that the calculation has not withheld.
        if (pay.kinnip.isZero())
            continue;
        for (const Kinnip& deduction : lookUp(byPerson, pay.ik)) {
            const Kpliik& type = lookUp(types, deduction.kpkood);
            Kinisik& line = lines.emplace_back(
                statementLine(personOf(persons, pay.ik), "!K", type.kpnimi.toUpper(), deduction.kpsumma));
            // Account and department share twelve characters: "5021" with "ADM-K1-P7" and a space
            // between becomes "5021 ADM-K1-". Trimming removes the space that is left over when
            // there is no department.
            line.kont_os = (type.konto + separator + type.osakond).left(12).trimmed();
            // The key is the finished text and account of the line, because totalLines looks the
            // tax up by the same pair. A change to either must be made before this point.
            if (taxes != nullptr)
                (*taxes)[{line.kinnil, line.kont_os}] += recipientsTax(company, deduction);
        }
    }
    return lines;
}

/// Each person's own line, and what was paid or withheld besides deductions.
std::vector<Kinisik> personLines(Company& company)
{
    const registers::Persons persons(company);
    const auto details = keyedBy(company.table<Kaader>().all(), &Kaader::ik);
    const auto payouts = groupedBy(company.table<Avanss>().all(), &Avanss::ik);
    const auto nets = netPayouts(company);
    std::vector<Kinisik> lines;
    for (const Tariif& pay : company.table<Tariif>().all(&Tariif::ik)) {
        const Ik person = personOf(persons, pay.ik);
        // Interim payouts of other months are in the table too, so the month of the calculation
        // row has to match.
        const auto paidAs = [&](InterimKind kind) {
            return sum(lookUp(payouts, pay.ik),
                       [&](const Avanss& row) { return row.liik == kind && row.kuunr == pay.kuunr ? row.summa : 0; });
        };
        const NetPayout& net = lookUp(nets, pay.ik);
        lines.push_back(statementLine(person, "!A", "AVANSS", paidAs(InterimKind::Advance)));
        lines.push_back(statementLine(person, "!B", "VAHEPEALNE VÄLJAMAKS", paidAs(InterimKind::Interim)));
        lines.push_back(statementLine(person, "!C", "ÜLEKANNE HOIUSELE", net.toBank));
        lines.push_back(statementLine(person, "!D", "TULUMAKS", pay.tulumaks));
        // The rest of what the calculation withholds or has paid apart, as its payslip names them.
        lines.push_back(statementLine(person, "!E", "TÖÖTUSKINDLUSTUS", pay.tk_summa));
        lines.push_back(statementLine(person, "!F", "KOGUMISPENSION", pay.kp_summa));
        lines.push_back(statementLine(person, "!G", "PUHKUSETASU VÄLJAM.",
                                      paidAs(InterimKind::VacationPay) + paidAs(InterimKind::AdditionalLeave)));
        lines.push_back(statementLine(person, "!H", "VÄLJAM.PÄEVARAHA", net.allowancePaid));
        // A person without a register entry or a card keeps the lines above but gets no line of
        // their own, and so is missing from the total of those lines.
        if (!persons.contains(pay.ik) || !details.contains(pay.ik))
            continue;
        Kinisik& own = lines.emplace_back(statementLine(person, "!!", {}, 0));
        // The line adds up: what was accrued, less what was withheld or paid apart and what went to the bank.
        own.arvest = pay.brutopalk - pay.puhkus + pay.puhk_vm + pay.polebrutos;
        // The gross already contains the daily allowances. The part paid at once is taken off
        // here, and the part still owed is in net.inCash, so each is counted once.
        own.kinni = pay.kinnip + pay.tulumaks + pay.tk_summa + pay.kp_summa + net.allowancePaid;
        own.valjam = net.inCash;
    }
    return lines;
}

// One list serves both the summing and the test for empty lines; an amount left out of it would
// have no total, and a line with nothing else would vanish.
constexpr std::array statementAmounts{&Kinisik::arvest, &Kinisik::kinni, &Kinisik::valjam, &Kinisik::kinnip};

std::vector<Kinisik> totalLines(const std::vector<Kinisik>& lines, const std::map<LineKind, Number>& taxes)
{
    const Ik everybody{.pnimi = "  K O K K U :  ", .enimi = " - - - - -"};
    // The plain text follows the alphabetical key so that two texts which merely sort alike are
    // not added together. The persons' own lines have neither text nor account and form a group of
    // their own, whose total is the grand total.
    const auto kind = [](const Kinisik& line) {
        return std::tuple(Alphabetical(line.kinnil), line.kinnil, line.kont_os);
    };
    std::vector<Kinisik> totals;
    for (const auto& [key, alike] : groupedBy(lines, kind)) {
        Kinisik total = statementLine(everybody, "!Z", alike.front().kinnil, 0);
        total.kont_os = alike.front().kont_os;
        for (const auto amount : statementAmounts)
            total.*amount = sum(alike, amount);
        // What is passed on as maintenance, and apart what is withheld from it for the recipients; any other type's
        // total is the sum of the persons' lines.
        const bool isMaintenance = alike.front().tun == u"!K" && total.kinnil.trimmed().toUpper().contains("ALIMENDID");
        // If 300 was withheld as maintenance and the recipients bear 30 of tax, the total shows
        // 270 and the line after it 30. The test of the mark keeps other kinds of line out,
        // whatever their text.
        const Number tax = isMaintenance ? lookUp(taxes, {total.kinnil, total.kont_os}) : 0;
        total.kinnip -= tax;
        totals.push_back(total);
        // For a group without tax this line is all zero, and inPrintingOrder removes it.
        totals.push_back(statementLine(everybody, "!Z", "Alimendid - tulumaks", tax));
    }
    return totals;
}

/// Without the empty lines, and with the totals first.
std::vector<Kinisik> inPrintingOrder(std::vector<Kinisik> lines)
{
    std::erase_if(lines, [](const Kinisik& line) {
        return std::ranges::all_of(statementAmounts, [&](auto amount) { return (line.*amount).isZero(); });
    });
    // The number separates namesakes, whose lines would otherwise mix. Within a person "!!" sorts
    // before "!A", so their own line leads, then the payments and taxes, and the deductions marked
    // "!K" come last.
    return sortedBy(std::move(lines), [](const Kinisik& line) {
        return std::tuple(!line.isTotal(), Alphabetical(line.pnimi, line.enimi), line.ik, line.tun);
    });
}

} // namespace

std::vector<Kinniaru> kinniaru(Company& company, DeductionOrder order)
{
    const KSeaded::Row fallback = KSeaded::load(company.folder())[Posting::OtherDeductions];
    const registers::Persons persons(company);
    const auto nameOf = [&](int ik) { return analysisName(persons[ik].pnimi, persons[ik].enimi); };
    const registers::Recipients recipients(company);
    // Only a payee's name comes from the recipient. A person is written surname first like the
    // debtor, and a number that nobody has leaves just the comma.
    const auto recipientOf = [&](int number) {
        const registers::Recipient recipient = recipients[number];
        return recipient.kind == registers::Recipient::Kind::Payee ? recipient.name : nameOf(number);
    };
    const auto types = keyedBy(company.table<Kpliik>().all(), &Kpliik::kpkood);
    const auto contracts = keyedBy(company.table<Leping>().all(), &Leping::ik);
    std::vector<Kinniaru> rows;
    for (const Kinnip& deduction : company.table<Kinnip>().all(&Kinnip::ik)) {
        const Kpliik& type = lookUp(types, deduction.kpkood);
        // The fallback is chosen for the whole code before it is split, so that parts of two codes
        // never mix: "ADM-K1-P7" gives department ADM, cost centre K1 and project P7.
        const DepartmentParts department = kkpr(orDefault(type.osakond, fallback.osakond));
        rows.push_back({.nimi = nameOf(deduction.ik),
                        .kinnnimi = type.kpnimi,
                        .summa = deduction.kpsumma,
                        .konto = orDefault(type.konto, fallback.konto),
                        .osakond = department.osakond,
                        .projekt = department.projekt,
                        .kulukoht = department.kulukoht,
                        .kuunr = company.month(),
                        .ik = deduction.ik,
                        .kinliik = deduction.kpkood,
                        .amet = lookUp(contracts, deduction.ik).amkood,
                        .kellele = recipientOf(deduction.kellele)});
    }
    // An empty filter keeps every row; it is applied because it also fills in the occupation
    // group, which depends on amet being set above.
    rows = AnalysisFilter().apply(company, std::move(rows));
    if (order == DeductionOrder::ByType)
        return sortedBy(std::move(rows),
                        [](const Kinniaru& row) { return std::pair(Alphabetical(row.kinnnimi), row.kinnnimi); });
    return sortedBy(std::move(rows), [](const Kinniaru& row) {
        return std::tuple(Alphabetical(row.nimi), row.ik, Alphabetical(row.kinnnimi));
    });
}

bool isReportedIn(Month month, const Kinnip& deduction)
{
    return accrual::isInForce(deduction, month);
}

// Written payouts take precedence over a fresh calculation, so that the statement shows the tax
// actually recorded. The tax is worked out anew only when the month has no such rows for the
// debtor, or when the company is on_vma.
Number recipientsTax(Company& company, const Kinnip& deduction)
{
    if (!deduction.enne_tm)
        return 0;
    if (!company.on_vma()) {
        const auto written = company.table<Vmaks>().where(&Vmaks::kellelt, deduction.ik);
        // A recipient's row names the debtor in kellelt and the recipient in ik. For 200 withheld
        // from person 5 for person 9 it has kellelt 5, ik 9 and tmms 200.
        const auto isRecipientsRow = [&](const Vmaks& row) {
            return row.kuunr == company.month() && row.ik == deduction.kellele && row.tmms == deduction.kpsumma;
        };
        if (const auto row = std::ranges::find_if(written, isRecipientsRow); row != written.end())
            return row->tulumaks;
        // The debtor's own row, with kellelt 0, shows that their payout of the month is written.
        // As no row for the recipient was found with it, no tax was taken, and calculating one
        // here would contradict the record.
        if (std::ranges::any_of(company.table<Vmaks>().where(&Vmaks::ik, deduction.ik),
                                [&](const Vmaks& row) { return row.kuunr == company.month() && row.kellelt == 0; }))
            return 0;
    }
    const bool isTaxed = registers::recipientOf(company, deduction.kellele).taxed;
    const Tariif debtor = company.table<Tariif>().lookUp(&Tariif::ik, deduction.ik);
    return isTaxed ? accrual::recipientsTax(company, debtor, deduction.kpsumma) : 0;
}

std::vector<Kinnip> withheldDeductions(Company& company)
{
    const auto calculations = keyedBy(company.table<Tariif>().all(), &Tariif::ik);
    // A debtor without a calculation row counts as having nothing withheld, so their deductions
    // drop out.
    return filtered(reported(company, company.table<Kinnip>().all()),
                    [&](const Kinnip& deduction) { return !lookUp(calculations, deduction.ik).kinnip.isZero(); });
}

Number transferredPay(Company& company)
{
    return sum(netPayouts(company), [](const auto& entry) { return entry.second.toBank; });
}

std::vector<Kinisik> deductionStatement(Company& company)
{
    std::vector<Kinisik> lines = personLines(company);
    std::map<LineKind, Number> taxes;
    // This has to run before totalLines, which reads the taxes that it fills in.
    std::ranges::move(deductionLines(company, reported(company, company.table<Kinnip>().all()), " ", &taxes),
                      std::back_inserter(lines));
    const Guard banner = company.user().busy("Kokkuvõtete arvutamine ... ");
    // The totals are complete before the first is appended, so they never sum themselves.
    std::ranges::move(totalLines(lines, taxes), std::back_inserter(lines));
    return inPrintingOrder(std::move(lines));
}

std::optional<std::vector<Kinisik>> deductionsOfType(Company& company, int type)
{
    const auto deductions = reported(company, company.table<Kinnip>().where(&Kinnip::kpkood, type));
    // No value means that no deduction of this type is in force in the month; an empty list means
    // that there are some, but none with an amount withheld to show.
    if (deductions.empty())
        return std::nullopt;
    return inPrintingOrder(deductionLines(company, deductions, " : "));
}

} // namespace tolvik::reports
