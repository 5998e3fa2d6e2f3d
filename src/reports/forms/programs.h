#pragma once

#include "widgets/desktop.h"

namespace tolvik::reports {

/// The payslips of a payout-model month.
void palklip_u(Company& company);
/// One person's payslip of such a month: "7" shows that of person 7, "7 printer" prints it.
void printOnePayslip(Company& company, const QString& argument);
/// The payroll sheet of a payout-model month.
void palgal_u(Company& company);

/// The payslips of an accrual-model month.
void palklip(Company& company);
/// The payroll sheet of an accrual-model month.
void palgaleh(Company& company);
/// The cash payout sheet of an accrual-model month.
void valjamak(Company& company);

// The older programs of the accrual model, which have no menu entry.

/// Payslips, chosen from pick lists.
void lipikud(Company& company);
/// The payroll sheet, chosen from pick lists.
void palgaleh_prg(Company& company);
/// Writes the payslip of the person with this number as a text file.
void palklip_prg(Company& company, const QString& ik);

inline widgets::Programs programs()
{
    return {{"palklip_u", palklip_u}, {"lipik_u", printOnePayslip},   {"palgal_u", palgal_u},
            {"palklip", palklip},     {"palgaleh", palgaleh},         {"valjamak", valjamak},
            {"lipikud", lipikud},     {"palgaleh_prg", palgaleh_prg}, {"palklip_prg", palklip_prg}};
}

} // namespace tolvik::reports
