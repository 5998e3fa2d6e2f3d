/*
 * Runs the GoogleTest suite under a Qt application without a visible display.
 */
#include "driver/driver.h"
#include "widgets/desktop.h"
#include "widgets/error_window.h"
#include "widgets/messages.h"

#include <QApplication>

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    // Comes before QApplication, which picks its display platform when constructed.
    tolvik::tools::useOffscreenDisplay();
    const QApplication application(argc, argv);
    tolvik::widgets::dressApplication(tolvik::widgets::showFault, tolvik::widgets::teade2);
    return RUN_ALL_TESTS();
}
