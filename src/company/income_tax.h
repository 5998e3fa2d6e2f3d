#pragma once

#include "company/company.h"
#include "records/months.h"

namespace tolvik::inline company {

/// The tax on a base by a month's scale, in whole kroons. The base's cents do not count; a band without a rate has
/// the first band's.
Number incomeTax(const Tulumax& rates, const Number& base);
/// The tax by the scale's bands as they stand: unlike `incomeTax`, it fills no empty rate and keeps the base's cents.
Number bandedTax(const Tulumax& rates, const Number& base);

/// The month's rates, else the table's last ones. Fills the row's empty bands, and adds a blank row to an empty table.
Tulumax incomeTaxScale(Company& company, Month month);

enum class TaxBase { LessTaxFree = 1, Whole = 2 };

/// The income tax on an amount. `LessTaxFree` first takes off the month's tax-free amount less `minimum`.
Number tulumax(Company& company, TaxBase kind, const Number& amount, Month month, const Number& minimum = 0);

} // namespace tolvik::inline company
