#pragma once

#include "absence/vacations.h"

namespace tolvik::absence {

using ListedSheet = WithPerson<Hleht>;

/// All sheets, by name and number.
std::vector<ListedSheet> sickSheets(Company& company);
/// The sheets that touch the period, by their number as a text.
std::vector<ListedSheet> sickSheetsIn(Company& company, QDate first, QDate last);
/// The stored month rows of a sheet, in their order.
std::vector<Hjaotus> partsOf(Company& company, const Hleht& sheet);

/// A sickness by calendar month.
std::vector<Hjaotus> splitSickness(QDate first, QDate last, const Holidays& holidays);
/// A sheet that ends more than a year after it starts, which is surely mistyped.
bool isTooLong(const Hleht& sheet);
/// The sheet's sickness by calendar month, with its days counted on the sheet. None, and the sheet unchanged, when
/// it ends before it starts or is too long.
std::optional<std::vector<Hjaotus>> splitSheet(Company& company, Hleht& sheet);
/// The six months before the sickness began, which may have been on an adjoining earlier sheet.
EarningsBase sicknessBase(Company& company, const Hleht& sheet, const EarningsBase& kept = {});

/// Another sheet of the person that shares a day with this one. A sheet may continue another from the next day.
std::optional<Hleht> overlapOf(Company& company, const Hleht& sheet);

struct SavedSheet {
    Hleht row;
    /// Why nothing was stored: another sheet of the person has the number, another sheet or a vacation shares a day,
    /// or another copy has changed or deleted the sheet since it was opened.
    Refusal refusal;
    /// Another sheet or a vacation shares a day with it; `overlapped` names the sheet.
    bool overlaps = false;
    std::optional<Hleht> overlapped;
};

/// Stores a sheet with its month rows against the sheet as it was `opened` (a default row for a new one), unless the
/// person has another sheet of that number, another sheet or a vacation of any of its days, or the opened sheet has
/// changed or gone since.
SavedSheet saveSickSheet(Company& company, const Hleht& edited, const Hleht& opened, const std::vector<Hjaotus>& parts);
/// Computes and stores a new sheet; absent when it was refused.
std::optional<Hleht> addSickSheet(Company& company, int ik, const QString& number, QDate first, QDate last);
void deleteSickSheet(Company& company, const Hleht& sheet);
/// Replaces the month rows of the sheet of this person and number.
void replaceParts(Company& company, const Hleht& sheet, const std::vector<Hjaotus>& parts);

} // namespace tolvik::absence
