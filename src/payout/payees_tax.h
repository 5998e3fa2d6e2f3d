#pragma once

#include "company/company.h"
#include "payout/month_facts.h"
#include "records/payout.h"
#include "registers/recipients.h"

namespace tolvik::payout {

/// The income tax that taxed payees of the register of payees bear of what a debtor's payouts of one payment month
/// withheld for them before tax. A payee has no payout of their own to bear it, so the debtor's payouts withhold it
/// from what they pass on: the month's withholding of a deduction is taxed whole, and each payout bears the rise that
/// it makes, as a person's own payouts bear the month's taxes. A person who receives deductions bears the tax on
/// their own payout instead.
///
/// The payouts that have gone to the bank bear theirs first, in the order in which they went, so that what a bank file
/// sent a payee stays what it was whatever the other payouts of the month do; those of the file being made come next.
class PayeesTax {
public:
    PayeesTax(Company& company, int debtor, Month paymentMonth, const std::set<int>& beingSent = {});
    /// Within a transaction whose facts are made already.
    PayeesTax(Company& company, int debtor, Month paymentMonth, const MonthFacts& facts,
              const std::set<int>& beingSent = {});

    /// What the payout bears of its withholding of the deduction.
    Number of(int payoutId, int deductionId) const;
    /// The payees' rows of the journal: one for each deduction, as the calculation of an accrual-model month writes
    /// them, so that declarations and postings read both models alike.
    std::vector<Vmaks> journalRows() const;

private:
    struct Withheld {
        int payee = 0;
        Number amount;
        Number tax;
    };

    Company& company_;
    int debtor_;
    Month paymentMonth_;
    std::map<int, Withheld> byDeduction_;
    std::map<std::pair<int, int>, Number> shares_;
};

/// What a payout passes on to a payee of the register of payees.
struct PassedOn {
    registers::Recipient payee;
    int deduction = 0;
    /// What it withheld, less the income tax that a taxed payee bears of it.
    Number amount;
};

/// A payee has no payout sheet of their own: the sheet that pays the debtor pays them too, to their account. A person
/// who receives deductions is paid on their own sheet. A number that nobody has comes as a payee without a name or
/// an account, so that a file that would pay it stops. `beingSent` as for `PayeesTax`.
std::vector<PassedOn> passedOnToPayees(Company& company, const Vmaks& payout, const registers::Recipients& recipients,
                                       const std::set<int>& beingSent = {});
/// A net below zero did not cover what was withheld from it, so nothing of that goes on to its payees.
inline bool coversDeductions(const Vmaks& payout)
{
    return payout.net() >= 0;
}

/// Within a transaction: the payees' rows of the debtor's payment month follow the active month's payouts. Those of
/// closed months keep what they were declared with.
void settlePayeesTax(Company& company, int debtor, Month paymentMonth, const MonthFacts& facts);

/// Whether a row of the journal is a payee's tax row rather than a payout.
inline bool isRecipientsRow(const Vmaks& row)
{
    return row.kellelt != 0;
}

} // namespace tolvik::payout
