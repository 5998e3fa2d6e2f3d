#pragma once

#include "absence/earnings.h"

namespace tolvik::absence {

/// A person's accrual-model months in a range: the income subject to social tax, and the calendar days without
/// sickness and additional leave.
std::vector<BaseMonth> taxedIncome(Company& company, int ik, Month first, Month last);

} // namespace tolvik::absence
