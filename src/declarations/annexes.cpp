/*
 * Copies the rows that part B of the return needs from the active month's annexes 4 to 7 and adds
 * them up into its two totals. The adding is a step of its own, so that a PartB whose rows came
 * from elsewhere can be totalled by the same rule.
 */
#include "declarations/annexes.h"

namespace tolvik::declarations {
namespace {

template <class Annex>
void provide(Company& company)
{
    if (!annexOfMonth<Annex>(company))
        company.table<Annex>().append({.kuunr = company.month()});
}

} // namespace

PartB lisaarvu(Company& company, PartB held)
{
    if (const auto annex = annexOfMonth<TsdL4>(company)) {
        held.eritulum = annex->rida18;
        held.erisots = annex->rida20;
    }
    if (const auto annex = annexOfMonth<TsdL5>(company)) {
        held.lisa5r2 = annex->rida2;
        held.lisa5r10 = annex->rida10;
        held.lisa5r201 = annex->rida201;
        held.lisa5r202 = annex->rida202;
    }
    if (const auto annex = annexOfMonth<TsdL6>(company)) {
        held.lisa6r25 = annex->rida25;
        held.lisa6r26 = annex->rida26;
    }
    if (const auto annex = annexOfMonth<TsdL7>(company)) {
        held.lisa7r6 = annex->rida6;
        held.lisa7r19 = annex->rida19;
    }
    // The totals are set anew even when no annex was found, so totals passed in `held` do not
    // survive.
    addUpPartB(held, company.month());
    return held;
}

void addUpPartB(PartB& part, Month month)
{
    // In December the year's recalculation of annex 5 takes the place of its monthly tax.
    const Number gifts = month.month() == 12 ? part.lisa5r201 - part.lisa5r202 : part.lisa5r10;
    // With row 10 at 100, row 20.1 at 300 and row 20.2 at 50, annex 5 adds 100 for row 10 in June
    // but 250 in December. Refunds are subtracted.
    part.b_tulumaks =
        part.eritulum + part.lisa5r2 + gifts + part.lisa6r25 - part.lisa6r26 + part.lisa7r6 + part.lisa7r19;
    part.b_sotsmaks = part.erisots;
}

void provideAnnexes(Company& company)
{
    company.transact([&] {
        provide<TsdL4>(company);
        provide<TsdL5>(company);
        provide<TsdL6>(company);
        provide<TsdL7>(company);
    });
}

} // namespace tolvik::declarations
