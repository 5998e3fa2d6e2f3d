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
    // In December the year's recalculation of annex 5 takes the place of its monthly tax.
    const Number gifts = company.month().month() == 12 ? held.lisa5r201 - held.lisa5r202 : held.lisa5r10;
    held.b_tulumaks =
        held.eritulum + held.lisa5r2 + gifts + held.lisa6r25 - held.lisa6r26 + held.lisa7r6 + held.lisa7r19;
    held.b_sotsmaks = held.erisots;
    return held;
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
