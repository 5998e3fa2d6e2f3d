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
/// The lines of a saved document with their ids; or, when it was refused, why, with nothing stored.
struct SavedDocument {
    std::vector<Tasud> lines;
    Refusal refusal;
};
/// Stores the lines that have a person and a type, and deletes the others: what the form changed in each against
/// the line it `opened` (blank for a new one; without `opened`, each line as it is stored now). Refused where another
/// copy changed the same field of a line since, or deleted a line.
SavedDocument saveDocument(Company& company, const QString& name, const std::vector<Tasud>& lines,
                           const std::vector<Tasud>& opened = {});

} // namespace tolvik::payout
