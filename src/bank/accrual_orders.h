#pragma once

#include "bank/output.h"
#include "company/company.h"
#include "records/accrual.h"
#include "records/bank.h"

namespace tolvik::bank {

// The payment orders of an accrual-model month. They are not stored: every run builds and numbers them anew.

/// An order for every wage, every payout dated in the month and every deduction that is passed on, from the account
/// with this id; in the order of the payees, and numbered only by `sendOrders`. When a bank is given, only the
/// orders to accounts in that bank, so that a file of one bank draws numbers for its own orders alone.
std::vector<MKorr> monthOrders(Company& company, int payerAccount, std::optional<int> bank = std::nullopt);

/// The interim payouts that `monthOrders` pays: those dated in the month, above 0, to a payee's account; when a bank
/// is given, to an account in that bank alone.
std::vector<Avanss> orderedPayouts(Company& company, std::optional<int> bank = std::nullopt);
/// The same of the wages, by person.
std::map<int, Number> orderedWages(Company& company, std::optional<int> bank = std::nullopt);

/// What a bank file pays that a second file could pay again.
struct Carried {
    std::vector<Avanss> payouts;
    /// By person.
    std::map<int, Number> wages;
    /// What is passed on, by the deduction's id.
    std::map<int, Number> deductions;
    /// The deductions that the file leaves out as the debtor's net is below zero; the file's notice names them.
    std::vector<LeftOut> deductionsLeftOut = {};
    /// The wages, with the persons' interim payouts, that the file leaves out as the cash sheet paid them; its notice
    /// names them.
    std::vector<LeftOut> paidInCash = {};
    /// The file's name, for the record of what it carried.
    QString file = {};
};

/// The outcome of a written file, with the deductions and the wages paid in cash that it left out named.
Outcome withDeductionsLeftOut(Outcome outcome, const Carried& carried);

/// All that `monthOrders` carries, to the bank if one is given.
Carried carriedByOrders(Company& company, std::optional<int> bank = std::nullopt);
/// The wages that the cash sheet paid to persons who now have an account, to the bank if one is given, by name.
std::vector<LeftOut> leftOutAsPaidInCash(Company& company, std::optional<int> bank = std::nullopt);

/// Marks what the file carried as gone to the bank, once it has been written: the interim payouts in their table, the
/// wages and the deductions of the month in a settings file, as no table has a mark for them.
void markSent(Company& company, const Carried& carried);
/// The persons whose wage of the active month a file has carried.
std::set<int> sentWages(Company& company);
/// Asks first when an earlier file carried some of it; true to go on.
bool mayResend(Company& company, const Carried& carried);
/// Writes the orders with their numbers and marks what they carry as sent, after `mayResend`. A file that is refused,
/// or that cannot be written, draws no number and marks nothing.
Outcome sendOrders(Company& company, const std::vector<MKorr>& orders, const Carried& carried,
                   const std::function<Outcome(const std::vector<MKorr>&)>& write);

/// An order for every pay of the month, less its share of the income tax, from the account that its type names; not
/// yet numbered.
std::vector<MKorr> payOrders(Company& company);
/// `sendOrders` for them. They carry parts of the wages that the month's orders send whole, so either one asks after
/// the other.
Outcome sendPayOrders(Company& company, const QString& file,
                      const std::function<Outcome(const std::vector<MKorr>&)>& write);

} // namespace tolvik::bank
