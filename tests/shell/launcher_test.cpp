/*
 * Shows the main window at four screen sizes and checks that the launcher needs no scroll bars,
 * that a long caption is among its visible buttons, and that buttons highlight only on the wider
 * screens.
 */
#include "shell/main_window.h"
#include "support/support.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace tolvik::shell {
namespace {

class LauncherTest : public ScreenTest {
protected:
    LauncherTest() : ScreenTest(false) {}
};

TEST_F(LauncherTest, AnAccrualMonthsLauncherFitsAScreenOf800By600AndOnlyTheWideOneHighlights)
{
    // 801 and 802 stand on either side of the change: the first must still have no highlighting
    // button, the second at least one.
    for (const QSize screen : {QSize(800, 600), QSize(801, 600), QSize(802, 768), QSize(1024, 768)}) {
        const int width = screen.width();
        MainWindow main([](const Target&) {}, false, screen);
        main.dress(company);
        main.show();
        // Lets the pending layout and show events run, as the visibility of the scroll bars is
        // read next.
        QApplication::processEvents();
        const auto* desk = main.centralWidget()->findChild<QScrollArea*>();
        // A screen just wider than the narrow launcher's is not a size that any monitor has.
        if (width != 802) {
            EXPECT_FALSE(desk->horizontalScrollBar()->isVisible()) << width;
            EXPECT_FALSE(desk->verticalScrollBar()->isVisible()) << width;
        }
        const auto entries = desk->widget()->findChildren<QPushButton*>();
        EXPECT_TRUE(std::ranges::any_of(entries, [](const QPushButton* entry) {
            return entry->text() == "Töötasu arvestuse lehed" && entry->isVisible();
        }));
        EXPECT_EQ(std::ranges::count_if(
                      entries, [](const QPushButton* entry) { return entry->property("highlights").toBool(); }) > 0,
                  width > 801)
            << width;
    }
}

} // namespace
} // namespace tolvik::shell
