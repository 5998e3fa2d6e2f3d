#pragma once

#include "base/refusal.h"
#include "company/company.h"
#include "records/accrual.h"
#include "records/codes.h"

namespace tolvik::accrual {

/// Why the deductions cannot be kept yet; no text when they can.
QString deductionsRefusal(Company& company);
/// The persons who can receive deductions, by name.
std::vector<Ik> recipients(Company& company);

struct SavedDeduction {
    Kinnip row;
    Refusal refusal;
};

/// Stores a deduction. In a payout-model month a percentage gets its amount at once; in an accrual-model month the
/// calculation fills it in. Refused, storing nothing, where a payout-model month's payouts have withheld or passed on
/// the deduction and the change would give that money to another recipient or tax it otherwise: the payouts, their
/// bank files and the recipient's tax row hold it as it was. Where a bank file of the active accrual-model month has
/// passed it on, its recipient, amount and tax stay too, and it stays in force in the month, as the bank was sent it.
SavedDeduction saveDeduction(Company& company, const Kinnip& edited, const Kinnip& opened);
/// Whether a percentage now gives less than has been passed on to its recipient.
bool isOverpaid(Company& company, const Kinnip& deduction);
/// Why the deduction, named by its type, cannot be deleted: something of it has been passed on, by a payout or by a
/// bank file of the active month, or in a payout-model month a payout has withheld it, and that money would then be
/// owed to nobody. No text when it can.
QString deletionRefusal(Company& company, const Kinnip& deduction, const QString& type);
/// False, and nothing deleted, while `deletionRefusal` has a reason.
bool deleteDeduction(Company& company, const Kinnip& deduction);

/// Whether the calculation of an accrual-model month takes the deduction.
inline bool isInForce(const Kinnip& deduction, Month month)
{
    return Month::of(deduction.algus) <= month && (!deduction.lopp.isValid() || month <= Month::of(deduction.lopp));
}

/// Stores a change to a deduction just as it was typed; refused, as `saveDeduction` is, where it would give what was
/// withheld or passed on to another recipient or tax it otherwise.
SavedDeduction amendDeduction(Company& company, const Kinnip& edited, const Kinnip& opened);
/// Adds an empty deduction for each marked link, and clears the marks of all links.
void addMarkedDeductions(Company& company, const std::vector<Isikkinn>& links);
/// Deletes the deductions without a person or an amount, unless a payout has withheld or passed on some of it, and
/// starts the undated ones in the active month.
void tidyDeductions(Company& company);

} // namespace tolvik::accrual
