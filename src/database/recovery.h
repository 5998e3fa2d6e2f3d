#pragma once

#include "company/company.h"

namespace tolvik::database {

/// Whether a month change has left its journal.
bool wasInterrupted(Company& company);

/// Asks, makes a safety archive, and undoes an interrupted month change. A change that had stored all its steps is
/// finished instead. False when the user declines or the journal is unusable: the company must then stay closed.
bool kvtagasi(Company& company);

} // namespace tolvik::database
