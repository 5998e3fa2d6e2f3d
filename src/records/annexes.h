#pragma once

#include "records/record.h"

namespace tolvik::inline records {

// The annexes of the declaration's part B, as the user typed them. `rida71` is row 7.1, in whole kroons.

/// Annex 4: fringe benefits.
struct TsdL4 : Record {
    TABLE(TsdL4, "tsd_l4", "tsd4_arh");
    FIELD(kuunr, MonthText); ///< month
    FIELD(rida1, Decimal<11, 0>);
    FIELD(rida2, Decimal<11, 0>);
    FIELD(rida3, Decimal<11, 0>);
    FIELD(rida4, Decimal<11, 0>);
    FIELD(rida5, Decimal<11, 0>);
    FIELD(rida6, Decimal<11, 0>);
    FIELD(rida7, Decimal<11, 0>);
    FIELD(rida71, Decimal<11, 0>);
    FIELD(rida72, Decimal<11, 0>);
    FIELD(rida73, Decimal<11, 0>);
    FIELD(rida8, Decimal<11, 0>);
    FIELD(rida81, Decimal<11, 0>);
    FIELD(rida82, Decimal<11, 0>);
    FIELD(rida83, Decimal<11, 0>);
    FIELD(rida9, Decimal<11, 0>);
    FIELD(rida10, Decimal<11, 0>);
    FIELD(rida11, Decimal<11, 0>);
    FIELD(rida12, Decimal<11, 0>);
    FIELD(rida13, Decimal<11, 0>);
    FIELD(rida14, Decimal<11, 0>);
    FIELD(rida15, Decimal<11, 0>);
    FIELD(rida16, Decimal<11, 0>);
    FIELD(rida17, Decimal<11, 0>);
    FIELD(rida18, Decimal<11, 0>);
    FIELD(rida19, Decimal<11, 0>);
    FIELD(rida20, Decimal<11, 0>);
};

/// Annex 5: gifts, donations and entertainment.
struct TsdL5 : Record {
    TABLE(TsdL5, "tsd_l5", "tsd5_arh");
    FIELD(kuunr, MonthText); ///< month
    FIELD(rida1, Decimal<11, 0>);
    FIELD(rida2, Decimal<11, 0>);
    FIELD(rida3, Decimal<11, 0>);
    FIELD(rida4, Decimal<11, 0>);
    FIELD(rida5, Decimal<11, 0>);
    FIELD(rida6, Decimal<11, 0>);
    FIELD(rida7, Decimal<11, 0>);
    FIELD(rida8, Decimal<11, 0>);
    FIELD(rida9, Decimal<11, 0>);
    FIELD(rida10, Decimal<11, 0>);
    FIELD(rida11, Decimal<11, 0>);
    FIELD(rida12, Decimal<11, 0>);
    FIELD(rida13, Decimal<11, 0>);
    FIELD(rida14, Decimal<11, 0>);
    FIELD(rida141, Decimal<11, 0>);
    FIELD(rida1prim, Decimal<11, 0>);
    FIELD(rida61, Decimal<11, 0>);
    FIELD(rida71, Decimal<11, 0>);
    FIELD(rida81, Decimal<11, 0>);
    FIELD(rida15, Decimal<11, 0>);
    FIELD(rida151, Decimal<11, 0>);
    FIELD(rida16, Decimal<11, 0>);
    FIELD(rida161, Decimal<11, 0>);
    FIELD(rida17, Decimal<11, 0>);
    FIELD(rida18, Decimal<11, 0>);
    FIELD(rida19, Decimal<11, 0>);
    FIELD(rida20, Decimal<11, 0>);
    FIELD(rida201, Decimal<11, 0>);
    FIELD(rida202, Decimal<11, 0>);
    FIELD(rida62, Decimal<11, 0>);
    FIELD(rida31, Decimal<11, 0>);
    FIELD(rida32, Decimal<11, 0>);
    FIELD(rida111, Decimal<11, 0>);
};

/// Annex 6: costs outside the business. `rida21___2` to `rida23___2` are rows 21 to 23.
struct TsdL6 : Record {
    TABLE(TsdL6, "tsd_l6", "tsd6_arh");
    FIELD(kuunr, MonthText); ///< month
    FIELD(rida1, Decimal<11, 0>);
    FIELD(rida2, Decimal<11, 0>);
    FIELD(rida1_1, Decimal<11, 0>);
    FIELD(rida1_2, Decimal<11, 0>);
    FIELD(rida1_3, Decimal<11, 0>);
    FIELD(rida3, Decimal<11, 0>);
    FIELD(rida1_4, Decimal<11, 0>);
    FIELD(rida1_5, Decimal<11, 0>);
    FIELD(rida4, Decimal<11, 0>);
    FIELD(rida5, Decimal<11, 0>);
    FIELD(rida6, Decimal<11, 0>);
    FIELD(rida61, Decimal<11, 0>);
    FIELD(rida62, Decimal<11, 0>);
    FIELD(rida63, Decimal<11, 0>);
    FIELD(rida64, Decimal<11, 0>);
    FIELD(rida65, Decimal<11, 0>);
    FIELD(rida66, Decimal<11, 0>);
    FIELD(rida67, Decimal<11, 0>);
    FIELD(rida7, Decimal<11, 0>);
    FIELD(rida8, Decimal<11, 0>);
    FIELD(rida9, Decimal<11, 0>);
    FIELD(rida10, Decimal<11, 0>);
    FIELD(rida11, Decimal<11, 0>);
    FIELD(rida12, Decimal<11, 0>);
    FIELD(rida13, Decimal<11, 0>);
    FIELD(rida14, Decimal<11, 0>);
    FIELD(rida15, Decimal<11, 0>);
    FIELD(rida16, Decimal<11, 0>);
    FIELD(rida17, Decimal<11, 0>);
    FIELD(rida171, Decimal<11, 0>);
    FIELD(rida172, Decimal<11, 0>);
    FIELD(rida173, Decimal<11, 0>);
    FIELD(rida174, Decimal<11, 0>);
    FIELD(rida175, Decimal<11, 0>);
    FIELD(rida18, Decimal<11, 0>);
    FIELD(rida19, Decimal<11, 0>);
    FIELD(rida20, Decimal<11, 0>);
    FIELD(rida21___2, Decimal<11, 0>);
    FIELD(rida22___2, Decimal<11, 0>);
    FIELD(rida23___2, Decimal<11, 0>);
    FIELD(rida21, Decimal<11, 0>);
    FIELD(rida22, Decimal<11, 0>);
    FIELD(rida23, Decimal<11, 0>);
    FIELD(rida31, Decimal<11, 0>);
    FIELD(rida32, Decimal<11, 0>);
    FIELD(rida33, Decimal<11, 0>);
    FIELD(rida176, Decimal<11, 0>);
    FIELD(rida177, Decimal<11, 0>);
    FIELD(rida178, Decimal<11, 0>);
    FIELD(rida24, Decimal<11, 0>);
    FIELD(rida26, Decimal<11, 0>);
    FIELD(rida25, Decimal<11, 0>);
};

/// Annex 7: dividends.
struct TsdL7 : Record {
    TABLE(TsdL7, "tsd_l7", "tsd7_arh");
    FIELD(kuunr, MonthText); ///< month
    FIELD(rida1, Decimal<11, 0>);
    FIELD(rida2, Decimal<11, 0>);
    FIELD(rida21, Decimal<11, 0>);
    FIELD(rida3, Decimal<11, 0>);
    FIELD(rida4, Decimal<11, 0>);
    FIELD(rida5, Decimal<11, 0>);
    FIELD(rida6, Decimal<11, 0>);
    FIELD(rida7, Decimal<11, 0>);
    FIELD(rida701, Decimal<11, 0>);
    FIELD(rida71, Decimal<11, 0>);
    FIELD(rida711, Decimal<11, 0>);
    FIELD(rida712, Decimal<11, 0>);
    FIELD(rida713, Decimal<11, 0>);
    FIELD(rida714, Decimal<11, 0>);
    FIELD(rida72, Decimal<11, 0>);
    FIELD(rida8, Decimal<11, 0>);
    FIELD(rida81, Decimal<11, 0>);
    FIELD(rida9, Decimal<11, 0>);
    FIELD(rida10, Decimal<11, 0>);
    FIELD(rida11, Decimal<11, 0>);
    FIELD(rida12, Decimal<11, 0>);
    FIELD(rida1201, Decimal<11, 0>);
    FIELD(rida121, Decimal<11, 0>);
    FIELD(rida122, Decimal<11, 0>);
    FIELD(rida13, Decimal<11, 0>);
    FIELD(rida14, Decimal<11, 0>);
    FIELD(rida15, Decimal<11, 0>);
    FIELD(rida16, Decimal<11, 0>);
    FIELD(rida17, Decimal<11, 0>);
    FIELD(rida18, Decimal<11, 0>);
    FIELD(rida19, Decimal<11, 0>);
};

} // namespace tolvik::inline records
