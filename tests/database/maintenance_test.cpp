/*
 * Puts a company's tables out of order, runs the sort, the structure control, the upgrade, the
 * restore or the month change, and checks what was mended and what was left alone. The usual
 * course is to spoil a table, take the bytes of every table file, run the operation and compare,
 * because a refused run has to leave the files exactly as they were. The version stamp is watched
 * beside them: it moves on only after a run that converted everything. The tests at the end go
 * through the maintenance and month windows, where a Driver clicks, types and reads the notices.
 */
#include "company/ids.h"
#include "database/backup.h"
#include "database/forms/programs.h"
#include "database/month_change.h"
#include "database/sort.h"
#include "records/tables.h"
#include "registers/persons.h"
#include "sample/generator.h"
#include "support/support.h"
#include "widgets/screen_user.h"

namespace tolvik::database {
namespace {

using Files = std::map<QString, QByteArray>;

/// The bytes of every table and memo file in the company's folder, by name.
Files tableFiles(Company& company)
{
    // The files are read straight from disk, so the comparison sees what was really stored and not
    // what an open table object remembers.
    Files files;
    const QDir folder(company.folder().path());
    for (const QString& name : folder.entryList({"*.dbf", "*.fpt"}, QDir::Files))
        files[name] = storage::readFile(folder.filePath(name));
    return files;
}

/// The files that are not as they were, or are new or gone.
QStringList changedFiles(const Files& before, Company& company)
{
    // Two passes are needed: the first finds files that changed or vanished, the second those that
    // were not there before. An empty result therefore means the same files with the same bytes.
    Files after = tableFiles(company);
    QStringList changed;
    for (const auto& [name, bytes] : before)
        if (auto found = after.find(name); found == after.end() || found->second != bytes)
            changed << name;
    for (const auto& [name, bytes] : after)
        if (!before.contains(name))
            changed << name;
    return changed;
}

/// Puts the table in the shape of an older program: `change` gets its fields, the rows are carried over by name, and
/// `fill` may then write what the older program could hold.
void reshape(Company& company, const QString& file, const std::function<void(std::vector<storage::Column>&)>& change,
             const std::function<void(storage::Dbf&)>& fill = {})
{
    // The new table is built beside the current one and put in its place at the end, since the
    // rows are still read from `current` until then. Only live records are carried over, so a
    // deleted row does not come back in the older shape.
    const storage::Dbf& current = company.folder().table(file).dbf();
    std::vector<storage::Column> columns = current.columns();
    change(columns);
    storage::Dbf older(columns, storage::Dbf::Format::Full, company.folder().pathOf(file));
    older.appendFrom(current, current.liveRecords());
    // Runs after the rows are copied, so it can put in values that the present fields would not
    // hold, such as text in an amount.
    if (fill)
        fill(older);
    company.folder().putTable(file, older);
}

using MaintenanceTest = RuleTest;

TEST_F(MaintenanceTest, TheSortStoresTheActiveMonthAndTheBandsThatTheQueriesAssume)
{
    // No month is marked and tm3 is zero, gaps that the queries bridge in their answers without
    // storing anything. The sort is the place where the mark and the rate are written down.
    company.table<Kalender>().modifyAll([](Kalender& month) { month.aktiiv = false; });
    company.table<Tulumax>().modifyAll([](Tulumax& rates) { rates.tm3 = 0; });
    sortTables(company);
    EXPECT_TRUE(company.table<Kalender>().last()->aktiiv);
    for (const Tulumax& rates : company.table<Tulumax>().all())
        EXPECT_EQ(rates.tm3, rates.tm1);
}

TEST_F(MaintenanceTest, TheSortMendsUnitsIdsAndDuplicates)
{
    tools::addSampleStaff(company);
    company.table<Yhik>().modifyWhere(&Yhik::id, 3, [](Yhik& unit) { unit.yhik = "kroon"; });
    // Two faulty pays: one that is given id 1 and one for person 99. After the sort ids 1 and 8
    // are left and the next key is 9, so the vanished 7 is not given out again.
    company.table<Tasud>().append({.id = 1, .ik = 2, .liik = 1});
    company.table<Tasud>().append({.id = 7, .ik = 99, .liik = 1});
    // The active month is to end up with a single row of rates, and the one appended last, with
    // tkm_t 2, is the one kept.
    company.table<Tulumax>().append({.kuunr = company.month(), .tkm_t = 2});
    // Person 1 loses the details row here, and the sort has to create it again.
    company.table<Kaader>().removeWhere(&Kaader::ik, 1);

    pysi_idx(company);

    EXPECT_EQ(company.table<Yhik>().lookUp(&Yhik::id, 3).yhik, "kr");
    EXPECT_THAT(company.table<Tasud>().all(),
                ElementsAre(testing::Field(&Tasud::id, 1), testing::Field(&Tasud::id, 8)));
    EXPECT_EQ(getkey<Tasud>(company), 9);
    EXPECT_THAT(company.table<Tulumax>().where(&Tulumax::kuunr, company.month()),
                ElementsAre(testing::Field(&Tulumax::tkm_t, 2)));
    EXPECT_TRUE(company.table<Kaader>().contains(&Kaader::ik, 1));
    EXPECT_THAT(user.heard, ElementsAre(sortFinished));
}

TEST_F(MaintenanceTest, TheSortKeepsThePersonCounterAboveEveryPayee)
{
    company.table<Ik>().append({.ik = 15});
    company.table<Kellele>().append({.kellele = 16, .nimi = "Kohtutäitur Kask"});
    // The highest number stands only as a payee in an archived deduction: 15 among the persons, 16
    // among the payees, 18 here. The counter must therefore reach 19.
    company.archive<Kinnip>().append({Kinnip{.id = 1, .ik = 15, .kellele = 18}, Month(200402)});
    pysi_idx(company);
    EXPECT_EQ(counter(company, "ik"), 19);
}

// Rows that outlive a deleted person, such as an allowance not yet paid or a link to a deduction type, keep the
// person's number out of use after the sort, or the next person would take them over.
TEST_F(MaintenanceTest, TheSortKeepsThePersonCounterAboveTheNumbersThatRowsStillCarry)
{
    registers::PersonFile file = registers::newPersonFile();
    file.person.pnimi = "Vale";
    const int mistaken = registers::savePerson(company, file, file).ik;
    company.table<Komand>().append({.ik = mistaken, .arv_kom = 450});
    company.table<Isikkinn>().append({.ik = mistaken, .kpkood = 2});
    // The delete is accepted although the allowance and the deduction link remain; those rows are
    // what the sort has to take into account.
    ASSERT_EQ(registers::kustuisi(company, mistaken), Refusal());
    pysi_idx(company);
    file.person.pnimi = "Õige";
    const int next = registers::savePerson(company, file, file).ik;
    // Were the number given out again, the new person would inherit the allowance of 450.
    EXPECT_GT(next, mistaken);
    EXPECT_THAT(company.table<Komand>().where(&Komand::ik, next), IsEmpty());
}

// A leaver's last wage paid on a sheet of this month: the sort keeps the base pay, the pays and the deductions that
// the payout paid and withheld, as the deletes keep them, and takes the rows of a leaver whom nobody paid.
TEST_F(MaintenanceTest, TheSortKeepsTheRowsOfALeaverWhomTheOpenMonthPaid)
{
    const Month month = company.month();
    const int payType = 7;
    company.table<Tliik>().append({.id = payType, .tyyp = 1});
    for (const int ik : {1, 2}) {
        company.table<Ik>().append({.ik = ik});
        // Both contracts ended on the last day of the month before, so by the contract alone both
        // persons would lose their rows of this month.
        company.table<Leping>().append({.ik = ik, .lopp = (month - 1).lastDay()});
        company.table<Pohip>().append({.kuunr = month, .ik = ik, .brutopalk = 5000});
        company.table<Tasud>().append({.id = ik, .ik = ik, .liik = payType, .summa = 300});
        company.table<Kinnip>().append({.id = ik, .ik = ik, .kellele = 16, .kpsumma = 350});
    }
    company.table<Vmleht>().append({.id = 5, .nimi = "4-K", .kuupaev = month.firstDay().addDays(9)});
    // The single difference between the two leavers: person 1 has a payout for last month's wage,
    // made in the open month on sheet 5. Its 5300 is the base pay of 5000 and the pay of 300.
    company.table<Vmaks>().append({.ik = 1, .lehe_id = 5, .kuunr = month - 1, .vmaks = month, .summa = 5300});

    pysi_idx(company);

    const auto kept = [&](int ik) {
        // Looking up a row that is gone gives a blank record, so 0 stands for a base pay that was
        // removed.
        return std::tuple(company.table<Pohip>().lookUp(&Pohip::ik, ik).brutopalk,
                          company.table<Tasud>().where(&Tasud::ik, ik).size(),
                          company.table<Kinnip>().where(&Kinnip::ik, ik).size());
    };
    EXPECT_EQ(kept(1), std::tuple(Number(5000), 1U, 1U));
    EXPECT_EQ(kept(2), std::tuple(Number(0), 0U, 0U));
}

TEST_F(MaintenanceTest, TablesThatWillNotConvertAreNamedAndTheRestIsConvertedAndOpened)
{
    // The present field is 30 wide and the value has 40 characters, so the conversion would have
    // to cut it. The table is to be left as it is instead, with the extra column "vana" still in
    // it.
    storage::Dbf older({{"nimetus", 'C', 50}, {"vana", 'N', 3}, {"osakond", 'C', 5}});
    older.append({QString(40, u'x'), 1, "LADU"});
    company.folder().putTable("osakond.dbf", older);
    // The present field is a number and "A1" is none: the second way in which a table can refuse
    // to convert.
    storage::Dbf banks({{"pank", 'C', 3}, {"nimi", 'C', 30}});
    banks.append({"A1", "Hansapank"});
    company.folder().putTable("pank.dbf", banks);
    // A table that is gone must be created anew, even in a run in which others fail.
    company.folder().remove("pangad.dbf");
    company.folder().putTable("mvaba.dbf", storage::Dbf({{"ik", 'N', 4}}));
    // With "tr" in this contract, the converted mvaba table must show ontr for person 1: the
    // upgrade goes on with the data after the two refusals.
    company.table<Leping>().append({.ik = 1, .tvliik = "tr"});
    QStringList lines;
    const StructureLog log = [&](const QString& line) { lines << line; };

    // True means that the company may be opened, not that every table was converted; the log and
    // the notice name the two that were not.
    EXPECT_TRUE(upgrade(company, log));
    const QString tooWide =
        "OSAKOND.DBF jäi endisele kujule: väärtus \"" + QString(40, u'x') + "\" ei mahu väljale NIMETUS (C 30)";
    const QString notANumber = "PANK.DBF jäi endisele kujule: tekst \"A1\" ei ole arv, väli PANK (N 3)";
    EXPECT_THAT(lines, testing::IsSupersetOf({QString(" lisatud - PANGAD.DBF"), tooWide, notANumber}));
    EXPECT_THAT(user.heard, testing::Contains(AllOf(Has(tooWide), Has(notANumber))));
    EXPECT_THAT(user.heard, testing::Contains(sortFinished));
    EXPECT_THAT(user.heard, Not(testing::Contains(Has("Tehniline"))));
    // Byte for byte the old file: a refused table is not half converted.
    EXPECT_EQ(company.folder().read("osakond.dbf"), older.bytes());
    EXPECT_TRUE(company.table<Mvaba>().lookUp(&Mvaba::ik, 1).ontr);
    // The archive was made before the conversion, but no stamp is written while a table is in its
    // former shape.
    EXPECT_TRUE(company.folder().exists("Ver00.zip") && !company.folder().exists(Stamp::file));

    // Both obstacles are taken away, one by a shorter name and one by a numeric field. The second
    // run then converts all, and now the stamp is the program's own.
    company.table<Osakond>().modifyAll([](Osakond& row) { row.nimetus = "Ladu"; });
    company.folder().putTable("pank.dbf", storage::Dbf({{"pank", 'N', 3}, {"nimi", 'C', 30}}));
    lines.clear();
    EXPECT_TRUE(upgrade(company, log));
    EXPECT_THAT(lines, Not(testing::Contains(Has("endisele kujule"))));
    EXPECT_EQ(company.table<Osakond>().at(1).osakond, "LADU");
    EXPECT_EQ(Stamp::read(company), Stamp::ofProgram());
}

TEST(CalendarWithoutMonthsTest, StructureControlNamesItAndLeavesThePayoutsAndEveryOtherTableAlone)
{
    // A calendar that lost its months, and a foreign one that numbers them from 1 to 12 without the year.
    const std::function<void(Company&)> spoilings[] = {
        [](Company& company) {
            reshape(company, "kalender.dbf", [](std::vector<storage::Column>& columns) {
                // First case: the whole month column is gone, so no row can tell its month.
                std::erase_if(columns, [](const storage::Column& column) { return column.name == u"kuunr"; });
            });
        },
        [](Company& company) {
            reshape(
                company, "kalender.dbf", [](std::vector<storage::Column>&) {},
                [](storage::Dbf& calendar) {
                    // Second case: the column is there but 200401 has become 1, a number without
                    // its year that must not be taken for a month code.
                    for (const int recno : calendar.liveRecords())
                        calendar.setValue(
                            recno, calendar.column("kuunr"),
                            QString::number(Month(calendar.field(recno, calendar.column("kuunr")).toInt()).month()));
                });
        },
    };
    for (const auto& spoil : spoilings)
        for (const int accrualMonths : {0, 6}) {
            // Each of the four combinations gets a folder of its own, so that no run meets a
            // calendar spoiled by the one before.
            QTemporaryDir directory{tools::scratchPattern()};
            QDir(directory.path()).mkdir("firma");
            tools::ScriptedUser user;
            Installation installation{directory.path(), user};
            Company company(installation, "firma", "Näidis OÜ", 1);
            tools::generateCompany(company, {.months = 6, .accrualMonths = accrualMonths});
            ASSERT_EQ(std::pair(company.on_vma(), company.table<Kalender>().count()), std::pair(accrualMonths == 0, 6));
            const int payouts = company.table<Vmaks>().count();
            // A run that took the calendar at its word could drop payouts, so there must be plenty
            // of them to lose.
            ASSERT_GT(payouts, 100);
            spoil(company);
            const auto before = tableFiles(company);
            user.heard.clear();

            // From the maintenance dialog, then at a version change.
            EXPECT_FALSE(strcontt(company));
            EXPECT_THAT(changedFiles(before, company), IsEmpty());
            // The stamp of an earlier version makes the upgrade treat this as a version change,
            // the second way into the same conversion.
            company.folder().write(Stamp::file, Stamp{"2003.9", ".090"}.content());
            // The company still opens, but the stamp below stays at the old version.
            EXPECT_TRUE(upgrade(company));
            EXPECT_THAT(changedFiles(before, company), IsEmpty());
            EXPECT_EQ(Stamp::read(company), (Stamp{"2003.9", ".090"}));
            EXPECT_EQ(company.table<Vmaks>().count(), payouts);

            // Two notices for two runs: each names the calendar once and says nothing else.
            EXPECT_THAT(user.heard, AllOf(SizeIs(2), testing::Each(Has("KALENDER.DBF jäi endisele kujule"))));
            EXPECT_THAT(monthChangeRefusal(company), Has("KALENDER.DBF"));
        }
}

TEST_F(MaintenanceTest, EachDamagedTableIsReportedOnceAndNamedAndTheRunIsNoSuccess)
{
    tools::addSampleStaff(company);
    const QByteArray pays = *company.folder().read("tasud.dbf");
    // Two kinds of damage: a file of no bytes at all, and below it one cut off in the middle.
    company.folder().write("vmaks.dbf", "");
    company.folder().write("tasud.dbf", pays.left(pays.size() / 2));
    company.folder().write(Stamp::file, Stamp{"2003.9", ".090"}.content());

    EXPECT_TRUE(upgrade(company));

    // One notice for each damaged table, however many steps of the upgrade come across it. The
    // summary at the end names both.
    EXPECT_EQ(user.heard.count("Andmebaas on rikutud."), 2);
    EXPECT_THAT(user.heard.back(), AllOf(Has("VMAKS.DBF on rikutud"), Has("TASUD.DBF on rikutud")));
    EXPECT_THAT(user.heard, Not(testing::Contains(sortFinished)));
    // The old stamp stays, as the run was no success.
    EXPECT_EQ(Stamp::read(company), (Stamp{"2003.9", ".090"}));
}

TEST_F(MaintenanceTest, ADamagedCalendarIsReportedOnceAndNothingGoesByItsMonths)
{
    tools::addSampleStaff(company);
    // A payout for the month after the active one. With the calendar unreadable there is nothing
    // to measure it by, so it has to stay.
    company.table<Vmaks>().append({.ik = 1, .kuunr = company.month() + 1});
    const QByteArray calendar = *company.folder().read("kalender.dbf");
    company.folder().write("kalender.dbf", calendar.left(calendar.size() / 2));
    company.folder().write(Stamp::file, Stamp{"2003.9", ".090"}.content());
    const Files before = tableFiles(company);

    EXPECT_TRUE(upgrade(company));

    EXPECT_EQ(user.heard.count("Andmebaas on rikutud."), 1);
    EXPECT_THAT(user.heard.back(), Has("KALENDER.DBF on rikutud"));
    // Not just the calendar: no other table may be touched either, for without the months nobody
    // can tell which rows belong.
    EXPECT_THAT(changedFiles(before, company), IsEmpty());
    EXPECT_EQ(Stamp::read(company), (Stamp{"2003.9", ".090"}));
}

TEST_F(MaintenanceTest, WithoutItsSafetyArchiveNoTableIsConverted)
{
    // This table lacks a column and would be converted if the run got that far.
    company.folder().putTable("osakond.dbf", storage::Dbf({{"osakond", 'C', 5}}));
    company.folder().write(Stamp::file, Stamp{"2003.9", ".090"}.content());
    const Files before = tableFiles(company);

    // The first write belongs to the archive that is made before the conversion. When it fails,
    // upgrade returns false and the tables stay in their old shape.
    failAtWrite(1, Failure::Once, [&] { EXPECT_FALSE(upgrade(company)); });

    EXPECT_THAT(changedFiles(before, company), IsEmpty());
    EXPECT_THAT(user.heard.back(), Has("tabeleid uude struktuuri ei viidud"));
}

TEST_F(MaintenanceTest, AnArchiveLeftWithoutMonthsIsKeptAsItIs)
{
    company.archive<Tariif>().append({Tariif{.kuunr = company.month(), .brutopalk = 100}});
    const QString file = Archived<Tariif>::declaration().file();
    reshape(
        company, file,
        [](std::vector<storage::Column>& columns) {
            // Two faults at once: the month column is gone and the amount is text, "sada", which
            // cannot become a number. The structure control has to refuse and keep the bytes.
            std::erase_if(columns, [](const storage::Column& column) { return column.name == u"kuunr"; });
            std::ranges::find(columns, QString("brutopalk"), &storage::Column::name)->type = 'C';
        },
        [](storage::Dbf& archive) { archive.setValue(1, archive.column("brutopalk"), QString("sada")); });
    const QByteArray before = *company.folder().read(file);

    EXPECT_FALSE(strcontt(company));
    EXPECT_EQ(*company.folder().read(file), before);
}

TEST_F(MaintenanceTest, ABlankMonthIsNoCutOffForThePayouts)
{
    company.table<Vmaks>().append({.ik = 1, .kuunr = company.month()});
    // Every month is now blank. Taken as a limit, a blank month would make each payout seem to lie
    // outside the calendar and cost the company its rows.
    company.table<Kalender>().modifyAll([](Kalender& month) { month.kuunr = Month(); });
    EXPECT_FALSE(strcontt(company));
    EXPECT_EQ(company.table<Vmaks>().count(), 1);
    EXPECT_THAT(unconvertedTables(company), ElementsAre("KALENDER.DBF"));

    // Nor is the month before it, while the month that the payout was made in has lost its code.
    company.table<Kalender>().modifyAll([](Kalender& month) { month.aktiiv = false; });
    // The calendar now holds an earlier month that is active beside the blank one. The payout is
    // later than every month with a code, yet it stays, because the blank row may be its month.
    company.table<Kalender>().append({.kuunr = company.month() - 1, .aktiiv = true});
    EXPECT_TRUE(strcontt(company));
    EXPECT_EQ(company.table<Vmaks>().count(), 1);

    // When that month is the active one, the calendar is not taken for converted.
    company.table<Kalender>().modifyAll([](Kalender& month) { month.aktiiv = month.kuunr.isEmpty(); });
    const Files before = tableFiles(company);
    EXPECT_FALSE(strcontt(company));
    EXPECT_THAT(changedFiles(before, company), IsEmpty());
    EXPECT_THAT(user.heard.back(), Has("KALENDER.DBF jäi endisele kujule"));
}

TEST_F(MaintenanceTest, DataOfALaterProgramIsNotOpenedSoThatItsNewFieldsStay)
{
    const Stamp own = Stamp::ofProgram();
    const Stamp later{own.version, ".999"};
    EXPECT_TRUE(later.isLaterThan(own));
    // The version is compared before the release: a higher version is later even with release
    // .001, and an earlier one is not later even with .999.
    EXPECT_TRUE(Stamp({"2099.1", ".001"}).isLaterThan(own));
    // The program's own stamp, an empty one and one whose version is no number also count as not
    // later, so such data is not turned away as too new.
    for (const Stamp& notLater : {own, Stamp{"2003.9", ".999"}, Stamp{}, Stamp{"x", own.release}})
        EXPECT_FALSE(notLater.isLaterThan(own)) << notLater.version.toStdString() << notLater.release.toStdString();

    company.folder().write(Stamp::file, later.content());
    // The table has a wider code and a field that this program does not know; a conversion to the
    // present shape would lose "alles".
    storage::Dbf newer({{"osakond", 'C', 12}, {"nimetus", 'C', 30}, {"uus", 'C', 10}});
    newer.append({"LADU", "Ladu", "alles"});
    company.folder().putTable("osakond.dbf", newer);

    // False here means that the company is not opened. Table and stamp are left for the later
    // program.
    EXPECT_FALSE(upgrade(company));
    EXPECT_EQ(company.folder().read("osakond.dbf"), newer.bytes());
    EXPECT_EQ(Stamp::read(company), later);
    EXPECT_THAT(user.heard, testing::Contains(Has("uuema versiooniga " + own.version + ".999")));
}

TEST_F(MaintenanceTest, TheRepairsSpareRealPayoutsAndAdvances)
{
    company.table<Kalender>().append({.kuunr = Month(200402)});
    // Two payouts without a sheet that are alike, and two that differ by their sheet.
    for (const int sheet : {0, 0, 5, 6})
        company.table<Vmaks>().append({.ik = 1, .lehe_id = sheet, .kuunr = company.month(), .ennetm = 100});
    company.table<Vmaks>().append({.kuunr = Month(200404)});
    // January gets amounts 1, 2 and 2 again, February gets 3, in both archives.
    for (const auto& [month, amount] : {std::pair(200401, 1), {200401, 2}, {200402, 3}, {200401, 2}}) {
        company.archive<Avanss>().append({Avanss{.kuunr = Month(month), .summa = amount}});
        company.archive<Tariif>().append({Tariif{.kuunr = Month(month), .brutopalk = amount}});
    }

    strcontt(company);

    // Of five payouts that add up to 400, four remain with 300: one of the twins goes, while
    // sheets 5 and 6 and the row of 200404 without an amount stay.
    EXPECT_EQ(std::pair(company.table<Vmaks>().count(), sum(company.table<Vmaks>().all(), &Vmaks::ennetm)),
              std::pair(4, Number(300)));
    // An exact repeat of an advance is dropped but different advances of one month are kept: 1 + 2
    // + 3 = 6.
    EXPECT_EQ(sum(company.archive<Avanss>().all(), &Avanss::summa), 6);
    // The tariff archive holds one row a month, and January keeps the 2 rather than the 1: 2 + 3 =
    // 5.
    EXPECT_EQ(sum(company.archive<Tariif>().all(), &Tariif::brutopalk), 5);
}

TEST_F(MaintenanceTest, ABackupRestoresIntoANewCompanyAndABadArchiveChangesNothing)
{
    tools::addSampleStaff(company);
    const QString path = sample.directory.filePath("KOOPIA.ZIP");
    ASSERT_EQ(makeBackup(company, path), BackupResult::Made);
    EXPECT_THAT(outputOf("unzip", {"-t", path}),
                testing::AllOf(Has("No errors"), Has("FIRMA.MEM"), Not(Has("YPARMS"))));
    const QByteArray sound = storage::readFile(path);
    // The failure comes at the second write, when making the archive is already under way. The
    // earlier archive at the same path must survive it unharmed.
    failAtWrite(2, Failure::Once, [&] { EXPECT_EQ(makeBackup(company, path), BackupResult::Failed); });
    EXPECT_EQ(storage::readFile(path), sound);

    tools::Sample fresh(user);
    fresh.company.save(Yparms{.y_turva = true});
    const storage::ZipEntry persons{"IK.DBF", *company.folder().read("ik.dbf")};
    // Three bad archives: one cut short, one with an entry that leads out of the folder, one with
    // a damaged table. In the last two a good IK.DBF comes first, so a restore that wrote as it
    // read would leave persons behind.
    for (const QByteArray& bad : {sound.chopped(99), storage::makeZip({persons, {"../x", "x"}}),
                                  storage::makeZip({persons, {"LEPING.DBF", "rikutud"}})}) {
        storage::writeFile(path, bad);
        EXPECT_FALSE(unpackBackup(fresh.company, path));
        EXPECT_TRUE(fresh.company.table<Ik>().isEmpty());
    }
    EXPECT_THAT(user.heard.back(), Has("Arhiivis olev fail LEPING.DBF on rikutud."));
    // The archive may lie in the very folder that is being restored, and the restore must still be
    // able to read it.
    const QString ownCopy = fresh.company.folder().pathOf("tmpv$$$.zip");
    storage::writeFile(ownCopy, sound);
    EXPECT_TRUE(unpackBackup(fresh.company, ownCopy));
    EXPECT_EQ(fresh.company.table<Ik>().count(), 6);
    // The setting saved before the restore is still there, as the archive carries no YPARMS of its
    // own.
    EXPECT_TRUE(fresh.company.settings<Yparms>().y_turva);
}

TEST_F(MaintenanceTest, NoBackupIsRestoredOverTheProgramFolder)
{
    const QString path = sample.directory.filePath("KOOPIA.ZIP");
    ASSERT_EQ(makeBackup(company, path), BackupResult::Made);
    const QDir program(sample.installation.folder().path());
    sample.installation.table<Keys>().create();
    // The link gives the program folder a second path, so comparing the names alone would not
    // recognise it.
    ASSERT_TRUE(QFile::link(program.path(), program.filePath("programm")));
    const QStringList files = program.entryList(QDir::Files);
    const QByteArray keys = storage::readFile(program.filePath("keys.dbf"));
    // Two folders to refuse: the program folder reached through the link, and the one above it,
    // which contains it.
    for (const QString& folder : {program.filePath("programm"), QFileInfo(program.path()).absolutePath()}) {
        Company listed(sample.installation, folder, "Proov", 9);
        EXPECT_FALSE(unpackBackup(listed, path)) << folder.toStdString();
        EXPECT_THAT(user.heard.back(), Has("on programmi kataloog või sisaldab seda. Taastamist ei tehtud."));
        // The list of files and the bytes of keys.dbf are both compared: nothing may be added, and
        // nothing overwritten.
        EXPECT_EQ(program.entryList(QDir::Files), files);
        EXPECT_EQ(storage::readFile(program.filePath("keys.dbf")), keys);
    }
}

TEST_F(MaintenanceTest, PayeesBecomePersonsWithTheirAccounts)
{
    company.table<Kellele>().append({.kellele = 61, .nimi = "Mari Liis Saar", .tulum = true});
    // The owner's name is three steps away: the deduction points to account 4, the account to
    // owner 9, and the owner has the name "M. Saar".
    company.table<Kinnip>().append({.kellele = 61, .arvele = 4});
    company.table<Pkontod>().append({.id = 4, .pank = 767, .number = 123, .omanik = 9});
    company.table<Pomanik>().append({.id = 9, .nimi = "M. Saar"});

    y2003(company);

    // The payee's number becomes the person's number. The last word of the name is taken as the
    // family name, so "Mari Liis Saar" is listed as "Saar, Mari Liis".
    EXPECT_EQ(company.table<Ik>().lookUp(&Ik::ik, 61).listName(), "Saar, Mari Liis");
    const Kaader details = company.table<Kaader>().at(1);
    EXPECT_EQ(std::tuple(details.pkonto, details.pomanik, details.palgaarve), std::tuple(123, "M. Saar", 0));
    // Payees and owners are emptied once their data is with the person, so nothing is left there
    // to be carried over twice.
    EXPECT_TRUE(company.table<Kellele>().isEmpty() && company.table<Pomanik>().isEmpty());
}

using MaintenanceFormTest = ScreenTest;

TEST_F(MaintenanceFormTest, RunsThatNeedTheCompanyAloneNameTheOtherUser)
{
    // A second copy signed in to the same company from the same program folder is enough to stop
    // the month change and the three maintenance runs below.
    Installation other(sample.directory.path(), widgets::screenUser());
    other.sisselog(company.id());
    open(uuskuu, [](Driver& ui) { EXPECT_THAT(ui.answer(), Has("selle firma andmeid kasutavad praegu:")); });
    open(hooldus, [](Driver& ui) {
        for (const char* button : {"Sorteerimine", "Varukoopia tegemine", "Taastamine varukoopiast"}) {
            ui.click(button);
            EXPECT_THAT(ui.answer(), Has(QSysInfo::machineHostName().left(20)));
        }
    });
}

// The main window's caption hears of the restored month at once, not when the maintenance window closes.
TEST_F(MaintenanceFormTest, ARestoreTellsOfTheRestoredMonthBeforeItsWindowCloses)
{
    tools::Sample april(widgets::screenUser());
    // The archived company differs from the open one by its month name, which is how the
    // listener's text can be told apart.
    april.company.table<Kalender>().modifyAll([](Kalender& month) {
        month.kuunr = Month(2004, 4);
        month.kuunimi = "APRILL";
    });
    const QString path = sample.directory.filePath("APRILL.ZIP");
    ASSERT_EQ(makeBackup(april.company, path), BackupResult::Made);
    QStringList shown;
    // The listener notes the name at each reading of the month, as a caption would.
    company.onMonthRead([&] { shown << company.monthName(); });
    open(hooldus, [&](Driver& ui) {
        ui.click("Taastamine varukoopiast");
        ui.click("...");
        ui.pickFile(path);
        ui.press("F10 J");
        // Checked inside the driver's function, while the window is still open; after open returns
        // it would be too late to tell the difference.
        EXPECT_THAT(shown, testing::Contains("APRILL"));
    });
}

TEST_F(MaintenanceFormTest, TheSortNamesACopyThatWorksInTheFolderUnderADeletedRow)
{
    Installation& installation = sample.installation;
    installation.table<Firmad>().create();
    const Firmad deleted = installation.table<Firmad>().append({.id = 42, .nimetus = "Vana", .kataloog = "kask\\"});
    // The row is gone but the other copy signs in under its number, with the folder given. The
    // check must find it by the folder, as the list of companies no longer leads to it.
    installation.table<Firmad>().remove(deleted);
    Installation other(installation.folder().path(), widgets::screenUser());
    other.sisselog(42, company.folder().path());
    open(hooldus, [](Driver& ui) {
        ui.click("Sorteerimine");
        EXPECT_THAT(ui.answer(),
                    AllOf(Has("selle firma andmeid kasutavad praegu:"), Has(QSysInfo::machineHostName().left(20))));
    });
}

TEST_F(MaintenanceFormTest, StructureControlNamesACalendarWithoutMonthsAndKeepsThePayouts)
{
    company.table<Vmaks>().append({.ik = 1, .kuunr = company.month()});
    // The payout above is for a month that the calendar can no longer name, so this also shows
    // that the window's run keeps it.
    company.table<Kalender>().modifyAll([](Kalender& month) { month.kuunr = Month(); });
    const Files before = tableFiles(company);

    open(hooldus, [](Driver& ui) {
        ui.click("Struktuuride kontroll");
        EXPECT_THAT(ui.answer("Jah"), Has("Kas soovite struktuuride kontrollimise käivitada?"));
        EXPECT_THAT(ui.answer(), Has("KALENDER.DBF jäi endisele kujule"));
        // The closing words of a successful run must not follow the refusal.
        EXPECT_THAT(ui.text(), Not(Has("õnnelikult")));
    });
    EXPECT_THAT(changedFiles(before, company), IsEmpty());
}

TEST_F(MaintenanceFormTest, AnActiveMonthThatLostItsCodeIsNamedAndNeitherDroppedNorLeft)
{
    // The month choice drops a row without a month: this one would take the working tables' month with it.
    company.table<Vmaks>().append({.ik = 1, .kuunr = company.month()});
    company.table<Kalender>().append({.kuunr = company.month() - 1});
    // Only the active row loses its code; the month before it, appended above, stays whole and
    // would otherwise look like a month to go back to.
    company.table<Kalender>().modifyWhere(&Kalender::aktiiv, true, [](Kalender& month) { month.kuunr = Month(); });
    const Files before = tableFiles(company);

    ASSERT_THAT(monthChangeRefusal(company), Has("\nKALENDER.DBF"));
    // The window gives the same refusal as monthChangeRefusal above, at its opening and before any
    // month can be chosen.
    open(uuskuu,
         [](Driver& ui) { EXPECT_THAT(ui.answer(), AllOf(Has("Kuu vahetust ei saa teha"), Has("\nKALENDER.DBF"))); });
    EXPECT_THAT(changedFiles(before, company), IsEmpty());
}

TEST_F(MaintenanceFormTest, NoMonthIsChangedWhileATableIsLeftInItsFormerShape)
{
    tools::addSampleStaff(company);
    reshape(
        company, "leping.dbf",
        [](std::vector<storage::Column>& columns) {
            // The monthly wage becomes a text field and gets "16 000 kr", which cannot be read as
            // a number, so the contracts stay in their former shape.
            std::ranges::find(columns, QString("kuupalk"), &storage::Column::name)->type = 'C';
        },
        [](storage::Dbf& contracts) { contracts.setValue(1, contracts.column("kuupalk"), QString("16 000 kr")); });
    const Files before = tableFiles(company);

    open(uuskuu,
         [](Driver& ui) { EXPECT_THAT(ui.answer(), AllOf(Has("Kuu vahetust ei saa teha"), Has("\nLEPING.DBF\n"))); });
    EXPECT_THAT(changedFiles(before, company), IsEmpty());
    // This file would appear if the month change had begun, so the refusal came before its first
    // step.
    EXPECT_FALSE(company.folder().exists("kvlogi.dbf"));

    // Nor while one cannot be read, whose archive would take the blame.
    company.folder().write("vmaks.dbf", "");
    // Both kinds of hindrance come in one list: a table in its old shape by its name alone, a
    // damaged one with the words that say so.
    EXPECT_THAT(unconvertedTables(company), ElementsAre("LEPING.DBF", "VMAKS.DBF on rikutud"));
}

TEST(MonthChoiceTest, LeavingTheAccrualModelAsksForARestart)
{
    tools::Sample sample(widgets::screenUser(), false);
    tools::addSampleStaff(sample.company);
    drive([&] { uuskuu(sample.company); },
          [](Driver& ui) {
              // Drives the choice of the next month, April, through to its confirmation.
              ui.choose("Aktiivne kuu:", "+Aprill");
              ui.press("F10 J F10 F10");
              // The order matters: first the sort reports its end, then the request to start the
              // program again, and with that the window has closed itself.
              EXPECT_EQ(ui.answer(), "Sorteerimine on õnnelikult lõpetatud");
              EXPECT_EQ(ui.answer(), "Palun käivitage programm uuesti!");
              EXPECT_TRUE(ui.hasEnded());
          });
}

} // namespace

} // namespace tolvik::database
