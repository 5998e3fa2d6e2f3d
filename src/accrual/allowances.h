#pragma once

#include "base/refusal.h"
#include "company/company.h"
#include "records/accrual.h"

namespace tolvik::accrual {

/// Why a daily allowance cannot be stored, one notice for each reason.
QStringList allowanceRefusals(const Komand& allowance);
struct SavedAllowance {
    Komand row;
    /// Why nothing was stored: the person's wage of the month has left the company, and this would change it.
    Refusal refusal = {};
};

/// A new one gets its person's name and department.
SavedAllowance saveAllowance(Company& company, const Komand& edited, const Komand& opened);
/// Each person's allowance from the transport programs then no longer counts as transferred. Those that another copy
/// has deleted meanwhile are passed over. Refused, with nothing deleted, as `saveAllowance` is.
Refusal deleteAllowances(Company& company, const std::vector<Komand>& allowances);

} // namespace tolvik::accrual
