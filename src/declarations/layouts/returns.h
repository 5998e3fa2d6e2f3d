#pragma once

#include "declarations/old_return.h"
#include "printing/report.h"

namespace tolvik::declarations {

/// The return itself in the layout of its time: `tsd` up to 2001, then `tsd1`, `tsd2003` and `tsd2004`.
printing::Report returnSheet(Company& company, const Fdsd& record);
/// Annex 1: its first sheet, and the continuation sheets when it needs any.
std::vector<printing::Report> annexSheets(Company& company, const std::vector<Lisa1>& lines);
/// Annex 1 of the form used up to 2001.
printing::Report tsd_l1(Company& company, const std::vector<OldLine>& lines);

} // namespace tolvik::declarations
