#pragma once

#include "absence/liability.h"
#include "absence/sick_leave.h"
#include "printing/report.h"

namespace tolvik::absence {

/// "Puhkus", "Puhkuse kompensatsioon" or "Lisapuhkus".
QString titleOf(VacationKind kind);
/// The heading of the days of a vacation's base.
QString baseDaysHeading(const Puhkused& vacation);

/// The calculation sheet of a vacation, in one of twelve layouts: by its page and the month's model.
printing::Report puhkprin(Company& company, const SavedVacation& saved);
/// A sick-leave sheet with its months and its earnings base.
printing::Report sickSheetReport(Company& company, const Hleht& sheet);
/// `haigrepo`: the sick-leave sheets of a period.
printing::Report sickLeaveReport(Company& company, QDate first, QDate last);
/// `puhkrepo`: the vacations of a period. `kinds` are in the order regular, additional, compensation.
printing::Report vacationReport(Company& company, QDate first, QDate last, const std::vector<VacationKind>& kinds);
/// `pk_aru`: the vacation liabilities.
printing::Report liabilityReport(Company& company, const std::vector<Liability>& rows, const QString& department);
/// `hlehtkp`: the certificate of the income subject to social tax.
printing::Report taxedIncomeCertificate(Company& company, int ik, const std::vector<BaseMonth>& months);

} // namespace tolvik::absence
