#pragma once

#include "company/company.h"
#include "records/absence.h"

namespace tolvik::absence {

inline constexpr int baseLength = 6;

/// One month of the earnings base of a vacation or a sick-leave sheet.
struct BaseMonth {
    Month kuunr;
    Number tulu; ///< income
    int kal = 0; ///< the days that count

    QString title() const { return kuunr.isEmpty() ? QString() : kuunr.title(); }
};

/// Six months, the oldest first.
using EarningsBase = std::vector<BaseMonth>;

/// The base's fields in a `Puhkused` or `Hleht` row.
template <class Row>
auto baseFields(Row& row)
{
    return std::array{std::tie(row.kuu1, row.tulu1, row.kal1), std::tie(row.kuu2, row.tulu2, row.kal2),
                      std::tie(row.kuu3, row.tulu3, row.kal3), std::tie(row.kuu4, row.tulu4, row.kal4),
                      std::tie(row.kuu5, row.tulu5, row.kal5), std::tie(row.kuu6, row.tulu6, row.kal6)};
}

template <class Row>
EarningsBase baseOf(const Row& row)
{
    EarningsBase base;
    for (const auto& [month, income, days] : baseFields(row))
        base.push_back({month, income, days});
    return base;
}

template <class Row>
void storeBase(Row& row, const EarningsBase& base)
{
    auto fields = baseFields(row);
    for (size_t index = 0; index < fields.size(); ++index)
        fields[index] = std::tie(base.at(index).kuunr, base.at(index).tulu, base.at(index).kal);
}

/// What of a month's gross counts in a base, beside the pays that count in gross. The pay of additional leave never
/// does. The calculation of an accrual-model month holds all of it in one sum; a payout-model month keeps the base
/// pay apart from the pays and vacations.
struct GrossTerms {
    /// The pay of regular vacations and compensations.
    bool vacationPay = false;
    /// The sick pay that the active month's calculation holds.
    bool sickPay = true;
};

struct Earned {
    Number income;
    int unpaidDays = 0;
    /// The person has a base-pay or calculation row in the month.
    bool paid = false;
};

/// A month that the calendar lacks counts as one of the accrual model.
bool isPayoutMonth(Company& company, Month month);
/// A person's gross pay of a month of either model.
Earned earnedIn(Company& company, int ik, Month month, const GrossTerms& terms);

struct LeaveTaken {
    Number pay;
    int days = 0;
};

/// The person's additional leave in a calendar month, by the month shares of the leave.
LeaveTaken additionalLeaveIn(Company& company, int ik, Month month);

/// Where the bases of a vacation, a sick-leave sheet and the liabilities differ.
struct BaseTerms {
    GrossTerms gross;
    /// The days of unpaid leave are taken off the month's days.
    bool lessUnpaidDays = true;
    /// A month without a base-pay or calculation row counts no days; else it counts its days with no income.
    bool daysOnlyWhenPaid = false;
    /// The days of a month that count, before unpaid leave.
    std::function<int(Month)> days;
};

/// A person's six months before `reference`, oldest first. Those that `kept` has are taken from it, so that
/// corrections by hand survive.
EarningsBase earningsBase(Company& company, int ik, Month reference, const BaseTerms& terms,
                          const EarningsBase& kept = {});

/// The month of the last working day before a vacation; in the payout model, of the last but one.
Month referenceMonth(QDate start, bool payoutModel);
/// The earnings base of a vacation.
EarningsBase eelkuud(Company& company, const Puhkused& vacation, Month reference, const EarningsBase& kept);

/// The income of a counted day, unrounded; 0 without days.
Number averagePay(const EarningsBase& base);
/// What a vacation day is paid in an accounting month.
Number dailyRate(const EarningsBase& base, Month accounting);

/// A person's rows in a table's archive, which may not exist yet.
template <class Row>
std::vector<storage::Archived<Row>> archivedRowsOf(Company& company, int ik)
{
    const auto archive = company.archive<Row>();
    return archive.exists() ? archive.where(&Row::ik, ik) : std::vector<storage::Archived<Row>>();
}

} // namespace tolvik::absence
