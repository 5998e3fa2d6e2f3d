#pragma once

#include "company/company.h"
#include "records/payout.h"

namespace tolvik::months {

// The accrual engine's rows of the payout journal lack their tax-free amount and the mark of the main employer.
// These fill both in from the calculations and contracts.

/// For the rows paid in the active month, as far as they come from an accrual-model month.
void mvaba2vm(Company& company);
/// The rows paid in the active month as `mvaba2vm` would leave them. Stores nothing.
std::vector<Vmaks> paidWithTaxFree(Company& company);
/// For the rows paid in the month after the active one.
void mvaba2v2(Company& company);

} // namespace tolvik::months
