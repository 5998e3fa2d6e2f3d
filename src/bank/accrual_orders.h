#pragma once

#include "company/company.h"
#include "records/accrual.h"
#include "records/bank.h"

namespace tolvik::bank {

// The payment orders of an accrual-model month. They are not stored: every run builds and numbers them anew.

/// An order for every wage, every payout dated in the month and every deduction that is passed on, from the account
/// with this id; numbered in the order of the payees.
std::vector<MKorr> monthOrders(Company& company, int payerAccount);

/// The interim payouts that `monthOrders` pays: those dated in the month, above 0, to a payee's account; when a bank
/// is given, to an account in that bank alone.
std::vector<Avanss> orderedPayouts(Company& company, std::optional<int> bank = std::nullopt);
/// Marks interim payouts as gone to the bank, once a file that pays them has been written.
void markSent(Company& company, const std::vector<Avanss>& payouts);

/// An order for every pay of the month, less its share of the income tax, from the account that its type names;
/// numbered.
std::vector<MKorr> payOrders(Company& company);

} // namespace tolvik::bank
