#pragma once

#include "widgets/desktop.h"

namespace tolvik::accrual {

/// The calculation table of an accrual-model month.
void tabelid(Company& company);
/// The sheets of interim payouts ("V") or of advances ("A").
void avanss(Company& company, const QString& kind);
/// Prints one of them.
void av_leht(Company& company, const QString& kind);
/// The daily allowances of the active month.
void komand(Company& company);
/// Imports pays from a transport program's table.
void imptasud(Company& company);
/// The deductions of the active month.
void kinni1(Company& company);
/// Those of one type.
void kinni2(Company& company);

inline widgets::Programs programs()
{
    return {{"tabelid", tabelid},   {"avanss", avanss}, {"av_leht", av_leht}, {"komand", komand},
            {"imptasud", imptasud}, {"kinni", kinni1},  {"kinni1", kinni1},   {"kinni2", kinni2}};
}

} // namespace tolvik::accrual
