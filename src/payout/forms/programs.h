#pragma once

#include "payout/sheets.h"
#include "widgets/desktop.h"

namespace tolvik::payout {

/// The base-pay rows of the active month; with "1" as "Põhipalga arvestused", else as the contracts.
void pohip(Company& company, const QString& mida);
/// The contract and base-pay card of a person; 0 adds a contract for one of the `candidates`.
void det_lep(Company& company, int ik, const std::vector<Ik>& candidates = {});
/// The pay documents.
void tasu_v(Company& company);
/// The payout sheets.
void vmlehed(Company& company);
/// One person's payout on a sheet. Returns the payouts whose figures its save taxed anew, for `retaxNotice`.
std::vector<Retaxed> vm_d(Company& company, const Vmleht& sheet, const SheetLine& person);

/// "Maksusüsteem": the tax rates of the active month, which the month's payouts follow.
void tulusyst(Company& company);

inline widgets::Programs programs()
{
    return {{"pohip", pohip}, {"tasu_v", tasu_v}, {"vmlehed", vmlehed}, {"tulusyst", tulusyst}};
}

} // namespace tolvik::payout
