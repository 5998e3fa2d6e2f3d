#pragma once

#include "base/rounding.h"
#include "records/payout.h"

#include <span>

namespace tolvik::payout {

/// The ten income types that a payout keeps apart.
inline constexpr std::array<std::pair<const char*, Number Vmaks::*>, 10> incomeTypes{{
    {"01", &Vmaks::tulu01},
    {"02", &Vmaks::tulu02},
    {"03", &Vmaks::tulu03},
    {"04", &Vmaks::tulu04},
    {"06", &Vmaks::tulu06},
    {"11", &Vmaks::tulu11},
    {"12", &Vmaks::tulu12},
    {"13", &Vmaks::tulu13},
    {"14", &Vmaks::tulu14},
    {"15", &Vmaks::tulu15},
}};

/// The field of an income type; no code means "01". Null for a type that has no field.
Number Vmaks::*incomeField(const QString& code);
/// Books an amount under its income type, if that has a field.
void tl_liit(Vmaks& payout, const QString& code, const Number& amount);
/// The sums of the amounts of some payouts.
Vmaks totalOf(std::span<const Vmaks> payouts);

/// Which bases an item counts in.
struct Taxability {
    bool income = false;
    bool social = false;
    bool insurance = false;
    /// Its field in the split by income type; null for none.
    Number Vmaks::*incomeType = nullptr;
    /// The recipient, when the item is a trade-union fee.
    int unionRecipient = 0;
};

/// An item that a payout can pay. The amounts of a withheld deduction are negative.
struct PayableRow {
    QString nimetus; ///< name
    ItemKind tyyp = ItemKind::None;
    int a_id = 0;   ///< its source row
    Number onmaxta; ///< payable by this payout
    Number vmax;    ///< paid by this payout
    Taxability taxes;

    /// Left unpaid after this payout.
    Number maxmata() const { return onmaxta - vmax; }
};

/// The rates that apply to one person in one payment month, in percent, and how the net is rounded.
struct TaxTerms {
    Number incomeTax;
    Number socialTax;
    Number pension;
    Number insurance;
    Number basicMinimum;
    bool ontr = false; ///< the basic minimum applies
    Number mvaba_p;    ///< additional tax-free amount
    Rounding rounding;
    bool toFiveCents = false;

    Number taxFree() const { return (ontr ? basicMinimum : 0) + mvaba_p; }
};

/// The amounts of one payout. Taxes are cumulative over the payment month, so each is the tax on the month's base so
/// far less what the `earlier` payouts withheld.
Vmaks maxuar(std::span<const PayableRow> rows, const Vmaks& earlier, const TaxTerms& terms);
/// Whether a payout bears taxes: nothing paid bears none, but items that cancel each other out, a taxable pay against
/// a deduction, still do.
inline bool bearsTaxes(const Vmaks& payout, const Number& gross)
{
    return !gross.isZero() || !payout.smms.isZero() || !payout.tmms.isZero() || !payout.tk_alsum.isZero();
}
/// Gives a payout whose own bases are set, and whose items come to `gross`, its share of the month's taxes, its
/// rounding and its sum.
Vmaks taxed(Vmaks payout, const Number& gross, const Vmaks& earlier, const TaxTerms& terms);

/// Whether the row's amount lies within what is payable. After a net has been typed, pays may exceed that.
bool isAcceptable(const PayableRow& row, bool netWasTyped);

/// Sets the rows so that the net is `target`: earlier rows in full, one in part, and no deduction withheld.
/// False when all of them together do not reach it.
bool searchNet(std::vector<PayableRow>& rows, const Number& target, const Vmaks& earlier, const TaxTerms& terms);
/// Reaches the target all the same, by overpaying the first row.
void overpayToNet(std::vector<PayableRow>& rows, const Number& target, const Vmaks& earlier, const TaxTerms& terms);

} // namespace tolvik::payout
