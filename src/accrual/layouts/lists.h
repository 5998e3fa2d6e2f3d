#pragma once

#include "accrual/interim.h"
#include "printing/report.h"

namespace tolvik::accrual {

/// The calculation table.
printing::Report plarvtab(Company& company, const std::vector<Tariif>& rows);
/// `VAHEMAKS`, or `AVANSS` for advances: a sheet to sign, with the total in words.
printing::Report vahemaks(Company& company, InterimKind kind, const QString& title, const std::vector<Avanss>& rows);
/// `KINNI2`: all deductions of one person.
printing::Report personsDeductions(Company& company, int ik);

} // namespace tolvik::accrual
