/*
 * Sets up the look of the application, runs its event loop and starts its programs by name, all
 * through state shared by the whole process. Exceptions from an action end in guarded, which turns
 * them into a refusal, a call of the fault handler or silence, and a false result.
 * dressApplication installs both handlers, and needs a QApplication that already exists.
 */
#include "widgets/desktop.h"

#include "widgets/estonian.h"

#include <QApplication>
#include <QDebug>
#include <QPrinter>
#include <QTimer>

namespace tolvik::widgets {
namespace {

bool ending = false;
FaultHandler faultHandler;
Refusal refusalNotice;
Programs programs;

// Some rules match by object name or property, so a name changed in the code loses its look. A
// banner takes the rule it shares with the notice first, then its own: padding of 20 and 36 pixels
// instead of 12 and 22.
constexpr auto styleSheet = R"(
    QTableView { selection-background-color: #cfe2f7; selection-color: black; gridline-color: #e3e6ea; }
    QHeaderView::section { background: #eceff3; border: none; border-right: 1px solid #d5d9df;
                           border-bottom: 1px solid #c4c9d1; padding: 4px 6px; }
    QLineEdit[shownOnly="true"] { background: #eceff3; border: 1px solid #dde1e6; border-radius: 2px; padding: 2px; }
    QLabel#heading { font-weight: bold; font-size: 11pt; }
    QLabel#statusLine { color: #4a5360; }
    QLabel#notice, QLabel#banner { background: #fffbe6; border: 1px solid #c9b458; padding: 12px 22px; }
    QLabel#banner { background: white; border-color: #2f6db5; padding: 20px 36px; }
)";

} // namespace

void dressApplication(FaultHandler onFault, Refusal onRefusal)
{
    faultHandler = std::move(onFault);
    refusalNotice = std::move(onRefusal);
    installEstonian();
    QApplication::setStyle("Fusion");
    QApplication::setFont(QFont({"Arial", "Liberation Sans"}, 10));
    QPalette palette(QColor(0xf4f5f7), QColor(0xf4f5f7));
    palette.setColor(QPalette::AlternateBase, QColor(0xf8f9fb));
    palette.setColor(QPalette::Highlight, QColor(0x2f6db5));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(0xf4f5f7));
    QApplication::setPalette(palette);
    qApp->setStyleSheet(styleSheet);
    // Closing the last window does not end the loop; endProgram does.
    QApplication::setQuitOnLastWindowClosed(false);
}

QPrinter& printer()
{
    // Never destroyed: a printer may not outlive the application, and a static one would.
    static auto* const chosen = new QPrinter(QPrinter::HighResolution);
    return *chosen;
}

bool guarded(const std::function<void()>& action)
{
    std::optional<Error> fault;
    try {
        action();
        return true;
    } catch (const Abandoned&) {
        return false;
    } catch (const Refused& refused) {
        refuseEntry(refused.message());
        return false;
    } catch (const Error& error) {
        fault = error;
    } catch (const std::bad_alloc&) {
        fault = Error(Fault::OutOfMemory, "Mälu on otsas.");
    } catch (const std::exception& other) {
        fault = Error(Fault::Unexpected, other.what());
    }
    // The handler runs after the catch blocks above, so that an Abandoned thrown from it can be
    // caught here too.
    try {
        if (faultHandler)
            faultHandler(*fault);
        else
            qCritical().noquote() << fault->number() << fault->message();
    } catch (const Abandoned&) {
        // The user has ended the program.
    }
    return false;
}

void refuseEntry(const QString& text)
{
    if (refusalNotice)
        refusalNotice(text);
    else
        qWarning().noquote() << text;
}

void endProgram()
{
    // The exit below only tells the loops to return: the code that called goes on, and can learn
    // from isEnding that it is over.
    ending = true;
    QCoreApplication::exit();
}

bool isEnding()
{
    return ending;
}

void runEventLoop(const std::function<void()>& start)
{
    // Started from inside the loop, since an exit before exec would have no effect. The captured
    // references stay valid, because this call returns only after the loop.
    QTimer::singleShot(0, [&] {
        if (!guarded(start))
            endProgram();
    });
    QApplication::exec();
    // Cleared so that a later loop does not start as already ending.
    ending = false;
}

Program::Program(QString name, Plain start)
    : Program(std::move(name), [start](Company& company, const QString&) { start(company); })
{
}

Program::Program(QString name, WithArgument start) : name(std::move(name)), start(std::move(start)) {}

void installPrograms(Programs all)
{
    programs = std::move(all);
}

const Programs& installedPrograms()
{
    return programs;
}

bool hasProgram(const QString& name)
{
    return std::ranges::count(programs, name, &Program::name) > 0;
}

void runProgram(Company& company, const QString& name, const QString& argument)
{
    // Names must match in case too, and of two alike the first one runs.
    const auto program = std::ranges::find(programs, name, &Program::name);
    if (program == programs.end())
        throw Error(Fault::FileNotFound, "Programmi " + name + " ei ole.", name);
    program->start(company, argument);
}

} // namespace tolvik::widgets
