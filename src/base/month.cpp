/*
 * Turns dates and month codes into Estonian text and shifts months. The date functions go through
 * Month, and the names come from eestikuu, whose padding name() trims off again.
 */
#include "base/month.h"

#include <array>
#include <ostream>

namespace tolvik::inline base {

QString Month::name() const
{
    return eestikuu(month()).trimmed();
}

QString Month::title() const
{
    return isEmpty() ? QString() : name() + ' ' + QString::number(year());
}

Month Month::operator+(int months) const
{
    // Counting months from year 0 lets the division carry over the year's end: 200411 + 3 gives
    // 2004 * 12 + 10 + 3 = 24061, thus year 2005, month 2. A count below zero gives the empty
    // month.
    const int count = year() * 12 + month() - 1 + months;
    return count < 0 ? Month() : Month(count / 12, count % 12 + 1);
}

std::ostream& operator<<(std::ostream& out, Month month)
{
    return out << month.code();
}

QString eestikuu(int month, NameForm form)
{
    static constexpr std::array nominative{"Jaanuar", "Veebruar", "Märts",     "Aprill",   "Mai",      "Juuni",
                                           "Juuli",   "August",   "September", "Oktoober", "November", "Detsember"};
    static constexpr std::array genitive{"Jaanuari", "Veebruari", "Märtsi",    "Aprilli",  "Mai",      "Juuni",
                                         "Juuli",    "Augusti",   "Septembri", "Oktoobri", "Novembri", "Detsembri"};
    if (month < 1 || month > 12)
        return " ";
    return QString((form == NameForm::Omas ? genitive : nominative)[month - 1]).leftJustified(9);
}

QDate algkp(QDate date)
{
    return Month::of(date).firstDay();
}

QString e_kuupaev(QDate date)
{
    return QString("%1. %2").arg(date.day(), 2).arg(Month::of(date).title().toLower());
}

QString dateText(QDate date)
{
    return date.isValid() ? QString::asprintf("%02d.%02d.%04d", date.day(), date.month(), date.year()) : QString();
}

} // namespace tolvik::inline base
