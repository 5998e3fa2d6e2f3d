/*
 * Runs the company rules against a sample company on disk: settings, month and tax queries, entry
 * checks, holidays and working time, id counters and the session check. Most tests share the
 * fixture's sample, company and user; the scripted user collects each notice in `heard`, so a test
 * can compare what was said as well as what was returned. Other users are played by a second
 * Company or Installation on the same folder, by a thread that holds the folder's lock, or by a
 * forked process. Where a query must not write, the test blocks or fails the write instead of
 * comparing files afterwards. The last test hands the tables to a Python reader that knows nothing
 * of this code.
 */
#include "company/entry_checks.h"
#include "company/holidays.h"
#include "company/ids.h"
#include "company/income_tax.h"
#include "company/posting_accounts.h"
#include "company/settings.h"
#include "records/schema.h"
#include "records/tables.h"
#include "support/support.h"

#include <QThread>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

namespace tolvik {
namespace {

using CompanyTest = RuleTest;

TEST_F(CompanyTest, ForcedSettingsStayForcedAndRoundingFollowsTheFile)
{
    // The sample's settings round to whole kroons, so 12.5 becomes 13.
    EXPECT_EQ(company.kroonix(12.5_n), 13);
    Company otherCopy(sample.installation, company.folder().path(), "", 1);
    otherCopy.save(Yparms{.y_ym_a = false, .y_lpuhktl = "99", .y_avansnr = true});

    // The first object follows what the second one saved: with y_ym_a false the rounding goes to
    // hundredths, 12.505 to 12.51. The other two fields read back as false and "14" although true
    // and "99" were handed to save.
    EXPECT_EQ(company.kroonix(12.505_n), 12.51_n);
    EXPECT_FALSE(company.settings<Yparms>().y_avansnr);
    EXPECT_EQ(company.settings<Yparms>().y_lpuhktl, "14");
}

TEST_F(CompanyTest, MemmidCreatesOnlyWhatIsMissing)
{
    KSeaded accounts;
    accounts[Posting::WageCost].konto = "4100";
    accounts.reservePercent = 10.5_n;
    accounts.save(company.folder());
    // The company loses this file while the installation's folder gets one with 20, and 20 is what
    // the company must hold after memmid. The accounts saved just above are present, so they must
    // come through with their 10.5 and "4100".
    company.folder().remove(Sotsmaks::file);
    saveSettings(sample.installation.folder(), Sotsmaks{.sots_maks = 20});

    memmid(company.folder(), company.user(), &sample.installation.folder());

    EXPECT_EQ(company.settings<Sotsmaks>().sots_maks, 20);
    EXPECT_EQ(KSeaded::load(company.folder()).reservePercent, 10.5_n);
    EXPECT_TRUE(KSeaded::load(company.folder()).mentions("4100"));
}

TEST_F(CompanyTest, QueriesOfTheMonthAndItsRatesStoreNothingAndTheRepairsDo)
{
    const auto calendar = company.table<Kalender>();
    // After these two lines no row is marked active, and readActiveMonth has to settle on a month
    // itself; the appended 200402 is the expected one.
    calendar.modify(calendar.all(), [](Kalender& month) { month.aktiiv = false; });
    calendar.append({.kuunr = Month(200402)});
    const auto rates = company.table<Tulumax>();
    rates.clear();
    // Each call reads the month anew before it asks for the rates, so nothing remembered from an
    // earlier call can stand in for what is stored.
    const auto asked = [&] {
        company.readActiveMonth();
        const Tulumax scale = incomeTaxScale(company, Month(200402));
        return std::tuple(company.month(), scale.tm2, scale.tm4, tulumax(company, TaxBase::Whole, 1000, Month(200401)));
    };
    {
        // While this guard lives a write throws, so a query that stored its own fallback would
        // fail here. It ends with the block, which lets the append below go through.
        const Guard noWrite = storage::interceptWrites([] { throw Error(Fault::CannotWrite, "Päring kirjutas."); });
        EXPECT_EQ(asked(), std::tuple(Month(200402), 0, 0, 0));
    }
    // The only row is January's, with nothing but tm1. February's scale is taken from it, with tm2
    // and tm4 filled from tm1, and January's tax on 1000 is 26 percent, 260.
    rates.append({.kuunr = Month(200401), .tm1 = 26});
    {
        const Guard noWrite = storage::interceptWrites([] { throw Error(Fault::CannotWrite, "Päring kirjutas."); });
        for (int time = 0; time < 2; ++time)
            EXPECT_EQ(asked(), std::tuple(Month(200402), 26, 26, 260));
    }
    // The filled-in values lived in the answers alone: the stored row is still unmarked and its
    // tm2 still zero. The mark appears once markActiveMonth is called.
    EXPECT_FALSE(calendar.last()->aktiiv);
    EXPECT_TRUE(rates.last()->tm2.isZero());

    company.markActiveMonth();
    EXPECT_TRUE(calendar.last()->aktiiv);
    // An empty calendar is no error; it gives an empty month.
    calendar.clear();
    company.readActiveMonth();
    EXPECT_TRUE(company.month().isEmpty());
}

// The record of what left the company keeps amounts and files with blanks, reads what older programs wrote, and keeps
// every month apart through a merge.
TEST(SentToBank, KeepsAmountsAndFilesReadsOlderRecordsAndKeepsTheOtherMonths)
{
    // The name holds a comma, a blank and backslashes, and itemsIn must give it back whole, even
    // though older records put a comma between numbers.
    const SentItem wage{2, 2094, "C:\\Pank\\palk, detsember.txt"};
    SentToBank record{.kuu = "200412", .isikud = " 7", .kinnip = " 31"};
    record.isikud = SentToBank::with(record.isikud, wage);
    record.kassa = SentToBank::with({}, {5, 6761.5_n, "väljamaksuleht 31.12.2004"});
    // The bare " 7" reads as an item without amount or file. The new item follows it although 2 is
    // less than 7: items keep the order in which they were added, while numbersIn gives a sorted
    // set.
    EXPECT_THAT(SentToBank::itemsIn(record.isikud), ElementsAre(SentItem{7}, wage));
    EXPECT_EQ(SentToBank::numbersIn(record.isikud), (std::set<int>{2, 7}));

    // Another month's record keeps December's aside, amounts, files and the cash sheet with it.
    SentToBank january = record.of(Month(200501));
    EXPECT_EQ(std::tuple(january.isikud, january.kinnip, january.kassa), std::tuple("", "", ""));
    january.isikud = SentToBank::with(january.isikud, {5, 100, "jaan.txt"});
    // Renumbering reaches the month that is open and those set aside. Here 5 becomes 50 in
    // January's persons and in December's cash sheet, and 2 becomes 20 in December's persons; 7
    // stays.
    january.renumber(5, 50);
    january.renumber(2, 20);
    const SentToBank december = january.of(Month(200412));
    EXPECT_THAT(SentToBank::itemsIn(december.isikud), ElementsAre(SentItem{7}, SentItem{20, 2094, wage.by}));
    EXPECT_THAT(SentToBank::itemsIn(december.kassa), ElementsAre(SentItem{50, 6761.5_n, "väljamaksuleht 31.12.2004"}));
    EXPECT_EQ(december.kinnip, " 31");
    // The way back works too: January was set aside when December was opened.
    EXPECT_THAT(SentToBank::itemsIn(december.of(Month(200501)).isikud), ElementsAre(SentItem{50, 100, "jaan.txt"}));

    // A record of the older form, "month|persons|deductions", is read as it was.
    const SentToBank older{.kuu = "200501", .muud = "200412|3,4|9"};
    // The commas of the older form are understood, and the deductions come out in the present form
    // with a leading blank, " 9".
    EXPECT_EQ(SentToBank::numbersIn(older.of(Month(200412)).isikud), (std::set<int>{3, 4}));
    EXPECT_EQ(older.of(Month(200412)).kinnip, " 9");
    // The texts themselves are compared, so taking an item out may leave no stray separator
    // behind.
    EXPECT_EQ(SentToBank::without(record.isikud, 7), SentToBank::with({}, wage));
}

TEST(EntryChecks, APeriodOrAMonthCodeThatIsWrongIsRefusedWithItsNotice)
{
    tools::ScriptedUser user;
    const QDate start{2004, 3, 1};
    EXPECT_EQ(period_va(user, start, {2004, 3, 31}, false), PeriodCheck::Valid);
    // The last argument tells whether the end may be empty: the same empty end is valid here and
    // gives BadEnd with false below.
    EXPECT_EQ(period_va(user, start, {}, true), PeriodCheck::Valid);
    EXPECT_TRUE(user.heard.isEmpty());
    EXPECT_EQ(period_va(user, {}, {2004, 3, 31}, true), PeriodCheck::BadStart);
    EXPECT_EQ(period_va(user, start, {}, false), PeriodCheck::BadEnd);
    // An end before the start is reported as BadStart, although its notice speaks of the end date.
    EXPECT_EQ(period_va(user, start, {2004, 2, 29}, true), PeriodCheck::BadStart);
    EXPECT_EQ(user.heard,
              QStringList({"Perioodi alguse kuupäev\nei tohi olla tühi.", "Perioodi lõppu kuupäev\nei tohi olla tühi.",
                           "Perioodi lõppu kuupäev ei tohi\nolla varasem, kui alguse kuupäev"}));

    user.heard.clear();
    // 199301 passes and 199212 is refused, so the lowest month accepted is January 1993. A Month
    // can hold 13 as its month number, which is why kuunr_va has to look at that part as well.
    EXPECT_TRUE(kuunr_va(user, Month(1993, 1)));
    EXPECT_TRUE(kuunr_va(user, Month(2999, 12)));
    EXPECT_TRUE(user.heard.isEmpty());
    EXPECT_FALSE(kuunr_va(user, Month(1992, 12)));
    EXPECT_FALSE(kuunr_va(user, Month(2004, 13)));
    EXPECT_EQ(user.heard.size(), 2);
    EXPECT_TRUE(user.heard.front().startsWith("Kuu number tuleb sisestada kujul AAAAKK,"));
}

TEST(Holidays, EveryYearHasItsStatutoryHolidaysAndShortenedDays)
{
    EXPECT_EQ(easterSunday(2004), QDate(2004, 4, 11));
    EXPECT_EQ(easterSunday(2026), QDate(2026, 4, 5));
    const std::vector<QDate> builtIn = builtInHolidays();
    // The built-in list ends with the eleven holidays of 2004 followed by two further dates that
    // are not statutory holidays, hence the slice from 13 to 2 before the end.
    EXPECT_EQ(statutoryHolidays(2004), std::vector<QDate>(builtIn.end() - 13, builtIn.end() - 2));
    const std::vector<QDate> year2026 = statutoryHolidays(2026);
    // Two of these move with Easter, 5 April 2026: Good Friday two days before it and Whit Sunday
    // 49 days after it, on 24 May.
    for (const QDate day : {QDate(2026, 4, 3), QDate(2026, 4, 5), QDate(2026, 5, 24), QDate(2026, 6, 23),
                            QDate(2026, 6, 24), QDate(2026, 12, 24)})
        EXPECT_THAT(year2026, testing::Contains(day)) << dateText(day).toStdString();
    EXPECT_THAT(year2026, SizeIs(12));
    EXPECT_FALSE(isStatutoryHoliday({2004, 12, 24})) << "Christmas Eve is a holiday since 2005";
    // Until 2004 Christmas Eve itself is the shortened day. Once it is a holiday, the shortening
    // moves to 23 December.
    EXPECT_TRUE(isShortenedDay({2004, 12, 24}));
    EXPECT_TRUE(isShortenedDay({2005, 12, 23}));
    EXPECT_FALSE(isShortenedDay({2005, 12, 24}));
}

TEST_F(CompanyTest, AnEveOnAWeekendShortensTheFridayBefore)
{
    // February 2025: 23.02 is a Sunday; June 2025: 22.06 a Sunday; December 2022: 24.12 and 31.12 are Saturdays.
    EXPECT_EQ(tpkuus(company, Month(202502)), (WorkingTime{19, 149, 1}));
    EXPECT_EQ(tpkuus(company, Month(202506)), (WorkingTime{19, 149, 1}));
    EXPECT_EQ(tpkuus(company, Month(202212)), (WorkingTime{21, 162, 2}));
    EXPECT_TRUE(isShortenedDay({2025, 2, 21}));
    EXPECT_TRUE(isShortenedDay({2022, 12, 30}));
    EXPECT_FALSE(isShortenedDay({2022, 12, 29}));
    // 23.06.2002 was a Sunday too, yet no day is shortened: 19 * 8 = 152. The weekend rule must
    // not reach back into that year.
    EXPECT_EQ(tpkuus(company, Month(200206)), (WorkingTime{19, 152, 0})) << "the stored calendars of 2002 stay";
}

TEST_F(CompanyTest, WorkingTimeIsAReadThatNeedsNoList)
{
    const auto ask = [&] {
        return std::tuple(
            tpkuus(company, Month(200412)), tpkuus(company, Month(200406)), tpkuus(company, Month(200404)),
            tpkuus(company, Month(200502)), tpkuus(company, Month(200503)), tpkuus(company, Month(202606)),
            rpkuus(company, Month(200405)), rpkuus(company, Month(200407)), rpkuus(company, Month(202604)));
    };
    // The last three values count holidays, those on a weekend included: May 2004 gives 2, and
    // both 1 May and Whit Sunday, 30 May, fell on one.
    const auto expected =
        std::tuple(WorkingTime{23, 178, 2}, WorkingTime{20, 157, 1}, WorkingTime{21, 168, 0}, WorkingTime{19, 149, 1},
                   WorkingTime{22, 176, 0}, WorkingTime{20, 157, 1}, 2, 0, 2);
    company.folder().remove(holidayFile);
    // failAtWrite tells whether a write was hit, so false means that the nine queries wrote
    // nothing. With the list file removed, the answers have to come from the built-in days and the
    // law.
    EXPECT_FALSE(failAtWrite(1, Failure::Once, [&] { EXPECT_EQ(ask(), expected); })) << "a query wrote";
    EXPECT_FALSE(storedHolidays(company));

    EXPECT_TRUE(keepHolidayList(company));
    EXPECT_EQ(*storedHolidays(company), builtInHolidays());
    // The first call stored the list and returned true; the second finds nothing to add and
    // returns false.
    EXPECT_FALSE(keepHolidayList(company));
    EXPECT_EQ(ask(), expected) << "the list changes nothing that the law gives";
}

TEST_F(CompanyTest, TheCompanysListAddsItsOwnDays)
{
    storage::SettingsFile file;
    // The file holds just two days of the company's own. January 2026 has 22 weekdays; 1 January
    // goes by law and 2 January by this list, which leaves 20.
    file.setArray("rpyh_a", {{QDate(2004, 1, 2)}, {QDate(2026, 1, 2)}});
    company.folder().write(holidayFile, file.content());
    EXPECT_EQ(tpkuus(company, Month(202601)).days, 20);
    EXPECT_EQ(rpkuus(company, Month(200401)), 2);

    // A list that exists but lacks the built-in days counts as incomplete: it grows from 2 entries
    // to 37, and January 2004 still has 2 holidays.
    EXPECT_TRUE(keepHolidayList(company));
    EXPECT_THAT(*storedHolidays(company), SizeIs(37));
    EXPECT_EQ(rpkuus(company, Month(200401)), 2);
}

TEST_F(CompanyTest, TaxesWholeKroonsByTheBands)
{
    EXPECT_EQ(tulumax(company, TaxBase::Whole, 1000.8_n, Month(199901)), 260);
    EXPECT_EQ(tulumax(company, TaxBase::LessTaxFree, 1000, company.month()), 0);
    // The sums are upper limits counted from zero, not widths. For 250 that is 10 on the first
    // 100, 20 on the second and 15 on the last 50, together 45.
    const Tulumax scale{.tm1 = 10, .tm1sum = 100, .tm2 = 20, .tm2sum = 200, .tm3 = 30, .tm3sum = 300};
    EXPECT_EQ(incomeTax(scale, 250), 45);
    // Above tm3sum the rate is tm4, which is not set here and so takes tm1's 10 percent: 10 + 20 +
    // 30 + 10 = 70.
    EXPECT_EQ(incomeTax(scale, 400), 70);
    // 10 on the first 100 and 20 percent of the other 150 make 40.
    EXPECT_EQ(bandedTax({.tm1 = 10, .tm1sum = 100, .tm2 = 20, .tm2sum = 300}, 250), 40);
}

TEST_F(CompanyTest, CountersStartAboveWhatIsInUse)
{
    company.table<Tasud>().append({.id = 120});
    // The first draw looks at the ids in use, here 120. Both forms of getkey draw on one counter,
    // so the second gives 122; a name with nothing in use starts at 1.
    EXPECT_EQ(getkey(company.folder(), "Tasud"), 121);
    EXPECT_EQ(getkey<Tasud>(company), 122);
    EXPECT_EQ(getkey(company.folder(), "maksekorraldus"), 1);

    company.table<Ik>().append({.ik = 40});
    // The archive counts as well: its 45 outranks the 40 of the working table.
    company.archive<Ik>().append({Ik{.ik = 45}, Month(200402)});
    EXPECT_EQ(ikkey(company), 46);
}

TEST_F(CompanyTest, ACopyThatWaitsForTheCountersSaysSo)
{
    struct Watcher : tools::ScriptedUser {
        QStringList banners;
        Guard busy(const QString& text) override
        {
            banners << text;
            return {};
        }
    } watcher;
    // A separate Folder object on the same path, so that its lock stands against the company's as
    // another user's would.
    storage::Folder other(company.folder().path());
    std::atomic<bool> holding = false;
    std::thread writer([&] {
        other.alone([&] {
            holding = true;
            QThread::msleep(300);
        });
    });
    // The test must not ask before the thread has the lock, or it would find the folder free and
    // no banner would be shown.
    while (!holding)
        QThread::msleep(5);
    EXPECT_EQ(getkey(company.folder(), "maksekorraldus", &watcher), 1);
    writer.join();
    // Nobody holds the lock now: the counter goes on to 2 and the single banner stays the only
    // one.
    EXPECT_EQ(getkey(company.folder(), "maksekorraldus", &watcher), 2);
    EXPECT_THAT(watcher.banners, ElementsAre("Võtmekoodi genereerimine ..."));

    // A save draws its ids within its own transaction, and so waits at its start.
    watcher.banners.clear();
    // Still true from the first round; without the reset the loop below would end before the
    // second thread has the lock.
    holding = false;
    Installation watched(sample.installation.folder().path(), watcher);
    Company waiting(watched, company.folder().path(), "", 1);
    std::thread again([&] {
        other.alone([&] {
            holding = true;
            QThread::msleep(300);
        });
    });
    while (!holding)
        QThread::msleep(5);
    // The wait falls on the transaction's start, so its own banner is shown and getkey inside it
    // adds none.
    waiting.transact([&] { waiting.table<Tasud>().append({.id = getkey<Tasud>(waiting)}); });
    again.join();
    EXPECT_THAT(watcher.banners, ElementsAre("Teine kasutaja salvestab, palun oodake ..."));
}

TEST_F(CompanyTest, FourProcessesDrawDistinctIdsAndLoseNoRow)
{
    constexpr int rowsEach = 25;
    for (int process = 0; process < 4; ++process) {
        if (fork() != 0)
            continue;
        // Each child opens the company for itself, as a separate program copy would, rather than
        // using the object inherited from the parent.
        Company own(sample.installation, company.folder().path(), "", 1);
        for (int row = 0; row < rowsEach; ++row)
            own.table<Tasud>().append({.id = getkey<Tasud>(own)});
        // _exit leaves without running destructors or returning to the test runner. An ordinary
        // return would let the child carry on with the remaining tests.
        _exit(0);
    }
    // wait returns -1 when no child is left, so the count below is taken after the last row is
    // written.
    while (wait(nullptr) > 0) {
    }
    // Grouping by id shows both kinds of loss: an id drawn twice or a row overwritten would leave
    // fewer than 4 * 25 = 100 groups.
    EXPECT_THAT(groupedBy(company.table<Tasud>().all(), &Tasud::id), SizeIs(4 * rowsEach));
}

TEST_F(CompanyTest, SessionsSeeLiveCopiesAndSweepDeadOnes)
{
    Installation& own = sample.installation;
    const auto markers = [&] { return QDir(own.folder().path()).entryList({"*.usr"}); };
    // A marker without a live copy behind it. Sign-in must sweep it and take number 001 for
    // itself; the copy that signs in next gets 002.
    storage::writeFile(own.folder().pathOf("001x005.usr"), {});
    ASSERT_TRUE(own.sisselog(5));
    EXPECT_FALSE(own.onsees());
    {
        Installation second(own.folder().path(), user);
        ASSERT_TRUE(second.sisselog(5));
        EXPECT_THAT(markers(), ElementsAre("001x005.usr", "002x005.usr"));
        EXPECT_TRUE(own.onfis(5));
        EXPECT_THAT(user.heard, ElementsAre(Has("selle firma andmeid kasutavad praegu:\r\n\r\n" +
                                                QSysInfo::machineHostName().left(20))));

        // Moving to company 7 frees company 5 for `own`, while onsees, which looks at the whole
        // program, still finds the other copy.
        second.sisselog(7);
        EXPECT_FALSE(own.onfis(5));
        EXPECT_TRUE(own.onsees());

        // A live copy whose name line is lost still counts, and the refusal still says that one uses the program.
        ASSERT_TRUE(QFile::remove(own.folder().pathOf("001x007.nam")));
        user.heard.clear();
        EXPECT_TRUE(own.onsees());
        EXPECT_THAT(user.heard, ElementsAre(Has("programmi kasutavad praegu:\r\n\r\nprogrammi teine koopia")));
    }
    // The second copy went out of scope with the block, and its marker went with it.
    EXPECT_FALSE(own.onsees());
    EXPECT_THAT(markers(), ElementsAre("001x005.usr"));
}

TEST_F(CompanyTest, TwoListedCompaniesOnOneFolderAreOneForTheSessionCheck)
{
    Installation& own = sample.installation;
    own.table<Firmad>().create();
    own.table<Firmad>().append({.id = 5, .nimetus = "Demo", .kataloog = "demo\\"});
    own.table<Firmad>().append({.id = 6, .nimetus = "Proov", .kataloog = "Muu\\..\\DEMO"});
    own.table<Firmad>().append({.id = 7, .nimetus = "Muu", .kataloog = "muu"});
    // Both spellings lead to one folder: backslashes, letter case and the step through ".." are
    // resolved before comparing.
    EXPECT_THAT(own.companiesIn(own.folder().pathOf("demo")), ElementsAre(5, 6));

    ASSERT_TRUE(own.sisselog(5));
    Installation second(own.folder().path(), user);
    ASSERT_TRUE(second.sisselog(6));
    // By number alone company 5 looks free, since the other copy is in 6. With the folder given,
    // every company on that folder counts.
    EXPECT_FALSE(own.onfis(5));
    EXPECT_TRUE(own.onfis(5, "demo"));
    second.sisselog(7);
    EXPECT_FALSE(own.onfis(5, "demo"));

    // A row deleted, or reached through a link, while its copy still works in the folder: the refusal names it.
    for (const char* folder : {"demo", "muu"})
        QDir(own.folder().path()).mkdir(folder);
    // The link is a second path to demo, so a row that names it belongs to the same folder as 5
    // and 6.
    ASSERT_TRUE(QFile::link(own.folder().pathOf("demo"), own.folder().pathOf("viide")));
    own.sisselog(5, "demo");
    const QString who = "selle firma andmeid kasutavad praegu:\r\n\r\n" + QSysInfo::machineHostName().left(20);
    own.table<Firmad>().append({.id = 10, .nimetus = "Viide", .kataloog = "viide\\"});
    EXPECT_THAT(own.companiesIn("demo"), ElementsAre(5, 6, 10));
    const Firmad deleted = own.table<Firmad>().append({.id = 11, .nimetus = "Kustutatud", .kataloog = "demo\\"});
    own.table<Firmad>().remove(deleted);
    for (const auto& [id, folder] : {std::pair(10, "viide"), std::pair(11, "demo")}) {
        second.sisselog(id, folder);
        user.heard.clear();
        EXPECT_TRUE(own.onfis(5, "demo")) << folder;
        EXPECT_THAT(user.heard, ElementsAre(Has(who))) << folder;
    }
    // The second copy has to leave first, or its marker would supply a name and hide what the lock
    // alone can tell.
    second.valjalog();
    // Another program folder's copy is seen through the folder's lock alone.
    Installation elsewhere(QDir(own.folder().path()).filePath("muu"), user);
    // This copy's markers lie in its own program folder, where `own` does not look; so its user is
    // reported as unknown. The path is taken from that folder, and its letter case does not
    // matter.
    ASSERT_TRUE(elsewhere.sisselog(8, "../DEMO/"));
    user.heard.clear();
    EXPECT_TRUE(own.onfis(5, "demo"));
    EXPECT_THAT(user.heard, ElementsAre(Has("kasutavad praegu:\r\n\r\nprogrammi teine koopia (kasutaja teadmata)")));
    EXPECT_TRUE(elsewhere.onfis(8, "../demo"));
    elsewhere.valjalog();
    EXPECT_FALSE(own.onfis(5, "demo"));

    // A killed copy's presence dies with it.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t killed = fork();
    if (killed == 0) {
        Installation dying(elsewhere.folder().path(), user);
        dying.sisselog(9, "../demo");
        // The byte tells the parent that the child has signed in; the parent's read blocks until
        // then.
        write(ready[1], "x", 1);
        for (;;)
            pause();
    }
    char signal = 0;
    ASSERT_EQ(read(ready[0], &signal, 1), 1);
    EXPECT_TRUE(own.onfis(5, "demo"));
    // SIGKILL lets no destructor run, so the child cannot sign out. waitpid makes sure that the
    // process is gone before the last check.
    kill(killed, SIGKILL);
    waitpid(killed, nullptr, 0);
    EXPECT_FALSE(own.onfis(5, "demo"));
}

TEST_F(CompanyTest, AMarkerThatCannotBeWrittenIsReported)
{
    // The true result shows that sign-in did try to write; the failure comes back as false with a
    // notice, not as an exception.
    EXPECT_TRUE(failAtWrite(1, Failure::ForGood, [&] { EXPECT_FALSE(sample.installation.sisselog(5)); }));
    EXPECT_THAT(user.heard, ElementsAre("Ketas on täis."));
}

TEST_F(CompanyTest, AnOutsideReaderFindsEveryTableAsTheSchemaFileDescribesIt)
{
    tools::addSampleStaff(company);
    // The script compares name, type, length and decimals of each field in order, and refuses a
    // field name that occurs twice. It prints the number of tables that the schema file names.
    const QString verdict = python(R"(import dbfread, collections
schema = collections.defaultdict(list)
for r in dbfread.DBF(sys.argv[1]):
    schema[r['NAME']].append((r['FIELD_NAME'], r['FIELD_TYPE'], r['FIELD_LEN'], r['FIELD_DEC']))
for name, fields in schema.items():
    table = dbfread.DBF(sys.argv[2] + '/' + name, load=True)
    assert fields == [(f.name, f.type, f.length, f.decimal_count) for f in table.fields], name
    assert len(fields) == len(set(table.field_names)), name
print(len(schema)))",
                                   {sample.installation.shippedFile(schemaFile), company.folder().path()});
    // Text that is no number turns into 0, so a script that stopped at an assertion fails here
    // too.
    EXPECT_EQ(verdict.toUInt(), companyTables().size());
}

} // namespace
} // namespace tolvik
