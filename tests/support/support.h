#pragma once

#include "driver/driver.h"
#include "sample/sample.h"
#include "sample/scripted_user.h"
#include "widgets/messages.h"
#include "widgets/screen_user.h"

#include <gmock/gmock.h>

void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);
void PrintTo(QDate date, std::ostream* out);

namespace tolvik {

using testing::AllOf;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using tools::drive;
using tools::Driver;

/// `EXPECT_THAT(ui.text(), Has("Kood"))`
MATCHER_P(Has, part, "")
{
    return arg.contains(part);
}

/// The stored name of a field, for the messages of tests that go through fields by the table.
template <class Row, class T>
QString fieldName(T Row::*field)
{
    const storage::Declaration& table = Row::declaration();
    for (size_t index = 0; index < table.members.size(); ++index)
        if (table.members[index].offset == storage::offsetOf<Row>(field))
            return table.columns[index].name;
    return {};
}

/// The fault that the step throws; none when it succeeds.
std::optional<Fault> faultOf(const std::function<void()>& step);

/// What an outside program prints. The test fails unless it exits with 0.
QString outputOf(const QString& program, const QStringList& arguments);
/// The same for a Python script, which finds the arguments in `sys.argv[1:]`.
QString python(const QString& script, const QStringList& arguments = {});

enum class Failure {
    /// One write fails, as on a full disk.
    Once,
    /// No write succeeds any more, as when the process is killed.
    ForGood
};

/// The bytes of every file in the company's folder by name, but for the lock file, whose bytes are the locks held
/// now.
using FolderBytes = std::map<QString, QByteArray>;
FolderBytes filesOf(Company& company);
/// The files whose bytes differ from the snapshot, or that came or went since: none when nothing was stored.
QStringList changedSince(Company& company, const FolderBytes& before);

/// Puts the folder's files back as the snapshot holds them, for the next try of a test that fails each write in turn.
void restoreFiles(Company& company, const FolderBytes& snapshot);

/// Runs `step` with its `nth` write failing. False when it got through without reaching that write.
bool failAtWrite(int nth, Failure failure, const std::function<void()>& step);

/// A company with empty tables in March 2004, a payout-model month, for tests of rules.
class RuleTest : public testing::Test {
protected:
    explicit RuleTest(bool payoutModel = true) : sample(user, payoutModel) {}

    tools::ScriptedUser user;
    tools::Sample sample;
    Company& company = sample.company;
};

/// The same for tests that drive the real windows.
class ScreenTest : public testing::Test {
protected:
    explicit ScreenTest(bool payoutModel = true) : sample(widgets::screenUser(), payoutModel) {}

    void open(const std::function<void(Company&)>& program, const std::function<void(Driver&)>& script)
    {
        drive([&] { program(company); }, script);
    }

    tools::Sample sample;
    Company& company = sample.company;
};

} // namespace tolvik
