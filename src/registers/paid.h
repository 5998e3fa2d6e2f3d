#pragma once

#include "company/company.h"
#include "records/accrual.h"

#include <set>

namespace tolvik::registers {

inline constexpr auto paidRefusal = "Ei saa kustutada, sest isikule on jooksvas kuus tehtud väljamakse: leht ";

/// What holds a person's data in both models: what the person has been paid, sent or declared in the months still
/// open. That is a journal row of the active month or later, as accrual or as payment month, that carries a figure;
/// an interim payout of those months; the active month's calculated wage (`calculatedWage`); a daily allowance paid
/// in cash; anything that a bank file has carried, also a wage recalculated since and a deduction passed on. A row of
/// tax on deductions received counts for the person where no payee of the register has the number, as the
/// declaration then declares it under the person. Returns the first of them as a
/// refusal that names it, or none. The contract delete, the person delete and the merge of two persons ask it; what
/// nobody was paid may still go with them.
Refusal paidOrDeclared(Company& company, int ik);
/// The wage that the active month's calculation holds for the person (a net or a gross), as the words that name it
/// after "because"; empty when there is none.
QString calculatedWage(Company& company, int ik);
/// What holds a payee of the register of payees: the tax rows that the open months declare for it. They are left out
/// of `paidOrDeclared`, which is about the person who may share the number.
Refusal payeeDeclared(Company& company, int payee);

} // namespace tolvik::registers
