#pragma once

#include "base/guard.h"
#include "company/company.h"
#include "widgets/decimal.h"

class QPrinter;

/// What all screens of the running program share.
namespace tolvik::widgets {

/// What `guarded` does with a fault that it has caught.
using FaultHandler = std::function<void(const Error&)>;
/// How a field says why it cannot take what was typed.
using Refusal = std::function<void(const QString& text)>;

/// Gives the application its font, colours and style, `guarded` the handler of its faults and the fields their notice,
/// which the kit's files above this one offer: the error window and the message dialogs. Once, before the first window.
void dressApplication(FaultHandler onFault, Refusal onRefusal);

/// Says, through the notice that `dressApplication` was given, why a field keeps the focus.
void refuseEntry(const QString& text);

/// The printer chosen for this run.
QPrinter& printer();

/// Runs an action of the user. A fault goes to the handler, `err_hndl` in the program, and abandons the action; false
/// then.
bool guarded(const std::function<void()>& action);

/// Closes every window and ends the event loop; whatever waits for a window is abandoned.
void endProgram();
bool isEnding();
/// Runs the event loop until `start` has returned and `endProgram` is called.
void runEventLoop(const std::function<void()>& start);

/// A program or form that a menu entry, the launcher or another folder starts by name.
struct Program {
    using Plain = void (*)(Company&);
    using WithArgument = std::function<void(Company&, const QString& argument)>;

    Program(QString name, Plain start);
    Program(QString name, WithArgument start);

    QString name;
    WithArgument start;
};
using Programs = std::vector<Program>;

void installPrograms(Programs all);
const Programs& installedPrograms();
bool hasProgram(const QString& name);
/// The way to a program of a folder that is built on the caller's.
void runProgram(Company& company, const QString& name, const QString& argument = {});

} // namespace tolvik::widgets
