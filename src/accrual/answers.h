#pragma once

#include "company/company.h"

namespace tolvik::accrual {

/// The accrual model's answer to a save that changed what its calculations read (`company/inputs.h`): the
/// calculations that read it are no longer current, and the save is refused where one of their wages has left the
/// company, or where a deduction withheld for the recipient whose tax or place changed was passed on by a bank file.
/// Nothing in a month of the payout model.
Answer answerCalculations(Company& company, const InputChanges& changes);

/// Lets both models answer the saves of the company: the payout model's taxes, then the accrual model's
/// calculations. Every opened company gets them before anything is saved.
void answerInputs(Company& company);

} // namespace tolvik::accrual
