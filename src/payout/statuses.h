#pragma once

#include "payout/accruals.h"

namespace tolvik::payout {

/// `c_vmsym`: "? " overpaid, "O " unpaid, else blanks.
QString symbolOf(PayoutStatus status);

/// The payout status of a person from what they are owed and what was paid, item by item: an overpaid item wins over
/// an unpaid one, and a deduction not yet withheld counts as overpaid. The one rule of every place that sets it.
PayoutStatus payoutStatus(const Accruals& accruals);
/// Stores the person's status from the amounts as they are stored.
void settleStatus(const Books& books, int ik);

/// Makes the paid total of the item's source the sum of the source's items.
void settlePaid(Company& company, const Vmdet& item);
/// Rebuilds every paid total from the month's paid items.
void vm_check(Company& company);

/// Recomputes the status of the persons who are marked for it.
void teec3(Company& company);
/// Recomputes the status of all persons.
void teec2(Company& company);
/// Gives every sheet the worst status of its persons, and its symbol.
void teec_tun(Company& company);
/// Warns before a report when somebody is not paid exactly; true then.
bool vmcontr(Company& company);

} // namespace tolvik::payout
