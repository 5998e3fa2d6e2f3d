#pragma once

#include "base/month.h"
#include "company/user.h"

namespace tolvik::inline company {

/// What `valekuupaev` says.
inline constexpr auto wrongDate = "Kuupäev pole õige, sisestage uuesti";
/// Says that a typed date is no date.
void valekuupaev(User& user);

/// Which end of a period is at fault.
enum class PeriodCheck { BadStart = -1, BadEnd = 0, Valid = 1 };

/// Checks a period, and says what is wrong with it.
PeriodCheck period_va(User& user, QDate start, QDate end, bool mayBeOpenEnded);
/// Checks a typed month code, and says what is wrong with it.
bool kuunr_va(User& user, Month month);

} // namespace tolvik::inline company
