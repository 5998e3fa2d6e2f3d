#pragma once

#include "records/record.h"

namespace tolvik::inline records {

/// A payroll month.
struct Kalender : Record {
    TABLE(Kalender, "kalender");
    FIELD(kuunr, MonthText); ///< the month
    FIELD(kuunimi, Text<9>); ///< its name in capitals
    FIELD(eskuup, Date);     ///< first day
    FIELD(viimkuup, Date);   ///< last day
    FIELD(kalendr, Int<2>);  ///< calendar days
    FIELD(toopaevi, Int<2>); ///< working days
    FIELD(lyhpaevi, Int<2>); ///< shortened working days
    FIELD(normtund, Int<3>); ///< norm hours
    FIELD(min_palk, Money);  ///< the company's minimum wage
    FIELD(aktiiv, Logical);  ///< the active month
    FIELD(vma, Logical);     ///< payout model, else accrual model
    FIELD(rmin_palk, Money); ///< the state's minimum wage
    FIELD(kuu_maar, Money);  ///< monthly base rate of the older declaration
};

/// The tax rates of a month, in percent.
struct Tulumax : Record {
    TABLE(Tulumax, "tulumax");
    FIELD(kuunr, MonthText);      ///< the month
    FIELD(mvaba, Money);          ///< basic tax-free minimum
    FIELD(tm1, Decimal<6, 2>);    ///< income tax; of the first band
    FIELD(tm1sum, Money);         ///< upper limit of the first band
    FIELD(tm2, Decimal<6, 2>);    ///< second band
    FIELD(tm2sum, Money);         ///< its upper limit
    FIELD(tm3, Decimal<6, 2>);    ///< third band
    FIELD(tm3sum, Money);         ///< its upper limit
    FIELD(tm4, Decimal<6, 2>);    ///< above the third band
    FIELD(smmaar, Decimal<6, 2>); ///< social tax
    FIELD(smkmaar, Money);        ///< least monthly base of social tax
    FIELD(tkm_t, Decimal<6, 2>);  ///< employee's unemployment insurance
    FIELD(tkm_a, Decimal<6, 2>);  ///< employer's unemployment insurance
    FIELD(kpmaar, Decimal<6, 2>); ///< funded pension
};

/// A person's tax-free amounts in one payment month.
struct Mvaba : Record {
    TABLE(Mvaba, "mvaba");
    FIELD(ik, Int<4>);       ///< person
    FIELD(kuunr, MonthText); ///< payment month
    FIELD(mvmin, Money);     ///< additional tax-free amount
    FIELD(ontr, Logical);    ///< the basic minimum is used at this employer
};

/// An id counter.
struct Keys : Record {
    TABLE(Keys, "keys");
    FIELD(nimi, Text<20>); ///< the counter's name, mostly a table's
    FIELD(key, Id);        ///< the next value
};

/// A step in the journal of a month change.
struct Kvlogi : Record {
    TABLE(Kvlogi, "kvlogi");
    FIELD(fail, Text<8>);    ///< working table; "kalender" for the move of the active mark; empty on the first row
    FIELD(arhfail, Text<8>); ///< its archive
    FIELD(k1, Logical);      ///< the archive's rows of the month left are gone
    FIELD(l1, Logical);      ///< the working rows are in the archive
    FIELD(k2, Logical);      ///< the working table is emptied
    FIELD(l2, Int<8>);       ///< rows brought back; 99 when a month's opening rewrote the table
    FIELD(k3, Logical);      ///< the chosen month's rows have left the archive
    FIELD(kal1, Int<8>);     ///< the month left, or the calendar record that was active
    FIELD(kal2, Int<8>);     ///< the month chosen, or the calendar record made active
};

} // namespace tolvik::inline records
