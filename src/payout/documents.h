#pragma once

#include "payout/accruals.h"

namespace tolvik::payout {

// A pay document is the pays that bear one name.

/// Gives the pays without a name that of the automatic document.
void nameLoosePays(Company& company);
/// In name order; an empty name too, when pays have it.
std::vector<QString> documentNames(Company& company);
/// False, and nothing changed, when another document has the name.
bool renameDocument(Company& company, const QString& from, const QString& to);
/// False, and nothing deleted, when a pay of it has been paid.
bool deleteDocument(Company& company, const QString& name);

/// Starts a line with the defaults of its type.
void startLine(Tasud& line, const Books& books);
/// A percentage is 0 in an accrual-model month, where the calculation fills it in.
Number lineSum(const Tasud& line, const Books& books);
/// Stores the lines that have a person and a type, and deletes the others. Returns them with their ids.
std::vector<Tasud> saveDocument(Company& company, const QString& name, const std::vector<Tasud>& lines);

} // namespace tolvik::payout
