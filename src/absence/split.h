#pragma once

#include "company/holidays.h"
#include "records/absence.h"
#include "records/months.h"
#include "records/persons.h"

namespace tolvik::absence {

/// A vacation's shares of the calendar months, in their order.
using Shares = std::vector<Pjaotus>;

/// Counts off the vacation days from `start`; a holiday is none of them. A month of `former` keeps its hours.
Shares walkDays(QDate start, int days, const Holidays& holidays, const Shares& former = {});
/// Prices the shares by a daily rate.
void jaota(Shares& shares, const Number& dailyRate, Rounding rounding);
/// Prices the shares by their vacation hours and the contract's fixed pay.
void jaota1(Shares& shares, const Leping& contract, const std::vector<Kalender>& calendar, Rounding rounding);

/// The rates of a vacation's payout month, and what the person has been paid in it already.
struct WithholdingTerms {
    Number incomeTaxRate, pensionRate, insuranceRate;
    Number taxFree;
    Number taxable, pensionBase, insuranceBase;
    Number incomeTax, pension, insurance;
};

struct Withholdings {
    Number incomeTax, pension, insurance;
    /// How the income tax came about, in whole numbers.
    QString formula;
};

WithholdingTerms withholdingTerms(Company& company, const Puhkused& vacation);
/// Each is cumulative over the payout month. Additional leave bears income tax only.
Withholdings withhold(const Number& pay, VacationKind kind, const WithholdingTerms& terms);

inline Number netOf(const Puhkused& vacation)
{
    return vacation.tasu - vacation.tulumaks - vacation.kpmakse - vacation.tkmakse;
}

} // namespace tolvik::absence
