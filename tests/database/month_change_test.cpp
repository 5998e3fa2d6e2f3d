/*
 * Checks that changing a company's active month keeps, carries over and brings back the right
 * rows, and that a change broken off half way can still be recovered. Many tests fill March 2004
 * with sample data, call openMonth or switchMonth, and compare single fields or the whole of
 * rowsOf from before and after. The recovery tests write a journal, kvlogi.dbf, by hand and let
 * kvtagasi work from it with scripted answers. The kill test joins both paths: it breaks a change
 * at chosen writes, restarts, and accepts only the old rows or the finished ones.
 */
#include "company/settings.h"
#include "database/month_change.h"
#include "database/recovery.h"
#include "database/sort.h"
#include "database/structure.h"
#include "payout/carried.h"
#include "payout/sheets.h"
#include "records/schema.h"
#include "records/tables.h"
#include "support/support.h"

namespace tolvik::database {
namespace {

// A month is written as year times 100 plus its number, so 200403 is March 2004.
constexpr Month march(200403);
constexpr Month april(200404);

// The date is set before personsFor and sheetLines are given the sheet, so both work from a sheet
// paid on the last day of the active month.
void payEverybody(Company& company)
{
    Vmleht sheet = payout::addSheet(company, 1);
    sheet.kuupaev = company.month().lastDay();
    payout::payInBulk(company, sheet, payout::sheetLines(company, sheet, payout::personsFor(company, sheet)),
                      payout::Bulk::PayAll);
}

// Leaves March fully paid, with rows that openMonth must treat differently: a percentage pay, two
// deductions and two contracts ending on either side of the month boundary. The percentage pay is
// 10 % of the base pay of 8000, hence its 800.
void fill(Company& company)
{
    tools::addSampleStaff(company);
    company.table<Tasud>().append({.id = 2,
                                   .ik = 2,
                                   .liik = 3,
                                   .kogus1 = 10,
                                   .kogus2 = 1,
                                   .kogus3 = 1,
                                   .summa = 800,
                                   .protsent = true,
                                   .kuunr = march});
    // Of these two deductions with different kpkood, just one is found in April, with k_peetud
    // back at 0.
    company.table<Kinnip>().append({.id = 20001, .ik = 2, .kpkood = 1, .kpsumma = 500});
    company.table<Kinnip>().append({.id = 20002, .ik = 2, .kpkood = 2, .kpsumma = 50});
    // The last day of March is the latest end that drops a contract from April. The first of
    // April, set for person 4 below, is the earliest that keeps the person's base pay there.
    company.table<Leping>().modifyWhere(&Leping::ik, 3, [](Leping& row) { row.lopp = march.lastDay(); });
    company.table<Leping>().modifyWhere(&Leping::ik, 4, [](Leping& row) { row.lopp = april.firstDay(); });
    // Payment comes after the deductions are added, so that they are withheld: row 20001 then
    // shows k_peetud 500, which a switch back to March must show again.
    payEverybody(company);
    sortTables(company);
}

/// Every live row of every table, in any order within its table.
QByteArrayList rowsOf(Company& company)
{
    // A list rather than a set, so a row that is lost or doubled makes two snapshots differ.
    QByteArrayList rows;
    for (const storage::Declaration* table : companyTables()) {
        const storage::Dbf& dbf = company.folder().table(table->file()).dbf();
        // Deleted records are skipped and record numbers left out, so packing or reordering a
        // table does not count as a change. The table name in front keeps equal bytes of two
        // tables apart.
        for (const int recno : dbf.liveRecords())
            rows << table->name.toLatin1() + dbf.record(recno).toByteArray();
    }
    std::ranges::sort(rows);
    return rows;
}

using MonthChangeTest = RuleTest;

TEST_F(MonthChangeTest, ANewMonthKeepsOnlyWhatGoesOn)
{
    fill(company);
    openMonth(company, april);

    EXPECT_EQ(std::pair(company.month(), company.monthName()), std::pair(april, QString("APRILL")));
    const Pohip basePay = company.table<Pohip>().lookUp(&Pohip::ik, 2);
    // The agreed pay of 8000 goes on, while what was paid on it in March does not.
    EXPECT_EQ(std::tuple(basePay.pohitund, basePay.brutopalk, basePay.makstud), std::tuple(168, 8000, 0));
    EXPECT_THAT(company.table<Tasud>().all(), ElementsAre(testing::Field(&Tasud::summa, 800)));
    EXPECT_THAT(company.table<Kinnip>().all(), ElementsAre(testing::Field(&Kinnip::k_peetud, 0)));
    EXPECT_FALSE(company.table<Leping>().contains(&Leping::ik, 3));
    EXPECT_TRUE(company.table<Pohip>().contains(&Pohip::ik, 4));
    // The journal file must be gone once the change is complete, since its presence is what marks
    // a change as interrupted.
    EXPECT_TRUE(company.table<Vmleht>().isEmpty() && !company.table<Kvlogi>().exists());
}

TEST_F(MonthChangeTest, ACarriedPercentagePayIsRoundedAsItsBasePaysCardRoundsIt)
{
    fill(company);
    // 10.005 % of 8000 is 800.4, so the 800 expected below appears only if the carried sum is
    // rounded. The setting is saved before openMonth, which works out that sum.
    company.table<Tasud>().modifyAll([](Tasud& pay) { pay.kogus1 = 10.005_n; });
    company.save(Yparms{.y_ymar = true});
    openMonth(company, april);
    EXPECT_THAT(company.table<Tasud>().all(), ElementsAre(testing::Field(&Tasud::summa, 800)));
}

TEST_F(MonthChangeTest, ASwitchBringsAMonthBackAsItWasLeft)
{
    fill(company);
    openMonth(company, april);
    // These edits are made after April was opened, so a return to April that merely opened it
    // afresh from March would not match the snapshot.
    company.table<Osakond>().modifyAll([](Osakond& row) { row.nimetus = "Uus"; });
    company.table<Tasud>().modifyAll([](Tasud& row) { row.kuunr = april; });
    const QByteArrayList inApril = rowsOf(company);

    switchMonth(company, march);
    EXPECT_EQ(company.table<Osakond>().at(1).nimetus, "Kontor");
    EXPECT_EQ(company.table<Kinnip>().lookUp(&Kinnip::id, 20001).k_peetud, 500);
    EXPECT_EQ(company.table<Vmleht>().count(), 1);
    // Names are padded to ten characters and the plus stands in front of that, so the year of
    // February begins one column later than the others.
    EXPECT_THAT(monthChoices(company), ElementsAre(testing::Field(&MonthChoice::text, "+Veebruar  2004"),
                                                   testing::Field(&MonthChoice::text, "Märts     2004"),
                                                   testing::Field(&MonthChoice::text, "Aprill    2004")));

    switchMonth(company, april);
    EXPECT_EQ(rowsOf(company), inApril);
}

// A month that the user goes back to and leaves again keeps its records of what the bank files carried, as its sheets
// and interim payouts keep their marks: else a second file there would pay again without asking.
TEST_F(MonthChangeTest, EachMonthKeepsItsRecordsOfWhatWentToTheBank)
{
    using payout::Carried;
    // Stands in for sending a bank file: the carried payments and the paid persons are recorded in
    // one transaction under the active month. The persons are appended to a text, so each number
    // brings its own leading space: " 2" and " 3" give " 2 3", read back as 2 and 3, not 23.
    const auto send = [&](std::vector<Carried> carried, const QString& wages) {
        company.transact([&] {
            payout::rememberCarried(company, carried);
            SentToBank sent = company.settings<SentToBank>().of(company.month());
            sent.isikud += wages;
            company.save(sent);
        });
    };
    // Looks up the active month at each call, so the same lambda answers for March or April after
    // a switch.
    const auto wages = [&] { return SentToBank::numbersIn(company.settings<SentToBank>().of(company.month()).isikud); };
    fill(company);
    send({{7, 0}, {7, 3}}, " 2");
    openMonth(company, april);
    EXPECT_THAT(payout::carriedToBank(company), IsEmpty());
    EXPECT_THAT(wages(), IsEmpty());
    send({{9, 0}}, " 4");

    switchMonth(company, march);
    EXPECT_THAT(payout::carriedToBank(company), ElementsAre(Carried{7, 0}, Carried{7, 3}));
    EXPECT_EQ(wages(), std::set<int>{2});
    // Adding to March on the second visit shows that leaving it again saves it again. Had only the
    // first departure been kept, {8, 0} and person 3 would be missing at the end.
    send({{8, 0}}, " 3");
    switchMonth(company, april);
    EXPECT_THAT(payout::carriedToBank(company), ElementsAre(Carried{9, 0}));
    EXPECT_EQ(wages(), std::set<int>{4});
    switchMonth(company, march);
    EXPECT_THAT(payout::carriedToBank(company), ElementsAre(Carried{7, 0}, Carried{7, 3}, Carried{8, 0}));
    EXPECT_EQ(wages(), (std::set<int>{2, 3}));
}

// Rows dated outside the active month must pass through each change exactly once, whether they lie
// ahead of it or behind it.
TEST_F(MonthChangeTest, RowsOfOtherMonthsAreNeitherLostNorDoubled)
{
    constexpr Month may(200405);
    const Avanss vacationPay{.ik = 1, .vmaks = may.lastDay(), .kuunr = may, .summa = 700};
    // Two identical rows on purpose: both are owed, so the sum must stay 2 × 700 = 1400. Dropping
    // one as a duplicate would give 700, and copying them at a switch would give more.
    company.table<Avanss>().append(vacationPay);
    company.table<Avanss>().append(vacationPay);
    company.table<TsdL4>().append({.kuunr = march, .rida1 = 5});
    openMonth(company, april);

    switchMonth(company, march);
    EXPECT_EQ(company.table<TsdL4>().count(), 1);
    switchMonth(company, april);
    openMonth(company, may);
    EXPECT_EQ(sum(company.table<Avanss>().all(), &Avanss::summa), 1400);
    // Once June is opened, the May payments are looked for in the archive, still at 1400.
    openMonth(company, may + 1);
    EXPECT_EQ(sum(company.archive<Avanss>().all(), &Avanss::summa), 1400);
}

TEST_F(MonthChangeTest, ACopyThatCameInDuringTheFormsStopsTheChange)
{
    fill(company);
    const QByteArrayList before = rowsOf(company);
    // A second installation on the same directory, sharing the scripted user.
    Installation other(sample.directory.path(), user);

    // The other copy logs in from inside the callback, so a look for other users made only before
    // it would miss this one. openMonth has to look again once the callback has returned.
    EXPECT_THROW(openMonth(company, april, [&](NewMonth&) { other.sisselog(company.id()); }), Abandoned);

    EXPECT_THAT(user.heard, ElementsAre(Has("selle firma andmeid kasutavad praegu:")));
    EXPECT_EQ(rowsOf(company), before);
    EXPECT_FALSE(wasInterrupted(company));
}

TEST_F(MonthChangeTest, AMonthSurvivesTheLossOfItsCalendar)
{
    fill(company);
    // The contract ends on the last day of the month to be reopened, so it still belongs to
    // January and its person's rows must stay.
    company.table<Leping>().modifyWhere(&Leping::ik, 2, [](Leping& row) { row.lopp = QDate(2004, 1, 31); });
    // Base pay dated January makes that month count as already under way, which is why the stored
    // 1400 below must not be worked out anew.
    company.table<Pohip>().modifyAll([](Pohip& row) { row.kuunr = Month(200401); });
    const auto counts = [&] {
        return std::tuple(company.table<Pohip>().count(), company.table<Tasud>().count(),
                          company.table<Kinnip>().count());
    };
    // Paid in the payout model, which stored its tax-free amount itself.
    company.table<Vmaks>().append(
        {.ik = 2, .kuunr = Month(200401), .vmaks = Month(200402), .mvaba = 1400, .ontr = true});
    const auto before = counts();
    company.folder().remove("kalender.dbf");

    strcontt(company);
    openFirstMonth(company, Month(200401));

    EXPECT_EQ(counts(), before);
    EXPECT_EQ(company.month(), Month(200401));
    EXPECT_EQ(std::pair(company.table<Vmaks>().last()->mvaba, company.table<Vmaks>().last()->ontr),
              std::pair(Number(1400), true));
}

TEST_F(MonthChangeTest, AFirstMonthGivesThePayoutsOfTheNextMonthTheirTaxFreeAmount)
{
    tools::addSampleStaff(company);
    // Carried over from the accrual model, which the first month follows.
    company.table<Tariif>().append({.ik = 2, .ar_mvaba = 1700});
    company.table<Vmaks>().append({.ik = 2, .kuunr = march, .vmaks = april});
    company.table<Vmaks>().append({.ik = 2, .kuunr = march, .vmaks = march});
    company.table<Kalender>().clear();
    // Not yet under way: a month whose base pay exists keeps what it was paid with.
    company.table<Pohip>().clear();

    openFirstMonth(company, march);

    // The payout accrued in March but paid in April takes 1700 from the person's Tariif row and is
    // marked with ontr. The one paid in March itself, in the second record, stays at 0.
    EXPECT_EQ(std::pair(company.table<Vmaks>().at(1).mvaba, company.table<Vmaks>().at(1).ontr),
              std::pair(Number(1700), true));
    EXPECT_EQ(company.table<Vmaks>().at(2).mvaba, 0);
}

TEST_F(MonthChangeTest, TheRecoverySaysWhichStateTheCompanyIsIn)
{
    using Journal = std::vector<Kvlogi>;
    // The journals differ only in the added row for ik, and that row turns the outcome from
    // restoring the old state into finishing the change.
    for (const auto& [journal, outcome] :
         {std::pair(Journal{{.kal1 = 200403, .kal2 = 200402}}, "Taastati seis, mis oli enne kuu vahetust."),
          std::pair(Journal{{.kal1 = 200403, .kal2 = 200402}, {{}, "ik", "ik_arh", true, true, true, 1, true}},
                    "Kuu vahetus oli salvestatud täielikult, seega viidi see lõpuni.")}) {
        company.folder().putTable("kvlogi.dbf", storage::dbfOf<Kvlogi>(journal));
        // The user is shared by both rounds, so a message left from the first could otherwise
        // satisfy the check of the second.
        user.heard.clear();
        user.answers = {1};
        EXPECT_TRUE(kvtagasi(company));
        EXPECT_THAT(user.heard, testing::Contains(QString(outcome) + "\nAktiivne kuu on Märts 2004."));
        EXPECT_FALSE(wasInterrupted(company));
    }
}

TEST_F(MonthChangeTest, WithoutItsSafetyArchiveTheRecoveryChangesNothing)
{
    company.table<Pohip>().append({.kuunr = Month(200402), .ik = 2});
    company.archive<Pohip>().append({Pohip{.kuunr = march, .ik = 1}});
    company.folder().putTable("kvlogi.dbf",
                              storage::dbfOf<Kvlogi>({{.kal1 = 200403, .kal2 = 200402},
                                                      {{}, "pohip", "poh_arh", true, true, true, 1, true}}));
    const QByteArrayList before = rowsOf(company);
    user.answers = {1};

    // Only the first write fails and later ones would succeed, so unchanged rows show that
    // kvtagasi gave up by itself and was not merely held back by a dead disk.
    failAtWrite(1, Failure::Once, [&] { EXPECT_FALSE(kvtagasi(company)); });

    EXPECT_EQ(rowsOf(company), before);
    // The journal stays in place, so the recovery can be tried again.
    EXPECT_TRUE(wasInterrupted(company));
    EXPECT_THAT(user.heard.back(), Has("kuu vahetust ei taastatud"));
}

TEST(MonthChange, KilledAtAnyWriteItEndsInTheFormerMonthOrTheFinishedChange)
{
    tools::ScriptedUser user;
    for (const bool isSwitch : {false, true}) {
        tools::Sample model(user);
        fill(model.company);
        // A switch needs a month to go back to, so April is opened first and the change under test
        // returns to March.
        if (isSwitch)
            openMonth(model.company, april);
        const auto change = [&](Company& company) {
            isSwitch ? switchMonth(company, march) : openMonth(company, april);
        };
        // Gives each run a fresh folder, so the model itself is never changed. The old folder must
        // go first, because std::filesystem::copy with default options reports an error for a file
        // that already exists.
        const auto copy = [&] {
            QDir(model.directory.filePath("copy")).removeRecursively();
            std::filesystem::copy(model.company.folder().path().toStdString(),
                                  model.directory.filePath("copy").toStdString());
            auto company = std::make_unique<Company>(model.installation, "copy", "", 2);
            company->readActiveMonth();
            return company;
        };
        // The two permitted outcomes: the untouched model, and a copy on which the change ran to
        // its end.
        const QByteArrayList before = rowsOf(model.company);
        const auto finished = copy();
        change(*finished);
        const QByteArrayList after = rowsOf(*finished);

        // Every write of the beginning and the end, and every seventh of the hundreds alike between them.
        bool reached = true;
        // Tries writes 1 to 25 one by one, then 32, 39 and so on, until failAtWrite reports that
        // the change finished before its nth write. That last round is still checked.
        for (int nth = 1; reached; nth += nth < 25 ? 1 : 7) {
            // The shared_ptr keeps the lambda copyable, which a captured unique_ptr would not.
            reached = failAtWrite(nth, Failure::ForGood, [&, company = std::shared_ptr(copy())] { change(*company); });
            // Acts as the next start of the program: it opens the folder anew and recovers only if
            // a journal was left.
            const auto restart = [&] {
                Company company(model.installation, "copy", "", 2);
                company.readActiveMonth();
                user.answers = {1};
                // Clears the answer even when a failing write throws out of the recovery, so none
                // is left over for the next start.
                const Guard answered([&] { user.answers.clear(); });
                if (wasInterrupted(company))
                    kvtagasi(company);
                return rowsOf(company);
            };
            // The recovery is itself broken off, at a write from 1 to 23 that moves with nth: 22
            // gives 23, 23 gives 1, 32 gives 10. The undisturbed restart after it must still reach
            // one of the two outcomes.
            failAtWrite(1 + nth % 23, Failure::ForGood, restart);
            const QByteArrayList rows = restart();
            ASSERT_TRUE(rows == before || rows == after)
                << "write " << nth << (isSwitch ? " of a switch" : " of an opening");
        }
    }
}

TEST_F(MonthChangeTest, AJournalOfSingleStepsIsUndoneByItsFlags)
{
    company.table<Pohip>().append({.kuunr = Month(200402), .ik = 2});
    company.archive<Pohip>().append({Pohip{.kuunr = march, .ik = 1}});
    company.table<Avanss>().append({.kuunr = april, .summa = 700});
    company.folder().putTable("kvlogi.dbf",
                              storage::dbfOf<Kvlogi>({{.kal1 = 200403, .kal2 = 200402},
                                                      {{}, "pohip", "poh_arh", true, true, true, 1, true},
                                                      {{}, "avanss", "avan_arh", false, true, true, 99}}));
    // Answer 2 declines, so the first call returns false and must leave the journal for the
    // second, which answer 1 lets go ahead.
    user.answers = {2, 1};

    EXPECT_FALSE(kvtagasi(company));
    EXPECT_TRUE(kvtagasi(company));

    // The live and archived base pay change places: person 2 was live and person 1 archived before
    // the recovery.
    EXPECT_THAT(company.table<Pohip>().all(), ElementsAre(testing::Field(&Pohip::ik, 1)));
    EXPECT_THAT(company.archive<Pohip>().all(), ElementsAre(testing::Field(&Pohip::ik, 2)));
    // The advance has a journal row with other flags and must be neither removed nor doubled.
    EXPECT_EQ(company.table<Avanss>().count(), 1);
    EXPECT_TRUE(company.folder().exists("V2004331120.zip") && !wasInterrupted(company));
}

} // namespace

} // namespace tolvik::database
