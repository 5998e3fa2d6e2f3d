/*
 * Runs one of the developer commands by looking the first argument up in a table that gives its
 * function, its least number of arguments and its help. The screen size is taken out of argv
 * before the look-up, so the checks and the command find their arguments in fixed places. The
 * display is chosen before QApplication is constructed, because Qt settles its platform there. The
 * exit status is the command's own, 2 for wrong usage and 1 for an exception.
 */
#include "dev/commands.h"
#include "driver/driver.h"
#include "shell/programs.h"
#include "widgets/error_window.h"
#include "widgets/messages.h"

#include <QApplication>

#include <cstring>
#include <iostream>

using namespace tolvik;

namespace {

struct Command {
    QString name;
    int (*run)(const QStringList&);
    // Counts what follows the command's name, once --screen and its size are taken out.
    int leastArguments;
    const char* help;
    bool needsDisplay = false;
};

const std::vector<Command> commands{
    {"open", tools::openProgram, 1, "[--accrual] NAME [ARGUMENT]  opens a program on a scratch company", true},
    {"company", tools::makeCompany, 3, "[--accrual] DIR PERSONS MONTHS [SEED]  writes an invented company"},
    {"demo", tools::makeDemo, 1, "DIR  writes demo.zip and the splash picture"},
    {"bench", tools::runBenchmark, 0, "[PERSONS...]  times the month's work on companies with two years of history"},
    {"step", tools::runStep, 2, "DIR STEP  runs one step of the benchmark on a company, as for a profiler"},
    {"monkey", tools::runMonkey, 2, "SEED STEPS [NAME...]  presses random keys in every program"},
    {"crowd", tools::runCrowd, 1, "SECONDS [SEED]  kills copies that pay in one company, then checks its books"},
    {"payer", tools::payForever, 3, "DIR SHEET SEED  is one of those copies"},
    {"fuzz", tools::runFuzz, 1, "SECONDS [SEED]  feeds damaged files to the readers"},
    {"squeeze", tools::squeezeDisk, 2,
     "DIR full|readonly  does the main actions with DIR's disk full or read-only, and checks what they kept"},
    {"release", tools::makeRelease, 2, "DIR KEYFILE  packs and signs an update"},
    {"screens", tools::takeScreens, 1,
     "[--screen WIDTHxHEIGHT] DIR [NAME...]  writes a PNG of every window and a PDF of every layout, on an unseen "
     "screen of 1024x768 unless given"},
};

} // namespace

/// Takes "--screen WIDTHxHEIGHT" from just after the command, for the size of the unseen screen.
QSize screenSize(int& argc, char** argv)
{
    QSize size(1024, 768);
    // Both argv[2] and argv[3] must exist, so a lone --screen at the end stays an ordinary
    // argument.
    if (argc < 4 || std::strcmp(argv[2], "--screen") != 0)
        return size;
    const QStringList sides = QString(argv[3]).split(u'x');
    if (sides.size() == 2)
        size = {sides[0].toInt(), sides[1].toInt()};
    // toInt gives 0 for text that is no number, so 800xtall becomes 800 x 0 and is refused here.
    if (size.width() < 320 || size.height() < 200) {
        std::cerr << "--screen wants a size like 1920x1080\n";
        std::exit(2);
    }
    // The copied range includes the null pointer at argv[argc], so the shortened array still ends
    // in one. With "dev screens --screen 800x600 out", argc goes from 5 to 3, argv[2] becomes
    // "out" and argv[3] null.
    std::copy(argv + 4, argv + argc + 1, argv + 2);
    argc -= 2;
    return size;
}

int main(int argc, char** argv)
{
    const QSize screen = screenSize(argc, argv);
    // Without arguments the name sought is empty, which matches no command and leads to the help.
    const auto command = std::ranges::find(commands, argc > 1 ? argv[1] : "", &Command::name);
    if (command == commands.end() || argc - 2 < command->leastArguments) {
        for (const Command& known : commands)
            std::cerr << "dev " << known.name.toStdString() << ' ' << known.help << '\n';
        return 2;
    }
    if (!command->needsDisplay)
        tools::useOffscreenDisplay(screen);
    const QApplication application(argc, argv);
    widgets::dressApplication(widgets::showFault, widgets::teade2);
    widgets::installPrograms(shell::programs());
    try {
        // The list comes from Qt, which has already removed the options it handles itself; mid(2)
        // drops the program and the command.
        return command->run(QApplication::arguments().mid(2));
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
