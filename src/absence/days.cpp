#include "absence/days.h"

namespace tolvik::absence {

bool onrp(QDate day)
{
    static const Holidays holidays = filtered(builtInHolidays(), [](QDate date) { return date.year() <= 2004; });
    return std::ranges::count(holidays, day) > 0;
}

bool ontp(QDate day)
{
    return day.dayOfWeek() < Qt::Saturday && !onrp(day);
}

int kuudearv(QDate start, QDate end)
{
    const Month month = Month::of(end) - (start.day() < end.day() ? 0 : 1);
    const QDate anchor(month.year(), month.month(), std::min(start.day(), month.days()));
    return month - Month::of(start) + (anchor.daysTo(end) > 14 ? 1 : 0);
}

Holidays companyHolidays(Company& company)
{
    rpkuus(company, company.month());
    return storedHolidays(company).value_or(Holidays());
}

} // namespace tolvik::absence
