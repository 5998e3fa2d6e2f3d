/*
 * Taxes what a debtor's payouts withheld for taxed payees and spreads that tax over the payouts.
 * The constructor does the work: it ranks the month's payouts, adds up the withholding by
 * deduction and charges a payout with the rise in tax that it causes. passedOnToPayees subtracts
 * these shares from what a payee gets, while settlePayeesTax writes the totals to the journal as
 * the payees' rows.
 */
#include "payout/payees_tax.h"

#include "payout/payout.h"
#include "registers/recipients.h"

namespace tolvik::payout {

PayeesTax::PayeesTax(Company& company, int debtor, Month paymentMonth, const std::set<int>& beingSent)
    : PayeesTax(company, debtor, paymentMonth, MonthFacts(company), beingSent)
{
}

PayeesTax::PayeesTax(Company& company, int debtor, Month paymentMonth, const MonthFacts& facts,
                     const std::set<int>& beingSent)
    : company_(company), debtor_(debtor), paymentMonth_(paymentMonth)
{
    const registers::Recipients& recipients = facts.recipients();
    const Tulumax& scale = facts.rates(paymentMonth);
    const auto deductions = keyedBy(company.table<Kinnip>().where(&Kinnip::ik, debtor), &Kinnip::id);
    // In the order in which the payouts bear the month's taxes, those gone to the bank first; the items of closed
    // months are archived with them.
    std::vector<Vmaks> payouts = payoutsOfMonth(company, debtor, paymentMonth, facts);
    // Lower pairs come first, and the second number matters only among carried payouts: one
    // carried third ranks (0, 2), one on a sheet merely marked as sent (1, 0), one in the file
    // being made (2, 0), the rest (3, 0). The stable sort leaves ties as payoutsOfMonth ordered
    // them.
    const auto rank = [&](const Vmaks& payout) {
        if (const auto carried = facts.sendingOrder(payout.id))
            return std::pair(0, *carried);
        // Marked as sent before the files were noted, then the file now being made.
        if (facts.sheet(payout.lehe_id).saadetud)
            return std::pair(1, std::size_t());
        return std::pair(beingSent.contains(payout.id) ? 2 : 3, std::size_t());
    };
    std::ranges::stable_sort(payouts, std::less(), rank);
    for (const Vmaks& payout : payouts) {
        if (payout.lehe_id == 0 || payout.kuunr != company.month())
            continue;
        for (const Vmdet& item : company.table<Vmdet>().where(&Vmdet::vm_id, payout.id)) {
            const auto deduction = deductions.find(item.a_id);
            if (item.tyyp != ItemKind::DeductionWithheld || item.brsumma.isZero() || deduction == deductions.end())
                continue;
            const registers::Recipient payee = recipients.of(deduction->second);
            if (payee.kind != registers::Recipient::Kind::Payee || !payee.taxed || !deduction->second.enne_tm)
                continue;
            Withheld& withheld = byDeduction_[item.a_id];
            withheld.payee = payee.number;
            // Withheld items are stored negative, so subtracting adds them up: an item of -100
            // raises the amount by 100.
            withheld.amount -= item.brsumma;
            // The whole sum so far is taxed again, and the former tax comes back for the
            // difference. If the tax rises from 20 to 60, this payout bears 40, so the shares add
            // up to the deduction's tax whatever the rounding.
            const Number before =
                std::exchange(withheld.tax, registers::taxBorneBy(payee, deduction->second, scale, withheld.amount));
            shares_[{payout.id, item.a_id}] += withheld.tax - before;
        }
    }
}

Number PayeesTax::of(int payoutId, int deductionId) const
{
    const auto share = shares_.find({payoutId, deductionId});
    return share == shares_.end() ? Number() : share->second;
}

std::vector<Vmaks> PayeesTax::journalRows() const
{
    std::vector<Vmaks> rows;
    for (const auto& [id, withheld] : byDeduction_)
        if (!withheld.amount.isZero())
            rows.push_back({.ik = withheld.payee,
                            .kuunr = company_.month(),
                            .vmaks = paymentMonth_,
                            .tulumaks = withheld.tax,
                            .tmms = withheld.amount,
                            .tulu04 = withheld.amount,
                            .kellelt = debtor_});
    return rows;
}

std::vector<PassedOn> passedOnToPayees(Company& company, const Vmaks& payout, const registers::Recipients& recipients,
                                       const std::set<int>& beingSent)
{
    std::vector<PassedOn> passed;
    std::optional<PayeesTax> taxes;
    for (const Vmdet& item : company.table<Vmdet>().where(&Vmdet::vm_id, payout.id)) {
        const auto deduction = company.table<Kinnip>().find(&Kinnip::id, item.a_id);
        if (item.tyyp != ItemKind::DeductionWithheld || item.brsumma.isZero() || !deduction || deduction->kellele == 0)
            continue;
        const registers::Recipient payee = recipients.of(*deduction);
        if (payee.isPerson())
            continue;
        // Building this walks the debtor's whole month, so it waits for the first payee.
        if (!taxes)
            taxes.emplace(company, payout.ik, payout.vmaks, beingSent);
        // An item of -100 with a share of 20 passes on 80; without a share the whole 100 goes on.
        passed.push_back({payee, item.a_id, -item.brsumma - taxes->of(payout.id, item.a_id)});
    }
    return passed;
}

void settlePayeesTax(Company& company, int debtor, Month paymentMonth, const MonthFacts& facts)
{
    // An accrual-model month's rows are the calculation's.
    if (!company.on_vma())
        return;
    // The old rows go first, so a repeated run replaces them, and a deduction no longer withheld
    // loses its row.
    const auto journal = company.table<Vmaks>();
    journal.remove(filtered(journal.where(&Vmaks::kellelt, debtor), [&](const Vmaks& row) {
        return row.lehe_id == 0 && row.kuunr == company.month() && row.vmaks == paymentMonth;
    }));
    for (const Vmaks& row : PayeesTax(company, debtor, paymentMonth, facts).journalRows())
        journal.append(row);
}

} // namespace tolvik::payout
