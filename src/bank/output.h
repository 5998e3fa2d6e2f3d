#pragma once

#include "base/number.h"
#include "company/company.h"
#include "payout/sheets.h"
#include "storage/file.h"

#include <QDate>
#include <QStringList>

#include <functional>
#include <vector>

namespace tolvik::bank {

// What all files for banks and accounting programs share. They are read by position, so a text is cut to its place
// and kept on its line, while a number that does not fit refuses the whole file.

/// How the making of a file ended.
struct Outcome {
    bool written = false;
    /// For the user: what was made, or why nothing was.
    QString message;
    /// Told as a notice to go back from, not in a plain message box.
    bool asNotice = false;
    /// What was written, under its draft name until it is placed; removed when nobody places it.
    std::shared_ptr<storage::Draft> file;
};

inline Outcome refusal(const QString& why)
{
    return {false, why};
}

/// The user chose not to pay again: no file, and nothing to tell.
inline Outcome declined()
{
    return {};
}

using payout::isPayable;

/// A payee whom a bank's file leaves out because the amount is below zero.
struct LeftOut {
    QString name;
    Number amount;
};

/// For the closing notice: each one left out, with the amount; no text when none was.
QString leftOutNotice(const std::vector<LeftOut>& leftOut);
/// For the closing notice: each deduction that the file left out as the debtor's net is below zero, by its recipient
/// and debtor, with the amount; no text when none was. A printed sheet says that they were left out of its transfers.
QString deductionsLeftOutNotice(const std::vector<LeftOut>& leftOut, const QString& leftOutOf = "failist");
/// Those of the rows whose amount is below zero.
template <class Row>
std::vector<LeftOut> belowZero(const std::vector<Row>& rows, QString Row::*name, Number Row::*amount)
{
    std::vector<LeftOut> found;
    for (const Row& row : rows)
        if (row.*amount < 0)
            found.push_back({(row.*name).trimmed(), row.*amount});
    return found;
}

/// Asks before a file pays again what an earlier file carried, naming each with its amount and their sum. True when
/// nothing was paid before, or when the user says "Jah", so that a lost file can still be sent.
bool mayPayAgain(Company& company, const QString& heading, const std::vector<LeftOut>& paidBefore);
/// Runs `write` and `store` in one transaction: when the file is refused or cannot be written, nothing is stored, no
/// number drawn and no mark set. The file gets its name only once its marks are stored, so that no file is there
/// without them; when it cannot get it, the user is told that its payments count as sent.
Outcome writeAndStore(Company& company, const std::function<Outcome()>& write, const std::function<void()>& store);
/// The same after `mayWrite` agrees, which may ask the user; the file is made once before, with nothing kept, so
/// that what refuses it (its name, its folder, its entries) is said before anything is asked.
Outcome writeAndStore(Company& company, const std::function<bool()>& mayWrite, const std::function<Outcome()>& write,
                      const std::function<void()>& store);
/// Gives the file that was written its name, for a file that no marks go with; a refusal when that fails.
Outcome placed(Outcome outcome);

/// With a blank for every line break, and for each of the file's own `separators`.
QString oneLine(QString text, QStringView separators = {});
/// Trimmed, then padded or cut to the width.
QString textField(const QString& text, int width);
/// What the user is told about a number that is wider than its place.
QString tooWide(const QString& digits, int width);
/// An account, an amount or a count in its place. Both throw `Fault::Overflow` when it is too wide.
QString digitsLeft(const QString& digits, int width);
QString digitsRight(const QString& digits, int width, QChar fill = u' ');
/// "-500" for -5.00.
QString cents(const Number& amount);
/// Code page 1252, every line ended with CR LF.
QByteArray fileOf(const QStringList& lines);

/// Builds the content whole beside the path, to be put in place by `writeAndStore` or `placed`; the file stays as it
/// was meanwhile. `done` and `failed` are the two messages; when a number of the content does not fit, the message
/// names it.
Outcome writeWhole(const QString& path, const std::function<QByteArray()>& content, const QString& done,
                   const QString& failed);
/// "Ei suuda luua faili" with the path.
QString cannotCreate(const QString& path);

} // namespace tolvik::bank
