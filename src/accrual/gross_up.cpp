/*
 * Works back from the net of an interim payout to its gross. paidIn adds up the month's other
 * payouts, taxWithinNet finds the tax belonging to the month's whole net, and regrossed gives the
 * payout what the others have not yet borne.
 */
#include "accrual/gross_up.h"

namespace tolvik::accrual {

PayoutSums paidIn(Month month, const std::vector<Avanss>& payouts, const Avanss* except)
{
    PayoutSums sums;
    for (const Avanss& payout : payouts) {
        // A negative amount on a sheet is no payout, and the pay does not take it out of the net either.
        if (payout.summa <= 0 || !month.contains(payout.vmaks) ||
            (except && payout.lehe_nr.trimmed() == except->lehe_nr.trimmed()))
            continue;
        sums.net += payout.summa;
        sums.gross += payout.bruto;
        sums.insurance += payout.tkmakse;
        sums.pension += payout.kpmakse;
        if (payout.liik == InterimKind::AdditionalLeave)
            sums.additionalLeave += payout.bruto;
    }
    return sums;
}

// With a net of 1000, 500 tax free and a rate of 20, the gross is (1000 - 100) / 0.8 = 1125 and
// the tax 125, which is 20% of the 625 above the allowance.
Number taxWithinNet(const Number& net, const Number& taxFree, const Number& rate)
{
    const Number kroons = net.rounded();
    return ((kroons - taxFree.percent(rate)) / (1 - rate / 100)).rounded() - kroons;
}

Avanss regrossed(Avanss payout, const Inputs& inputs)
{
    const MonthTerms& terms = inputs.accrual;
    const PayoutSums others = paidIn(terms.month, inputs.payouts, &payout);
    const Number carriedTaxable = inputs.carried.tmmsosa.rounded();
    const Number carriedTax = inputs.carried.tmosa.rounded();
    const Number taxFree = inputs.contract.usesTaxFreeMinimum()
                               ? std::min(inputs.row.ar_mvaba, carriedTaxable + others.taxable() + payout.summa)
                               : 0;

    const Number monthTax =
        taxWithinNet(carriedTaxable - carriedTax + others.net + payout.summa, taxFree, terms.incomeTax);
    const Number taxable = payout.summa + std::max<Number>(monthTax - carriedTax, 0) - others.incomeTax();
    // The contributions are part of the gross, so the base is found by division. With rates of 1
    // and 2 and no other payouts, a taxable 970 gives a base of 1000, contributions of 10 and 20,
    // and a gross of 1000 again.
    const Number contributionBase =
        (taxable + others.taxable() - others.additionalLeave) / (1 - (terms.insurance + terms.pension) / 100);

    payout.kpmakse = terms.paysPension ? contributionBase.percent(terms.pension).rounded() - others.pension : 0;
    payout.tkmakse = contributionBase.percent(terms.insurance).rounded() - others.insurance;
    payout.bruto = taxable + payout.tkmakse + payout.kpmakse;
    return payout;
}

} // namespace tolvik::accrual
