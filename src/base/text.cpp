/*
 * Pads and trims text, makes Estonian sort keys, and puts names and amounts into words. For an
 * amount, sum_sona cuts the kroons into groups of three digits and groupWords spells each group.
 * The sort keys share one collator, built on first use.
 */
#include "base/text.h"

#include <QStringList>

#include <array>

namespace tolvik::inline base {
namespace {

const QCollator& estonian()
{
    static const QCollator collator{QLocale(QLocale::Estonian, QLocale::Estonia)};
    return collator;
}

/// The words of 1 to 999.
QStringList groupWords(int group)
{
    static const QStringList digit{"", "üks", "kaks", "kolm", "neli", "viis", "kuus", "seitse", "kaheksa", "üheksa"};
    const int hundreds = group / 100;
    const int tens = group / 10 % 10;
    const int ones = group % 10;
    QStringList words;
    if (hundreds != 0)
        words << digit[hundreds] + "sada";
    // Ten to nineteen are one word that uses up the ones digit, so the group ends here: 312 gives
    // "kolmsada kaksteist".
    if (tens == 1)
        return words << (ones == 0 ? "kümme" : digit[ones] + "teist");
    if (tens != 0)
        words << digit[tens] + "kümmend";
    if (ones != 0)
        words << digit[ones];
    return words;
}

} // namespace

QString padRight(const QString& text, int width, QChar fill)
{
    return text.leftJustified(width, fill, true);
}

QString padLeft(const QString& text, int width, QChar fill)
{
    return text.rightJustified(width, fill);
}

QString trimRight(QString text)
{
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

QString trimLeft(QString text)
{
    while (text.startsWith(u' '))
        text.remove(0, 1);
    return text;
}

Alphabetical::Alphabetical(const QString& text) : key_(estonian().sortKey(text.toUpper())) {}

// The tab sorts before the blank and the hyphen of a double surname.
Alphabetical::Alphabetical(const QString& surname, const QString& firstName) : Alphabetical(surname + '\t' + firstName)
{
}

QString pernim(const QString& name)
{
    QString whole = name.trimmed();
    if (whole.contains(u','))
        return whole;
    const qsizetype blank = whole.lastIndexOf(u' ');
    // Without a blank the index is -1: mid(0) then takes the whole name, and max() keeps left()
    // from getting -1, which would repeat it.
    return whole.mid(blank + 1) + ' ' + whole.left(std::max<qsizetype>(blank, 0));
}

QString sum_sona(const Number& amount)
{
    const qint64 cents = (amount.abs().rounded(2) * 100).toInt64();
    const qint64 kroons = cents / 100;
    // Three groups reach no further, so a larger sum is given in digits.
    if (kroons > 999'999'999)
        return padLeft(QString::number(kroons), 14);

    QStringList words;
    // A zero group drops its unit name too: 2 000 005 gives "kaks miljonit viis".
    for (const auto& [unit, name] : {std::pair(1'000'000, "miljonit"), {1000, "tuhat"}, {1, ""}})
        if (const int group = static_cast<int>(kroons / unit % 1000); group != 0)
            words << groupWords(group) << name;
    // The last group's empty unit name would otherwise leave a second blank before "krooni".
    words.removeAll(QString());
    return QString::asprintf("%s krooni ja %02d senti", words.isEmpty() ? "null" : qUtf8Printable(words.join(' ')),
                             static_cast<int>(cents % 100));
}

} // namespace tolvik::inline base
