#pragma once

#include "records/record.h"

namespace tolvik::inline records {

/// A company in the program folder's list.
struct Firmad : Record {
    TABLE(Firmad, "firmad");
    FIELD(id, Id);              ///< company id
    FIELD(nimetus, Text<45>);   ///< name
    FIELD(kataloog, Text<254>); ///< its folder, relative to the program folder when below it
    FIELD(pv, Logical);         ///< opened last
    FIELD(ladu, Logical);       ///< not used
    FIELD(q, Text<100>);        ///< not used
};

/// The company's password.
struct Kasutaja : Record {
    TABLE(Kasutaja, "kasutaja");
    FIELD(nimi, Text<20>);   ///< not used
    FIELD(pass, Text<40>);   ///< hash
    FIELD(part1, Text<160>); ///< salt
};

/// A recorded error.
struct Vead : Record {
    TABLE(Vead, "vead");
    FIELD(aeg, DateTime);     ///< when it happened
    FIELD(veanr, Int<5>);     ///< error number
    FIELD(teade, Text<254>);  ///< message
    FIELD(alias, Text<20>);   ///< the table concerned
    FIELD(dbf, Text<254>);    ///< its file
    FIELD(kirje, Int<8>);     ///< record number
    FIELD(tehinf, Text<60>);  ///< where it was raised
    FIELD(syspar, Text<254>); ///< the file concerned
    FIELD(vers, Text<20>);    ///< program version
};

/// The shipped help and licence texts.
struct Litsents : Record {
    TABLE(Litsents, "litsents");
    FIELD(help, Memo);  ///< help text
    FIELD(tekst, Memo); ///< licence agreement
};

/// A character printer, with its control codes as one character each.
struct Printers : Record {
    TABLE(Printers, "printers");
    FIELD(nimetus, Text<40>);   ///< name
    FIELD(p_port, Text<4>);     ///< port
    FIELD(p_pica, Text<30>);    ///< 10 characters an inch
    FIELD(p_elite, Text<30>);   ///< 12
    FIELD(p_condens, Text<30>); ///< 17
    FIELD(p_el_cond, Text<30>); ///< 20
    FIELD(p_nlq, Text<30>);     ///< near-letter quality
};

} // namespace tolvik::inline records
