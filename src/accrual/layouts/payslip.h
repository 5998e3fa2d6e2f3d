#pragma once

#include "accrual/engine.h"
#include "printing/report.h"

namespace tolvik::accrual {

/// The payslip, its copies one after another. `kpnimetus` is its date in words.
printing::Report palklip(Company& company, const Calculation& calculation, int copies = 1,
                         const QString& kpnimetus = {});
/// The payslip's lines with the tax breakdown below them.
printing::Report maksuar(Company& company, const Calculation& calculation);

} // namespace tolvik::accrual
