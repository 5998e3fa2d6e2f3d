#pragma once

#include "company/company.h"

namespace tolvik::database {

// One-off conversions of older data.

/// Fills `mvaba` from the contracts of all months.
void lep2mv(Company& company);
/// Sets the tax-free amounts of 2004 to 1400.
void tm2004(Company& company);
/// Turns the payees into persons, and moves the persons' bank accounts into their personnel rows.
void y2003(Company& company);

} // namespace tolvik::database
