#pragma once

#include "company/company.h"

namespace tolvik::inline company {

/// Public holidays, in any order.
using Holidays = std::vector<QDate>;

inline constexpr auto holidayFile = "rpyh_a.mem";

/// The holidays from 2002 to 24.02.2005.
Holidays builtInHolidays();
/// The company's own list `rpyh_a`; absent when it has none yet.
std::optional<Holidays> storedHolidays(Company& company);

/// Neither a weekend nor a holiday.
bool isWorkingDay(QDate day, const Holidays& holidays);
/// The eve of New Year, Independence Day, Victory Day or Christmas, which has 5 working hours instead of 8.
bool isShortenedDay(QDate day);

struct WorkingTime {
    int days = 0;
    int hours = 0;         ///< `ttk`
    int shortenedDays = 0; ///< `ltp`

    bool operator==(const WorkingTime&) const = default;
};

/// The month's working time by the company's list, which is created when it is missing.
WorkingTime tpkuus(Company& company, Month month);
/// The number of holidays in the month, on any weekday. A list shorter than the built-in one is replaced by that.
int rpkuus(Company& company, Month month);

} // namespace tolvik::inline company
