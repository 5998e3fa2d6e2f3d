/*
 * Checks table files from three sides: outside Python readers and writers, two copies of the
 * program on one directory, and files with damaged bytes. Many steps change rows through one table
 * and look at them through the other, so whatever a copy remembers from earlier reads has to
 * follow the file. Saving a form takes both the edited record and the one first opened, and the
 * difference between them decides what is written or refused.
 */
#include "specimen.h"

#include <random>

namespace tolvik::storage {

DEFINE_TABLE(Specimen)

namespace {

// The number fills all 16 digits and is past what a double holds exactly (it would become
// 10000000000000000), so a detour through floating point would show.
const Specimen full{{},   -7,         "õäöüšž", 9999999999999999, -1234.5_n, {2004, 2, 29}, {{2004, 3, 1}, {13, 5, 9}},
                    true, "Pikk jutt"};

TEST_F(StoreTest, AnOutsideReaderSeesEveryValue)
{
    table.append(full);
    table.remove(table.append({.id = 2}));
    table.append({});
    EXPECT_EQ(python("import dbfread\nfor r in dbfread.DBF(sys.argv[1]): print(*r.values(), sep='|')",
                     {folder.pathOf("proov.dbf")}),
              "-7|õäöüšž|9999999999999999|-1234.5|2004-02-29|2004-03-01 13:05:09|True|Pikk "
              "jutt\n0||0|0.0|None|None|False|None");
}

TEST_F(StoreTest, ReadsAndExtendsTablesOfAnOutsideWriter)
{
    for (const QString kind : {"vfp", "fp", "db3"}) {
        folder.remove("proov.dbf");
        // This file lacks several of Specimen's fields, has a column vana that Specimen lacks, and
        // gets its memo only when the kind is not db3: multiplying by False leaves that part out.
        python(R"(import dbf, datetime
memo = sys.argv[2] != 'db3'
t = dbf.Table(sys.argv[1], 'nimi C(9); vana C(4); summa N(8,2); paev D' + '; jutt M' * memo, dbf_type=sys.argv[2], codepage='cp850')
t.open(dbf.READ_WRITE)
t.append(('Õun', 'jääb', 12.5, datetime.date(2004, 3, 5)) + ('jutt',) * memo)
t.close())",
               {directory.filePath("PROOV.DBF"), kind});

        Specimen row = table.at(1);
        EXPECT_EQ(std::tuple(row.nimi, row.summa, row.paev, row.jutt),
                  std::tuple("Õun", 12.5_n, QDate(2004, 3, 5), kind == "db3" ? "" : "jutt"));
        row.summa = 7;
        table.update(row);
        EXPECT_EQ(Dbf::read(folder.pathOf("proov.dbf")).value(1, "vana"), Value("jääb"));
        EXPECT_EQ(faultOf([&] { table.append({.id = 1}); }), Fault::FieldNotFound);
    }
}

TEST_F(StoreTest, ANumberThatIsTooWideStoresNothing)
{
    const auto work = [&] {
        table.append({.id = 1});
        // The first row is good and comes before the failure, so an empty table afterwards proves
        // that it was taken back too.
        table.append({.summa = 1'000'000'000});
    };
    EXPECT_EQ(faultOf([&] { folder.transact(work); }), Fault::Overflow);
    EXPECT_TRUE(table.isEmpty() && other.isEmpty());
}

TEST_F(StoreTest, LookUpsFollowChangesOfBothCopies)
{
    const Specimen first = table.append({.id = 1, .nimi = "a"});
    // This look-up comes before the next append so that the other copy has an earlier result which
    // could go stale.
    EXPECT_THAT(other.where(&Specimen::id, 1), SizeIs(1));
    table.append({.id = 1, .nimi = "b"});
    EXPECT_THAT(other.where(&Specimen::id, 1), SizeIs(2));

    other.modify({first}, [](Specimen& row) { row.id = 2; });
    EXPECT_EQ(other.find(&Specimen::id, 1)->nimi, "b");
    table.removeWhere(&Specimen::id, 2);
    EXPECT_FALSE(other.contains(&Specimen::id, 2));
    table.recall(first);
    EXPECT_EQ(other.count(), 2);
    table.remove(first);
    table.pack();
    // Row b was number 2; packing drops the deleted first row and b moves up to 1.
    EXPECT_EQ(other.find(&Specimen::id, 1)->recno, 1);
}

TEST_F(StoreTest, ALookUpByTwoFieldsFindsTheRowsThatHaveBoth)
{
    for (const auto& [id, name] : {std::pair(1, "a"), {2, "a"}, {1, "b"}, {1, "a"}, {1, "a"}})
        table.append({.id = id, .nimi = name});
    const auto recnos = [&] {
        std::vector<int> found;
        for (const Specimen& row : other.where(&Specimen::id, 1, &Specimen::nimi, QString("a")))
            found.push_back(row.recno);
        return found;
    };
    // Rows 2 and 3 each match one field only. Below, row 3 gets the name a and row 4 is deleted,
    // which turns 1, 4, 5 into 1, 3, 5.
    EXPECT_THAT(recnos(), ElementsAre(1, 4, 5));
    table.modify({table.at(3)}, [](Specimen& row) { row.nimi = "a"; });
    table.remove(table.at(4));
    EXPECT_THAT(recnos(), ElementsAre(1, 3, 5));
}

TEST_F(StoreTest, SavingAFormKeepsWhatAnotherCopyWrote)
{
    const Specimen opened = table.append(full);
    other.modify({opened}, [](Specimen& row) { row.summa = 5; });
    Specimen edited = opened;
    edited.nimi = "uus";
    // Only nimi differs between edited and opened, so only it is written; summa keeps the other
    // copy's 5 although edited still carries -1234.5.
    const Specimen stored = table.save(edited, opened);
    EXPECT_EQ(std::pair(stored.nimi, stored.summa), std::pair(QString("uus"), Number(5)));
}

TEST_F(StoreTest, AFormIsNotSavedIntoARowThatAnotherCopyDeleted)
{
    const Specimen opened = table.append(full);
    other.remove(opened);
    EXPECT_EQ(faultOf([&] { table.save(opened, opened); }), Fault::RecordOutOfRange);
    const Saved<Specimen> saved = table.save(opened, opened, {.record = "Proov"});
    EXPECT_EQ(saved.refusal.text, "Teine kasutaja on vahepeal kustutanud: Proov. Midagi ei salvestatud.");
    EXPECT_TRUE(table.isDeleted(opened));
}

TEST_F(StoreTest, AFormIsRefusedWhereAnotherCopyChangedTheSameField)
{
    const Specimen opened = table.append(full);
    other.modify({opened}, [](Specimen& row) { std::tie(row.summa, row.nimi) = std::tuple(5, "teise"); });
    struct Case {
        const char* what;
        std::function<void(Specimen&)> edit;
        QString refusal;
    };
    // The stored row now has summa 5 and nimi teise. A field that both sides changed clashes only
    // if the values differ: 7 against 5 is refused, 5 against 5 is not. The accepted case stands
    // last, as its jah = false stays in the row and would upset the check of a refused one after
    // it.
    const Case cases[]{
        {"the other copy's field", [](Specimen& row) { row.summa = 7; },
         "Teine kasutaja on vahepeal muutnud sedasama: Proov (Summa). Midagi ei salvestatud; avage see uuesti ja "
         "vaadake, mis nüüd kehtib."},
        {"two of them, one unnamed", [](Specimen& row) { std::tie(row.summa, row.nimi) = std::tuple(7, "minu"); },
         "Teine kasutaja on vahepeal muutnud sedasama: Proov (nimi, Summa). Midagi ei salvestatud; avage see uuesti "
         "ja vaadake, mis nüüd kehtib."},
        {"the same value as the other copy's",
         [](Specimen& row) { std::tie(row.summa, row.jah) = std::tuple(5, false); }, ""},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        Specimen edited = opened;
        each.edit(edited);
        const Saved<Specimen> saved = table.save(edited, opened, {.record = "Proov", .labels = {{"summa", "Summa:"}}});
        EXPECT_EQ(saved.refusal.text, each.refusal);
        EXPECT_EQ(std::tuple(other.at(1).summa, other.at(1).nimi, other.at(1).jah),
                  std::tuple(5_n, "teise", !each.refusal.isEmpty()));
    }
    Specimen edited = opened;
    edited.summa = 8;
    EXPECT_EQ(faultOf([&] { table.save(edited, opened); }), Fault::RecordOutOfRange);
    EXPECT_EQ(other.at(1).summa, 5);
}

TEST_F(StoreTest, RowsThatAnotherProgramAppendedAreNotOverwritten)
{
    table.append({.id = 1});
    Dbf outside = Dbf::read(folder.pathOf("proov.dbf"));
    outside.append({2});
    outside.write(folder.pathOf("proov.dbf"));

    folder.onRetryable([](const Error&) { return true; });
    table.append({.id = 3});
    // 1 + 2 + 3: had the append been put over the outside row 2, the sum would be 4.
    EXPECT_EQ(sum(other.all(), &Specimen::id), 6);
}

TEST_F(StoreTest, DamagedFilesGiveErrorsAndStayUntouched)
{
    table.append(full);
    table.append(full);
    std::mt19937 random(1);
    int errors = 0;
    for (const QString name : {"proov.dbf", "proov.fpt"}) {
        const QString path = folder.pathOf(name);
        const QByteArray sound = readFile(path);
        for (int round = 0; round < 600; ++round) {
            QByteArray damaged = sound;
            damaged[random() % sound.size()] = static_cast<char>(random());
            if (round % 10 == 0)
                damaged.truncate(random() % sound.size());
            File file(path, File::Access::Write);
            file.resize(0);
            file.write(0, damaged);
            folder.forget();
            // A changed byte may still give a readable table, so a round without a fault is no
            // failure; the file must merely stay as it is.
            errors += faultOf([&] { table.all(); }).has_value() ? 1 : 0;
            ASSERT_EQ(readFile(path), damaged);
        }
        writeFile(path, sound);
    }
    EXPECT_GT(errors, 100);

    folder.forget();
    removeFile(folder.pathOf("proov.fpt"));
    EXPECT_EQ(faultOf([&] { table.all(); }), Fault::MemoDamaged);
    writeFile(folder.pathOf("proov.dbf"), readFile(folder.pathOf("proov.dbf")).chopped(5));
    // The memo file is still gone here, so the table's own damage is reported ahead of the memo's.
    EXPECT_EQ(faultOf([&] { table.all(); }), Fault::TableDamaged);
}

} // namespace
} // namespace tolvik::storage
