#pragma once

#include "payout/payout.h"
#include "printing/report.h"
#include "records/bank.h"

namespace tolvik::payout {

/// A bank sheet: the transfers by bank.
printing::Report vm_pank(Company& company, const Vmleht& sheet, std::vector<Ykandele> transfers);
/// A cash sheet to sign, with the total in words.
printing::Report vm_kassa(Company& company, const Vmleht& sheet, std::vector<Ykandele> payments);
/// The income split and the taxes of one payout.
printing::Report maksud(Company& company, const QString& title, const Payout& payout);

/// The table of a transfer sheet whose rows are sorted by bank.
printing::Table<Ykandele> transferTable();
/// The transfers that a bank can pay, in that table, and the names of those left out; returns the ones in the table.
std::vector<Ykandele> addTransfers(printing::Report& report, const std::vector<Ykandele>& transfers);
/// The lines of a cash sheet, the total in words and the signatures.
void addCashSheet(printing::Report& report, Company& company, const std::vector<Ykandele>& payments);

} // namespace tolvik::payout
