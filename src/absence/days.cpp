/*
 * Day and month counting for the absence rules; a working day is Monday to Friday and not a
 * statutory holiday.
 */
#include "absence/days.h"

namespace tolvik::absence {

bool onrp(QDate day)
{
    return isStatutoryHoliday(day);
}

bool ontp(QDate day)
{
    return day.dayOfWeek() < Qt::Saturday && !onrp(day);
}

int kuudearv(QDate start, QDate end)
{
    // Whole months are counted to the last anchor day before the end, clamped to short months.
    // From 31.01 to 10.03.2003 the anchor is 28.02, which gives 1 month and 10 days over, so 1.
    // Equal days, as 10.01 to 10.03, anchor on 10.02, and the 28 days over make it 2.
    const Month month = Month::of(end) - (start.day() < end.day() ? 0 : 1);
    const QDate anchor(month.year(), month.month(), std::min(start.day(), month.days()));
    return month - Month::of(start) + (anchor.daysTo(end) > 14 ? 1 : 0);
}

} // namespace tolvik::absence
