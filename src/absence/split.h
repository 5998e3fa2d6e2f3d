#pragma once

#include "company/holidays.h"
#include "payout/vacation_taxes.h"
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

using payout::withhold;
using payout::Withholdings;
using payout::WithholdingTerms;

/// In the payout model as a payout of the vacation would withhold them now, in the accrual model as the calculation
/// that pays it.
WithholdingTerms withholdingTerms(Company& company, const Puhkused& vacation);

inline Number netOf(const Puhkused& vacation)
{
    return vacation.tasu - vacation.tulumaks - vacation.kpmakse - vacation.tkmakse;
}

} // namespace tolvik::absence
