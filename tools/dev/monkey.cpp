#include "dev/commands.h"
#include "driver/driver.h"
#include "records/program.h"
#include "sample/generator.h"
#include "sample/sample.h"
#include "sample/scripted_user.h"
#include "widgets/desktop.h"
#include "widgets/error_window.h"
#include "widgets/messages.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QPrintDialog>

#include <iostream>
#include <random>

namespace tolvik::tools {
namespace {

const QStringList keys{"Tab",   "Tab",  "Tab",       "Return", "Return", "Return", "Shift+Backtab",
                       "Down",  "Down", "Up",        "Left",   "Right",  "End",    "Home",
                       "Space", "Del",  "Backspace", "Esc",    "F3",     "F5",     "F6",
                       "F8",    "F10",  "F10",       "Ctrl+N", "Ctrl+T", "J",      "A"};
/// No path among them: whatever gets written stays in the scratch company.
const QStringList texts{"0", "1", "7", "28", "-5", "1500,5", "99999999", "150304", "010404", "310504", "Tamm", "õ"};

void clickSomething(QWidget& window, unsigned choice)
{
    auto buttons = window.findChildren<QAbstractButton*>();
    buttons.removeIf([](const QAbstractButton* button) { return !button->isVisible() || !button->isEnabled(); });
    if (!buttons.isEmpty())
        buttons[choice % buttons.size()]->click();
}

void playUntilClosed(Driver& ui, std::mt19937& random, int& stepsLeft)
{
    for (; stepsLeft > 0 && !ui.title().isEmpty(); --stepsLeft) {
        bool isSystemDialog = false;
        ui.with([&](QWidget& window) {
            isSystemDialog = qobject_cast<QFileDialog*>(&window) || qobject_cast<QPrintDialog*>(&window);
        });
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
    while (ui.title() == u"Tehniline viga")
        ui.press("Return");
}

enum class Ground { Empty, Payout, Accrual };

/// Returns the faults that reached the error window. A number too wide for its field is the right answer to a monkey.
QStringList play(const widgets::Program& program, Ground ground, unsigned seed, int steps)
{
    QStringList faults;
    const Guard listening = widgets::onError([&](const Error& error) {
        if (error.fault() != Fault::Overflow)
            faults << error.origin() + ' ' + error.message();
    });
    Sample sample(widgets::screenUser(), ground != Ground::Accrual);
    sample.company.installation().table<Firmad>().create();
    if (ground != Ground::Empty)
        addSampleStaff(sample.company);
    if (ground == Ground::Payout && seed % 2 == 0)
        payEverybody(sample.company);
    std::mt19937 random(seed);
    for (int round = 0; steps > 0 && round < 25; ++round) {
        const QString argument = QStringList{"1", "2", "3", "V"}[random() % 4];
        drive([&] { program.start(sample.company, argument); },
              [&](Driver& ui) { playUntilClosed(ui, random, steps); });
    }
    faults.removeDuplicates();
    return faults;
}

} // namespace

int runMonkey(const QStringList& arguments)
{
    const unsigned seed = arguments[0].toUInt();
    const QStringList chosen = arguments.mid(2);
    int found = 0;
    for (const widgets::Program& program : widgets::installedPrograms()) {
        // The updates would write outside the company.
        if (program.name.startsWith("updat") || (!chosen.isEmpty() && !chosen.contains(program.name)))
            continue;
        std::cerr << program.name.toStdString() << ' ';
        for (const Ground ground : {Ground::Empty, Ground::Payout, Ground::Accrual})
            for (const QString& fault : play(program, ground, seed, arguments[1].toInt()))
                ++found, std::cout << '\n' << program.name.toStdString() << ": " << fault.toStdString() << std::endl;
    }
    std::cout << '\n' << found << " faults\n";
    return found == 0 ? 0 : 1;
}

} // namespace tolvik::tools
