#pragma once

#include "absence/earnings.h"
#include "absence/split.h"

namespace tolvik::absence {

/// How a vacation is computed; each way is a page of the vacation form.
enum class VacationPage { OldAverage = 1, OldCompensation, Additional, FixedPay, Average, Compensation };

VacationPage pageOf(const Puhkused& vacation);

/// Where the vacation's period of entitlement begins: the contract's date less the moves of this vacation and of
/// those saved after it. So it stays where it was however often and in whatever order the vacations are saved again.
QDate entitlementStart(Company& company, const Leping& contract, const Puhkused& vacation);

/// A vacation while it is entered: its inputs, and what follows from them. Nothing is stored until `saveVacation`.
class VacationDraft {
public:
    /// A new vacation of the active month.
    VacationDraft(Company& company, int ik, VacationKind kind);
    /// A stored one, with its stored figures.
    VacationDraft(Company& company, const Puhkused& stored);

    /// Computes everything anew, from the stored shares on.
    void recalculate();
    /// After the start has been changed from `former`.
    void startChanged(QDate former);
    /// After a month of the base has been corrected.
    void baseChanged();
    /// After the rate or a share's hours have been changed: the shares, the pay and the withholdings.
    void split();
    /// Compensates the entitlement up to a day of the payout month.
    void compensateUntil(QDate day);

    VacationPage page() const { return pageOf(row); }
    bool isCompensation() const { return row.liik == VacationKind::Compensation; }
    bool hasBase() const { return page() != VacationPage::Additional && page() != VacationPage::FixedPay; }
    /// A compensation that takes back the pay of days taken in advance.
    bool isOverdrawn() const { return page() == VacationPage::Compensation && row.paevi < 0; }
    bool hasPeriod() const { return row.paevi != 0 && (isCompensation() || row.algus.isValid()); }
    bool canSave() const;

    /// `ptasu` is the daily rate `kptasu`.
    Puhkused row;
    /// The stored vacation as the draft was made of it, which its save stores against; none for a new one.
    std::optional<Puhkused> opened;
    Leping contract;
    EarningsBase base;
    Shares shares;
    QString maxstr;       ///< the formula of the income tax
    bool tehadat = false; ///< saving moves the contract's entitlement date
    bool tee_vv = false;  ///< the net is paid as an interim payout
    int saadapvi = 0;     ///< the days of entitlement that a compensation covers, its last day included
    int kuid = 0;         ///< the same in months
    QDate tlp_lopp;       ///< the contract ends on this day

private:
    void takeRateFromBase();

    Company& company_;
    Shares storedShares_;
};

} // namespace tolvik::absence
