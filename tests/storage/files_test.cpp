/*
 * Exercises the file layer beneath the tables: settings files, path matching, drafts with their
 * leftovers, and zip archives. The store tests share the fixture's two folders on one temporary
 * directory, so that one stands for a second running copy which sweeps or holds the directory
 * while the first works. Damaged settings and archives must give a fault before they have an
 * effect.
 */
#include "specimen.h"
#include "storage/zip.h"

#include <QElapsedTimer>
#include <QThread>

#include <thread>

namespace tolvik::storage {
namespace {

TEST(SettingsFile, KeepsEveryKindOfValueAndNoticesDamage)
{
    const SettingsFile::Array grid{{"a = \"b\"\r\n", -0.5_n}, {true, QDate(2004, 2, 29)}};
    SettingsFile file;
    file.setArray("grid", grid);
    file.set("day", QDate());
    const QByteArray content = file.content();

    const SettingsFile read(content, "x.mem");
    EXPECT_EQ(read.array("grid"), grid);
    EXPECT_EQ(*read.find("day"), Value(QDate()));
    // Nothing at all, a lost tail of eight bytes, and one changed letter that leaves the length as
    // it was: each alone must be noticed.
    for (const QByteArray& damaged : {QByteArray(), content.chopped(8), QByteArray(content).replace("true", "trne")})
        EXPECT_EQ(faultOf([&] { SettingsFile(damaged, "x.mem"); }), Fault::SettingsDamaged);
}

TEST_F(StoreTest, PathsMatchInAnyCaseAndWithBackslashes)
{
    QDir(directory.path()).mkdir("Firma");
    writeFile(directory.filePath("Firma/VERS.TXT"), "x");
    EXPECT_EQ(folder.pathOf("firma\\vers.txt"), directory.filePath("Firma/VERS.TXT"));
}

TEST_F(StoreTest, LeftoversOfDeadCopiesGoButADraftThatIsBeingBuiltStays)
{
    for (const char* left : {"specimen.dbf.was", "specimen.dbf.new", "koopia.zip.4321.new"})
        writeDraft(directory.filePath(QString(left)), "x");
    const QString building = directory.filePath("varu.zip");
    // The callback runs while the draft still exists, so the sweep by the other folder meets a
    // draft in use.
    writeFile(building, "arhiiv", [&](const QString& draft) {
        otherFolder.removeLeftovers();
        EXPECT_TRUE(QFile::exists(draft));
    });
    EXPECT_THAT(QDir(directory.path()).entryList({"*.was", "*.new"}, QDir::Files), IsEmpty());
    EXPECT_EQ(readFile(building), "arhiiv");
    EXPECT_EQ(table.count(), 0);
}

// A draft holds its place's name off until it is placed: a bank's program that looks for the name finds the former
// file or none. Given up, it goes; a dead copy's goes at the next opening, or, in a folder that is never opened as a
// company, when the next draft of the same file is built; a live one's stays.
TEST_F(StoreTest, ADraftTakesItsPlaceOnlyWhenPlacedAndADeadOnesIsSwept)
{
    const QDir elsewhere(directory.filePath("pank"));
    QDir(directory.path()).mkdir("pank");
    const QString path = elsewhere.filePath("palk.txt");
    const auto drafts = [&](const QDir& in) { return in.entryList({"*.new"}, QDir::Files); };
    {
        const Draft abandoned(path, "esimene");
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_THAT(drafts(elsewhere), SizeIs(1));
    }
    EXPECT_THAT(drafts(elsewhere), IsEmpty());

    // The two dead drafts go by different ways: the one in pank when the next draft of palk.txt is
    // built, the one in the top folder at removeLeftovers().
    for (const QString& dead : {elsewhere.filePath("palk.txt.4321-7.new"), directory.filePath("palk.txt.4321-7.new")})
        writeDraft(dead, "surnud koopia");
    // Ends in .new but lacks the number part of a draft's name, so it must survive the sweep.
    writeDraft(elsewhere.filePath("palk.txt.old.new"), "kellegi oma");
    std::optional<Draft> live(std::in_place, elsewhere.filePath("muu.txt"), "elav");
    {
        Draft draft(path, "teine");
        EXPECT_THAT(drafts(elsewhere),
                    testing::UnorderedElementsAre(QFileInfo(draft.draftPath()).fileName(), "palk.txt.old.new",
                                                  QFileInfo(live->draftPath()).fileName()));
        draft.place();
    }
    EXPECT_EQ(readFile(path), "teine");
    otherFolder.removeLeftovers();
    EXPECT_THAT(drafts(QDir(directory.path())), IsEmpty());
    live->place();
    EXPECT_EQ(readFile(elsewhere.filePath("muu.txt")), "elav");
}

TEST_F(StoreTest, LeftoversWaitForTheNextOpeningWhileAnotherCopyStores)
{
    // A live writer's own drafts look like a dead one's, and its change may take long: the opening goes on at once.
    writeDraft(directory.filePath("specimen.dbf.was"), "x");
    // Set only once the writer is inside alone(), so the opening below cannot slip in before the
    // other copy holds the folder.
    std::atomic<bool> holding = false;
    std::thread writer([&] {
        otherFolder.alone([&] {
            holding = true;
            QThread::msleep(1500);
        });
    });
    while (!holding)
        QThread::msleep(5);
    QElapsedTimer timer;
    timer.start();
    folder.removeLeftovers();
    // The writer holds on for 1500 ms; finishing within 500 shows that the sweep did not wait for
    // it.
    EXPECT_LT(timer.elapsed(), 500);
    writer.join();
    EXPECT_TRUE(QFile::exists(directory.filePath("specimen.dbf.was")));
    folder.removeLeftovers();
    EXPECT_FALSE(QFile::exists(directory.filePath("specimen.dbf.was")));
}

TEST_F(StoreTest, ArchivesAreCheckedBeforeAnythingIsUnpacked)
{
    const QByteArray sound = makeZip({{"a.txt", "tere"}, {"sees/b.txt", QByteArray("0123456789").repeated(900)}});
    writeFile(directory.filePath("a.zip"), sound);
    EXPECT_THAT(outputOf("unzip", {"-t", directory.filePath("a.zip")}), Has("No errors"));

    QByteArray damaged = sound;
    // The first match is the name in front of the entry's data; it is ten characters long, so the
    // flipped byte lies 15 past its end.
    damaged[sound.indexOf("sees/b.txt") + 25] ^= 0x55;
    const QString target = directory.filePath("out");
    // Besides a changed byte and a cut end, names that lead out of the target folder count as bad.
    // In the third archive the entry before such a name is fine, and still nothing of it may be
    // written.
    for (const QByteArray& bad :
         {damaged, sound.chopped(9), makeZip({{"a", "1"}, {"..\\x", "2"}}), makeZip({{"c:x", ""}})})
        EXPECT_EQ(faultOf([&] { ZipArchive(bad, "bad.zip").unpack(target); }), Fault::BadArchive);
    EXPECT_FALSE(QFile::exists(target));

    ZipArchive(directory.filePath("a.zip")).unpack(target);
    EXPECT_EQ(readFile(target + "/sees/b.txt").size(), 9000);
}

} // namespace
} // namespace tolvik::storage
