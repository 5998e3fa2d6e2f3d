#pragma once

#include "records/record.h"

namespace tolvik::inline records {

/// How far a person, or a payout sheet, is paid.
enum class PayoutStatus { Unknown = 0, Overpaid = 1, Unpaid = 2, Paid = 3 };

/// How the base pay is agreed.
enum class PayBasis { Unset = 0, MinimumWageMultiple = 1, Salary = 2, ContractSum = 3, Hourly = 4, NoBasePay = 5 };

/// A person: an employee, or a recipient of deductions.
struct Ik : Record {
    TABLE(Ik, "ik", "ik_arh");
    FIELD(ik, Int<4>);                   ///< person number
    FIELD(isikukood, Digits<11>);        ///< personal code
    FIELD(pnimi, Text<15>);              ///< surname
    FIELD(enimi, Text<10>);              ///< first name
    FIELD(osakond, Text<12>);            ///< department
    FIELD(resi, Logical);                ///< tax resident
    FIELD(tmax, Logical);                ///< income tax is withheld
    FIELD(kood, Text<5>);                ///< code in the transport programs
    FIELD(sugu, Text<1>);                ///< "M" or "N"
    FIELD(c_tun, Code<PayoutStatus, 1>); ///< payout status in the active month

    /// "Saar, Mari"
    QString listName() const { return pnimi.trimmed() + (isBlank(enimi) ? "" : ", " + enimi.trimmed()); }
    /// "Mari Saar"
    QString fullName() const { return enimi.trimmed() + ' ' + pnimi.trimmed(); }
    /// The order `iknimi`. Namesakes stay apart.
    static auto byName(const Ik& row) { return std::pair(Alphabetical(row.pnimi, row.enimi), row.ik); }
};

/// A person's personnel details.
struct Kaader : Record {
    TABLE(Kaader, "kaader", "kaad_arh");
    FIELD(ik, Int<4>);         ///< person
    FIELD(kpkuup, MonthText);  ///< funded pension is withheld from this month on
    FIELD(tk_lopp, MonthText); ///< unemployment insurance is not withheld from this month on
    FIELD(saab_kp, Logical);   ///< receives deductions made from others
    FIELD(kptulum, Logical);   ///< income tax is withheld from those
    FIELD(pank, Int<3>);       ///< bank code
    FIELD(pkonto, Digits<16>); ///< bank account; 0 for cash
    FIELD(pomanik, Text<64>);  ///< the account's owner
    FIELD(kaadress, Text<50>); ///< address
    FIELD(mk_linn, Text<5>);   ///< municipality
    FIELD(palgaarve, Id);      ///< older link to the pay account in `pkontod`
    FIELD(avansarve, Id);      ///< the same for advances
    FIELD(ha_nr, Text<20>);    ///< kept, without effect
    FIELD(lapsed, Int<2>);     ///< kept, without effect

    bool paysPensionIn(Month month) const { return !kpkuup.isEmpty() && kpkuup <= month; }
    bool paysInsuranceIn(Month month) const { return tk_lopp.isEmpty() || month < tk_lopp; }
    /// The net pay goes to a bank: to the account of the card, which the calculation, the bank files and the cash
    /// sheet all pay by. The older links in `pkontod` serve only the forms that name them.
    bool paidToBank() const { return pkonto != 0; }
};

/// A person's employment contract.
struct Leping : Record {
    TABLE(Leping, "leping", "lep_arh");
    FIELD(ik, Int<4>);                  ///< person
    FIELD(tvliik, Text<2>);             ///< "tr": the basic tax-free minimum is used here; "yk": it is not
    FIELD(osaline, Logical);            ///< the least monthly base of social tax applies
    FIELD(doknr, Text<10>);             ///< document number
    FIELD(palkdate, Date);              ///< start of the pay agreement
    FIELD(algus, Date);                 ///< start
    FIELD(lopp, Date);                  ///< end; empty when open-ended
    FIELD(konto, Text<12>);             ///< account of the pay
    FIELD(osakond, Text<12>);           ///< its department
    FIELD(p_konto, Text<12>);           ///< account of vacation pay
    FIELD(p_osakond, Text<12>);         ///< its department
    FIELD(amkood, Int<2>);              ///< occupation
    FIELD(tasuliik, Code<PayBasis, 1>); ///< which of the next four applies
    FIELD(minp_x, Decimal<14, 4>);      ///< multiple of the minimum wage
    FIELD(kuupalk, Money);              ///< monthly salary
    FIELD(lep_sum, Money);              ///< contract sum
    FIELD(tunni_t, Decimal<14, 4>);     ///< hourly rate
    FIELD(td_tasu, Decimal<8, 4>);      ///< supplement, as a fraction of the base pay
    FIELD(puhk_ting, Logical);          ///< vacation pay rests on the fixed pay, not the average
    FIELD(puhkdate, Date);              ///< the vacation still owed counts from here
    FIELD(puhkpvi, Int<3>);             ///< vacation days a year
    FIELD(prsv_prc, Decimal<6, 2>);     ///< vacation reserve in percent; 0 for the company's
    FIELD(avanss, Money);               ///< net of the regular advance
    FIELD(lyh_tunde, Decimal<5, 2>);    ///< hours by which the working day is shorter than eight

    bool usesTaxFreeMinimum() const { return tvliik == u"tr"; }
    bool endedBefore(Month month) const { return lopp.isValid() && Month::of(lopp) < month; }
};

} // namespace tolvik::inline records
