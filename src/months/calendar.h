#pragma once

#include "company/company.h"
#include "records/months.h"

namespace tolvik::months {

/// The calendar in month order.
std::vector<Kalender> calendar(Company& company);
/// Absent when the calendar is empty. When no row is marked, the last one stored counts, as for the company.

std::optional<Kalender> activeMonth(Company& company);
/// Whether the month before the given one in the calendar is of the payout model: `e_on_vma`.
bool followsPayoutMonth(Company& company, Month month);

/// The row of a new, active payout-model month with its working time; not stored yet.
Kalender newMonthRow(Company& company, Month month, const Number& minimumWage);
/// Stores a month's working time. A change of the active month's that its calculations read is announced to the
/// models, which may refuse it.
Refusal saveWorkingTime(Company& company, const Kalender& edited, const Kalender& opened);
/// Makes the month the only active one; returns its row, which is appended when it is new.
Kalender activate(Company& company, const Kalender& month);

} // namespace tolvik::months
