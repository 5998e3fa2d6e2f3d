#pragma once

#include "records/record.h"

namespace tolvik::inline records {

/// An occupation.
struct Ametid : Record {
    TABLE(Ametid, "ametid", "am_arh");
    FIELD(amkood, Int<2>);   ///< code
    FIELD(amnim, Text<20>);  ///< name
    FIELD(amgrupp, Text<2>); ///< group

    static Alphabetical byName(const Ametid& row) { return Alphabetical(row.amnim); }
};

/// An occupation group.
struct Amgrupp : Record {
    TABLE(Amgrupp, "amgrupp", "amgr_arh");
    FIELD(amgrupp, Text<2>);    ///< code
    FIELD(grupinimi, Text<20>); ///< name

    static Alphabetical byName(const Amgrupp& row) { return Alphabetical(row.grupinimi); }
};

/// A department.
struct Osakond : Record {
    TABLE(Osakond, "osakond", "ok_arh");
    FIELD(osakond, Text<12>); ///< code
    FIELD(nimetus, Text<30>); ///< name

    static Alphabetical byName(const Osakond& row) { return Alphabetical(row.nimetus); }
};

/// A bank.
struct Pangad : Record {
    TABLE(Pangad, "pangad", "pan_arh");
    FIELD(kood, Int<3>);      ///< code
    FIELD(nimetus, Text<30>); ///< name
};

/// A bank of the older list, which payees refer to.
struct Pank : Record {
    TABLE(Pank, "pank");
    FIELD(pank, Int<3>);   ///< code
    FIELD(nimi, Text<30>); ///< name
};

/// A county, town or rural municipality.
struct MkLinn : Record {
    TABLE(MkLinn, "mk_linn", "mk_arh");
    FIELD(mk_linn, Text<5>); ///< code
    FIELD(nimi, Text<25>);   ///< name
};

/// A ledger account, with the accounts for the charges on a cost posted to it.
struct Konto : Record {
    TABLE(Konto, "konto", "kont_arh");
    FIELD(konto, Text<12>);     ///< code
    FIELD(nimi, Text<40>);      ///< name
    FIELD(sotskonto, Text<12>); ///< social tax
    FIELD(prkonto, Text<12>);   ///< vacation reserve
    FIELD(prskonto, Text<12>);  ///< the reserve's social tax
    FIELD(ttkkk, Text<12>);     ///< employer's unemployment insurance
    FIELD(prttkkk, Text<12>);   ///< the reserve's unemployment insurance
    FIELD(osakond, Text<12>);   ///< department, for the wage fund reports

    static Alphabetical byName(const Konto& row) { return Alphabetical(row.nimi); }
};

/// A bank account.
struct Pkontod : Record {
    TABLE(Pkontod, "pkontod", "pkon_arh");
    FIELD(id, Id);
    FIELD(pank, Int<3>);       ///< bank code
    FIELD(number, Digits<16>); ///< account number
    FIELD(omanik, Id);         ///< owner
};

/// An owner of bank accounts.
struct Pomanik : Record {
    TABLE(Pomanik, "pomanik", "pom_arh");
    FIELD(id, Id);
    FIELD(nimi, Text<64>);  ///< name
    FIELD(regnr, Text<16>); ///< registration code
};

/// A payee of deductions in the older register.
struct Kellele : Record {
    TABLE(Kellele, "kellele", "kell_arh");
    FIELD(kellele, Int<4>);       ///< number, from the range of person numbers
    FIELD(isikukood, Digits<11>); ///< personal or registry code
    FIELD(nimi, Text<20>);        ///< name
    FIELD(aadress, Text<40>);     ///< address
    FIELD(tulum, Logical);        ///< what is paid is subject to income tax
    FIELD(pank, Int<3>);          ///< bank, in `pank`
    FIELD(arvenr, Text<20>);      ///< account number

    static Alphabetical byName(const Kellele& row) { return Alphabetical(row.nimi); }
};

/// A link of a person to a deduction type, with copies of their particulars.
struct Isikkinn : Record {
    TABLE(Isikkinn, "isikkinn", "ikin_arh");
    FIELD(ik, Int<4>);        ///< person
    FIELD(pnimi, Text<15>);   ///< surname
    FIELD(enimi, Text<10>);   ///< first name
    FIELD(kpkood, Int<3>);    ///< deduction type
    FIELD(kpnimi, Text<15>);  ///< its name
    FIELD(yhe_x, Logical);    ///< one-off
    FIELD(konto, Text<12>);   ///< account
    FIELD(osakond, Text<12>); ///< department
    FIELD(lisada, Text<1>);   ///< marked for making a deduction
};

enum class DeductionKind { Unset = 0, Other = 1, UnionFee = 2, Maintenance = 3 };

/// A deduction type.
struct Kpliik : Record {
    TABLE(Kpliik, "kpliik", "kpli_arh");
    FIELD(kpkood, Int<3>);                ///< code
    FIELD(kpnimi, Text<15>);              ///< name
    FIELD(yhe_x, Logical);                ///< one-off
    FIELD(ktyyp, Code<DeductionKind, 3>); ///< kind; maintenance is withheld before income tax
    FIELD(konto, Text<12>);               ///< account
    FIELD(osakond, Text<12>);             ///< department

    bool hasKind() const { return ktyyp >= DeductionKind::Other && ktyyp <= DeductionKind::Maintenance; }
    static Alphabetical byName(const Kpliik& row) { return Alphabetical(row.kpnimi); }
};

} // namespace tolvik::inline records
