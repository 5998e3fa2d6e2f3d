#include "dev/commands.h"
#include "driver/driver.h"
#include "shell/programs.h"

#include <QApplication>

#include <iostream>

using namespace tolvik;

namespace {

struct Command {
    QString name;
    int (*run)(const QStringList&);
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
    {"screens", tools::takeScreens, 1, "DIR [NAME...]  writes a PNG of every window and a PDF of every layout"},
};

} // namespace

int main(int argc, char** argv)
{
    const auto command = std::ranges::find(commands, argc > 1 ? argv[1] : "", &Command::name);
    if (command == commands.end() || argc - 2 < command->leastArguments) {
        for (const Command& known : commands)
            std::cerr << "dev " << known.name.toStdString() << ' ' << known.help << '\n';
        return 2;
    }
    if (!command->needsDisplay)
        tools::useOffscreenDisplay();
    const QApplication application(argc, argv);
    widgets::dressApplication();
    widgets::installPrograms(shell::programs());
    try {
        return command->run(QApplication::arguments().mid(2));
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
