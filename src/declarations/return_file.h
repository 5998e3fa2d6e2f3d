#pragma once

#include "declarations/tax_return.h"

namespace tolvik::declarations {

/// The content of the tax office's file TSD.txt: layout #041 for a return in the form used up to 2001, else the
/// layout of the active month's year.
QByteArray returnFile(Company& company, const TaxReturn& tsd);
/// Writes that file into the folder, whole or not at all, and gives its path.
QString writeReturnFile(Company& company, const TaxReturn& tsd, const QString& folder);

} // namespace tolvik::declarations
