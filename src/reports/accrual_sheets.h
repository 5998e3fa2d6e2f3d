#pragma once

#include "records/pays.h"
#include "reports/person_choice.h"

namespace tolvik::reports {

// Which rows of the calculation table go on the payslips and sheets of an accrual-model month.

/// `temptar`: the rows of a sheet by name, or why there is no sheet.
struct SheetRows {
    std::vector<Tariif> rows = {};
    QString refusal = {};
    /// The refusal is about pay that has not been calculated.
    bool uncalculated = false;
};

/// Without those who have no gross pay, when the company leaves them out.
std::vector<Tariif> payslipRows(Company& company, const PersonChoice& choice);

/// `again` takes also those who have been on a payroll sheet.
SheetRows payrollRows(Company& company, const PersonChoice& choice, bool again);
/// The rows of the older payroll sheet, which refuses nothing and may leave out those who are paid through a bank.
std::vector<Tariif> olderPayrollRows(Company& company, const PersonChoice& choice, bool again);
void markOnPayrollSheet(Company& company, const std::vector<Tariif>& rows);

/// Where the money of a calculation goes. The net goes to the person's bank account when they have one, else in cash,
/// unless it has left the company already, by bank or in cash; the daily allowances that were not paid at once are
/// paid in cash with it.
struct NetPayout {
    Number toBank;
    Number inCash;
    Number allowancePaid; ///< paid at once, apart from the pay
    Number allowanceOwed; ///< paid in cash with the pay
    /// The cash sheet has paid the wage: the bank files leave it out, and so do the person's interim payouts.
    bool paidInCash = false;

    /// The calculation has put the allowances into the gross, though they are neither pay nor taxed.
    Number allowance() const { return allowancePaid + allowanceOwed; }
};

/// By person, for every row of the calculation table.
std::map<int, NetPayout> netPayouts(Company& company);

/// The pays that the month's calculation counts: those in force in it, of the persons whom it calculates.
std::vector<Tasud> calculatedPays(Company& company);

/// Those of the chosen who have something to get in cash.
SheetRows cashRows(Company& company, const PersonChoice& choice);
/// Stamps the rows paid, and records the wages that they paid in cash for the bank files.
void markPaidInCash(Company& company, const std::vector<Tariif>& rows, QDate payday);

} // namespace tolvik::reports
