#include "driver/driver.h"
#include "widgets/desktop.h"

#include <QApplication>

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    tolvik::tools::useOffscreenDisplay();
    const QApplication application(argc, argv);
    tolvik::widgets::dressApplication();
    return RUN_ALL_TESTS();
}
