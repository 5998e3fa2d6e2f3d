/*
 * Prepares Qt, the fault and message windows and the program list, then hands over to the
 * application, started from inside the event loop.
 */
#include "shell/application.h"
#include "shell/programs.h"
#include "widgets/error_window.h"
#include "widgets/messages.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    using namespace tolvik;

    const QApplication qt(argc, argv);
    widgets::dressApplication(widgets::showFault, widgets::teade2);
    widgets::installPrograms(shell::programs());
    shell::Application application(QDir::currentPath());
    widgets::runEventLoop([&] { application.start(); });
}
