#pragma once

#include "payout/accruals.h"
#include "records/months.h"

namespace tolvik::payout {

/// The base-pay row of a contract for the hours that `hours` holds; its other fields are kept.
Pohip arvuta(const Leping& contract, Pohip hours, const Number& minimumWage, Rounding kroonix);
/// The base-pay row as the month keeps it: none once the contract ended before the month, also for a contract sum,
/// which hours do not make.
Pohip earnedIn(Month month, const Leping& contract, Pohip row);
/// The row that a contract starts a new month with. Nothing is rounded.
Pohip openingBasePay(const Leping& contract, const Kalender& month, bool zeroHours);

/// Whether the base pay, or a percentage that follows from it, would be less than has been paid of it.
bool fallsBelowPaid(const Books& books, const Pohip& basePay);
/// Whether the person has been paid in the active month, or a deduction withheld from them has been passed on.
bool isPaidThisMonth(Company& company, int ik);

/// Stores a contract with its base pay and recomputes the person's percentages. A contract that ended before the
/// active month takes the month's pays, deductions and vacations with it; false, and nothing stored, when the person
/// has been paid meanwhile.
bool saveBasePay(Company& company, const Leping& contract, const Leping& opened, const Pohip& basePay);

/// Why the person's contract cannot be deleted, one notice for each reason.
QStringList contractDeletionRefusals(Company& company, int ik);
/// Deletes the contract with the person's base pay, pays, deductions and absences. Returns the refusals instead
/// when there are any, as when another copy has just paid the person.
QStringList deleteContract(Company& company, int ik);

} // namespace tolvik::payout
