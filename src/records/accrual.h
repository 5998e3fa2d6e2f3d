#pragma once

#include "records/persons.h"

namespace tolvik::inline records {

/// A person's calculation in an accrual-model month.
struct Tariif : Record {
    TABLE(Tariif, "tariif", "bruto");
    FIELD(ik, Int<4>);                  ///< person
    FIELD(kuunr, MonthText);            ///< accrual month
    FIELD(atd, Logical);                ///< calculated with the present inputs
    FIELD(t_s, Logical);                ///< the user has saved the hours
    FIELD(vmaks, MonthText);            ///< payout month
    FIELD(td_tasu, Decimal<8, 4>);      ///< supplement, as a fraction of the base pay
    FIELD(minp_x, Decimal<14, 4>);      ///< the contract's multiple of the minimum wage
    FIELD(kuupalk, Money);              ///< its salary
    FIELD(tunni_t, Decimal<14, 4>);     ///< its hourly rate
    FIELD(tasuliik, Code<PayBasis, 1>); ///< its pay basis
    FIELD(ar_mvaba, Money);             ///< tax-free amount of the accrual month
    FIELD(vm_mvaba, Money);             ///< and of the next month
    FIELD(ar_tmpro, Decimal<6, 2>);     ///< income-tax rate of the accrual month
    FIELD(vm_tmpro, Decimal<6, 2>);     ///< and of the next month
    FIELD(normtund, Decimal<8, 2>);     ///< norm hours
    FIELD(pohitund, Decimal<8, 2>);     ///< base hours
    FIELD(toopaevi, Int<3>);            ///< working days
    FIELD(pta_puhk, Int<3>);            ///< days of unpaid leave
    FIELD(ta_prop, Decimal<6, 3>);      ///< worked share of the month
    FIELD(pohi_th, Decimal<16, 6>);     ///< base hourly rate
    FIELD(pohi_p, Money);               ///< base pay
    FIELD(tdtasu, Money);               ///< supplement
    FIELD(brutopalk, Money);            ///< gross pay
    FIELD(puhkus, Money);               ///< vacation pay of the month's days
    FIELD(p_tulum, Money);              ///< income tax on vacation pay
    FIELD(pp_paevi, Int<4>);            ///< vacation days
    FIELD(pt_paevi, Int<4>);            ///< working days among them
    FIELD(puhk_vm, Money);              ///< vacation pay paid in the month
    FIELD(puhk_tm, Money);              ///< its income tax
    FIELD(tasud, Money);                ///< pays
    FIELD(ytasud, Money);               ///< those paid from another account
    FIELD(palk_sum, Money);             ///< to pay out
    FIELD(tulumaks, Money);             ///< income tax
    FIELD(sotsialla, Money);            ///< base of social tax
    FIELD(sotsmaks, Money);             ///< social tax
    FIELD(sotsvaba, Money);             ///< free of social tax, with additional leave
    FIELD(sotsvaba2, Money);            ///< the same, pays only
    FIELD(ravivaba, Money);             ///< free of health insurance
    FIELD(lapsepuhk, Money);            ///< additional-leave pay
    FIELD(polebrutos, Money);           ///< pays outside the gross
    FIELD(kinnip, Money);               ///< deductions and payouts made
    FIELD(palk_vm, Money);              ///< gross of the payouts paid in this month
    FIELD(seetul, Money);               ///< always 0
    // Income tax, taxable amount, gross, base of social tax and social tax of the payout month:
    FIELD(tmosa, Money);
    FIELD(tmmsosa, Money);
    FIELD(brsosa, Money);
    FIELD(smsosa, Money);
    FIELD(smosa, Money);
    FIELD(tk_alsum, Money);    ///< base of unemployment insurance
    FIELD(tk_summa, Money);    ///< insurance withheld in all
    FIELD(tkmakse, Money);     ///< and by this calculation
    FIELD(vm_tk, Money);       ///< its base in the payout month
    FIELD(kp_summa, Money);    ///< funded pension withheld in all
    FIELD(kpmakse, Money);     ///< and by this calculation
    FIELD(vvkokku, Money);     ///< interim and vacation payouts
    FIELD(paleht_tr, Logical); ///< printed on a payroll sheet
    FIELD(v_makstud, Date);    ///< payout date stamped by the cash sheet
    // From older data; never written:
    FIELD(haig_vm, Money);
    FIELD(haigus, Money);
    FIELD(lisatuluma, Money);
    FIELD(abi_sum, Money);
    FIELD(tykitasu, Money);
    FIELD(seesots, Money);
    FIELD(h_paevi, Int<3>); ///< sick days, likewise
};

/// What a row of `avanss` pays.
enum class InterimKind : char { None = 0, Interim = 'V', Advance = 'A', VacationPay = 'P', AdditionalLeave = 'L' };

/// An advance, interim payout or vacation payout of an accrual-model month.
struct Avanss : Record {
    TABLE(Avanss, "avanss", "avan_arh");
    FIELD(id, Id);                    ///< the vacation that it pays; 0 on a sheet
    FIELD(ik, Int<4>);                ///< person
    FIELD(liik, Letter<InterimKind>); ///< kind
    FIELD(lehe_nr, Text<8>);          ///< sheet number
    FIELD(vmaks, Date);               ///< payout date
    FIELD(kuunr, MonthText);          ///< month
    FIELD(summa, Money);              ///< net
    FIELD(bruto, Money);              ///< gross
    FIELD(tkmakse, Money);            ///< unemployment insurance in it
    FIELD(kpmakse, Money);            ///< funded pension in it
    FIELD(arve, Id);                  ///< the person's `avansarve`
    FIELD(saadetud, Logical);         ///< in a payment or transfer file made for the bank
};

/// A deduction from a person's pay.
struct Kinnip : Record {
    TABLE(Kinnip, "kinnip", "kinniarh");
    FIELD(id, Id);
    FIELD(ik, Int<4>);             ///< person
    FIELD(kpkood, Int<3>);         ///< deduction type
    FIELD(kellele, Int<4>);        ///< recipient; 0 for none
    FIELD(bpprots, Decimal<6, 2>); ///< percentage of gross pay; 0 for a fixed amount
    FIELD(kpsumma, Money);         ///< the month's amount
    FIELD(enne_tm, Logical);       ///< withheld before income tax
    FIELD(algus, Date);            ///< applies from
    FIELD(lopp, Date);             ///< applies until
    FIELD(k_peetud, Money);        ///< withheld so far
    FIELD(makstud, Money);         ///< passed on so far
    FIELD(arvele, Id);             ///< bank account of the older editor
    FIELD(liik, Text<1>);          ///< code of the older editor
};

/// A social benefit paid through the employer in the active month. Only older data has the table.
struct Srsaajad : Record {
    TABLE(Srsaajad, "srsaajad");
    FIELD(summa, Money); ///< amount
};

/// A person's social benefit of a closed month, likewise.
struct Srarhiiv : Record {
    TABLE(Srarhiiv, "srarhiiv");
    FIELD(ik, Int<4>);       ///< person
    FIELD(kuunr, MonthText); ///< month
    FIELD(summa, Money);     ///< amount
};

/// A daily allowance.
struct Komand : Record {
    TABLE(Komand, "komand", "kom_arh");
    FIELD(ik, Int<4>);      ///< person
    FIELD(pnimi, Text<15>); ///< surname
    FIELD(enimi, Text<10>); ///< first name
    FIELD(osak, Text<12>);  ///< department
    FIELD(arv_kom, Money);  ///< accrued
    FIELD(maks_kom, Money); ///< paid
    FIELD(maks_kp, Date);   ///< payout date
};

/// A daily allowance from the transport program Grenlo.
struct KomanGr : Record {
    TABLE(KomanGr, "koman_gr");
    FIELD(ik, Int<4>);       ///< person
    FIELD(kom_summa, Money); ///< allowance
    FIELD(ykantud, Logical); ///< transferred
};

/// A daily allowance from the transport program Pastiq.
struct KomanPq : Record {
    TABLE(KomanPq, "koman_pq");
    FIELD(ik, Int<4>);       ///< person
    FIELD(kom_summa, Money); ///< allowance
    FIELD(ykantud, Logical); ///< transferred
};

} // namespace tolvik::inline records
