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
/// The payment orders of an accrual-model month.
void m_korr(Company& company);
/// The payment orders for the pays alone.
void tasukorr(Company& company);
/// The wage transfer sheet of an accrual-model month.
void ykanleht(Company& company);
/// The same for all persons by the register of bank accounts; `bank` begins with a bank's code, or is empty for all.
void ykandele(Company& company, const QString& bank);

/// Tells the user how the making of a file ended; true when it was written.
bool announce(const Outcome& outcome);

inline widgets::Programs programs()
{
    return {{"mmkor_a", mmkor_a},   {"rp_kan", rp_kan},     {"k_seade", k_seade},  {"m_korr", m_korr},
            {"tasukorr", tasukorr}, {"ykanleht", ykanleht}, {"ykandele", ykandele}};
}

} // namespace tolvik::bank
