#pragma once

#include "records/record.h"

namespace tolvik::inline records {

/// A payment order. The table stays empty: orders are only handed to the file writers.
struct MKorr : Record {
    TABLE(MKorr, "m_korr");
    FIELD(number, Int<8>);       ///< order number
    FIELD(maksjanimi, Text<64>); ///< payer
    FIELD(m_regnr, Text<16>);    ///< its registration code
    FIELD(m_pank, Text<30>);     ///< its bank
    FIELD(m_pankood, Text<16>);  ///< that bank's code
    FIELD(m_pankorr, Text<16>);  ///< and correspondent account
    FIELD(m_a_arve, Text<20>);   ///< its account
    FIELD(summa, Money);         ///< amount
    FIELD(saajanimi, Text<64>);  ///< payee
    FIELD(s_regnr, Text<16>);    ///< its registration or personal code
    FIELD(s_pank, Text<30>);     ///< its bank
    FIELD(s_pankood, Text<16>);  ///< that bank's code
    FIELD(s_pankorr, Text<16>);  ///< and correspondent account
    FIELD(s_a_arve, Text<20>);   ///< its account
    FIELD(kuupaev, Date);        ///< payment date
    FIELD(viide, Text<20>);      ///< reference number
    // The explanation and further texts:
    FIELD(tekst1, Text<70>);
    FIELD(tekst2, Text<70>);
    FIELD(tekst3, Text<70>);
    FIELD(tekst4, Text<70>);
    FIELD(tp_tekst1, Text<70>);
    FIELD(tp_tekst2, Text<70>);
    FIELD(tehtudrmt, Logical); ///< built
};

/// A transfer to a bank account. The table stays empty: its rows are only handed to reports and file writers.
struct Ykandele : Record {
    TABLE(Ykandele, "ykandele");
    FIELD(ik, Int<4>);         ///< whose money it is
    FIELD(nimi, Text<64>);     ///< to whom it goes
    FIELD(pnimi, Text<15>);    ///< the person's surname
    FIELD(enimi, Text<10>);    ///< first name
    FIELD(pnimetus, Text<30>); ///< the bank's name
    FIELD(pkood, Int<3>);      ///< its code
    FIELD(konto, Digits<16>);  ///< account number
    FIELD(summa, Money);       ///< amount
    FIELD(pomanik, Text<64>);  ///< the account's owner
};

/// A line of the pay analysis of an accrual-model month. The table stays empty, likewise.
struct Amgruaru : Record {
    TABLE(Amgruaru, "amgruaru");
    FIELD(amgrupp, Text<2>);    ///< occupation group
    FIELD(grupinimi, Text<20>); ///< its name
    FIELD(liik, Text<1>);       ///< blank for base pay, "P" vacation pay, "H" sick pay, "L" other pays
    FIELD(tasukood, Id);        ///< pay type
    FIELD(nimetus, Text<32>);   ///< name
    FIELD(summa, Money);        ///< amount
};

/// A line of the report of deductions by account. The table stays empty, likewise.
struct Kinkont : Record {
    TABLE(Kinkont, "kinkont");
    FIELD(konto, Text<12>);   ///< account
    FIELD(osakond, Text<12>); ///< department
    FIELD(nimi, Text<40>);    ///< the account's name
    FIELD(summa, Money);      ///< deductions
    FIELD(alim_tmaks, Money); ///< income tax on those taken before tax
};

/// A line of the template of the mass-payment XML file. Made on first use; not in the schema file.
struct Mkorxmls : Record {
    TABLE(Mkorxmls, "mkorxmls");
    FIELD(grupp, Text<30>);  ///< the element that encloses it
    FIELD(xvali, Text<30>);  ///< element name
    FIELD(dvali, Text<100>); ///< what gives its value
    FIELD(incl, Logical);    ///< takes part
};

/// The shipped default of that template.
struct Mkor1 : Mkorxmls {
    static const storage::Declaration& declaration();
};

} // namespace tolvik::inline records
