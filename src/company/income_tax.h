#pragma once

#include "company/company.h"
#include "records/months.h"

namespace tolvik::inline company {

/// The tax on a base by a month's scale, in whole kroons. The base's cents do not count; a band without a rate has
/// the first band's.
Number incomeTax(const Tulumax& rates, const Number& base);
/// The tax by the scale's bands as they stand: unlike `incomeTax`, it fills no empty rate and keeps the base's cents.
Number bandedTax(const Tulumax& rates, const Number& base);

/// The month's rates, else the table's last ones, else none; the empty bands of a scale with a rate have the first
/// band's. Stores nothing: the sort stores the bands so.
Tulumax incomeTaxScale(Company& company, Month month);
/// Whether a scale with a rate has a band without one.
bool hasEmptyBands(const Tulumax& rates);
/// Gives the bands without a rate the first band's.
void fillEmptyBands(Tulumax& rates);

enum class TaxBase { LessTaxFree = 1, Whole = 2 };

/// The income tax on an amount. `LessTaxFree` first takes off the month's tax-free amount less `minimum`.
Number tulumax(Company& company, TaxBase kind, const Number& amount, Month month, const Number& minimum = 0);

} // namespace tolvik::inline company
