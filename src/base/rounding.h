#pragma once

#include "base/number.h"

namespace tolvik::inline base {

/// A company's choice between whole kroons and cents, as a value that pure calculations can carry.
struct Rounding {
    bool wholeKroons = false;

    Number operator()(const Number& amount) const { return amount.rounded(wholeKroons ? 0 : 2); }
};

/// Rounded to cents.
inline Number ymar(const Number& amount)
{
    return amount.rounded(2);
}

/// Rounded to five cents, for cash.
inline Number kroonix5(const Number& amount)
{
    const Number tenCents = amount.rounded(1);
    const Number rest = amount - tenCents;
    if (rest < -0.025_n)
        return tenCents - 0.05_n;
    return rest >= 0.025_n ? tenCents + 0.05_n : tenCents;
}

} // namespace tolvik::inline base
