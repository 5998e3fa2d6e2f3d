#pragma once

#include "company/company.h"

namespace tolvik::tools {

struct CompanyPlan {
    int persons = 15;
    int months = 1;
    unsigned seed = 1;
    Month lastMonth{2004, 12};
    /// How many of the first months use the accrual model.
    int accrualMonths = 0;
    /// Otherwise the last month's final bank payout is left to be made.
    bool payLastMonth = true;
};

/// Fills an empty folder with an invented company by running the real rules, month after month. The last month stays
/// active. The same plan gives the same company.
void generateCompany(Company& company, const CompanyPlan& plan);

/// The demo company: an accrual-model month, two paid months, and April 2004 with its advances and cash paid and its
/// final bank payout ready to be made.
inline constexpr CompanyPlan demoPlan{.months = 4, .lastMonth{2004, 4}, .accrualMonths = 1, .payLastMonth = false};

/// A month after the first, as the generator keeps it: enters one-off pays, deductions, vacations, sick leave and a
/// fringe benefit, then pays an advance and everything else. The bank files are left to be written.
void workMonth(Company& company, unsigned seed);

/// Pays all that is payable in the active month: one sheet for the banks, one for cash.
void payEverybody(Company& company);

/// Writes the payment orders of the newest bank sheet into `file`.txt, on that sheet's day.
void sendLastSheet(Company& company, const QString& file);

} // namespace tolvik::tools
