/*
 * Works out the taxes, rounding and net of a payout from its rows and, the other way round, finds
 * rows that give a wanted net. The forward path adds the rows up into tax bases and taxes these
 * together with the bases of the month's earlier payouts. The search has no inverse formula: it
 * puts amounts into the rows, runs the forward path and compares the net. The rows passed in are
 * therefore changed in place and hold the result.
 */
#include "payout/taxes.h"

namespace tolvik::payout {
namespace {

/// Whether every step of this size, up or down, moves the net the same way as the row, whatever the row's taxes.
/// Each tax is rounded to a kroon at most, so a step may gain a kroon of income tax, pension and insurance each.
bool netFollows(const TaxTerms& terms, const Number& step)
{
    const Number taxRate = terms.incomeTax / 100;
    const Number contributions = (terms.pension + terms.insurance) / 100;
    if (taxRate < 0 || taxRate >= 1 || terms.pension < 0 || terms.insurance < 0)
        return false;
    // With 20 % income tax and 3 % contributions, a step of 10 gives 0.8 * (9.7 - 2) = 6.16, which
    // is enough. A step of 1 gives less than 0, so rounding could hide it and descend walks such
    // steps one by one.
    return (1 - taxRate) * (step * (1 - contributions) - 2) > 1;
}

/// Lowers the row in ever finer steps for as long as the net does not fall below the target. Where the net follows
/// the row, the number of steps at a size is halved towards the first one that does not stay above the target.
void descend(std::vector<PayableRow>& rows, PayableRow& row, const Number& target, const Vmaks& earlier,
             const TaxTerms& terms)
{
    const auto netAt = [&](const Number& amount) {
        row.vmax = amount;
        return maxuar(rows, earlier, terms).net();
    };
    // Sizes run from 100 down to 0.01, and each starts from the last amount whose net was still
    // above the target. Without taxes, 250 and a target of 173.4 go: 250 stays, as 150 is too low;
    // then 180, 174, and 173.4, which is an exact hit.
    for (Number step = 100; step * 100 >= 1; step /= 10) {
        const Number start = row.vmax;
        if (start < step)
            continue;
        const int steps = (start / step).truncated().toInt();
        // The fewest steps, from 1 to `steps`, after which the net is no longer above the target.
        int low = 1;
        int high = steps + 1;
        Number netThere;
        if (netFollows(terms, step)) {
            while (low < high) {
                const int middle = low + (high - low) / 2;
                if (netAt(start - step * middle) > target)
                    low = middle + 1;
                else
                    high = middle;
            }
            // The halving may have ended on a probe of another count. Repeating this one also
            // leaves row.vmax at the amount that the exact hit below returns with.
            if (low <= steps)
                netThere = netAt(start - step * low);
        } else {
            while (low <= steps && (netThere = netAt(start - step * low)) > target)
                ++low;
        }
        if (low > steps) {
            row.vmax = start - step * steps;
            continue;
        }
        if (netThere == target)
            return;
        row.vmax = start - step * (low - 1);
    }
}

} // namespace

Number Vmaks::*incomeField(const QString& code)
{
    // A blank code matches at the first entry, so "01" has to stay first in incomeTypes.
    for (const auto& [known, field] : incomeTypes)
        if (code == QLatin1String(known) || isBlank(code))
            return field;
    return nullptr;
}

void tl_liit(Vmaks& payout, const QString& code, const Number& amount)
{
    if (const auto field = incomeField(code))
        payout.*field += amount;
}

Vmaks totalOf(std::span<const Vmaks> payouts)
{
    // Fields outside the two lists, such as mvaba and ontr, are not summed; a new amount field has
    // to be added here.
    Vmaks total;
    for (const auto field : {&Vmaks::summa, &Vmaks::tulumaks, &Vmaks::sotsmaks, &Vmaks::smms, &Vmaks::tmms,
                             &Vmaks::tk_alsum, &Vmaks::tk_summa, &Vmaks::kp_summa, &Vmaks::ennetm, &Vmaks::ymar,
                             &Vmaks::aymaks, &Vmaks::maksuvaba, &Vmaks::sotsvaba, &Vmaks::lisatul})
        total.*field = sum(payouts, field);
    for (const auto& [code, field] : incomeTypes)
        total.*field = sum(payouts, field);
    return total;
}

Vmaks maxuar(std::span<const PayableRow> rows, const Vmaks& earlier, const TaxTerms& terms)
{
    Vmaks payout;
    // The names bind to the members of PayableRow by position: `amount` is vmax, the fifth.
    // Swapping it with onmaxta there would still compile and tax the wrong amount.
    for (const auto& [name, kind, source, payable, amount, taxes] : rows) {
        payout.tmms += taxes.income ? amount : 0;
        payout.smms += taxes.social ? amount : 0;
        payout.tk_alsum += taxes.insurance ? amount : 0;
        if (taxes.incomeType)
            payout.*taxes.incomeType += amount;
        if (kind == ItemKind::DeductionWithheld && taxes.income)
            payout.ennetm -= amount;
        if (taxes.unionRecipient != 0 && !amount.isZero()) {
            payout.aykood = taxes.unionRecipient;
            payout.aymaks -= amount;
        }
    }

    return taxed(payout, sum(rows, &PayableRow::vmax), earlier, terms);
}

Vmaks taxed(Vmaks payout, const Number& gross, const Vmaks& earlier, const TaxTerms& terms)
{
    payout.mvaba = terms.taxFree();
    payout.ontr = terms.ontr;
    // The payout may arrive with taxes in it, as a sum of payouts does; they must not survive when
    // it bears none.
    payout.sotsmaks = payout.kp_summa = payout.tk_summa = payout.tulumaks = 0;
    if (bearsTaxes(payout, gross)) {
        const Number socialBase = payout.smms + earlier.smms;
        // Rounding applies to the month's total, not to each payout. At 2 %, bases of 1020 and
        // then 520 give 20 first and 31 for 1540 together, so the second payout bears 11, not the
        // 10 of its own base. A share turns negative when the month's tax falls below what was
        // withheld earlier.
        const Number pension = socialBase.percent(terms.pension).rounded();
        const Number insurance = (payout.tk_alsum + earlier.tk_alsum).percent(terms.insurance).rounded();
        const Number taxable = std::max<Number>(payout.tmms + earlier.tmms - pension - insurance - terms.taxFree(), 0);
        payout.sotsmaks = socialBase.percent(terms.socialTax).rounded() - earlier.sotsmaks;
        payout.kp_summa = pension - earlier.kp_summa;
        payout.tk_summa = insurance - earlier.tk_summa;
        payout.tulumaks = taxable.percent(terms.incomeTax).rounded() - earlier.tulumaks;
    }

    const Number exactNet = gross - payout.tulumaks - payout.kp_summa - payout.tk_summa;
    const Number net = terms.rounding(exactNet);
    // The difference goes into the sum, so that the sum less the taxes is the rounded net: if
    // 800.37 becomes 800.35, ymar is -0.02.
    payout.ymar = (terms.toFiveCents ? kroonix5(net) : net) - exactNet;
    payout.summa = gross + payout.ymar;
    return payout;
}

bool isAcceptable(const PayableRow& row, bool netWasTyped)
{
    // Taking 0 as the other bound serves both signs: 100 payable allows 0 to 100, and -50 allows
    // -50 to 0.
    const bool within = row.vmax >= std::min<Number>(row.onmaxta, 0) && row.vmax <= std::max<Number>(row.onmaxta, 0);
    if (row.tyyp == ItemKind::DeductionWithheld)
        return within || (netWasTyped && row.vmax > 0);
    return within || netWasTyped || row.onmaxta.isZero();
}

bool searchNet(std::vector<PayableRow>& rows, const Number& target, const Vmaks& earlier, const TaxTerms& terms)
{
    // Cleared first, because maxuar counts all rows, including those the search has not come to
    // yet.
    for (PayableRow& row : rows)
        row.vmax = 0;
    for (PayableRow& row : rows) {
        if (row.tyyp == ItemKind::DeductionWithheld)
            continue;
        row.vmax = row.onmaxta;
        const Number net = maxuar(rows, earlier, terms).net();
        if (net > target)
            descend(rows, row, target, earlier, terms);
        // Tests the net of the row in full, before any lowering. Without taxes, rows of 300 and
        // 200 and a target of 400 keep 300 and lower the second to 100.
        if (net >= target)
            return true;
    }
    return target <= 0;
}

void overpayToNet(std::vector<PayableRow>& rows, const Number& target, const Vmaks& earlier, const TaxTerms& terms)
{
    if (rows.empty() || rows.front().tyyp == ItemKind::DeductionWithheld)
        return;
    // descend can only lower the row, so it needs a start whose net is above the target; twice the
    // target leaves room for taxes of up to half.
    rows.front().vmax = target * 2;
    descend(rows, rows.front(), target, earlier, terms);
}

} // namespace tolvik::payout
