#pragma once

#include "accrual/engine.h"
#include "company/company.h"

namespace tolvik::reports {

/// The text payslip's file in the company's folder.
inline constexpr auto lipifile = "lipi$$$$.TXT";

/// Writes a calculation's payslip, framed in fixed pitch, into `lipifile`. `kpnimetus` is its date in words.
void writeTextPayslip(Company& company, const accrual::Calculation& calculation, const QString& kpnimetus);

} // namespace tolvik::reports
