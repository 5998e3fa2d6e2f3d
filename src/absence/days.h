#pragma once

#include "company/holidays.h"

namespace tolvik::absence {

/// Whether the date is a statutory public holiday, on which earnings bases rest.
bool onrp(QDate day);
/// Whether the date is a working day by the same holidays.
bool ontp(QDate day);
/// The whole months between two dates; a rest of more than 14 days counts as one more.
int kuudearv(QDate start, QDate end);

/// Until the end of 2001 a vacation day was paid 5/7 of the average pay of a working day.
inline bool paysByWorkingDays(Month month)
{
    return month <= Month(2001, 12);
}

/// From 20.05.2002 on an earnings base counts calendar days, not working days.
inline bool countsCalendarDays(QDate day)
{
    return day >= QDate(2002, 5, 20);
}

} // namespace tolvik::absence
