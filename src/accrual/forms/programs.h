#pragma once

#include "widgets/desktop.h"

namespace tolvik::accrual {

/// The deductions of the active month.
void kinni1(Company& company);

inline widgets::Programs programs()
{
    return {{"kinni", kinni1}, {"kinni1", kinni1}};
}

} // namespace tolvik::accrual
