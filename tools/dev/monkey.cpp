/*
 * Plays random keys, texts and button clicks into the installed programs, on four kinds of scratch
 * company, and prints the faults that reach the error window. runMonkey generates the demo company
 * once, then gives each pair of program and ground a company of its own and a watchdog. Within a
 * pair, play restarts the program until its steps or rounds run out, and playUntilClosed does the
 * pressing. One generator, seeded anew for each pair, makes the random choices of both, so adding
 * or moving a draw changes what a given seed plays.
 */
#include "accrual/answers.h"
#include "dev/commands.h"
#include "driver/driver.h"
#include "records/program.h"
#include "sample/generator.h"
#include "sample/sample.h"
#include "sample/scripted_user.h"
#include "widgets/desktop.h"
#include "widgets/error_window.h"
#include "widgets/messages.h"
#include "widgets/screen_user.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QPrintDialog>

#include <condition_variable>
#include <iostream>
#include <mutex>
#include <random>
#include <thread>

namespace tolvik::tools {
namespace {

// Repeated names are weights: Tab and Return fill three of the 28 places each, Down and F10 two.
const QStringList keys{"Tab",   "Tab",  "Tab",       "Return", "Return", "Return", "Shift+Backtab",
                       "Down",  "Down", "Up",        "Left",   "Right",  "End",    "Home",
                       "Space", "Del",  "Backspace", "Esc",    "F3",     "F5",     "F6",
                       "F8",    "F10",  "F10",       "Ctrl+N", "Ctrl+T", "J",      "A"};
/// No path among them: whatever gets written stays in the scratch company.
const QStringList texts{"0", "1", "7", "28", "-5", "1500,5", "99999999", "150304", "010404", "310504", "Tamm", "õ"};

void clickSomething(QWidget& window, unsigned choice)
{
    auto buttons = window.findChildren<QAbstractButton*>();
    // findChildren also returns hidden and disabled buttons, which a user could not click.
    buttons.removeIf([](const QAbstractButton* button) { return !button->isVisible() || !button->isEnabled(); });
    // With no button left, the remainder would divide by zero.
    if (!buttons.isEmpty())
        buttons[choice % buttons.size()]->click();
}

// stepsLeft is the caller's own variable, so the steps used here are gone for the next start of
// the program.
void playUntilClosed(Driver& ui, std::mt19937& random, int& stepsLeft)
{
    for (; stepsLeft > 0 && !ui.title().isEmpty(); --stepsLeft) {
        // File and print dialogs are closed unplayed, since random keys in them could lead out of
        // the scratch company.
        bool isSystemDialog = false;
        ui.with([&](QWidget& window) {
            isSystemDialog = qobject_cast<QFileDialog*>(&window) || qobject_cast<QPrintDialog*>(&window);
        });
        // One number decides both the kind of step and its detail: the remainder by 6 picks the
        // kind, the quotient the item. 20 leaves 2, a key, and 20 / 6 = 3 picks keys[3], Return;
        // 13 leaves 1, a text, and 13 / 6 = 2 picks "7". So four steps in six press a key. It is
        // drawn even when a dialog or error window makes it unneeded.
        const unsigned choice = random();
        if (isSystemDialog)
            ui.with([](QWidget& window) { window.close(); });
        else if (ui.title() == u"Tehniline viga")
            ui.press("Return");
        else if (choice % 6 == 0)
            ui.with([choice](QWidget& window) { clickSomething(window, choice / 6); });
        else if (choice % 6 == 1)
            for (const QChar letter : texts[choice / 6 % texts.size()])
                ui.title().isEmpty() ? void() : ui.type(letter);
        else
            ui.press(keys[choice / 6 % keys.size()]);
    }
    // The steps can run out while an error window is up, so these presses are not counted.
    while (ui.title() == u"Tehniline viga")
        ui.press("Return");
}

// groundNames is indexed by these values, so both must keep the same order.
enum class Ground { Empty, Payout, Accrual, Demo };
const char* const groundNames[]{"the empty company", "the payout model's staff", "the accrual model's staff",
                                "the demo"};

/// A copy of the demo company, listed in its program folder as the shipped one is.
struct DemoCopy {
    explicit DemoCopy(const QString& demo)
        : installation(directory.path(), widgets::screenUser()),
          company(installation, copiedFolder(demo, directory.filePath("demo")), "Demo", 1)
    {
        installation.table<Firmad>().create();
        installation.table<Firmad>().append({.id = 1, .nimetus = "Demo", .kataloog = "demo\\", .pv = true});
        accrual::answerInputs(company);
        company.readActiveMonth();
    }

    static QString copiedFolder(const QString& from, const QString& to)
    {
        QDir().mkpath(to);
        // Takes only the files directly in the folder, not its subfolders.
        for (const QFileInfo& file : QDir(from).entryInfoList(QDir::Files))
            QFile::copy(file.filePath(), QDir(to).filePath(file.fileName()));
        return to;
    }

    // Members are constructed in this order, whatever the initializer list says: the directory
    // must exist before the installation takes its path and before the demo is copied into it for
    // the company. Destruction runs backwards, so the directory is removed after the company and
    // the installation are gone.
    FixedClock clock{{2004, 4, 30}};
    QTemporaryDir directory{scratchPattern()};
    Installation installation;
    Company company;
};

void onGround(Ground ground, const QString& demo, unsigned seed, const std::function<void(Company&)>& playOn)
{
    if (ground == Ground::Demo) {
        DemoCopy copy(demo);
        return playOn(copy.company);
    }
    // The payout model serves the empty company too; only Accrual turns it off.
    Sample sample(widgets::screenUser(), ground != Ground::Accrual);
    sample.company.installation().table<Firmad>().create();
    if (ground != Ground::Empty)
        addSampleStaff(sample.company);
    // Even seeds start with everybody paid, odd ones with nobody: seed 4 pays, seed 5 does not.
    if (ground == Ground::Payout && seed % 2 == 0)
        payEverybody(sample.company);
    playOn(sample.company);
}

/// Returns the faults that reached the error window. A number too wide for its field is the right answer to a monkey.
QStringList play(const widgets::Program& program, Company& company, unsigned seed, int steps)
{
    QStringList faults;
    // The listener writes to faults by reference, so faults is declared before the guard and
    // outlives it.
    const Guard listening = widgets::onError([&](const Error& error) {
        if (error.fault() != Fault::Overflow)
            faults << error.origin() + ' ' + error.message();
    });
    std::mt19937 random(seed);
    // A program that closes at once uses up no steps, so the limit on rounds is what ends the loop
    // then.
    for (int round = 0; steps > 0 && round < 25; ++round) {
        const QString argument = QStringList{"1", "2", "3", "V"}[random() % 4];
        drive([&] { program.start(company, argument); }, [&](Driver& ui) { playUntilClosed(ui, random, steps); });
    }
    // A fault met many times counts once for each program and ground.
    faults.removeDuplicates();
    return faults;
}

/// Ends the run when one program on one company takes longer than any of them should.
class Watchdog {
public:
    explicit Watchdog(std::string what)
        : thread_([this, what = std::move(what)] {
              std::unique_lock lock(mutex_);
              // The condition is checked before waiting and after each wake-up, so neither an
              // early end nor a spurious wake-up is mistaken for a hang. False means that ten
              // minutes passed with done_ still unset.
              if (!ended_.wait_for(lock, std::chrono::minutes(10), [this] { return done_; })) {
                  std::cerr << "\n" << what << " hangs\n";
                  std::abort();
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            // Without the lock, the flag and the notice could fall between the thread's check and
            // its sleep, and join would then wait out the ten minutes.
            const std::scoped_lock lock(mutex_);
            done_ = true;
        }
        ended_.notify_one();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    // Declared last because the thread starts in the initializer list and uses the members above
    // at once.
    std::thread thread_;
};

} // namespace

int runMonkey(const QStringList& arguments)
{
    const unsigned seed = arguments[0].toUInt();
    const QStringList chosen = arguments.mid(2);
    const QTemporaryDir demo(scratchPattern());
    {
        // This block closes the generating company before its files are copied; only the demo
        // folder outlives it.
        const QTemporaryDir programFolder(scratchPattern());
        ScriptedUser user;
        Installation installation(programFolder.path(), user);
        Company company(installation, demo.path(), "Demo", 1);
        accrual::answerInputs(company);
        generateCompany(company, demoPlan);
    }
    int found = 0;
    for (const widgets::Program& program : widgets::installedPrograms()) {
        // The updates would write outside the company.
        if (program.name.startsWith("updat") || (!chosen.isEmpty() && !chosen.contains(program.name)))
            continue;
        std::cerr << program.name.toStdString() << ' ';
        for (const Ground ground : {Ground::Empty, Ground::Payout, Ground::Accrual, Ground::Demo}) {
            const Watchdog watchdog(program.name.toStdString() + " on " + groundNames[static_cast<int>(ground)]);
            onGround(ground, demo.path(), seed, [&](Company& company) {
                // Each ground gets the full number of steps: 500 allow up to 2000 for one program
                // over the four.
                for (const QString& fault : play(program, company, seed, arguments[1].toInt()))
                    ++found, std::cout << '\n'
                                       << program.name.toStdString() << ": " << fault.toStdString() << std::endl;
            });
        }
    }
    std::cout << '\n' << found << " faults\n";
    return found == 0 ? 0 : 1;
}

} // namespace tolvik::tools
