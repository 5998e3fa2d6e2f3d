#pragma once

#include "base/refusal.h"
#include "months/rates.h"
#include "payout/accruals.h"
#include "payout/month_facts.h"
#include "payout/taxes.h"
#include "records/months.h"

namespace tolvik::payout {

inline constexpr auto sheetSent =
    "See väljamaksuleht on juba panka saadetud. Muudatuse jaoks tehke uus väljamaksuleht.";

/// One person's payout on one sheet, while it is being made.
struct Payout {
    int ik = 0;
    /// Its row in the journal; blank before the first save.
    Vmaks stored;
    std::vector<PayableRow> rows;
    /// The sums of the person's other payouts of the payment month.
    Vmaks earlier;
    TaxTerms terms;

    Vmaks amounts() const { return maxuar(rows, earlier, terms); }
};

/// What the taxes of a payment month rest on, beside the person.
struct TaxMonth {
    Month month;
    Tulumax rates;
    Yparms settings;
    SheetKind sheetKind = SheetKind::CashForAll;
};

/// The rates, contributions and tax-free amounts of one person's payouts in a payment month.
TaxTerms taxTerms(Company& company, int ik, const TaxMonth& month);

/// The person's payouts of the payment month, in no particular order.
std::vector<Vmaks> paidInMonth(Company& company, int ik, Month paymentMonth);
/// The person's payouts of the payment month in the order in which they bear its taxes: those that are closed first,
/// then those on sheets that have gone to the bank, the others last; each kind by their sheets' dates.
std::vector<Vmaks> payoutsOfMonth(Company& company, int ik, Month paymentMonth, const MonthFacts& facts);

/// A payout taxed anew: as it was stored before, and as it is stored now.
struct Retaxed {
    Vmaks was;
    Vmaks now;
};

/// Taxes the person's payouts of the payment month again, in that order, each against those before it: after a payout
/// has left the month, those that stay bear the month's taxes. Payouts that bear them already keep their figures, and
/// so do those of closed months and those that have gone to the bank, while a payout that has not is left to carry
/// the month. Returns those whose figures changed.
std::vector<Retaxed> retaxMonth(Company& company, int ik, Month paymentMonth, const MonthFacts& facts);

/// What an action that taxes months again did: the payouts whose figures changed, or why nothing was done.
struct Retaxing {
    std::vector<Retaxed> changed;
    Refusal refusal;
};

/// Within a transaction: taxes again each person's payment month, and the vacations paid out in it, and refuses,
/// naming them, when that would change a payout whose sheet has gone to the bank: what it pays is what the bank was
/// sent.
Retaxing retaxMonths(Company& company, const std::set<std::pair<int, Month>>& months);
/// The same with the facts of the transaction made already.
Retaxing retaxMonths(Company& company, const std::set<std::pair<int, Month>>& months, const MonthFacts& facts);
/// Refuses, naming them, when some of the payouts are on a sheet that has gone to the bank.
Refusal refuseSent(Company& company, const std::vector<Vmaks>& payouts);
Refusal refuseSent(Company& company, const std::vector<Vmaks>& payouts, const MonthFacts& facts);
/// Within the transaction that stores the rates of a payment month: taxes again every person's payouts of the active
/// month paid in it, or in a month without rates of its own, and the vacations of the active month, with the notice
/// that names the payouts whose figures changed; refused, naming them, where that would change a payout on a sheet sent
/// to the bank.
std::function<months::RatesAnswer()> answerToRates(Company& company, Month paymentMonth);
/// Names each payout whose figures changed with its net and income tax before and after, with which the person is to
/// be settled; no text when none changed.
QString retaxNotice(Company& company, const std::vector<Retaxed>& changed);

/// The person's tax-free amounts as a payout of the payment month takes them: the month's row, else the newest.
Mvaba taxFreeIn(Company& company, int ik, Month paymentMonth);

/// Opens and saves the payouts of one sheet. It reads the payment month's journal once, so each person is to be saved
/// at most once through it.
class Paymaster {
public:
    Paymaster(Company& company, const Vmleht& sheet);

    /// A new payout offers all that is payable, a saved one its own amounts. Reads only: what was paid comes from the
    /// paid items, and percentage deductions are offered at their present amounts.
    Payout open(int ik) const;
    /// Stores the items, the paid totals, the journal row and the person's status, and taxes the person's payment
    /// month again where the payout's new figures leave it wrong. Refused on a sheet sent to the bank, and when that
    /// would change a payout on one.
    Retaxing save(const Payout& payout) const;
    /// The same within a transaction that saves many, whose facts it has made after its own changes to the sheets.
    Retaxing save(const Payout& payout, const MonthFacts& facts) const;

private:
    std::vector<PayableRow> teevmd(int ik, int payoutId) const;
    TaxTerms termsFor(int ik) const;
    void saveTaxFree(const Payout& payout) const;

    Company& company_;
    Books books_;
    Vmleht sheet_;
    Month paymentMonth_;
    Tulumax rates_;
    Yparms settings_;
    std::map<int, Vmaks> onSheet_;
    std::map<int, std::vector<Vmaks>> paidInMonth_;
};

/// Undoes a payout's items and deletes it from the journal. The month that it leaves is then to be taxed again, as the
/// sheet's actions do (`payout/sheets.h`).
void vm_kustut(Company& company, const Vmaks& payout);

} // namespace tolvik::payout
