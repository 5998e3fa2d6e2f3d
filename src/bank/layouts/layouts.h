#pragma once

#include "bank/output.h"
#include "bank/postings.h"
#include "printing/report.h"
#include "records/bank.h"

namespace tolvik::bank {

/// The month's ledger entry, group by group.
printing::Report postingsReport(Company& company, const std::vector<Kanne>& postings);
/// The transfers bank by bank; `a_tekst` names the department or group that they are limited to. Below them, the
/// deductions that no transfer passes on as the debtor's net is below zero.
printing::Report transferSheet(Company& company, const QString& a_tekst, const std::vector<Ykandele>& transfers,
                               const std::vector<LeftOut>& deductionsLeftOut = {});

} // namespace tolvik::bank
