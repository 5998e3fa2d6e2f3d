#pragma once

#include "widgets/desktop.h"

namespace tolvik::declarations {

/// The tax return of the active month.
void elaruu(Company& company);
/// One return over several companies.
void dek_m(Company& company);
/// The return in the form used up to 2001.
void elaru(Company& company);
/// The entry of the annexes 4 to 6.
void deklis1(Company& company);
/// The active month's corrections to annex 1.
void editCorrections(Company& company);

/// The payout certificate TSM, of one person or of all.
void tulisiku(Company& company);
/// Its plain form with figures that can be typed over: for a person, and for a payee of deductions.
void tulisik(Company& company);
void tulisik1(Company& company);
/// The wage certificate; in a payout-model month that of the fees paid out.
void tul_tnd(Company& company);
/// The certificate of unemployment-insurance contributions; with "2" that of the fees paid out.
void tktoend(Company& company, const QString& kumb);
/// The certificate of income subject to social tax.
void sotsmt(Company& company);
/// The active month's payouts that a later month's return will declare.
void mv_kontr(Company& company);

inline widgets::Programs programs()
{
    return {{"elaruu", elaruu},    {"dek_m", dek_m},       {"elaru", elaru},     {"deklis1", deklis1},
            {"deklisad", deklis1}, {"tulisiku", tulisiku}, {"tulisik", tulisik}, {"tulisik1", tulisik1},
            {"tul_tnd", tul_tnd},  {"tktoend", tktoend},   {"sotsmt", sotsmt},   {"mv_kontr", mv_kontr}};
}

} // namespace tolvik::declarations
