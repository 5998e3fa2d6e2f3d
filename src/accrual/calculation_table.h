#pragma once

#include "accrual/hours.h"

namespace tolvik::accrual {

/// Base pay, supplement, pays and the vacation pay paid in the month.
inline Number accruedTotal(const Tariif& row)
{
    return row.pohi_p + row.puhk_vm + row.tasud + row.tdtasu;
}

/// Fills an empty table with a row for each contract that has not ended, with the month's tax-free amounts. Returns
/// why the table cannot be used, or no text.
QString prepareCalculationTable(Company& company);

/// Stores the inputs that the user has typed into a row, and calculates it.
Calculation calculatePerson(Company& company, const Tariif& edited);

/// The row calculated as the calculation of everybody would calculate it now, with nothing stored.
Calculation calculatedAfresh(Company& company, const Tariif& stored);

/// Why a save that has changed what the person's calculation reads is refused: calculated afresh, it would change a
/// wage or a deduction of the month that has left the company, by bank or in cash. Stores nothing; the save, inside
/// its transaction, returns it after its writes so that they are undone. No text when nothing left or nothing changes.
Refusal keepsWhatLeft(Company& company, int ik);

/// Stores the tax-free amounts of a row that the card changed against the row it `opened` (without one, the row as it
/// is stored now); refused where another copy changed the same amount since.
Refusal saveTaxFreeAmounts(Company& company, const Tariif& edited, const std::optional<Tariif>& opened = {});

enum class Whom { Everybody = 1, Uncalculated = 2 };

struct BatchOutcome {
    /// Why nobody could be calculated; no text otherwise.
    QString obstacle;
    int calculated = 0;
    std::vector<Calculation> refused;
};

/// Fills the table if it is empty, and calculates its rows in name order, all in one transaction. Rows whose hours the
/// user has never saved get the month's norm. Opens no window.
BatchOutcome arvkoik(Company& company, Whom whom = Whom::Everybody);

} // namespace tolvik::accrual
