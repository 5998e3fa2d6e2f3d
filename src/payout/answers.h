#pragma once

#include "company/company.h"

namespace tolvik::payout {

/// The payout model's answer to a save that changed what the taxes of its payouts read (`company/inputs.h`): the
/// person's payouts of the open months, and the vacations that they tax, are taxed again, with a notice that names
/// those whose figures changed, or the save is refused, naming them, where that would change a payout on a sheet
/// sent to the bank. What a payout passed on to a person who receives deductions was taxed by their flags when it
/// was paid, so a change of those is refused while such a payout of the open months stands. Nothing in a month of
/// the accrual model.
Answer answerPayouts(Company& company, const InputChanges& changes);

} // namespace tolvik::payout
