#pragma once

#include "company/company.h"
#include "records/payout.h"

#include <map>
#include <string>

namespace tolvik {

/// Checks a company's books after each step of a test, as an accountant would before signing them:
/// - every person-month's four taxes, as its payouts store them, equal those of all its payouts taken together,
///   computed afresh, in every open payment month;
/// - the items of each payout of the active month add up to its row;
/// - the declaration of the active month, the one open to be declared, holds every person of its journal, each with
///   the four taxes of their payouts;
/// - no payout that a bank file carried, or whose payment month has been closed, has changed or gone since the
///   check first saw it so, nor what it passed on to payees of the register of payees;
/// - a taxed payee's rows of the journal hold what the debtors' payouts withheld for them;
/// - a bank file that a step made has its marks, and no draft of one is left;
/// - once a payout-model month is paid exactly, its ledger clears the wage debt and owes the journal's taxes.
/// - in an accrual-model month, every person marked calculated has what a calculation made afresh from today's data
///   gives; each wage left the company once, by one bank file or on the cash sheet, at the amount that the calculation
///   holds, and what left holds still: no save has changed it, and the record keeps every item that it once held.
///
/// Make one before the first step, and call it after each, naming the step:
///
///     BooksCheck books(company);
///     pay(...);
///     books("paid");
///
/// Each fault is a test failure that names the step; the call returns whether the books held.
class BooksCheck {
public:
    explicit BooksCheck(Company& company);

    bool operator()(const std::string& step = {});
    /// The merge of two persons gives every row of one number the other, those that may no longer change too.
    void renumbered(int from, int to);

private:
    void remember();

    Company& company_;
    /// By payout id: the figures of those that may no longer change.
    std::map<int, Vmaks> fixed_;
    /// By payout id, of those sent to the bank: by deduction, the payee and what the file sent them.
    std::map<int, std::map<int, std::pair<int, Number>>> passedOn_;
    /// The bank files in the folder, and the marks of what the month's files carried, as the last step left them.
    std::map<QString, QByteArray> outgoing_;
    QString marked_;
    /// By accrual-model month, what the record of what left the company held when the check last saw it.
    std::map<Month, QStringList> left_;
};

} // namespace tolvik
