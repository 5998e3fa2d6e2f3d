#pragma once

#include "payout/accruals.h"

namespace tolvik::payout {

/// `c_vmsym`: "? " overpaid, "O " unpaid, else blanks.
QString symbolOf(PayoutStatus status);

/// Adds an item's amount to the paid total of its source row.
void addToPaid(Company& company, const Vmdet& item, const Number& amount);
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
