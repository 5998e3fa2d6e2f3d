#pragma once

#include "company/company.h"
#include "records/tables.h"

namespace tolvik::declarations {

inline constexpr Month march(2004, 3);

/// A gross of 10000 with the tax-free minimum, accrued and paid in one month.
inline Vmaks standardPayout(int ik, Month month = march)
{
    return {.ik = ik,
            .kuunr = month,
            .vmaks = month,
            .summa = 10000,
            .tulumaks = 2158,
            .sotsmaks = 3300,
            .smms = 10000,
            .tmms = 10000,
            .tk_alsum = 10000,
            .tk_summa = 100,
            .kp_summa = 200,
            .tulu01 = 10000,
            .mvaba = 1400,
            .ontr = true};
}

inline void pay(Company& company, const Vmaks& payout)
{
    company.table<Vmaks>().append(payout);
}

/// Turns the company's only month into another.
inline void moveTo(Company& company, Month month)
{
    company.table<Kalender>().modifyAll([&](Kalender& row) { row.kuunr = month; });
    company.readActiveMonth();
}

/// A file of the tax office with "|" for its line ends.
inline QString joined(const QByteArray& file)
{
    return QString::fromLatin1(file).replace("\r\n", "|");
}

} // namespace tolvik::declarations
