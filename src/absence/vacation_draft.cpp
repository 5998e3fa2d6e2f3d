/*
 * Keeps the figures of a vacation in step with its inputs while it is edited. A change enters at
 * the method for its input and runs on from there: the start decides the base, the base the daily
 * rate, the rate the shares, and the shares the pay and the withholdings. split is the last step
 * of each such path, so whatever it reads must be up to date before it is called. The page,
 * derived from the row on each call, decides which steps apply.
 */
#include "absence/vacation_draft.h"

#include "absence/days.h"
#include "records/accrual.h"

namespace tolvik::absence {

VacationPage pageOf(const Puhkused& vacation)
{
    // Additional leave and compensations are told apart before `ting` is looked at, so a
    // compensation is paid by average even under a fixed-pay contract.
    const bool old = paysByWorkingDays(vacation.vmakskuu);
    if (vacation.liik == VacationKind::Additional)
        return VacationPage::Additional;
    if (vacation.liik == VacationKind::Compensation)
        return old ? VacationPage::OldCompensation : VacationPage::Compensation;
    if (vacation.ting)
        return VacationPage::FixedPay;
    return old ? VacationPage::OldAverage : VacationPage::Average;
}

QDate entitlementStart(Company& company, const Leping& contract, const Puhkused& vacation)
{
    if (vacation.id == 0)
        return contract.puhkdate;
    const auto movedSince = [&](const Puhkused& other) { return other.id >= vacation.id ? other.mpe : 0; };
    // With the contract's date at 1 July, a move of 30 days by this vacation and one of 10 by a
    // later one, the period begins 40 days earlier, on 22 May.
    return contract.puhkdate.addDays(
        -sum(company.table<Puhkused>().where(&Puhkused::ik, vacation.ik), movedSince).toInt());
}

VacationDraft::VacationDraft(Company& company, int ik, VacationKind kind)
    : VacationDraft(company, {.ik = ik, .liik = kind, .vmakskuu = company.month()})
{
    // The contract has been read by the constructor delegated to, which returns early for id 0 and
    // so leaves `opened` empty.
    row.ting = contract.puhk_ting;
    tehadat = kind != VacationKind::Additional;
    if (kind == VacationKind::Additional)
        row.ptasu = company.settings<Yparms>().y_lastepp;
}

VacationDraft::VacationDraft(Company& company, const Puhkused& stored)
    : row(stored), contract(company.table<Leping>().lookUp(&Leping::ik, stored.ik)), base(baseOf(stored)),
      tehadat(stored.mpe > 0), company_(company)
{
    if (row.vmaksk1.isEmpty())
        row.vmaksk1 = row.vmakskuu;
    if (row.id == 0)
        return;
    // Keeps the row as passed in, without the payout month filled in above, because the save
    // compares it with the stored one.
    opened = stored;
    shares = storedShares_ = sortedBy(company.table<Pjaotus>().where(&Pjaotus::id, row.id), &Pjaotus::kuunr);
    tee_vv = row.vmaksk1 == row.vmakskuu && row.liik != VacationKind::Additional &&
             company.table<Avanss>().contains(&Avanss::id, row.id);
}

void VacationDraft::recalculate()
{
    // Hours typed since the draft was opened are dropped here.
    shares = storedShares_;
    if (isCompensation() && base.front().kuunr.isEmpty()) {
        if (!row.algus.isValid())
            row.algus = row.vmakskuu.firstDay();
        base = eelkuud(company_, row, row.vmakskuu, base);
    }
    takeRateFromBase();
    // Days taken back are priced at the rate of the person's last vacation row, or at zero if
    // there is none, and are not paid as an interim payout.
    if (isOverdrawn()) {
        const auto earlier = company_.table<Puhkused>().where(&Puhkused::ik, row.ik);
        row.ptasu = earlier.empty() ? Number() : earlier.back().ptasu;
        tee_vv = false;
    }
    if (isCompensation())
        split();
    else if (hasPeriod())
        startChanged(row.algus.addDays(1));
}

void VacationDraft::startChanged(QDate former)
{
    // A start moved within the same reference month leaves a filled base alone, including months
    // corrected by hand.
    const Month reference = referenceMonth(row.algus, company_.on_vma());
    if (hasBase() && (base.front().kuunr.isEmpty() || reference != referenceMonth(former, company_.on_vma())))
        base = eelkuud(company_, row, reference, base);
    baseChanged();
}

void VacationDraft::baseChanged()
{
    takeRateFromBase();
    split();
}

// Pages without a base keep the rate they have. On the old compensation page a working-day average
// of 14 becomes 14 * 5 / 7 = 10 for a calendar day.
void VacationDraft::takeRateFromBase()
{
    // This one page leaves the average of a working day unrounded.
    if (page() == VacationPage::OldCompensation)
        row.ptasu = ymar(averagePay(base) * 5 / 7);
    else if (hasBase())
        row.ptasu = dailyRate(base, row.vmakskuu);
}

void VacationDraft::split()
{
    // The current shares are passed back in so that typed hours survive a new split.
    shares = walkDays(row.algus, row.paevi, holidaysOf(company_), shares);
    if (page() == VacationPage::FixedPay) {
        const std::vector<Kalender> calendar = company_.table<Kalender>().all(&Kalender::kuunr);
        // A month that is not open yet has no norm in the calendar, and the law's working time gives it one.
        for (Pjaotus& share : shares)
            if (share.ntunnid == 0 && std::ranges::count(calendar, share.kuunr, &Kalender::kuunr) == 0)
                share.ntunnid = tpkuus(company_, share.kuunr).hours;
        jaota1(shares, contract, calendar, company_.rounding());
    } else
        jaota(shares, row.ptasu, company_.rounding());
    // Negative days give no shares to add up, so the pay is taken directly: -3 days at 20 make
    // -60.
    row.tasu = isOverdrawn() ? row.ptasu * row.paevi : sum(shares, &Pjaotus::summa);
    row.tpaevi = sum(shares, &Pjaotus::tpaevi).toInt();
    row.rpyhad = sum(shares, &Pjaotus::rpyh).toInt();
    // The last day is included: 10 days and 1 holiday from 1 June end on 11 June.
    row.lopp = shares.empty() ? QDate() : row.algus.addDays(row.paevi + row.rpyhad - 1);

    // Without shares nothing is withheld, which also covers an overdrawn compensation.
    const Withholdings due =
        shares.empty() ? Withholdings() : withhold(row.tasu, row.liik, withholdingTerms(company_, row));
    row.tulumaks = due.incomeTax;
    row.kpmakse = due.pension;
    row.tkmakse = due.insurance;
    maxstr = due.formula;
}

void VacationDraft::compensateUntil(QDate day)
{
    const QDate from = entitlementStart(company_, contract, row);
    kuid = kuudearv(from, day);
    saadapvi = static_cast<int>(from.daysTo(day)) + 1;
    // 7 months at 28 days a year give 16.33, rounded to 16. The days must be set before
    // recalculate, which tells by their sign whether the compensation is overdrawn.
    row.paevi = (Number(kuid) * contract.puhkpvi / 12).rounded().toInt();
    if (company_.on_vma())
        tlp_lopp = day;
    recalculate();
}

bool VacationDraft::canSave() const
{
    // Fixed pay stays zero until vacation hours are entered, so a period alone is not enough on
    // that page. The payout model asks for a total that is not zero, the accrual model for pay in
    // the first month.
    if (!hasPeriod() || page() != VacationPage::FixedPay)
        return hasPeriod();
    return company_.on_vma() ? !row.tasu.isZero() : !shares.empty() && !shares.front().summa.isZero();
}

} // namespace tolvik::absence
