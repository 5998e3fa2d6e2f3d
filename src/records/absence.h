#pragma once

#include "records/record.h"

namespace tolvik::inline records {

enum class VacationKind : char { None = 0, Regular = 'K', Compensation = 'M', Additional = 'L' };

/// The name of a vacation kind.
inline QString liiginimi(VacationKind kind)
{
    switch (kind) {
    case VacationKind::Regular:
        return "Korraline";
    case VacationKind::Additional:
        return "Lisapuhkus";
    case VacationKind::Compensation:
        return "Kompensatsioon";
    default:
        return {};
    }
}

/// A vacation, or a compensation for one. It keeps all months.
struct Puhkused : Record {
    TABLE(Puhkused, "puhkused");
    FIELD(id, Id);
    FIELD(ik, Int<4>);                 ///< person
    FIELD(liik, Letter<VacationKind>); ///< kind
    FIELD(algus, Date);                ///< first day
    FIELD(lopp, Date);                 ///< last day
    FIELD(paevi, Int<4>);              ///< paid days
    FIELD(tasu, Money);                ///< vacation pay
    FIELD(ptasu, Money);               ///< daily rate
    FIELD(tulumaks, Money);            ///< income tax
    FIELD(vmakskuu, MonthNumber);      ///< the month whose pay includes it
    FIELD(vmaksk1, MonthNumber);       ///< payout month
    FIELD(tpaevi, Int<4>);             ///< weekdays among its days
    FIELD(rpyhad, Int<3>);             ///< public holidays within it
    FIELD(ting, Logical);              ///< rests on the fixed pay
    // The six base months, oldest first:
    FIELD(kuu1, MonthText);
    FIELD(kuu2, MonthText);
    FIELD(kuu3, MonthText);
    FIELD(kuu4, MonthText);
    FIELD(kuu5, MonthText);
    FIELD(kuu6, MonthText);
    // Their income:
    FIELD(tulu1, Money);
    FIELD(tulu2, Money);
    FIELD(tulu3, Money);
    FIELD(tulu4, Money);
    FIELD(tulu5, Money);
    FIELD(tulu6, Money);
    // Their days:
    FIELD(kal1, Int<3>);
    FIELD(kal2, Int<3>);
    FIELD(kal3, Int<3>);
    FIELD(kal4, Int<3>);
    FIELD(kal5, Int<3>);
    FIELD(kal6, Int<3>);
    FIELD(mpe, Int<5>);        ///< days by which it moved the contract's `puhkdate`
    FIELD(kpmakse, Money);     ///< funded pension
    FIELD(tkmakse, Money);     ///< unemployment insurance
    FIELD(makstud, Money);     ///< paid so far
    FIELD(lp_pandud, Logical); ///< a compensation that set the contract's end
    FIELD(eel_lopp, Date);     ///< the contract's end before that, which its deletion puts back
};

/// A vacation's share of one calendar month.
struct Pjaotus : Record {
    TABLE(Pjaotus, "pjaotus");
    FIELD(id, Id);             ///< vacation
    FIELD(ik, Int<4>);         ///< person
    FIELD(kuunr, MonthNumber); ///< month
    FIELD(rpyh, Int<4>);       ///< public holidays
    FIELD(ppaevi, Int<4>);     ///< vacation days
    FIELD(tpaevi, Int<4>);     ///< weekdays among them
    FIELD(summa, Money);       ///< pay
    FIELD(tulum, Money);       ///< income tax
    FIELD(nsumma, Money);      ///< the month's normal pay, for a fixed-pay vacation
    FIELD(ntunnid, Int<4>);    ///< its norm hours
    FIELD(ttunnid, Int<4>);    ///< its vacation hours
    FIELD(mvaba, Money);       ///< tax-free amount, from the older split form
};

/// A sick-leave sheet. It keeps all months.
struct Hleht : Record {
    TABLE(Hleht, "hleht");
    FIELD(ik, Int<4>);      ///< person
    FIELD(hl_nr, Text<11>); ///< number
    FIELD(eskp, Date);      ///< first day
    FIELD(viimkp, Date);    ///< last day
    FIELD(h_paevi, Int<5>); ///< calendar days
    // The six base months, oldest first:
    FIELD(kuu1, MonthText);
    FIELD(kuu2, MonthText);
    FIELD(kuu3, MonthText);
    FIELD(kuu4, MonthText);
    FIELD(kuu5, MonthText);
    FIELD(kuu6, MonthText);
    // Their income:
    FIELD(tulu1, Money);
    FIELD(tulu2, Money);
    FIELD(tulu3, Money);
    FIELD(tulu4, Money);
    FIELD(tulu5, Money);
    FIELD(tulu6, Money);
    // Their days:
    FIELD(kal1, Int<3>);
    FIELD(kal2, Int<3>);
    FIELD(kal3, Int<3>);
    FIELD(kal4, Int<3>);
    FIELD(kal5, Int<3>);
    FIELD(kal6, Int<3>);
    FIELD(h_prots, Decimal<6, 2>); ///< sick pay in percent, from older data
    FIELD(h_tasu, Money);          ///< sick pay, likewise
    FIELD(mk_linn, Text<5>);       ///< municipality, likewise
};

/// A sick-leave sheet's part in one calendar month, which is the month of `algus`.
struct Hjaotus : Record {
    TABLE(Hjaotus, "hjaotus");
    FIELD(ik, Int<4>);       ///< person
    FIELD(hl_nr, Text<11>);  ///< sheet number
    FIELD(algus, Date);      ///< first day
    FIELD(lopp, Date);       ///< last day
    FIELD(kalpaevi, Int<3>); ///< calendar days
    FIELD(toopaevi, Int<3>); ///< working days
    FIELD(kuunr, MonthText); ///< filled only by the older split form
    FIELD(rpyh, Int<3>);     ///< public holidays
};

} // namespace tolvik::inline records
