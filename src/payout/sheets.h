#pragma once

#include "company/company.h"
#include "payout/payout.h"
#include "records/bank.h"
#include "records/payout.h"

namespace tolvik::payout {

/// Brings the statuses, and what older data lacks, up to date before the sheets are listed.
void refreshSheets(Company& company);

/// The lines of the list of sheet kinds: the three fixed ones, then the banks.
QStringList sheetKinds(Company& company);
/// A new sheet of the kind at this place of that list, from 1, not yet stored.
Vmleht newSheet(Company& company, int kind);
/// Stores a new sheet, with the next number of sheets.
Vmleht storeSheet(Company& company, Vmleht sheet);
/// Both at once.
Vmleht addSheet(Company& company, int kind);

struct PersonFilter {
    QString department;
    QString group;
    /// The recipients of deductions, in place of both.
    bool recipients = false;
};

/// The persons that a new sheet starts with.
std::vector<int> personsFor(Company& company, const Vmleht& sheet, const PersonFilter& filter = {});

/// A person on a sheet.
struct SheetLine {
    int ik = 0;
    QString nimi; ///< name and occupation
    Number netosum;
    PayoutStatus status = PayoutStatus::Unknown;
    bool isSaved = false;
};

/// "Saar, Mari Juhataja", for every person.
std::map<int, QString> namesWithOccupation(Company& company);
/// The sheet's payouts and the persons who are `waiting` for theirs, by name.
std::vector<SheetLine> sheetLines(Company& company, const Vmleht& sheet, const std::vector<int>& waiting = {});

enum class Bulk {
    /// Keeps the amounts and computes the taxes anew.
    Recompute,
    PayAll,
    /// Pays the net that the contract has as the advance.
    PayAdvances
};

/// Stores the sheet's date with the payouts of these persons, all or none. Persons whom another copy holds, and
/// payouts whose amounts are refused, are left out with a message.
/// Refused whole when taxing a month again would change a payout on a sheet sent to the bank. Returns the payouts
/// whose figures that changed, for `retaxNotice`.
std::vector<Retaxed> payInBulk(Company& company, const Vmleht& sheet, const std::vector<SheetLine>& lines, Bulk mode);
/// Stores each person's net as the advance of their contract.
void saveAdvances(Company& company, const std::vector<SheetLine>& lines);

inline constexpr auto amountRefused = "Väljamakstav summa on arvestatust suurem!";
inline constexpr auto sourceGone = "Väljamakses on kustutatud tasu või kinnipidamine.";
/// Whether the sheet, as it is stored, has gone to the bank: what it pays is then what the bank was sent.
bool isSent(Company& company, const Vmleht& sheet);
QString payoutTitle(const Vmleht& sheet, const QString& person);
/// Whether to pay a net that is more than has been accrued.
bool confirmOverpayment(User& user, const QString& title);

// Taxes are cumulative over a payment month, so whatever takes a payout out of its month taxes again the person's
// payouts that stay there, in the same transaction, and returns those whose figures changed, for the caller to name
// with `retaxNotice` once it shows the new figures. When one of those, or a payout to be undone, is on a sheet that has
// gone to the bank, nothing is done and the refusal says why. To undo such a payout all the same, the sheet is first
// marked as not sent in the bank's list of sheets.

/// Undoes the person's payout on the sheet, if there is one.
Retaxing removeFromSheet(Company& company, const Vmleht& sheet, int ik);
/// Undoes all payouts and deletes the sheet; nothing of it when another copy holds one of its persons, whom the
/// refusal names.
Retaxing deleteSheet(Company& company, const Vmleht& sheet);
/// Gives the sheet another payout date; never one that has gone to the bank. Into another month its payouts move all
/// together, with their taxes computed anew, or not at all: the refusal then names who holds them back.
Retaxing moveSheet(Company& company, const Vmleht& sheet, QDate date);

/// The sheet's nets other than 0, with the persons' banks, in stored order; on a bank sheet, then what its payouts
/// pass on to payees of the register of payees, to the payees' accounts, as its bank file pays them.
std::vector<Ykandele> transfersOf(Company& company, const Vmleht& sheet);
/// What the sheet's payouts pass on to payees of the register of payees, which its bank file pays, also of a cash
/// sheet. With `covered` false, what the payouts whose net is below zero withheld for them, which no file passes on,
/// each named with its debtor.
std::vector<Ykandele> payeeTransfersOf(Company& company, const Vmleht& sheet, bool covered = true);

/// A payment order cannot collect money, and one of nothing pays nobody: only an amount above zero goes to a bank,
/// in its files and on the transfer sheets that go with them.
inline bool isPayable(const Number& amount)
{
    return amount > 0;
}

} // namespace tolvik::payout
