#pragma once

#include "records/accrual.h"
#include "records/codes.h"
#include "reports/analysis_filter.h"

namespace tolvik::reports {

/// A deduction of a payout-model month. Exported, never stored.
struct Kinniaru : Record {
    TABLE(Kinniaru, "kinniaru");
    FIELD(nimi, Text<40>);     ///< person
    FIELD(kinnnimi, Text<32>); ///< deduction type
    FIELD(summa, Money);       ///< amount
    FIELD(konto, Text<12>);    ///< account
    FIELD(osakond, Text<12>);  ///< department
    FIELD(projekt, Text<12>);  ///< project
    FIELD(kulukoht, Text<12>); ///< cost centre
    FIELD(kuunr, MonthText);   ///< month
    FIELD(ik, Int<4>);         ///< person number
    FIELD(kinliik, Int<3>);    ///< the type's code
    FIELD(amet, Int<2>);       ///< occupation
    FIELD(amgr, Text<2>);      ///< its group
    FIELD(kellele, Text<40>);  ///< recipient
    FIELD(kelleik, Int<4>);    ///< always 0
};

enum class DeductionOrder { ByType, ByPerson };

/// Every deduction of the active payout-model month.
std::vector<Kinniaru> kinniaru(Company& company, DeductionOrder order);

/// A line of the statement of what an accrual-model month withholds. Exported, never stored.
struct Kinisik : Record {
    TABLE(Kinisik, "kinisik");
    FIELD(ik, Int<4>);        ///< person; 0 on totals
    FIELD(pnimi, Text<15>);   ///< surname
    FIELD(enimi, Text<10>);   ///< first name
    FIELD(arvest, Money);     ///< accrued, on a person's own line
    FIELD(kinni, Money);      ///< withheld, likewise
    FIELD(valjam, Money);     ///< paid in cash, likewise
    FIELD(kinnil, Text<20>);  ///< what the line is about
    FIELD(kinnip, Money);     ///< its amount
    FIELD(kont_os, Text<12>); ///< account and department of a deduction
    FIELD(tun, Text<2>);      ///< kind of line; a person's lines sort by it

    bool isTotal() const { return tun == u"!Z"; }
};

/// Whether a deduction counts in the reports of an accrual-model month: whether the calculation withholds it in it.
bool isReportedIn(Month month, const Kinnip& deduction);
/// The income tax that the calculation withheld from a deduction for its recipient, as on maintenance: from one
/// taken before income tax, for a recipient whose card said so. In an accrual-model month it is the recipient's row
/// of the journal, which the return declares, whatever the card says since; for a debtor without rows in the
/// month's journal, and in a payout-model month, what the calculation would withhold by the card.
Number recipientsTax(Company& company, const Kinnip& deduction);
/// The month's deductions that its calculation withholds, of the persons from whose pay it withholds any.
std::vector<Kinnip> withheldDeductions(Company& company);
/// The net pay of the calculation table that goes to bank accounts.
Number transferredPay(Company& company);

/// The totals of each kind of line, then every person's lines.
std::vector<Kinisik> deductionStatement(Company& company);
/// The lines of one type alone; absent when the month has no deduction of it.
std::optional<std::vector<Kinisik>> deductionsOfType(Company& company, int type);

} // namespace tolvik::reports
