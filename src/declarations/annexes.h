#pragma once

#include "company/company.h"
#include "records/annexes.h"

namespace tolvik::declarations {

/// Part B of the return: the company's own taxes, from the annexes 4 to 7.
struct PartB {
    Number eritulum; ///< income tax on fringe benefits
    Number erisots;  ///< social tax on them
    // Rows of the annexes:
    Number lisa5r2, lisa5r10, lisa5r201, lisa5r202;
    Number lisa6r25, lisa6r26;
    Number lisa7r6, lisa7r19;
    Number b_tulumaks; ///< income tax in all
    Number b_sotsmaks; ///< social tax in all
};

/// The active month's record of an annex; of several, the first counts.
template <class Annex>
std::optional<Annex> annexOfMonth(Company& company)
{
    return company.table<Annex>().find(&Annex::kuunr, company.month());
}

/// Part B of the active month. An annex without a record leaves its rows as they are `held`.
PartB lisaarvu(Company& company, PartB held = {});
/// Sets the totals of part B from its rows, in a return of `month`.
void addUpPartB(PartB& part, Month month);
/// Gives each annex a record of the active month, unless it has one.
void provideAnnexes(Company& company);

} // namespace tolvik::declarations
