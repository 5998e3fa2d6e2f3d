#pragma once

#include "records/absence.h"
#include "records/bank.h"
#include "reports/analysis_filter.h"

namespace tolvik::reports {

/// A pay item with the employer's charges on it, or the sum of several. Exported, never stored.
struct Tasuaru : Record {
    TABLE(Tasuaru, "tasuaru");
    FIELD(nimi, Text<40>);                ///< person
    FIELD(tasunimi, Text<32>);            ///< item
    FIELD(summa, Money);                  ///< amount
    FIELD(konto, Text<12>);               ///< expense account
    FIELD(osakond, Text<12>);             ///< department
    FIELD(projekt, Text<12>);             ///< project
    FIELD(kulukoht, Text<12>);            ///< cost centre
    FIELD(sotsmaks, Money);               ///< social tax
    FIELD(t_kindl, Money);                ///< employer's unemployment insurance
    FIELD(puhk_res, Money);               ///< vacation reserve
    FIELD(kokku, Money);                  ///< the amount with these three
    FIELD(kuunr, MonthText);              ///< month
    FIELD(prsv_prc, Decimal<6, 2>);       ///< vacation reserve in percent
    FIELD(onbr, Logical);                 ///< part of gross pay
    FIELD(onsots, Logical);               ///< subject to social tax
    FIELD(ik, Int<4>);                    ///< person number
    FIELD(tasuliik, Id);                  ///< pay type
    FIELD(amet, Int<2>);                  ///< occupation
    FIELD(amgr, Text<2>);                 ///< its group
    FIELD(puhkood, Letter<VacationKind>); ///< kind of a vacation
};

/// `vajapuhk`: how vacations enter the analysis.
enum class VacationCost { Reserve = 1, ByAccrualMonth, ByVacationMonth };
/// `det_y`: what a row of the analysis stands for.
enum class AnalysisDetail { Items = 1, ByPerson, ByItemName, ByOccupationGroup };

struct PayAnalysis {
    Month first;
    Month last;
    int person = 0;       ///< 0 for all
    int payType = 0;      ///< above 0: only the pays of this type
    bool vajapoh = true;  ///< with base pay
    bool vajatasu = true; ///< with pays
    VacationCost vajapuhk = VacationCost::Reserve;
    AnalysisDetail det_y = AnalysisDetail::Items;
    AnalysisFilter filter = {};
};

/// What the pay of payout-model months consists of, in the order of printing.
std::vector<Tasuaru> analysePay(Company& company, const PayAnalysis& analysis);

/// The same for the active accrual-model month: the sums of the calculation table, and every pay as a row of its own.
/// By groups, a person whose occupation has no group is left out.
std::vector<Amgruaru> analyseAccruedPay(Company& company, bool byGroup);

} // namespace tolvik::reports
