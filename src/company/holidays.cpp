/*
 * Works out public holidays by rule, adds the dates of a company's own list, and derives working
 * days and hours from both. The statutory tests need no company. holidaysOf() joins them with the
 * stored list for the monthly counts, and keepHolidayList() is what writes that list.
 */
#include "company/holidays.h"

namespace tolvik::inline company {
namespace {

constexpr auto listName = "rpyh_a";
/// Christmas Eve has been a public holiday since this year.
constexpr int christmasEveSince = 2005;

// Packs a date into one number, so 24 February is 224. It is constexpr because the case labels
// below need constants.
constexpr int dayCode(int month, int day)
{
    return month * 100 + day;
}

bool isFixedHoliday(QDate day)
{
    switch (dayCode(day.month(), day.day())) {
    case dayCode(1, 1):   // New Year's Day
    case dayCode(2, 24):  // Independence Day
    case dayCode(5, 1):   // Spring Day
    case dayCode(6, 23):  // Victory Day
    case dayCode(6, 24):  // Midsummer Day
    case dayCode(8, 20):  // Day of Restoration of Independence
    case dayCode(12, 25): // Christmas Day
    case dayCode(12, 26): // Boxing Day
        return true;
    case dayCode(12, 24):
        return day.year() >= christmasEveSince;
    default:
        return false;
    }
}

/// Good Friday, Easter Sunday and Whit Sunday.
bool isMovableHoliday(QDate day)
{
    // Negative before Easter. In 2004 Easter is 11 April, so 9 April gives -2 and 30 May gives 49.
    const qint64 fromEaster = easterSunday(day.year()).daysTo(day);
    return fromEaster == -2 || fromEaster == 0 || fromEaster == 49;
}

void store(Company& company, const std::vector<QDate>& holidays)
{
    storage::SettingsFile::Array rows;
    // One date to a row, in the first column, which is where storedHolidays() reads it.
    for (const QDate day : holidays)
        rows.push_back({day});
    storage::SettingsFile file;
    file.setArray(listName, rows);
    company.folder().write(holidayFile, file.content());
}

} // namespace

QDate easterSunday(int year)
{
    // The anonymous Gregorian algorithm.
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int h = (19 * a + b - b / 4 - (b - (b + 8) / 25 + 1) / 3 + 15) % 30;
    const int l = (32 + 2 * (b % 4) + 2 * (c / 4) - h - c % 4) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    // Month and day in one number, in steps of 31. For 2004, h is 15, l is 5 and m is 0, which
    // gives 134: 134 / 31 is month 4, and 134 % 31 + 1 is day 11.
    const int monthAndDay = h + l - 7 * m + 114;
    return {year, monthAndDay / 31, monthAndDay % 31 + 1};
}

std::vector<QDate> statutoryHolidays(int year)
{
    std::vector<QDate> days;
    for (QDate day(year, 1, 1); day.year() == year; day = day.addDays(1))
        if (isStatutoryHoliday(day))
            days.push_back(day);
    return days;
}

bool isStatutoryHoliday(QDate day)
{
    return day.isValid() && (isFixedHoliday(day) || isMovableHoliday(day));
}

bool isShortenedDay(QDate day)
{
    if (day.year() < christmasEveSince) {
        // The calendars of the first release shortened these dates only, and none when it fell on a weekend.
        const int code = dayCode(day.month(), day.day());
        // Looks at the date alone. tpkuus() asks only about working days, so an eve on a weekend
        // shortens nothing there.
        return code == dayCode(2, 23) || code == dayCode(6, 22) || code == dayCode(12, 24) || code == dayCode(12, 31);
    }
    // The law shortens the working day before the holiday, so a Friday when the eve falls on a weekend.
    const auto isWorkingDay = [](QDate date) { return date.dayOfWeek() < Qt::Saturday && !isStatutoryHoliday(date); };
    if (!isWorkingDay(day))
        return false;
    const int year = day.year();
    // Next year's New Year is in the list because its eve belongs to this year. 1 January 2006 is
    // a Sunday, so the search steps back over Saturday the 31st to Friday, 30 December 2005. Only
    // statutory holidays are stepped over; a company's own days off do not move the shortened day.
    for (const QDate holiday : {QDate(year, 2, 24), QDate(year, 6, 23), QDate(year, 12, 24), QDate(year + 1, 1, 1)}) {
        QDate before = holiday.addDays(-1);
        while (!isWorkingDay(before))
            before = before.addDays(-1);
        if (before == day)
            return true;
    }
    return false;
}

bool Holidays::contains(QDate day) const
{
    // The list can add days off but not take a statutory one away, and a date found in both counts
    // once.
    return isStatutoryHoliday(day) || std::ranges::count(listed_, day) > 0;
}

int Holidays::countIn(Month month) const
{
    int count = 0;
    for (QDate day = month.firstDay(); month.contains(day); day = day.addDays(1))
        count += contains(day) ? 1 : 0;
    return count;
}

std::vector<QDate> builtInHolidays()
{
    std::vector<QDate> days;
    // Each of these years gives 8 fixed and 3 movable dates, so the whole list has 35.
    for (const int year : {2002, 2003, 2004})
        std::ranges::copy(statutoryHolidays(year), std::back_inserter(days));
    days.insert(days.end(), {QDate(2005, 1, 1), QDate(2005, 2, 24)});
    return days;
}

std::optional<std::vector<QDate>> storedHolidays(Company& company)
{
    const auto file = readSettingsFile(company.folder(), holidayFile);
    if (!file)
        return std::nullopt;
    std::vector<QDate> days;
    for (const auto& row : file->array(listName))
        days.push_back(row.front().as<QDate>());
    return days;
}

Holidays holidaysOf(Company& company)
{
    return Holidays(storedHolidays(company).value_or(std::vector<QDate>()));
}

bool keepHolidayList(Company& company)
{
    const auto stored = storedHolidays(company);
    std::vector<QDate> days = builtInHolidays();
    // Only the lengths are compared, so a list of 35 dates or more stays as it is, whatever its
    // dates.
    if (stored && stored->size() >= days.size())
        return false;
    if (stored)
        days.insert(days.end(), stored->begin(), stored->end());
    // unique() drops only neighbouring duplicates, so the sort must come first. The merged list
    // has at least the built-in length, so the next call leaves it alone.
    std::ranges::sort(days);
    days.erase(std::ranges::unique(days).begin(), days.end());
    store(company, days);
    return true;
}

WorkingTime tpkuus(Company& company, Month month)
{
    const Holidays holidays = holidaysOf(company);
    WorkingTime time;
    for (QDate day = month.firstDay(); month.contains(day); day = day.addDays(1)) {
        if (!holidays.isWorkingDay(day))
            continue;
        ++time.days;
        // February 2004, with no dates added by the company, has 19 working days. The 23rd is
        // shortened, so the hours are 18 * 8 + 5 = 149.
        time.hours += isShortenedDay(day) ? 5 : 8;
        time.shortenedDays += isShortenedDay(day) ? 1 : 0;
    }
    return time;
}

int rpkuus(Company& company, Month month)
{
    return holidaysOf(company).countIn(month);
}

} // namespace tolvik::inline company
