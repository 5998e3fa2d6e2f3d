#include "company/holidays.h"

namespace tolvik::inline company {
namespace {

constexpr auto listName = "rpyh_a";

void store(Company& company, const Holidays& holidays)
{
    storage::SettingsFile::Array rows;
    for (const QDate day : holidays)
        rows.push_back({day});
    storage::SettingsFile file;
    file.setArray(listName, rows);
    company.folder().write(holidayFile, file.content());
}

} // namespace

Holidays builtInHolidays()
{
    Holidays days;
    for (const QDate easter : {QDate(2002, 3, 31), QDate(2003, 4, 20), QDate(2004, 4, 11)}) {
        days.insert(days.end(), {easter.addDays(-2), easter, easter.addDays(49)});
        for (const auto& [month, day] :
             {std::pair(1, 1), {2, 24}, {5, 1}, {6, 23}, {6, 24}, {8, 20}, {12, 25}, {12, 26}})
            days.emplace_back(easter.year(), month, day);
    }
    days.insert(days.end(), {QDate(2005, 1, 1), QDate(2005, 2, 24)});
    std::ranges::sort(days);
    return days;
}

std::optional<Holidays> storedHolidays(Company& company)
{
    const auto file = readSettingsFile(company.folder(), holidayFile);
    if (!file)
        return std::nullopt;
    Holidays days;
    for (const auto& row : file->array(listName))
        days.push_back(row.front().as<QDate>());
    return days;
}

bool isWorkingDay(QDate day, const Holidays& holidays)
{
    return day.dayOfWeek() < Qt::Saturday && std::ranges::count(holidays, day) == 0;
}

bool isShortenedDay(QDate day)
{
    const int monthAndDay = day.month() * 100 + day.day();
    return monthAndDay == 223 || monthAndDay == 622 || monthAndDay == 1224 || monthAndDay == 1231;
}

WorkingTime tpkuus(Company& company, Month month)
{
    auto holidays = storedHolidays(company);
    if (!holidays) {
        holidays = filtered(builtInHolidays(), [](QDate day) { return day.year() <= 2004; });
        store(company, *holidays);
    }
    WorkingTime time;
    for (QDate day = month.firstDay(); month.contains(day); day = day.addDays(1)) {
        if (!isWorkingDay(day, *holidays))
            continue;
        ++time.days;
        time.hours += isShortenedDay(day) ? 5 : 8;
        time.shortenedDays += isShortenedDay(day) ? 1 : 0;
    }
    return time;
}

int rpkuus(Company& company, Month month)
{
    Holidays holidays = storedHolidays(company).value_or(Holidays());
    if (holidays.size() < builtInHolidays().size()) {
        holidays = builtInHolidays();
        store(company, holidays);
    }
    return static_cast<int>(std::ranges::count(holidays, month, Month::of));
}

} // namespace tolvik::inline company
