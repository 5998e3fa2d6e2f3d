/*
 * Tests what stays on disk when changes stop halfway and when two copies want the same rows. One
 * prepared set of files and one change that touches them in many ways are shared by the failure
 * and the refusal tests, which compare the raw bytes before and after. The lock tests use two
 * folders on one directory, or a second process, and watch when a guard lets go.
 */
#include "specimen.h"

#include <csignal>
#include <sys/wait.h>

namespace tolvik::storage {
namespace {

void setUp(Folder& folder)
{
    folder.transact([&] {
        folder.putTable("proov.dbf", dbfOf<Specimen>({{.id = 1}, {.id = 2}}));
        folder.putTable("proov_a.dbf", dbfOf<Archived<Specimen>>({{}}));
        folder.putTable("vana.dbf", dbfOf<Specimen>({{.jutt = "vana"}}));
        folder.write("seaded.mem", "vana");
    });
}

/// Every kind of change: in place, appended, a memo, rewritten, new, removed.
void changeEverything(Folder& folder)
{
    folder.transact([&] {
        const Table<Specimen> table(folder);
        table.modifyWhere(&Specimen::id, 1, [](Specimen& row) { row.summa = 100; });
        table.append({.id = 3, .jutt = "uus"});
        Table<Archived<Specimen>>(folder).clear();
        folder.putTable("uus.dbf", dbfOf<Specimen>({{.id = 9}}));
        folder.remove("vana.dbf");
        folder.write("seaded.mem", "uus");
    });
}

// An absent file is written as none, so it differs from an empty one and a removal shows in the
// comparison.
QByteArrayList stateOf(Folder& folder)
{
    QByteArrayList state;
    for (const char* file : {"proov.dbf", "proov.fpt", "proov_a.dbf", "uus.dbf", "vana.dbf", "vana.fpt", "seaded.mem"})
        state << folder.read(file).value_or("none");
    return state;
}

TEST(Transaction, LeavesTheOldStateOrTheNewWhereverItFails)
{
    // A DBF header holds the date of the last change; with the clock fixed, the bytes made in the
    // reference folder can be compared with those of each later round.
    const FixedClock clock({2004, 3, 1});
    const QTemporaryDir reference;
    Folder untroubled(reference.path());
    setUp(untroubled);
    const QByteArrayList before = stateOf(untroubled);
    changeEverything(untroubled);
    const QByteArrayList after = stateOf(untroubled);

    for (const Failure failure : {Failure::Once, Failure::ForGood}) {
        bool reached = true;
        // Each round fails one write later, until a round ends without reaching the nth write;
        // that last one must show the complete new state.
        for (int nth = 1; reached; ++nth) {
            const QTemporaryDir directory;
            Folder folder(directory.path());
            setUp(folder);
            Folder bystander(directory.path());
            bystander.table("proov.dbf");
            bool stored = false;
            reached = failAtWrite(nth, failure, [&] { changeEverything(folder), stored = true; });

            // The recovery is killed too, one write later each time.
            for (int step = 1;
                 failAtWrite(step, Failure::ForGood, [&] { Folder(directory.path()).exists("proov.dbf"); });)
                ++step;
            ASSERT_EQ(stateOf(bystander), stored ? after : before) << "write " << nth;
            ASSERT_EQ(stateOf(folder), stored ? after : before) << "write " << nth;
        }
    }
}

TEST_F(StoreTest, AFailureThatWasCaughtStillStoresNothing)
{
    const auto work = [&] {
        table.append({.id = 1});
        // The fault is swallowed inside the work, yet the transaction must fail as a whole and
        // take back the good first row.
        faultOf([&] { table.append({.summa = 1'000'000'000}); });
    };
    EXPECT_TRUE(faultOf([&] { folder.transact(work); }));
    EXPECT_TRUE(table.isEmpty());
}

TEST_F(StoreTest, ARefusalStoresNothingOfWhatWasWrittenBeforeIt)
{
    setUp(folder);
    const QByteArrayList before = stateOf(folder);
    struct Saved {
        int id = 0;
        Refusal refusal;
    };
    const auto refusedLate = [&](auto refusal) {
        return folder.transact([&] {
            changeEverything(folder);
            return refusal;
        });
    };
    EXPECT_EQ(refusedLate(Refusal("Ei saa.")).text, "Ei saa.");
    EXPECT_EQ(refusedLate(Saved{.id = 1, .refusal = "Ei saa."}).id, 1);
    EXPECT_EQ(stateOf(folder), before);
    EXPECT_EQ(stateOf(otherFolder), before);

    // A refusal inside another transaction refuses that one too, or spoils it when it goes on as if nothing was said.
    EXPECT_TRUE(faultOf([&] { folder.transact([&] { refusedLate(Refusal("Ei saa.")); }); }));
    EXPECT_EQ(stateOf(folder), before);
    // Handing the inner refusal on makes it the outer result, so no fault is raised, unlike above
    // where it was dropped.
    EXPECT_TRUE(folder.transact([&] { return refusedLate(Refusal("Ei saa.")); }));
    EXPECT_EQ(stateOf(folder), before);

    // Nothing refused: all is stored.
    refusedLate(Refusal());
    EXPECT_NE(stateOf(folder), before);
}

TEST_F(StoreTest, LocksKeepOtherCopiesOutUntilTheLastGuardEnds)
{
    const Specimen row = table.append({.id = 1});
    const auto change = [&] { other.modify({row}, [](Specimen& stored) { ++stored.id; }); };
    Guard outer = table.tryLock(row);
    // This second lock by the same copy ends at once as a temporary, and outer must still keep the
    // other copy out.
    EXPECT_TRUE(table.tryLock(row));
    EXPECT_FALSE(other.tryLock(row));
    EXPECT_EQ(faultOf(change), Fault::RecordLocked);
    EXPECT_EQ(faultOf([&] { other.clear(); }), Fault::TableInUse);
    other.append({.id = 5});

    // The handler frees the row and asks for another try, which turns the id from 1 into 2.
    otherFolder.onRetryable([&](const Error&) { return outer = {}, true; });
    change();
    EXPECT_EQ(table.at(1).id, 2);

    const Guard exclusive = other.open(Locks::Mode::Exclusive);
    EXPECT_EQ(faultOf([&] { table.append({}); }), Fault::TableInUse);
    // With no handler the error came out as a fault; a handler that answers false ends the attempt
    // with Abandoned.
    folder.onRetryable([](const Error&) { return false; });
    EXPECT_THROW(table.append({}), Abandoned);
}

TEST_F(StoreTest, AChangeOfManyRowsSeesEachLockOfAnotherCopyAndKeepsItsOwn)
{
    for (int id = 1; id <= 6; ++id)
        table.append({.id = id});
    const auto changeAll = [&] { table.modifyAll([](Specimen& row) { row.summa += 1; }); };
    {
        const Guard theirs = other.tryLock(table.at(4));
        EXPECT_EQ(faultOf(changeAll), Fault::RecordLocked);
    }
    const Guard mine = table.tryLock(table.at(2));
    changeAll();
    // Six rows raised once. Had the refused attempt kept rows 1 to 3, the sum would be 9.
    EXPECT_EQ(sum(table.all(), &Specimen::summa), 6);
    EXPECT_FALSE(other.tryLock(table.at(2)));
    for (const int recno : {1, 3, 6})
        EXPECT_TRUE(other.tryLock(table.at(recno))) << recno;
}

TEST_F(StoreTest, ALockDiesWithItsProcess)
{
    const Specimen row = table.append({});
    const pid_t holder = fork();
    if (holder == 0) {
        Folder own(directory.path());
        const Guard lock = Table<Specimen>(own).tryLock(row);
        // Stops with the guard still in scope, so the parent's waitpid() with WUNTRACED returns
        // only after the lock was tried. The later SIGKILL runs no destructors: the system has to
        // release the lock.
        raise(SIGSTOP);
    }
    waitpid(holder, nullptr, WUNTRACED);
    EXPECT_FALSE(table.tryLock(row));
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_TRUE(table.tryLock(row));
}

} // namespace
} // namespace tolvik::storage
