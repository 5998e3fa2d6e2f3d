/*
 * Calls a print callback for one place after another, keeps the hint on how to stop on view, and
 * ends early on a failure or a stop request.
 */
#include "reports/forms/print_run.h"

namespace tolvik::reports {
namespace {

constexpr auto howToStop = "Vajutage ESCAPE, kui tahate trükkimise katkestada";

} // namespace

void printRun(Company& company, size_t count, const std::function<bool(size_t place)>& printOne)
{
    const Guard banner = company.user().busy(howToStop);
    for (size_t place = 0; place < count; ++place) {
        // The banner already carries the hint for the first place.
        if (place > 0)
            company.user().notify(howToStop);
        if (!printOne(place) || company.user().wantsToStop())
            return;
    }
}

} // namespace tolvik::reports
