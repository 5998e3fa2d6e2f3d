#pragma once

#include "company/company.h"

namespace tolvik::inline company {

inline constexpr auto holidayFile = "rpyh_a.mem";

/// Easter Sunday of the Gregorian calendar.
QDate easterSunday(int year);
/// The public holidays that the law gives the year, in calendar order.
std::vector<QDate> statutoryHolidays(int year);
bool isStatutoryHoliday(QDate day);
/// The working day before New Year, Independence Day, Victory Day or Christmas, which has 5 working hours instead of
/// 8. Since Christmas Eve became a holiday in 2005, it is the working day before that; from then on an eve that falls
/// on a weekend shortens the Friday before it.
bool isShortenedDay(QDate day);

/// The days off of a company: the statutory holidays of every year, and whatever its own list adds.
class Holidays {
public:
    explicit Holidays(std::vector<QDate> listed = {}) : listed_(std::move(listed)) {}

    bool contains(QDate day) const;
    /// Neither a weekend nor a holiday.
    bool isWorkingDay(QDate day) const { return day.dayOfWeek() < Qt::Saturday && !contains(day); }
    /// The holidays of the month, on any weekday.
    int countIn(Month month) const;

private:
    std::vector<QDate> listed_;
};

/// The dates that the list `rpyh_a` of the first release carried, from 2002 to 24.02.2005.
std::vector<QDate> builtInHolidays();
/// The company's own list `rpyh_a`; absent when it has none yet.
std::optional<std::vector<QDate>> storedHolidays(Company& company);
/// The statutory holidays and the company's own list. Reads only.
Holidays holidaysOf(Company& company);
/// Gives the company the built-in list when its own is missing or shorter, keeping the dates that it adds. The sort
/// does this; every other use of the list only reads it. True when the file was written.
bool keepHolidayList(Company& company);

struct WorkingTime {
    int days = 0;
    int hours = 0;         ///< `ttk`
    int shortenedDays = 0; ///< `ltp`

    bool operator==(const WorkingTime&) const = default;
};

/// The month's working time.
WorkingTime tpkuus(Company& company, Month month);
/// The number of holidays in the month, on any weekday.
int rpkuus(Company& company, Month month);

} // namespace tolvik::inline company
