/*
 * Opens the entries of the menu and the launcher on a generated company and compares each window
 * with a table of what should appear. The entry trees are first flattened to pairs of caption path
 * and target, and the table is keyed by the same paths. Before a window opens, the table is
 * checked against the offered paths, so a lost entry is noticed too; an entry that the table lacks
 * fails in the loop that opens them. The whole runs once for an accrual-model month and once for a
 * payout-model month, and the windows of one run share one company.
 */
#include "records/program.h"
#include "sample/generator.h"
#include "shell/entries.h"
#include "shell/programs.h"
#include "support/support.h"
#include "widgets/error_window.h"
#include "widgets/screen_user.h"

namespace tolvik::shell {
namespace {

/// Where each entry leads, by the path of captions that the user sees: "Aruanded/Palgaleht".
using Paths = std::set<std::pair<QString, Target>>;

// Walks the tree depth first and adds its leaves to `paths`. An entry that is not offered, or has
// no caption, is skipped together with everything below it. The set merges an entry that the menu
// and the launcher share, but one path with two targets stays as two pairs, and both are opened.
void collect(const std::vector<Entry>& entries, bool payoutModel, const QString& above, Paths& paths)
{
    for (const Entry& entry : entries)
        if (entry.isOffered(payoutModel) && !entry.caption.isEmpty()) {
            QString caption = entry.captionIn(payoutModel).remove(u'&').section(u'\t', 0, 0);
            // The dots go only at the very end and with the space before them, so the text after
            // the tab has to be cut first: "&Palgaleht ...\tF5" becomes "Palgaleht ..." and then
            // "Palgaleht".
            caption.remove(QRegularExpression(R"( \.\.\.$)"));
            const QString path = above.isEmpty() ? caption : above + '/' + caption;
            // A group gives no pair of its own, only a prefix for its entries; for a leaf the call
            // below loops over nothing.
            if (entry.entries.empty())
                paths.emplace(path, entry.targetIn(payoutModel));
            collect(entry.entries, payoutModel, path, paths);
        }
}

/// What a program shows first: a window with its title, and a text or control on it (in a preview, a text of the
/// report) that tells it from another window of the same title. A report that goes through the print dialog is
/// shown on screen.
struct Sight {
    // Compared exactly, so spaces at the ends or doubled inside, as in " Töölepingud ", belong to
    // the title.
    QString title;
    // Looked for in text whose runs of white space are reduced to one space, so it must be written
    // with single spaces. When empty, the title alone is checked.
    QString mark;
    // Looks for the mark in the rows of the window's grid instead of its text.
    bool inGrid = false;
};

/// A company of six persons whose March 2004 is calculated or paid in full, so that no form refuses to open.
class FinishedMonth {
public:
    // The members, `company` among them, are constructed before this body runs, so the folder and
    // the books are made underneath an object that already exists.
    explicit FinishedMonth(bool payoutModel)
    {
        QDir(directory_.path()).mkdir("firma");
        {
            // The generator works through an Installation and a Company of its own, whose user is
            // scripted instead of on the screen. The block ends them before `installation_` writes
            // to the same directory.
            tools::ScriptedUser quiet;
            Installation making(directory_.path(), quiet);
            Company made(making, "firma", "Näidis OÜ", 1);
            // The last month is the one that the fixed clock stands in. One accrual month makes
            // March 2004 itself an accrual-model month; none leaves it in the payout model.
            tools::generateCompany(made, {.persons = 6, .lastMonth{2004, 3}, .accrualMonths = payoutModel ? 0 : 1});
        }
        // The row repeats the number, name and folder that `company` is constructed with; the
        // declaration of several companies is expected to show that name in its grid.
        installation_.table<Firmad>().create();
        installation_.table<Firmad>().append({.id = 1, .nimetus = "Näidis OÜ", .kataloog = "firma", .pv = true});
        // As a publisher installs it: with the key of its updates.
        storage::writeFile(installation_.folder().pathOf("paigaldus.ini"), "[uuendus]\nvoti=" + QByteArray(64, 'a'));
        // The generator set the month through another Company object, so this one has to read it
        // after the generation.
        company.readActiveMonth();
    }

private:
    // Members are constructed in the order of declaration: the clock is fixed before anything else
    // is made, and the directory exists before the installation takes its path. Destruction runs
    // the other way, so the directory goes after those that use it.
    FixedClock clock_{{2004, 3, 31}};
    QTemporaryDir directory_{tools::scratchPattern()};
    Installation installation_{directory_.path(), widgets::screenUser()};

public:
    // Declared after `installation_`, which it is constructed from; moving it up to the other
    // public members would hand it an installation not yet constructed.
    Company company{installation_, "firma", "Näidis OÜ", 1};
};

/// The first window of every entry, in an accrual-model month and in a payout-model month; none where the entry is
/// not offered. The launcher's own captions are among them. It is one table, however long.
// NOLINTNEXTLINE(readability-function-size)
std::map<QString, std::pair<std::optional<Sight>, std::optional<Sight>>> sights()
{
    const auto both = [](const Sight& sight) { return std::pair(sight, sight); };
    // The empty second half is a claim as well: the test fails if a payout-model month offers the
    // entry.
    const auto accrual = [](const Sight& sight) { return std::pair(std::optional(sight), std::optional<Sight>()); };
    const Sight calculation{"Palgaarvestuse tabel"};
    const Sight basePays{"Põhipalga arvestused"};
    // Two captions lead here in an accrual-model month, "Väljamaksed" and "Vahepealsed
    // väljamaksed"; in a payout-model month the first opens the payout sheets and the second is
    // not offered.
    const Sight interim{" Vahepealsed väljamaksed "};
    const Sight sheets{"Väljamaksulehed"};
    const Sight bankFile{"Maksekorralduste faili tegemine"};
    const Sight unpaidTaxes{"Trüki eelvaade - Deklareerimata maksuvõlgade kontrollaruanne"};
    const Sight wageCertificate{"Palgatõend", "Periood:"};
    const Sight feesCertificate{"Väljamakstud tasude tõend", "Tõend kuni:"};
    // In each pair the accrual model comes first and the payout model second. The keys must be
    // spelled as collect() leaves the captions, without ampersands, tab texts or closing dots.
    return {
        {"Palgaarvestus/Põhipalga arvestus", {calculation, basePays}},
        {"Palgaarvestus/Palgaarvestus", accrual(calculation)},
        {"Palgaarvestus/Väljamaksed", {interim, sheets}},
        {"Palgaarvestus/Vahepealsed väljamaksed", accrual(interim)},
        {"Palgaarvestus/Haiguslehed", both({"Haiguslehed", "Ctrl-N - lisada"})},
        {"Palgaarvestus/Kinnipidamised", both({"Kinnipidamised"})},
        {"Palgaarvestus/Puhkused", both({"Puhkused", "Töötaja:"})},
        {"Palgaarvestus/Päevarahad", accrual({" Päevaraha arvestus "})},
        {"Palgaarvestus/Tasud", {Sight{"Tasud", "Tasuliik:"}, Sight{"Lisatasu arvestuslehed"}}},
        {"Palgaarvestus/Töötasu arvestuse lehed", accrual({"Lisatasu arvestuslehed"})},
        {"Palgaarvestus/Palgasüsteem", both({"Palgasüsteem: Märts 2004"})},
        {"Palgaarvestus/Maksusüsteem", {Sight{"Maksusüsteem:  Märts 2004"}, Sight{"Maksusüsteem:  MÄRTS 2004"}}},
        {"Palgaarvestus/Aktiivse kuu valik", both({"Aktiivse kuu valik"})},
        {"Palgaarvestus/Palkade import", both({"Valige impordifail"})},
        {"Püsiandmed/Töölepingud", {Sight{" Töölepingud "}, Sight{"Töölepingud", "Ameti filter:"}}},
        {"Püsiandmed/Ametid", both({"Ametid"})},
        {"Püsiandmed/Ametigrupid", both({"Ametigrupid"})},
        {"Püsiandmed/Isikuandmed", both({" Isikuandmed "})},
        {"Püsiandmed/Tasude liigid", both({"Tasude liigid"})},
        {"Püsiandmed/Kinnipidamiste liigid", both({" Kinnipidamise liigid "})},
        {"Püsiandmed/Kontoplaan", both({"Kontod"})},
        {"Püsiandmed/Osakonnad", both({"Osakonnad"})},
        {"Püsiandmed/Pangad", both({"Pangad"})},
        {"Püsiandmed/Hooldus", both({"Hooldus"})},
        {"Püsiandmed/Kontode seadistus", both({"Kontode seadistus"})},
        {"Püsiandmed/Versiooniuuendus kettalt", both({"Versiooniuuendus kettalt"})},
        // The month's advances were paid on an interim payout sheet.
        {"Aruanded/Vahepealsed väljamaksed", accrual({" Vahepealse väljamakse lehed ", "3-A", true})},
        {"Aruanded/Palgalipikud",
         {Sight{"Palgalipikud", "Lipikule trükitav kuupäev:"}, Sight{"Palgalipikud", "Ühe isiku lipik"}}},
        {"Aruanded/Palgaleht",
         {Sight{"Palgaleht", "Võtta palgalehele kõik isikud"}, Sight{"Palgaleht", "Kinnipidamise saajad"}}},
        {"Aruanded/Väljamaksuleht", accrual({"Väljamaksuleht"})},
        {"Aruanded/Palkade ülekandmised/Maksekorraldused", accrual({"Maksekorralduste tegemine"})},
        {"Aruanded/Palkade ülekandmised/Palkade ülekandeleht", accrual({"Palkade ülekandeleht"})},
        {"Aruanded/Maksekorraldused", both(bankFile)},
        {"Aruanded/Pearaamatu kanded", both({"Pearaamatu kanded", "Kanded Hansasse"})},
        {"Aruanded/Kinnipidamiste aruanded/Isikute lõikes",
         {Sight{"Trüki eelvaade - Kinnipidamised isikute lõikes", "K O K K U"},
          Sight{"Trüki eelvaade - Kinnipidamised isikute lõikes", "Kinnipidamine Saaja"}}},
        {"Aruanded/Kinnipidamiste aruanded/Liikide lõikes",
         {Sight{"Kinnipidamised liikide lõikes", "Kinnipidamise liik:"},
          Sight{"Trüki eelvaade - Kinnipidamised liikide lõikes", "Nimi Saaja"}}},
        {"Aruanded/Palk tasuliikide lõikes/Summaarne aruanne",
         {Sight{"Trüki eelvaade - Palk tasuliikide lõikes", "Tasuliik Summa"},
          Sight{"Trüki eelvaade - Palk tasuliikide lõikes", "Summa Sotsiaalmaks Töötuskindlustus"}}},
        {"Aruanded/Palk tasuliikide lõikes/Ametigrupid eraldi",
         {Sight{"Trüki eelvaade - Palk ametigruppide ja tasuliikide lõikes", "Tasuliik Summa"},
          Sight{"Trüki eelvaade - Palk ametigruppide ja tasuliikide lõikes", "Summa Sotsiaalmaks Töötuskindlustus"}}},
        {"Aruanded/Maksudeklaratsioon", both({"Maksudeklaratsioon  MÄRTS 2004", "Maksudeklaratsioon MÄRTS 2004"})},
        // The form up to 2001 shows its totals at once.
        {"2001/Aruanded/Maksudeklaratsioon", both({"Maksudeklaratsioon  MÄRTS 2004", "1. Kinnipeetud tulumaks"})},
        // The company opened last is ticked.
        {"Aruanded/Mitme firma deklaratsioon", both({"Maksudeklaratsioon  MÄRTS 2004", "Näidis OÜ|X", true})},
        {"Aruanded/Puhkused", both({"Puhkused", "Alates"})},
        {"Aruanded/Haiguslehed", both({"Haiguslehed", "Alates"})},
        {"Aruanded/Väljamaksete tõend TSM", both({"TSM"})},
        {"Aruanded/Väljamakstud tasude tõend", {wageCertificate, feesCertificate}},
        {"Aruanded/Palgatõend", accrual(wageCertificate)},
        {"Aruanded/Töötuskindlustusmaksete tõend", both({"Töötuskindlustusmaksete tõend", "Tõend kuni:"})},
        // Everything paid in the payout-model month is declared in it.
        {"Aruanded/Deklareerimata maksuvõlgade kontrollaruanne",
         {unpaidTaxes, Sight{"Teade", "Deklareerimata maksuvõlgu pole!"}}},
        {"Aruanded/Töölepingud", both({"Trüki eelvaade - Töölepingud"})},
        {"Aruanded/Puhkusekohustused", both({"Puhkusekohustuse aruanne"})},
        {"Abi/Abi", both({"Abiinfo"})},
        {"Abi/Info programmi kohta", both({"Info programmi kohta"})},
        {"Abi/Litsents", both({"Litsentsileping"})},
    };
}

// The parameter is true for the payout model.
class EntryTest : public testing::TestWithParam<bool> {};

TEST_P(EntryTest, EveryEntryOfTheMenuAndTheLauncherOpensItsOwnWindow)
{
    const bool payoutModel = GetParam();
    Paths paths;
    collect(st_menu(), payoutModel, {}, paths);
    collect(launcherGroups(2004), payoutModel, {}, paths);
    // Of the launcher of the years up to 2001, what differs.
    Paths older;
    collect(launcherGroups(2001), payoutModel, {}, older);
    // Path and target are compared together, so an older entry is also kept when it has a known
    // caption but another target. The prefix keeps it apart from the entry of 2004.
    for (const auto& [path, target] : older)
        if (!paths.contains({path, target}))
            paths.emplace("2001/" + path, target);
    // The shell does these three itself, in the main window; the update from the internet needs its server.
    std::erase_if(paths, [](const auto& path) {
        // Matched by target, so these go under whatever caption or prefix they were collected.
        return QList{chooseCompanyTarget, choosePrinterTarget, exitTarget, Target("updat")}.contains(path.second);
    });
    const auto expected = sights();
    // A row of its own under "2001/" wins, as for "2001/Aruanded/Maksudeklaratsioon"; any other
    // older path loses the prefix and is held to the common row. The result is empty both for a
    // path without a row and for a row that is empty in this model.
    const auto sightOf = [&](QString path) -> std::optional<Sight> {
        if (!expected.contains(path))
            path.remove(QRegularExpression("^2001/"));
        const auto found = expected.find(path);
        return found == expected.end() ? std::nullopt : payoutModel ? found->second.second : found->second.first;
    };
    QStringList offered;
    for (const auto& [path, target] : paths)
        offered << path;
    // Checks both ways: a row with a sight in this model must be offered, and a row without one
    // must not be.
    for (const auto& [path, inModels] : expected)
        EXPECT_EQ(offered.contains(path), (payoutModel ? inModels.second : inModels.first).has_value())
            << path.toStdString();

    widgets::installPrograms(programs());
    // One company serves all the windows, which open in the sorted order of the paths, so whatever
    // one window changes is there for the next.
    FinishedMonth finished(payoutModel);
    // An error reported while the windows open fails the test even if the expected title appears.
    const Guard listening = widgets::onError([](const Error& error) { ADD_FAILURE() << error.what(); });
    for (const auto& [path, target] : paths) {
        const std::optional<Sight> sight = sightOf(path);
        const std::string where = path.toStdString() + " (" + target.toStdString() + ")";
        if (!sight) {
            // The entry is not opened, and the loop goes on, so one run names all the unexpected
            // entries.
            ADD_FAILURE() << where << " is not expected";
            continue;
        }
        // The target's first word is the program and all the rest its argument: "abc d e" runs
        // "abc" with "d e", and a target of one word gives an empty argument.
        drive([&] { widgets::runProgram(finished.company, target.section(u' ', 0, 0), target.section(u' ', 1)); },
              [&](Driver& ui) {
                  // The title is read again after the click, because the report's window should
                  // have taken the dialog's place by then.
                  if (ui.title() == "Trükkimine")
                      ui.click("Alusta tükkimist");
                  EXPECT_EQ(ui.title(), sight->title) << where;
                  if (sight->mark.isEmpty())
                      return;
                  const QString shown = sight->inGrid                             ? ui.rows().join(u'\n')
                                        : ui.title().startsWith("Trüki eelvaade") ? ui.report()
                                                                                  : ui.text();
                  // The mark may be text or the name of an enabled control. Reducing the white
                  // space lets "Tasuliik Summa" match headings that the report sets columns apart.
                  EXPECT_TRUE(shown.simplified().contains(sight->mark) || ui.isEnabled(sight->mark))
                      << where << ": " << shown.toStdString();
              });
    }
}

// Bool() gives false and then true, so the accrual-model run comes first; the names tell the two
// runs apart in the results.
INSTANTIATE_TEST_SUITE_P(, EntryTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Payout" : "Accrual"; });

} // namespace

} // namespace tolvik::shell
