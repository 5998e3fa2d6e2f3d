#pragma once

#include "company/company.h"

namespace tolvik::reports {

/// Brings the active month up to date, then runs `gather` under a banner, which is gone before anything is shown.
template <class Gather>
auto composed(Company& company, Gather gather, const QString& banner = "Aruande koostamine ... ")
{
    {
        const Guard opening = company.user().busy("Andmebaaside avamine ... ");
        company.readActiveMonth();
    }
    const Guard composing = company.user().busy(banner);
    return gather();
}

} // namespace tolvik::reports
