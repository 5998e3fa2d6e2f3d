/*
 * Holds what the bank and accounting files share: fitting fields to their width, encoding lines,
 * wording notices and bringing a file safely under its name. `writeWhole` makes a draft, the marks
 * are stored in a transaction, and the draft gets its name after that. Errors of the content or
 * the disk are turned into an `Outcome` or a warning on the way.
 */
#include "bank/output.h"

#include "base/code_page.h"
#include "base/error.h"
#include "base/text.h"
#include "storage/file.h"

#include <QDir>
#include <QFileInfo>

#include <span>

namespace tolvik::bank {
namespace {

// A number is refused and never cut, as a cut one would still look valid: 1234567 in six places
// would read 123456.
QString fitting(const QString& digits, int width)
{
    QString number = digits.trimmed();
    if (number.size() > width)
        throw Error(Fault::Overflow, tooWide(number, width));
    return number;
}

} // namespace

QString leftOutNotice(const std::vector<LeftOut>& leftOut)
{
    if (leftOut.empty())
        return {};
    QString notice = "\n\nNegatiivse summa tõttu jäeti failist välja:";
    for (const LeftOut& payee : leftOut)
        notice += "\n" + payee.name + "  " + payee.amount.toString(2, u',');
    return notice;
}

QString deductionsLeftOutNotice(const std::vector<LeftOut>& leftOut, const QString& leftOutOf)
{
    if (leftOut.empty())
        return {};
    QString notice = "\n\nNegatiivse netopalga tõttu jäeti " + leftOutOf + " välja kinnipidamised:";
    for (const LeftOut& deduction : leftOut)
        notice += "\n" + deduction.name + "  " + deduction.amount.toString(2, u',');
    return notice;
}

bool mayPayAgain(Company& company, const QString& heading, const std::vector<LeftOut>& paidBefore)
{
    if (paidBefore.empty())
        return true;
    // A whole staff paid again would make a question taller than the screen, its buttons out of reach: the first ones
    // are named, the rest counted, and the sum is of all.
    constexpr qsizetype named = 15;
    // Sixteen payments are all named, while seventeen give fifteen names and "2 more". The rest is
    // never a single payment, whose own line would take no more room.
    const qsizetype shown = std::ssize(paidBefore) > named + 1 ? named : std::ssize(paidBefore);
    QString question = heading;
    for (const LeftOut& payee : std::span(paidBefore).first(shown))
        question += "\n" + payee.name + "  " + payee.amount.toString(2, u',');
    if (const std::span rest = std::span(paidBefore).subspan(shown); !rest.empty())
        question += QString("\nning veel %1 makset  ").arg(rest.size()) +
                    sum(std::vector(rest.begin(), rest.end()), &LeftOut::amount).toString(2, u',');
    question += "\nKokku  " + sum(paidBefore, &LeftOut::amount).toString(2, u',') + "\n\nKas saata need uuesti?";
    // Enter must not pay a second time.
    return company.user().askNo(question);
}

namespace {

// A result with a refusal makes `transact` keep nothing of what was done inside it; the outcome
// travels beside it to the caller.
struct Written {
    Outcome outcome;
    Refusal refusal;
};

} // namespace

Outcome writeAndStore(Company& company, const std::function<Outcome()>& write, const std::function<void()>& store)
{
    // A draft that a failed commit leaves, also one that the user gives up, goes with the result that held it.
    Outcome outcome = company
                          .transact([&] {
                              Written result{write(), {}};
                              // The refusal needs a text even when the outcome has no message, or
                              // the transaction would count as a success.
                              if (!result.outcome.written)
                                  result.refusal = result.outcome.message.isEmpty() ? QString("Faili ei tehtud.")
                                                                                    : result.outcome.message;
                              else
                                  store();
                              return result;
                          })
                          .outcome;
    if (!outcome.file)
        return outcome;
    try {
        // The marks are already stored here, so a failure cannot take them back. The user is
        // warned at once, and the empty outcome leaves the caller nothing more to tell.
        outcome.file->place();
    } catch (const Error& error) {
        company.user().warn("Faili " + QDir::toNativeSeparators(outcome.file->path()) +
                                " ei saanud salvestada: " + error.message() +
                                "\n\nSelle maksed on märgitud saadetuks: järgmine fail küsib, kas need uuesti saata.",
                            "Viga");
        return {};
    }
    outcome.file.reset();
    return outcome;
}

Outcome writeAndStore(Company& company, const std::function<bool()>& mayWrite, const std::function<Outcome()>& write,
                      const std::function<void()>& store)
{
    // The refusal makes `transact` undo the trial, including a number drawn by `write`. As `write`
    // runs again once the user agrees, it must not rely on anything left from the first run.
    Outcome trial = company.transact([&] { return Written{write(), QString("Proovifail.")}; }).outcome;
    if (!trial.written)
        return trial;
    if (!mayWrite())
        return declined();
    return writeAndStore(company, write, store);
}

Outcome placed(Outcome outcome)
{
    if (!outcome.file)
        return outcome;
    try {
        outcome.file->place();
    } catch (const Error& error) {
        return refusal(error.message());
    }
    outcome.file.reset();
    return outcome;
}

// Letters are replaced one for one, so the length stays and fixed-width places do not shift.
QString oneLine(QString text, QStringView separators)
{
    for (QChar& letter : text)
        if (letter == u'\r' || letter == u'\n' || separators.contains(letter))
            letter = u' ';
    return text;
}

QString textField(const QString& text, int width)
{
    return padRight(text.trimmed(), width);
}

QString tooWide(const QString& digits, int width)
{
    return QString("Faili ei tehtud: arv %1 ei mahu oma väljale (%2 kohta).").arg(digits).arg(width);
}

QString digitsLeft(const QString& digits, int width)
{
    return padRight(fitting(digits, width), width);
}

QString digitsRight(const QString& digits, int width, QChar fill)
{
    return padLeft(fitting(digits, width), width, fill);
}

// Multiplied before it is turned into text, so 12.34 gives "1234" without a decimal sign.
QString cents(const Number& amount)
{
    return (amount * 100).toString(0);
}

QByteArray fileOf(const QStringList& lines)
{
    QString text;
    // A line break inside a field becomes a blank here, so it cannot split a record. The code page
    // has one byte for each letter, so widths counted in letters hold in the file too.
    for (const QString& line : lines)
        text += oneLine(line) + "\r\n";
    return CodePage::windows1252().encode(text);
}

Outcome writeWhole(const QString& path, const std::function<QByteArray()>& content, const QString& done,
                   const QString& failed)
{
    // A folder of that name is refused before any content is made.
    if (QFileInfo(path).isDir())
        return refusal(failed);
    try {
        return {true, done, false, std::make_shared<storage::Draft>(path, content())};
    } catch (const Error& error) {
        // Only an overflow keeps its own message, as it names the number to correct; other errors
        // get the caller's text.
        return refusal(error.fault() == Fault::Overflow ? error.message() : failed);
    }
}

QString cannotCreate(const QString& path)
{
    return "Ei suuda luua faili " + path;
}

} // namespace tolvik::bank
