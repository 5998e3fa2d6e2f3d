#pragma once

#include "company/company.h"
#include "records/accrual.h"

namespace tolvik::accrual {

/// A sheet of interim payouts or advances is the rows of `avanss` that share a kind and a number.
struct InterimSheet {
    InterimKind kind = InterimKind::Interim;
    QString number;
    QDate date;
};

/// The sheets of these kinds, one for each number, in the text order of their numbers.
std::vector<InterimSheet> interimSheets(Company& company, std::initializer_list<InterimKind> kinds);
std::vector<Avanss> rowsOn(Company& company, const InterimSheet& sheet);
/// What a sheet's printout holds: the amounts of its number, vacation payouts included.
std::vector<Avanss> printedRows(Company& company, InterimKind kind, const QString& number);

/// Why a new sheet cannot have its number; no text when it can.
QString newSheetRefusal(Company& company, const InterimSheet& sheet);
/// Makes a sheet with an empty row for each person. Returns why it cannot be done, or no text.
QString makeSheet(Company& company, const InterimSheet& sheet, const std::vector<int>& persons);
/// Gives a sheet another number or date; another sheet's number joins the two. A sheet that has gone to the bank keeps
/// its date. Returns why it cannot be done, or no text.
QString changeSheet(Company& company, const InterimSheet& from, const InterimSheet& to);
/// False when the person is on the sheet already.
bool addToSheet(Company& company, const InterimSheet& sheet, int ik);
/// Why the row's amount may not change or go: it has been paid through the bank. No text when it may.
QString sentRefusal(Company& company, const Avanss& row);
/// Returns why the row stays, or no text when it is gone.
QString removeFromSheet(Company& company, const Avanss& row);
void dropEmptyRows(Company& company, const InterimSheet& sheet);

struct SavedInterim {
    Avanss row;
    /// Why nothing was stored: the person's wage of the month has left the company, and this would change it.
    Refusal refusal = {};
};

/// Stores a row's net, with the gross that the month's income tax makes of it. A row that has been sent keeps its own.
SavedInterim summa_va(Company& company, const Avanss& row, const Number& net);

} // namespace tolvik::accrual
