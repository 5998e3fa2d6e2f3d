#pragma once

#include "printing/report.h"
#include "reports/payroll_sheet.h"
#include "reports/payslips.h"

namespace tolvik::reports {

/// Payslips of a payout-model month, each on a page of its own. `kpnimetus` is their date in words.
printing::Report lipik_u(Company& company, const std::vector<Payslip>& slips, const QString& kpnimetus);

/// What stands above a sheet.
struct SheetHead {
    QDate mvmaks;    ///< payout date
    QString a_tekst; ///< the department or group that it covers
};

/// The payroll sheet of a payout-model month.
printing::Report p_koond_u(Company& company, const std::vector<Pkoond>& lines, const SheetHead& head);
/// The payroll sheet of an accrual-model month.
printing::Report p_koond(Company& company, const std::vector<Tariif>& rows, const SheetHead& head);
/// `valjamak`: the cash payout sheet of an accrual-model month.
printing::Report cashSheet(Company& company, const std::vector<Tariif>& rows, const SheetHead& head);

} // namespace tolvik::reports
