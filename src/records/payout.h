#pragma once

#include "records/persons.h"

namespace tolvik::inline records {

/// A person's base pay in a payout-model month.
struct Pohip : Record {
    TABLE(Pohip, "pohip", "poh_arh");
    FIELD(kuunr, MonthText);            ///< month
    FIELD(ik, Int<4>);                  ///< person
    FIELD(tasuliik, Code<PayBasis, 1>); ///< pay basis
    FIELD(minp_x, Decimal<14, 4>);      ///< multiple of the minimum wage
    FIELD(kuupalk, Money);              ///< monthly salary
    FIELD(tunni_t, Decimal<14, 4>);     ///< the contract's hourly rate
    FIELD(normtund, Decimal<8, 2>);     ///< norm hours
    FIELD(pohitund, Decimal<8, 2>);     ///< hours paid as base pay
    FIELD(toopaevi, Int<3>);            ///< working days
    FIELD(pp_paevi, Int<3>);            ///< days of unpaid leave
    FIELD(pohi_th, Decimal<18, 8>);     ///< derived hourly rate
    FIELD(brutopalk, Money);            ///< base pay
    FIELD(makstud, Money);              ///< paid so far
};

/// Whom a sheet pays. The kinds of single banks follow `AllBanks`.
enum class SheetKind { Unset = 0, CashForAll = 1, CashWithoutAccount = 2, AllBanks = 3 };

/// A payout sheet.
struct Vmleht : Record {
    TABLE(Vmleht, "vmleht", "vml_arh");
    FIELD(id, Id);
    FIELD(nimi, Text<20>);               ///< number or name
    FIELD(kuupaev, Date);                ///< payout date, which gives the payment month
    FIELD(tyyp, Code<SheetKind, 3>);     ///< kind
    FIELD(txtyyp, Text<40>);             ///< the kind in words
    FIELD(pank, Int<3>);                 ///< the bank of a single bank's sheet
    FIELD(c_tun, Code<PayoutStatus, 1>); ///< status
    FIELD(c_tsym, Text<2>);              ///< its symbol
    FIELD(saadetud, Logical);            ///< a payment file has been made
    FIELD(maksta, Logical);              ///< chosen for the next payment file

    bool isBankSheet() const { return tyyp >= SheetKind::AllBanks; }
};

/// The payout journal: one payout to one person. It keeps all months.
struct Vmaks : Record {
    TABLE(Vmaks, "vmaks");
    FIELD(id, Id);           ///< 0 on the rows of the accrual engine
    FIELD(ik, Int<4>);       ///< person
    FIELD(lehe_id, Id);      ///< sheet
    FIELD(kuunr, MonthText); ///< accrual month
    FIELD(vmaks, MonthText); ///< payment month
    FIELD(summa, Money);     ///< gross paid
    FIELD(tulumaks, Money);  ///< income tax
    FIELD(sotsmaks, Money);  ///< social tax
    FIELD(smms, Money);      ///< its base
    FIELD(tmms, Money);      ///< base of income tax, before contributions and tax-free amounts
    FIELD(tk_alsum, Money);  ///< base of unemployment insurance
    FIELD(tk_summa, Money);  ///< unemployment insurance
    FIELD(kp_summa, Money);  ///< funded pension
    FIELD(ennetm, Money);    ///< deductions before income tax
    // The income by its type:
    FIELD(tulu01, Money);
    FIELD(tulu02, Money);
    FIELD(tulu03, Money);
    FIELD(tulu04, Money);
    FIELD(tulu06, Money);
    FIELD(tulu11, Money);
    FIELD(tulu12, Money);
    FIELD(tulu13, Money);
    FIELD(tulu14, Money);
    FIELD(tulu15, Money);
    FIELD(mvaba, Money);    ///< tax-free amount applied
    FIELD(ontr, Logical);   ///< the basic minimum applies
    FIELD(ymar, Money);     ///< rounding of the net
    FIELD(aykood, Int<4>);  ///< recipient of the trade-union fee
    FIELD(aymaks, Money);   ///< that fee
    FIELD(kellelt, Int<4>); ///< on a recipient's row of the accrual engine: from whom it was withheld
    // Summed by the declarations; written as 0:
    FIELD(maksuvaba, Money);
    FIELD(sotsvaba, Money);
    FIELD(lisatul, Money);

    Number net() const { return summa - tulumaks - kp_summa - tk_summa; }
};

/// What a payout item pays.
enum class ItemKind { None = 0, BasePay = 1, Pay = 2, VacationPay = 3, DeductionWithheld = 4, DeductionReceived = 5 };

/// An item paid by a payout.
struct Vmdet : Record {
    TABLE(Vmdet, "vmdet", "vmd_arh");
    FIELD(vm_id, Id);               ///< payout
    FIELD(tyyp, Code<ItemKind, 1>); ///< kind
    FIELD(a_id, Id);                ///< its row in `tasud`, `puhkused` or `kinnip`; 0 for base pay
    FIELD(ik, Int<4>);              ///< person
    FIELD(brsumma, Money);          ///< amount; negative when withheld
};

} // namespace tolvik::inline records
