#pragma once

#include "records/record.h"

namespace tolvik::inline records {

enum class PercentBase { BasePay = 0, HourlyRate = 1 };

/// A pay kind: how a pay is computed.
struct Ttyyp : Record {
    TABLE(Ttyyp, "ttyyp");
    FIELD(id, Id);
    FIELD(tyyp, Text<40>); ///< name
    // The names of its three factors:
    FIELD(nimetus1, Text<20>);
    FIELD(nimetus2, Text<20>);
    FIELD(nimetus3, Text<20>);
    // Their units; 0 for a factor that is not used:
    FIELD(yhik1, Id);
    FIELD(yhik2, Id);
    FIELD(yhik3, Id);
    FIELD(protsent, Logical);              ///< a percentage of a base
    FIELD(misprots, Code<PercentBase, 1>); ///< that base
};

/// The shipped standard pay kinds.
struct Ttyy1 : Ttyyp {
    static const storage::Declaration& declaration();
};

/// A unit of a quantity.
struct Yhik : Record {
    TABLE(Yhik, "yhik", "yhik_arh");
    FIELD(id, Id);
    FIELD(yhik, Text<10>); ///< name
};

/// A pay type: how a pay is taxed and posted.
struct Tliik : Record {
    TABLE(Tliik, "tliik", "tlii_arh");
    FIELD(id, Id);
    FIELD(liik, Text<32>);    ///< name
    FIELD(tyyp, Id);          ///< pay kind
    FIELD(pysiv, Logical);    ///< recurs every month
    FIELD(brutosse, Logical); ///< counts in gross pay
    FIELD(tulumaks, Logical); ///< subject to income tax
    FIELD(tululiik, Text<2>); ///< income type of the declaration
    FIELD(sotsmaks, Logical); ///< subject to social tax
    FIELD(tootus, Logical);   ///< subject to unemployment insurance
    FIELD(ravimaks, Logical); ///< subject to health insurance
    // The default factors:
    FIELD(kogus1, Decimal<14, 4>);
    FIELD(kogus2, Decimal<14, 4>);
    FIELD(kogus3, Decimal<14, 4>);
    FIELD(konto, Text<12>); ///< ledger account
    FIELD(arvelt, Id);      ///< the bank account that it is paid from
    FIELD(yhik, Int<4>);    ///< kept, without effect
    FIELD(tunnus, Int<4>);  ///< kept, without effect

    static Alphabetical byName(const Tliik& row) { return Alphabetical(row.liik); }
};

/// A person's pay other than the base pay.
struct Tasud : Record {
    TABLE(Tasud, "tasud", "tasudarh");
    FIELD(id, Id);
    FIELD(ik, Int<4>); ///< person
    FIELD(liik, Id);   ///< pay type
    // The factors:
    FIELD(kogus1, Decimal<14, 4>);
    FIELD(kogus2, Decimal<14, 4>);
    FIELD(kogus3, Decimal<14, 4>);
    FIELD(summa, Money);      ///< amount
    FIELD(protsent, Logical); ///< of a percentage kind
    FIELD(algus, Date);       ///< valid from
    FIELD(lopp, Date);        ///< valid until
    FIELD(arve, Id);          ///< the bank account that it is paid to
    FIELD(osakond, Text<12>); ///< department
    FIELD(doknimi, Text<20>); ///< pay document
    FIELD(kuunr, MonthText);  ///< month
    FIELD(makstud, Money);    ///< paid so far
    FIELD(sotsmaks, Money);   ///< social tax, as the wage fund report computed it
};

/// A shipped income type of the declaration.
struct Tululiik : Record {
    TABLE(Tululiik, "tululiik");
    FIELD(tulukood, Text<2>);  ///< code
    FIELD(lyhinimi, Text<40>); ///< short name
};

/// A kind of time-rate pay in older data.
struct Tasuliik : Record {
    TABLE(Tasuliik, "tasuliik", "tasl_arh");
    FIELD(liik, Int<3>);      ///< code
    FIELD(nimi, Text<30>);    ///< name
    FIELD(konto, Text<12>);   ///< account
    FIELD(osakond, Text<12>); ///< department
};

/// A time-rate pay in older data.
struct Ajatasud : Record {
    TABLE(Ajatasud, "ajatasud");
    FIELD(ik, Int<4>);             ///< person
    FIELD(liik, Int<3>);           ///< kind
    FIELD(hinne, Decimal<14, 4>);  ///< rate
    FIELD(tunde, Decimal<8, 2>);   ///< hours
    FIELD(kuupaev, Decimal<8, 2>); ///< multiplier
};

/// A kind of piece-rate pay in older data.
struct Tykiliik : Record {
    TABLE(Tykiliik, "tykiliik");
    FIELD(tykikood, Int<4>);  ///< code
    FIELD(konto, Text<12>);   ///< account
    FIELD(osakond, Text<12>); ///< department
};

/// A piece-rate pay in older data.
struct Tykitasu : Record {
    TABLE(Tykitasu, "tykitasu");
    FIELD(ik, Int<4>);       ///< person
    FIELD(tykikood, Int<4>); ///< kind
    FIELD(summa, Money);     ///< amount
};

} // namespace tolvik::inline records
