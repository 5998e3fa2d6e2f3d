#pragma once

#include "records/record.h"

namespace tolvik::inline records {

/// The month's tax return as last computed. Amounts are whole kroons, as texts.
struct Fdsd : Record {
    TABLE(Fdsd, "fdsd", "fd_arh");
    FIELD(tulumaks, Text<12>);   ///< income tax of residents
    FIELD(mitterestm, Text<12>); ///< and of non-residents
    FIELD(sotsmaks, Text<12>);   ///< social tax
    FIELD(erisood, Text<12>);    ///< always empty
    FIELD(eritulumak, Text<12>); ///< income tax on fringe benefits
    FIELD(erisotsmak, Text<12>); ///< social tax on them
    FIELD(juht, Text<40>);       ///< signer
    FIELD(mallkiri, Text<11>);   ///< always empty
    FIELD(kuupaev, Text<10>);    ///< date
    FIELD(koostaja, Text<40>);   ///< preparer
    FIELD(kallkiri, Text<11>);   ///< the signer's code
    FIELD(telefon, Text<10>);    ///< the preparer's phone
    // Always empty:
    FIELD(l1crc, Text<10>);
    FIELD(l2crc, Text<10>);
    FIELD(esdcrc, Text<10>);
    FIELD(kohalik, Text<40>);   ///< local tax office
    FIELD(sotsialla, Text<12>); ///< income subject to social tax
    // Rows of the annexes:
    FIELD(lisa5r2, Text<12>);
    FIELD(lisa5r10, Text<12>);
    FIELD(lisa5r201, Text<12>);
    FIELD(lisa5r202, Text<12>);
    FIELD(lisa6r25, Text<12>);
    FIELD(lisa6r26, Text<12>);
    FIELD(lisa7r6, Text<12>);
    FIELD(lisa7r19, Text<12>);
    FIELD(b_tulumaks, Text<12>); ///< income tax of part B
    FIELD(b_sotsmaks, Text<12>); ///< social tax of part B
    FIELD(tkmakse, Text<12>);    ///< unemployment insurance withheld
    FIELD(atkmakse, Text<12>);   ///< the employer's
    FIELD(kpmakse, Text<12>);    ///< funded pension
};

/// A resident's line of annex 1.
struct Lisa1 : Record {
    TABLE(Lisa1, "lisa1", "l1_arh");
    FIELD(isikukood, Text<11>); ///< personal code, right-aligned
    FIELD(nimi, Text<30>);      ///< name
    FIELD(sotsmaks, Money);     ///< social tax
    FIELD(tulumaks, Money);     ///< income tax
    FIELD(sotsm_tulu, Money);   ///< income subject to social tax
    FIELD(tk_summa, Money);     ///< unemployment insurance
    FIELD(tk_alsum, Money);     ///< its base
    FIELD(kp_summa, Money);     ///< funded pension
    FIELD(ennetm, Money);       ///< deductions before income tax
    FIELD(on_tr, Text<1>);      ///< "X" when the basic minimum was applied
    FIELD(k_mvaba, Money);      ///< tax-free amount applied
    // The income by its type:
    FIELD(tulu01, Money);
    FIELD(tulu02, Money);
    FIELD(tulu03, Money);
    FIELD(tulu04, Money);
    FIELD(tulu05, Money);
    FIELD(tulu06, Money);
    FIELD(tulu07, Money);
    FIELD(tulu08, Money);
    FIELD(tulu09, Money);
    FIELD(tulu10, Money);
    FIELD(tulu11, Money);
    FIELD(tulu12, Money);
    FIELD(tulu13, Money);
    FIELD(tulu14, Money);
    FIELD(tulu15, Money);
};

/// A non-resident's line of annex 2; nothing fills it.
struct Lisa2 : Lisa1 {
    static const storage::Declaration& declaration();
};

/// A correction that is added to a person's line of annex 1.
struct Parand : Record {
    TABLE(Parand, "parand");
    FIELD(kuunr, MonthNumber);  ///< month
    FIELD(isikukood, Text<11>); ///< personal code, right-aligned
    FIELD(nimi, Text<30>);      ///< name
    FIELD(sotsmaks, Money);     ///< social tax
    FIELD(tulumaks, Money);     ///< income tax
    FIELD(sotsm_tulu, Money);   ///< income subject to social tax
    FIELD(tk_summa, Money);     ///< unemployment insurance
    FIELD(tk_alsum, Money);     ///< its base
    FIELD(kp_summa, Money);     ///< funded pension
    FIELD(ennetm, Money);       ///< deductions before income tax
    // The income by its type:
    FIELD(tulu01, Money);
    FIELD(tulu02, Money);
    FIELD(tulu03, Money);
    FIELD(tulu04, Money);
    FIELD(tulu05, Money);
    FIELD(tulu06, Money);
    FIELD(tulu07, Money);
    FIELD(tulu08, Money);
    FIELD(tulu09, Money);
    FIELD(tulu10, Money);
    FIELD(tulu11, Money);
    FIELD(tulu12, Money);
    FIELD(tulu13, Money);
    FIELD(tulu14, Money);
    FIELD(tulu15, Money);
};

/// A resident's line of annex 1 in the form used up to 2001. Amounts are whole kroons, as texts.
struct Fdsdl1 : Record {
    TABLE(Fdsdl1, "fdsdl1", "fdl_arh");
    FIELD(isikukood, Text<11>); ///< personal code, right-aligned
    FIELD(nimi, Text<30>);      ///< name
    FIELD(sotsmaks, Text<12>);  ///< social tax
    FIELD(tulumaks, Text<12>);  ///< income tax
    // The income by its tax rate:
    FIELD(tulum26, Text<12>);
    FIELD(tulum15, Text<12>);
    FIELD(tulum10, Text<12>);
    FIELD(tulum5, Text<12>);
    FIELD(sotsm_tulu, Text<12>); ///< income subject to social tax
    FIELD(on_tr, Text<1>);       ///< "X" with a work book
};

/// A non-resident's line of annex 2 in that form. A month's opening moves it into `fdl_arh` too.
struct Fdsdl2 : Record {
    TABLE(Fdsdl2, "fdsdl2");
    FIELD(isikukood, Text<11>); ///< personal code
    FIELD(nimi, Text<30>);      ///< name
    FIELD(aadress, Text<50>);   ///< address
    FIELD(sotsmaks, Text<12>);  ///< social tax
    FIELD(tulumaks, Text<12>);  ///< income tax
    // The income by its tax rate:
    FIELD(tulum26, Text<12>);
    FIELD(tulum15, Text<12>);
    FIELD(tulum10, Text<12>);
    FIELD(tulum5, Text<12>);
    FIELD(sotsm_tulu, Text<12>); ///< income subject to social tax
    FIELD(on_tr, Text<1>);       ///< "X" with a work book
    FIELD(tulum0, Text<12>);     ///< income free of tax
};

} // namespace tolvik::inline records
