#pragma once

#include "base/refusal.h"
#include "company/company.h"
#include "company/settings.h"
#include "records/accrual.h"

namespace tolvik::registers {

// What has left the company for a person in the active accrual-model month: the wage that bank files carried or the
// cash sheet paid, and the deductions that bank files passed on, each with its amount and what carried it. It is one
// record (`SentToBank`), which the bank files, the transfer sheet and the cash sheet read, so that none of them pays
// what another paid, and which holds still what it names. The interim payouts keep their own mark
// (`avanss.saadetud`).

struct LeftTheCompany {
    /// The wage, as each bank file carried it.
    std::vector<SentItem> byBank;
    /// The wage, as the cash sheet paid it.
    std::optional<SentItem> inCash;
    /// The person's deductions that bank files passed on, by the deduction's id.
    std::map<int, std::vector<SentItem>> deductions;

    bool wageLeft() const { return !byBank.empty() || inCash.has_value(); }
    bool anything() const { return wageLeft() || !deductions.empty(); }
};

/// For one person; nothing in a payout-model month, whose sheets keep their own record.
LeftTheCompany leftTheCompany(Company& company, int ik);
/// For everybody who has something, by person, read once for a run.
std::map<int, LeftTheCompany> leftTheCompany(Company& company);

/// Why a save that would change the person's wage of the month is refused: it left, by the file or sheet named, with
/// its amount. No text when it did not.
Refusal wageLeftRefusal(Company& company, int ik, const LeftTheCompany& left);
/// The same of one of the person's deductions that a bank file passed on.
Refusal deductionLeftRefusal(Company& company, const Kinnip& deduction, const LeftTheCompany& left);
/// The first of the two that applies to the person: their wage, else one of their deductions.
Refusal leftRefusal(Company& company, int ik, const LeftTheCompany& left);

} // namespace tolvik::registers
