#pragma once

#include "accrual/engine.h"

namespace tolvik::accrual {

/// What has been paid to a person within a month.
struct PayoutSums {
    Number net;
    Number gross;
    Number insurance;
    Number pension;
    /// The gross that bears no contributions.
    Number additionalLeave;

    Number taxable() const { return gross - insurance - pension; }
    Number incomeTax() const { return taxable() - net; }
};

/// The sums of the payouts dated in the month, without those on the sheet of `except` and those of no amount above 0.
PayoutSums paidIn(Month month, const std::vector<Avanss>& payouts, const Avanss* except = nullptr);

/// The income tax, in whole kroons, of a month whose payouts leave this net.
Number taxWithinNet(const Number& net, const Number& taxFree, const Number& rate);

/// The interim payout with the gross and the contributions that bring the whole month's taxes right.
Avanss regrossed(Avanss payout, const Inputs& inputs);

} // namespace tolvik::accrual
