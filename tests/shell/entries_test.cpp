#include "records/program.h"
#include "shell/entries.h"
#include "shell/programs.h"
#include "support/support.h"
#include "widgets/error_window.h"

namespace tolvik::shell {
namespace {

namespace {

void collect(const std::vector<Entry>& entries, bool payoutModel, std::set<Target>& targets)
{
    for (const Entry& entry : entries)
        if (entry.isOffered(payoutModel)) {
            targets.insert(entry.targetIn(payoutModel));
            collect(entry.entries, payoutModel, targets);
        }
}

class EntryTest : public testing::TestWithParam<bool> {};

TEST_P(EntryTest, EveryEntryOfTheMenuAndTheLauncherOpensAWindow)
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
    sample.company.installation().table<Firmad>().create();
    const Guard listening = widgets::onError([](const Error& error) { ADD_FAILURE() << error.what(); });
    for (const Target& target : targets) {
        SCOPED_TRACE(target.toStdString());
        drive([&] { widgets::runProgram(sample.company, target.section(u' ', 0, 0), target.section(u' ', 1)); },
              [](Driver& ui) { EXPECT_NE(ui.title(), ""); });
    }
}

INSTANTIATE_TEST_SUITE_P(, EntryTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Payout" : "Accrual"; });

} // namespace

} // namespace

} // namespace tolvik::shell
