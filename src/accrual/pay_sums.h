#pragma once

#include "records/pays.h"
#include "registers/pays.h"

namespace tolvik::accrual {

using registers::countsIn;

struct PaySums {
    Number inGross;
    Number all;
};

/// A person's pays of a month as they are stored.
PaySums tasusum(Company& company, const registers::PayTypes& types, int ik, Month month);
/// Warns about the first person whose calculation no longer has the sum of their pays.
void tasukont(Company& company);
/// The income tax, at a flat rate and in whole kroons, on the whole kroons of an amount less its tax-free part.
Number tulumax1(const Number& amount, const Number& taxFree, const Number& rate);

} // namespace tolvik::accrual
