#pragma once

#include "bank/postings.h"
#include "printing/report.h"

namespace tolvik::bank {

/// The month's ledger entry, group by group.
printing::Report postingsReport(Company& company, const std::vector<Kanne>& postings);

} // namespace tolvik::bank
