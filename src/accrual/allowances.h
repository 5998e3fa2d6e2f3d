#pragma once

#include "company/company.h"
#include "records/accrual.h"

namespace tolvik::accrual {

/// Why a daily allowance cannot be stored, one notice for each reason.
QStringList allowanceRefusals(const Komand& allowance);
/// A new one gets its person's name and department.
Komand saveAllowance(Company& company, const Komand& edited, const Komand& opened);
/// Each person's allowance from the transport programs then no longer counts as transferred. Those that another copy
/// has deleted meanwhile are passed over.
void deleteAllowances(Company& company, const std::vector<Komand>& allowances);

} // namespace tolvik::accrual
