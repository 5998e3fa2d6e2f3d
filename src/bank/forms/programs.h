#pragma once

#include "bank/output.h"
#include "widgets/desktop.h"

namespace tolvik::bank {

/// The bank file for the payout sheets.
void mmkor_a(Company& company);
/// The ledger postings of the active month.
void rp_kan(Company& company);
/// The posting account settings.
void k_seade(Company& company);

/// Tells the user how the making of a file ended; true when it was written.
bool announce(const Outcome& outcome);

inline widgets::Programs programs()
{
    return {{"mmkor_a", mmkor_a}, {"rp_kan", rp_kan}, {"k_seade", k_seade}};
}

} // namespace tolvik::bank
