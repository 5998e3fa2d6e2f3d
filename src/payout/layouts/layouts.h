#pragma once

#include "payout/payout.h"
#include "printing/report.h"
#include "records/bank.h"

namespace tolvik::payout {

/// A bank sheet: the transfers by bank, and the payees' deductions that a net below zero leaves out, by name.
printing::Report vm_pank(Company& company, const Vmleht& sheet, std::vector<Ykandele> transfers,
                         const std::vector<Ykandele>& deductionsLeftOut = {});
/// A cash sheet to sign, with the total in words; then the transfers that its bank file makes to payees of the
/// register of payees, when there are any.
printing::Report vm_kassa(Company& company, const Vmleht& sheet, std::vector<Ykandele> payments,
                          const std::vector<Ykandele>& payeeTransfers = {},
                          const std::vector<Ykandele>& deductionsLeftOut = {});
/// The income split and the taxes of one payout.
printing::Report maksud(Company& company, const QString& title, const Payout& payout);

/// The table of a transfer sheet whose rows are sorted by bank.
printing::Table<Ykandele> transferTable();
/// The transfers that a bank can pay, in that table, and the names of those left out; returns the ones in the table.
std::vector<Ykandele> addTransfers(printing::Report& report, const std::vector<Ykandele>& transfers);
/// The lines of a cash sheet, the total in words and the signatures.
void addCashSheet(printing::Report& report, Company& company, const std::vector<Ykandele>& payments);

} // namespace tolvik::payout
