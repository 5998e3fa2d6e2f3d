#pragma once

#include "company/company.h"

#include <set>
#include <vector>

namespace tolvik::payout {

/// What the bank files of the month's payout sheets carried, in the order in which they carried it: the payouts whose
/// net went, and what a payout withheld for a payee of the register of payees. Kept apart from the sheets' marks,
/// which the user may clear to choose a sheet again, so that no file pays again without asking.
struct Carried {
    int payout = 0;
    /// 0 for the payout's net.
    int deduction = 0;

    bool operator==(const Carried&) const = default;
};

/// Of the active month; a month change starts afresh.
std::vector<Carried> carriedToBank(Company& company);
/// Within the transaction that writes the file.
void rememberCarried(Company& company, const std::vector<Carried>& carried);
/// The ids of the sheets that have gone to the bank: those marked as sent, and those of which a file carried a payout,
/// which stay so when the user clears the mark to choose the sheet for another file.
std::set<int> sentSheets(Company& company);
/// The same, with what the files carried read already.
std::set<int> sentSheets(Company& company, const std::vector<Carried>& carried);

} // namespace tolvik::payout
