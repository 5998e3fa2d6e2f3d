/*
 * Checks the figures of the tax return without its screens. Rows of pay, corrections and annexes
 * go into a sample company, the return is computed, and its lines, file text or sheets are
 * compared. The usual path is pay, then arvuta, then returnFile, whose text is joined into one
 * line. The older form goes through computeOldReturn, which has to run before oldLines is read. A
 * joint return reads several company folders and must leave their tables as they were, which is
 * checked byte by byte.
 */
#include "declarations/layouts/returns.h"
#include "declarations/lines.h"
#include "declarations/old_return.h"
#include "declarations/return_file.h"
#include "payouts.h"
#include "printing/plain_text.h"
#include "storage/file.h"
#include "support/support.h"

#include <QDir>

namespace tolvik::declarations {
namespace {

class ReturnTest : public RuleTest {
protected:
    // This employee gets number 1, by which the tests below pay him.
    ReturnTest() { tools::addEmployee(company, "Tamm", "Jüri", 10000); }

    // Computes the return afresh, so rows added since the last call count. The call also leaves
    // the Fdsd and Lisa1 rows that a test may read afterwards.
    QString file() { return joined(returnFile(company, arvuta(company))); }
};

TEST_F(ReturnTest, EachYearHasItsLayout)
{
    // The layouts differ in more than their first mark. The person's line of 2004 has two more
    // fields than that of 2003, the 1400 and the 0 after the 1. The text of 2002 has #5, #10 and
    // #12, which the later ones lack, but no #151.
    const std::pair<Month, QString> cases[]{
        {march, "#044|#0|10123456|#1|2004|#2|3|#3|3300|#4|2158|#6|10000|#61|100|#62|50|#63|200|#7|0|#8|0|#9|0|#11|0|"
                "#13|0|#131|0|#15|0|#151|0|#16|0|#17|0|"
                "#18|37001010001|Jüri Tamm|1|1400|0|3300|10000|2158|10000|100|10000|200|"},
        {{2003, 1},
         "#043|#0|10123456|#1|2003|#2|1|#3|3300|#4|2158|#6|10000|#61|100|#62|50|#63|200|#7|0|#8|0|#9|0|#11|0|"
         "#13|0|#131|0|#15|0|#151|0|#16|0|#17|0|"
         "#18|37001010001|Jüri Tamm|1|3300|10000|2158|10000|100|10000|200|"},
        {{2002, 12},
         "#042|#0|10123456|#1|2002|#2|12|#3|3300|#4|2158|#5|0|#6|10000|#61|100|#62|50|#63|200|#7|0|#8|0|#9|0|"
         "#10|0|#11|0|#12|0|#13|0|#131|0|#15|0|#16|0|#17|0|"
         "#18|37001010001|Jüri Tamm|1|3300|10000|2158|10000|100|10000|200|"}};
    company.table<Kalender>().append({.kuunr = Month(200101), .vma = true});
    for (const auto& [month, expected] : cases) {
        // Moves the active row alone, where moveTo would change January 2001 too. Payouts of
        // earlier rounds stay in the table, yet each total is that of one payout, so the return
        // must pick out its own month.
        company.table<Kalender>().modifyWhere(&Kalender::aktiiv, true, [to = month](Kalender& row) { row.kuunr = to; });
        company.readActiveMonth();
        pay(company, standardPayout(1, month));
        EXPECT_EQ(file(), expected);
    }
    EXPECT_THAT(user.heard, IsEmpty());
}

TEST_F(ReturnTest, PayoutsAndCorrectionsMergeIntoOneLineForEachResident)
{
    const int foreigner = tools::addEmployee(company, "Berg", "Sven", 0);
    // Pay of a non-resident gets no line in this file and is not part of the 10007 below.
    company.table<Ik>().modifyWhere(&Ik::ik, foreigner, [](Ik& person) { person.resi = false; });
    // The line break in the name becomes a blank in the file, while the warning keeps it.
    company.table<Kellele>().append({.kellele = 9, .isikukood = 123, .nimi = "Anu\nAru"});
    pay(company, standardPayout(foreigner));
    pay(company, standardPayout(1));
    pay(company, {.ik = 1, .kuunr = march, .vmaks = march, .tulumaks = 260, .tulu12 = 1000});
    // The row claims a minimum of 1400 without ontr, so the file shows 0 and the user is warned.
    // The tax of 1234.5 is declared as 1235.
    pay(company, {.ik = 9, .kuunr = march, .vmaks = march, .tulumaks = 1234.5_n, .tulu13 = 800, .mvaba = 1400});
    // The personal code is that of employee 1, so the correction joins his payouts: 2158 + 260 +
    // 26 = 2444. The 100 comes out under code 03, whereas the 500 of tulu07 gets no #181 line.
    company.table<Parand>().append({.kuunr = march,
                                    .isikukood = "37001010001",
                                    .nimi = "Tamm,Jüri",
                                    .tulumaks = 26,
                                    .tulu03 = 100,
                                    .tulu07 = 500});
    // With nothing but 7 of sotsm_tulu this row gets no line in the file, yet it counts in the
    // total: 10000 + 7 = 10007. It is also the third Lisa1 row, the one that dropEmptyLines
    // removes.
    company.table<Parand>().append({.kuunr = march, .isikukood = codeText(5), .nimi = "Tühi,Rida", .sotsm_tulu = 7});

    EXPECT_TRUE(file().endsWith("#18|123|Anu Aru| |0|0|0|0|1235|0|0|0|0|"
                                "#18|37001010001|Jüri Tamm|1|1400|0|3300|10000|2444|10000|100|10000|200|"
                                "#181|123|13|800|#181|37001010001|03|100|#181|37001010001|12|1000|"));
    EXPECT_THAT(user.heard, ElementsAre("Anu\nAru - rakendatud vale maksuvaba miinimumi"));
    EXPECT_EQ(company.table<Fdsd>().last()->sotsialla, "10007");
    EXPECT_EQ(company.table<Lisa1>().count(), 3);
    dropEmptyLines(company);
    EXPECT_EQ(company.table<Lisa1>().count(), 2);
}

TEST_F(ReturnTest, APayeeSharingAPersonsNumberIsDeclaredApart)
{
    // Payee codes share the range of the person numbers: the payee's tax row names its debtor, the person's pay not.
    company.table<Kellele>().append({.kellele = 1, .isikukood = 47001010001, .nimi = "Kask, Mari"});
    const int debtor = tools::addEmployee(company, "Berg", "Sven", 0);
    pay(company, standardPayout(1));
    pay(company,
        {.ik = 1, .kuunr = march, .vmaks = march, .tulumaks = 91, .tmms = 350, .tulu04 = 350, .kellelt = debtor});
    // Both payouts carry number 1. The person's own has no debtor, so looking for 0 finds that
    // one.
    const Vmaks own = company.table<Vmaks>().lookUp(&Vmaks::kellelt, 0);

    const std::vector<Lisa1> lines = mergeLines(workLines(company, march));
    const auto declared = [&](const char* code) {
        // A code without a line gives an empty name and zeros, so the comparison below fails
        // visibly and the end of the list is never read.
        const auto line = std::ranges::find(lines, QString(code), &Lisa1::isikukood);
        return line == lines.end() ? std::tuple(QString(), Number(), Number())
                                   : std::tuple(line->nimi, line->tulumaks, line->tulu04);
    };
    EXPECT_EQ(declared("47001010001"), std::tuple(QString("Kask, Mari"), Number(91), Number(350)));
    EXPECT_EQ(declared("37001010001"), std::tuple(QString("Jüri Tamm"), own.tulumaks, own.tulu04));

    // The older form's lines too.
    company.table<Kinnip>().append({.ik = debtor, .kellele = 1, .kpsumma = 350});
    computeOldReturn(company, {});
    std::map<QString, Number> oldTax;
    for (const OldLine& line : oldLines(company))
        oldTax[line.isikukood.trimmed()] = line.tulumaks;
    EXPECT_EQ(oldTax["47001010001"], 91);
    EXPECT_EQ(oldTax["37001010001"], own.tulumaks.rounded());
}

TEST_F(ReturnTest, TheTaxFreeAmountIsAtMostTheIncome)
{
    EXPECT_EQ(mergeLines({{.on_tr = "X", .k_mvaba = 1400, .tulu01 = 800}}).front().k_mvaba, 800);
}

TEST_F(ReturnTest, DecemberTakesTheYearlyRowsOfAnnex5)
{
    // November gives 1 + 10 = 11. December gives 1 + 100 - 30 = 71, without the 10. The 999 of the
    // month's second row is in neither sum, so the first row is the one that counts.
    for (const auto& [month, tax] : {std::pair(Month(200411), 11), {Month(200412), 71}}) {
        moveTo(company, month);
        company.table<TsdL5>().append({.kuunr = month, .rida2 = 1, .rida10 = 10, .rida201 = 100, .rida202 = 30});
        company.table<TsdL5>().append({.kuunr = month, .rida2 = 999});
        EXPECT_EQ(lisaarvu(company).b_tulumaks, tax);
    }
}

TEST_F(ReturnTest, SheetsHoldSixRowsAndThenSeven)
{
    // A payee's registry code, stored right-aligned, is printed at the left edge like a personal code.
    const Lisa1 payee{.isikukood = "   70000310", .nimi = "Kohtutäitur", .tulu04 = 350};
    EXPECT_THAT(printing::plainText(annexSheets(company, {payee}).at(0)), Has("\n70000310     Kohtutäitur"));
    const Lisa1 plain{.nimi = "A", .tulu01 = 1};
    // The seven kinds of income take three rows. Two such persons fill the six rows of the first
    // sheet, and one plain line more opens a second.
    const Lisa1 threeRows{
        .nimi = "B", .tulu02 = 1, .tulu03 = 1, .tulu04 = 1, .tulu06 = 1, .tulu11 = 1, .tulu12 = 1, .tulu13 = 1};
    EXPECT_THAT(annexSheets(company, std::vector(6, plain)), SizeIs(1));
    EXPECT_THAT(annexSheets(company, {threeRows, threeRows}), SizeIs(1));
    EXPECT_THAT(annexSheets(company, {threeRows, threeRows, plain}), SizeIs(2));
}

/// The names of the tables that differ from what they were.
std::vector<QString> changedTables(Company& member, const std::map<QString, QByteArray>& before = {})
{
    // With the default empty map no file has a match, so the result is the full list of tables,
    // which tablesOf relies on. A table added since the snapshot counts as changed, and one
    // rewritten with the same bytes does not.
    std::vector<QString> changed;
    for (const QFileInfo& file : QDir(member.folder().path()).entryInfoList({"*.dbf", "*.fpt"}, QDir::Files))
        if (const auto was = before.find(file.fileName());
            was == before.end() || was->second != storage::readFile(file.filePath()))
            changed.push_back(file.fileName());
    return changed;
}

std::map<QString, QByteArray> tablesOf(Company& member)
{
    std::map<QString, QByteArray> tables;
    for (const QString& name : changedTables(member))
        tables[name] = storage::readFile(member.folder().pathOf(name));
    return tables;
}

TEST_F(ReturnTest, AJointReturnAddsUpItsMembersAndLeavesEveryTableOfThemAsItWas)
{
    tools::Sample other(user);
    Company& closed = other.company;
    Archived<Ik> person{company.table<Ik>().at(1), march};
    // The copy keeps the personal code under another number, so his pay from two companies can
    // meet in one line by the code alone.
    person.ik = 7;
    closed.archive<Ik>().append(person);
    // March is no longer this company's active month, so person 7 has to be found in the archive.
    closed.table<Kalender>().modifyAll([](Kalender& month) { month.aktiiv = false; });
    closed.table<Kalender>().append({.kuunr = march + 1, .aktiiv = true, .vma = true});
    company.table<Kalender>().append({.kuunr = march - 1, .vma = true});
    pay(company, standardPayout(1));
    pay(closed, standardPayout(7));
    // An accrual-model month, whose journal has yet to get its tax-free amounts from the calculation.
    tools::Sample third(user, false);
    Company& accrual = third.company;
    // Takes number 1 and is not paid. Mari becomes number 2 with a code of her own, so her pay
    // stays apart from Jüri's.
    tools::addEmployee(accrual, "Tamm", "Jüri", 0);
    Vmaks unfilled = standardPayout(tools::addEmployee(accrual, "Saar", "Mari", 10000));
    unfilled.mvaba = 0;
    unfilled.ontr = false;
    pay(accrual, unfilled);
    accrual.table<Kellele>().append({.kellele = 90, .isikukood = 47502120011, .nimi = "Anu Aru"});
    pay(accrual, {.ik = 90, .kuunr = march, .vmaks = march, .tulumaks = 130, .tulu02 = 500});
    // The 1400 has to reach the file from here, since the payout holds 0 and may not be filled in
    // on disk.
    accrual.table<Tariif>().modifyAll([](Tariif& row) { row.atd = true, row.ar_mvaba = 1400; });
    company.table<TsdL4>().append({.kuunr = march, .rida18 = 50, .rida20 = 66});
    company.table<TsdL5>().append({.kuunr = march, .rida2 = 1079});
    std::vector<Firmad> members{{.id = 1, .nimetus = "Kask", .kataloog = "kask"},
                                {.id = 2, .nimetus = "Lepp", .kataloog = closed.folder().path()},
                                {.id = 3, .nimetus = "Mänd", .kataloog = accrual.folder().path()}};
    // Taken after the last row is added and before the return runs. A row added later would look
    // like a change made by the return.
    const std::map<QString, QByteArray> before[]{tablesOf(company), tablesOf(closed), tablesOf(accrual)};

    const QString text = joined(returnFile(company, jointReturn(company, members, lisaarvu(company))));
    // Three payouts and the payee's tax: 3 x 2158 + 130 = 6604.
    EXPECT_THAT(text, Has("|#4|6604|"));
    // Without the fringe benefits, which it does not carry, part B is the tax of annex 5.
    EXPECT_THAT(text, Has("|#7|0|#8|0|#9|1079|#11|0|#13|0|#131|0|#15|0|#151|0|#16|1079|#17|0|"));
    EXPECT_THAT(text, Has("#17|0|#18|47502120011|Anu Aru| |0|0|0|0|130|0|0|0|0|"
                          "#18|37001010002|Mari Saar|1|1400|0|3300|10000|2158|10000|100|10000|200|"));
    // The sums of two companies are added, as in 2158 + 2158 = 4316, but the tax-free 1400 is
    // declared once.
    EXPECT_TRUE(text.endsWith("#18|37001010001|Jüri Tamm|1|1400|0|6600|20000|4316|20000|200|20000|400|"
                              "#181|47502120011|02|500|"));
    EXPECT_THAT(changedTables(company, before[0]), IsEmpty());
    EXPECT_THAT(changedTables(closed, before[1]), IsEmpty());
    EXPECT_THAT(changedTables(accrual, before[2]), IsEmpty());

    members.pop_back();
    {
        // The lock ends with this block, so the cases after it meet their own fault and not the
        // lock.
        const Guard held = closed.table<Vmaks>().open(storage::Locks::Mode::Exclusive);
        EXPECT_TRUE(faultOf([&] { jointReturn(company, members); }));
    }
    // Overwrites the member's journal for good, so this comes after the checks that need it whole.
    storage::writeFile(closed.folder().pathOf("vmaks.dbf"), "rikutud");
    EXPECT_EQ(faultOf([&] { jointReturn(company, members); }), Fault::TableDamaged);
    EXPECT_TRUE(faultOf([&] { jointReturn(company, {{.id = 3, .kataloog = "kadunud"}}); }));
}

TEST_F(ReturnTest, BothFormsOrderAnnex1Alike)
{
    // Pay is entered in another order than the one expected below, so the lines cannot match
    // merely by order of entry.
    for (const auto& [surname, firstName] : {std::pair("Zukker", "Ain"), {"Šmidt", "Eva"}, {"Saar", "Ülo"}})
        pay(company, standardPayout(tools::addEmployee(company, surname, firstName, 0)));
    pay(company, standardPayout(1));
    QStringList current;
    for (const Lisa1& line : arvuta(company).lines)
        current << line.nimi;
    computeOldReturn(company, {});
    QStringList old;
    for (const OldLine& line : oldLines(company))
        old << line.nimi;
    // By the Estonian alphabet, in which Š follows S and Z comes before T.
    EXPECT_THAT(current, ElementsAre("Ülo Saar", "Eva Šmidt", "Ain Zukker", "Jüri Tamm"));
    EXPECT_EQ(old, current);
}

class AccrualReturnTest : public RuleTest {
protected:
    AccrualReturnTest() : RuleTest(false) {}
};

TEST_F(AccrualReturnTest, WaitsForTheCalculationAndTakesTheTaxFreeAmountFromIt)
{
    tools::addEmployee(company, "Tamm", "Jüri", 10000);
    // The refusal begins with the number of persons concerned, here the one employee whose
    // calculation lacks atd.
    EXPECT_TRUE(declarationRefusal(company).startsWith("1 inimesele"));
    company.table<Tariif>().modifyAll([](Tariif& row) { row.atd = true, row.ar_mvaba = 1400; });
    EXPECT_EQ(declarationRefusal(company), "");
    Vmaks payout = standardPayout(1);
    // With no tax-free amount on the payout, the 1400 in the line can only come from the
    // calculation's ar_mvaba.
    payout.mvaba = 0;
    payout.ontr = false;
    pay(company, payout);
    EXPECT_EQ(arvuta(company).lines.at(0).k_mvaba, 1400);
}

} // namespace

} // namespace tolvik::declarations
