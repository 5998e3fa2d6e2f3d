#include "accrual/calculation_table.h"
#include "records/program.h"
#include "shell/entries.h"
#include "shell/programs.h"
#include "support/support.h"
#include "widgets/error_window.h"

namespace tolvik::shell {
namespace {

void collect(const std::vector<Entry>& entries, bool payoutModel, std::set<Target>& targets)
{
    for (const Entry& entry : entries)
        if (entry.isOffered(payoutModel)) {
            targets.insert(entry.targetIn(payoutModel));
            collect(entry.entries, payoutModel, targets);
        }
}

/// What the window of each target is called, in an accrual-model month and, where it differs, in a payout-model one.
/// A notice, and the print dialog, are known by their text.
const std::map<Target, std::pair<QString, QString>> windows{
    {"abii", {"Abiinfo", {}}},
    {"amet_an", {"Ametid", {}}},
    {"amgruaru 1", {"Palk tasuliikide lõikes", "Tasude"}},
    {"amgruaru 2", {"Palk ametigruppide ja tasuliikide lõikes", "Tasude"}},
    {"av_leht V", {"Sellel kuul pole ühtegi vahepealse väljamakse lehte.", {}}},
    {"avanss V", {" Vahepealsed väljamaksed ", {}}},
    {"dek_m", {"Maksudeklaratsioon  MÄRTS 2004", {}}},
    {"elaru", {"Maksudeklaratsioon  MÄRTS 2004", {}}},
    {"elaruu", {"Maksudeklaratsioon  MÄRTS 2004", {}}},
    {"grupp_an", {"Ametigrupid", {}}},
    {"haigleht", {"Haiguslehed", {}}},
    {"haigrepo", {"Haiguslehed", {}}},
    {"hooldus", {"Hooldus", {}}},
    {"imptasud", {"Valige impordifail", {}}},
    {"isikpara", {" Isikuandmed ", {}}},
    {"k_seade", {"Kontode seadistus", {}}},
    {"kinisik", {"Trüki eelvaade - Kinnipidamised isikute lõikes", "Filtritele vastavaid kirjeid pole!"}},
    {"kinliik", {"Kinnipidamised liikide lõikes", "Filtritele vastavaid kirjeid pole!"}},
    {"kinni", {"Kinnipidamised", {}}},
    {"komand", {" Päevaraha arvestus ", {}}},
    {"kontpara", {"Kontod", {}}},
    {"kpl_para", {" Kinnipidamise liigid ", {}}},
    {"lepkuup", {"Trüki eelvaade - Töölepingud", {}}},
    {"litslep", {"Litsentsileping", {}}},
    {"m_korr", {"Maksekorralduste tegemine", {}}},
    {"mmkor_a", {"Maksekorralduste faili tegemine", {}}},
    {"mv_kontr", {"Trüki eelvaade - Deklareerimata maksuvõlgade kontrollaruanne", "Deklareerimata maksuvõlgu pole!"}},
    {"osakpara", {"Osakonnad", {}}},
    {"palgal_u", {{}, "Palgaleht"}},
    {"palgaleh", {"Palgaleht", {}}},
    {"palklip", {"Palgalipikud", {}}},
    {"palklip_u", {{}, "Palgalipikud"}},
    {"pank_an", {"Pangad", {}}},
    {"pk_aru", {"Puhkusekohustuse aruanne", {}}},
    {"pkellele", {"Puhkused", {}}},
    {"pl_about", {"Info programmi kohta", {}}},
    {"pohip 0", {{}, "Töölepingud"}},
    {"pohip 1", {{}, "Põhipalga arvestused"}},
    {"puhkrepo", {"Puhkused", {}}},
    {"rp_kan", {"Pearaamatu kanded", {}}},
    {"systeem", {"Palgasüsteem: Märts 2004", {}}},
    {"tabelid", {"Palgaarvestuse tabel", {}}},
    {"tasu_v", {"Lisatasu arvestuslehed", {}}},
    {"tasud 1", {"Tasud", {}}},
    {"tasud 3", {"Tasude liigid", {}}},
    {"tktoend", {"Töötuskindlustusmaksete tõend", {}}},
    {"tleppara", {" Töölepingud ", {}}},
    {"tul_tnd", {"Palgatõend", "Väljamakstud tasude tõend"}},
    {"tulisiku", {"TSM", {}}},
    {"tulusyst", {"Maksusüsteem:  Märts 2004", "Maksusüsteem:  MÄRTS 2004"}},
    {"updat_d", {"Versiooniuuendus kettalt", {}}},
    {"uuskuu", {"Aktiivse kuu valik", {}}},
    {"valjamak", {"Väljamaksuleht", {}}},
    {"vmlehed", {{}, "Väljamaksulehed"}},
    {"ykanleht", {"Palkade ülekandeleht", {}}},
};

class EntryTest : public testing::TestWithParam<bool> {};

TEST_P(EntryTest, EveryEntryOfTheMenuAndTheLauncherOpensItsOwnWindow)
{
    const bool payoutModel = GetParam();
    std::set<Target> targets;
    for (const auto& entries : {st_menu(), launcherGroups(2001), launcherGroups(2004)})
        collect(entries, payoutModel, targets);
    // The shell's own three need the main window, and "updat" needs the update server.
    for (const Target& target : {Target(), chooseCompanyTarget, choosePrinterTarget, exitTarget, Target("updat")})
        targets.erase(target);

    widgets::installPrograms(programs());
    tools::Sample sample(widgets::screenUser(), payoutModel);
    tools::addSampleStaff(sample.company);
    // Calculated, so that the reports of the month open instead of refusing.
    if (!payoutModel)
        accrual::arvkoik(sample.company);
    sample.company.installation().table<Firmad>().create();
    const Guard listening = widgets::onError([](const Error& error) { ADD_FAILURE() << error.what(); });
    for (const Target& target : targets) {
        SCOPED_TRACE(target.toStdString());
        ASSERT_TRUE(windows.contains(target));
        const auto& [accrualWindow, payoutWindow] = windows.at(target);
        const QString expected = payoutModel && !payoutWindow.isEmpty() ? payoutWindow : accrualWindow;
        drive([&] { widgets::runProgram(sample.company, target.section(u' ', 0, 0), target.section(u' ', 1)); },
              [&](Driver& ui) {
                  // The payout model's reports warn first of what is left unpaid, and then go on.
                  if (payoutModel && ui.title() == "HOIATUS!")
                      ui.answer();
                  const bool byText = ui.title() == "Teade" || ui.title() == "Trükkimine";
                  EXPECT_TRUE(byText ? ui.text().contains(expected) : ui.title() == expected)
                      << ui.title().toStdString() << ": " << ui.text().toStdString();
              });
    }
}

INSTANTIATE_TEST_SUITE_P(, EntryTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Payout" : "Accrual"; });

} // namespace
} // namespace tolvik::shell
