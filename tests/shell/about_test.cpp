/*
 * Prints the about form's sheet and looks in it for the processor's model as /proc/cpuinfo gives
 * it, so the test needs a system with that file and a "model name" line.
 */
#include "shell/forms/programs.h"
#include "support/support.h"

namespace tolvik::shell {
namespace {

using AboutTest = ScreenTest;

TEST_F(AboutTest, TheConfigurationSheetNamesTheProcessorAsTheSystemDoes)
{
    const QString model = python("print(next(line.split(':', 1)[1].strip() for line in open('/proc/cpuinfo') "
                                 "if line.startswith('model name')))");
    ASSERT_FALSE(model.isEmpty());
    open(pl_about, [&](Driver& ui) {
        ui.click("Trükkida");
        EXPECT_THAT(ui.report(), Has("Protsessor: " + model.simplified() + "\n"));
    });
}

} // namespace
} // namespace tolvik::shell
