#pragma once

#include <QString>

#include <source_location>
#include <stdexcept>

namespace tolvik::inline base {

/// Error numbers, as the error window shows them and the table `vead` keeps them.
enum class Fault {
    FileNotFound = 1,
    RecordOutOfRange = 5,
    TooManyOpenFiles = 6,
    FieldNotFound = 12,
    TableDamaged = 15,
    Overflow = 39,
    MemoDamaged = 41,
    SettingsDamaged = 55,
    FileInUse = 108,
    RecordLocked = 109,
    PrinterNotReady = 125,
    Unexpected = 1098,
    CannotOpen = 1101,
    CannotCreate = 1102,
    CannotRead = 1104,
    CannotWrite = 1105,
    OutOfMemory = 1149,
    DivisionByZero = 1307,
    CannotStartProgram = 1405,
    TableInUse = 1705,
    BadArchive = 2001,
};

/// A fault that ends the running action. The screen kit catches it and shows the error window.
class Error : public std::runtime_error {
public:
    Error(Fault fault, const QString& message, QString file = {},
          std::source_location where = std::source_location::current());

    Fault fault() const { return fault_; }
    int number() const { return static_cast<int>(fault_); }
    QString message() const { return QString::fromUtf8(what()); }
    /// The file concerned, if any.
    const QString& file() const { return file_; }
    /// Source file and line that raised it.
    QString origin() const;
    /// Whether the same step may succeed later: a lock was refused or a write failed.
    bool canRetry() const;

private:
    Fault fault_;
    QString file_;
    std::source_location where_;
};

/// An expected refusal where the caller takes no returned one, such as a save against a record that another copy
/// changed meanwhile: the action ends with nothing stored, and the kit shows the text as a notice, without a number.
class Refused : public Error {
public:
    explicit Refused(const QString& text, QString file = {},
                     std::source_location where = std::source_location::current())
        : Error(Fault::RecordOutOfRange, text, std::move(file), where)
    {
    }
};

/// Ends the running action without a further word: the user has seen the error and given up.
struct Abandoned : std::exception {};

} // namespace tolvik::inline base
