#pragma once

#include "company/company.h"

namespace tolvik::database {

/// The housekeeping run: drops deleted rows, duplicates and orphans, repairs ids and counters, and recomputes the paid
/// totals. A table that cannot be had is reported and skipped. False when the persons could not be had at all.
bool sortTables(Company& company);
inline constexpr auto sortFinished = "Sorteerimine on õnnelikult lõpetatud";
/// The same, with the closing notice.
void pysi_idx(Company& company);
/// Deletes the base pay and the contracts of persons who do not exist.
void ikchk(Company& company);

/// Runs a step that may be skipped. False when it failed, after the user has seen why.
bool attempt(Company& company, const std::function<void()>& step);

} // namespace tolvik::database
