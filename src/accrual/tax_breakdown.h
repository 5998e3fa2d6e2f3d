#pragma once

#include "accrual/engine.h"

namespace tolvik::accrual {

/// `rida`: the income and the taxes of a calculation by payment month, as lines in fixed pitch.
QStringList taxBreakdown(Company& company, const Calculation& calculation);

} // namespace tolvik::accrual
