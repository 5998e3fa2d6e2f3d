#include "absence/split.h"

#include "absence/earnings.h"
#include "months/rates.h"
#include "payout/payout.h"
#include "records/accrual.h"
#include "records/payout.h"
#include "registers/contracts.h"

namespace tolvik::absence {
namespace {

constexpr int defaultIncomeTaxRate = 26;

/// `isPaid` tells the vacations whose pay is among the payouts counted already.
void addOtherVacations(WithholdingTerms& terms, Company& company, const Puhkused& vacation,
                       const std::function<bool(const Puhkused&)>& isPaid = {})
{
    for (const Puhkused& other : company.table<Puhkused>().where(&Puhkused::ik, vacation.ik)) {
        if (other.id == vacation.id || other.vmakskuu != vacation.vmakskuu || other.vmaksk1 != vacation.vmaksk1 ||
            (isPaid && isPaid(other)))
            continue;
        terms.taxable += other.tasu - other.tkmakse - other.kpmakse;
        terms.incomeTax += other.tulumaks;
        terms.pension += other.kpmakse;
        terms.insurance += other.tkmakse;
        if (other.liik != VacationKind::Additional) {
            terms.pensionBase += other.tasu;
            terms.insuranceBase += other.tasu;
        }
    }
}

/// The pay of a closed month that was paid out in the active one.
void addClosedMonth(WithholdingTerms& terms, Company& company, int ik)
{
    const auto results = archivedRowsOf<Tariif>(company, ik);
    const auto paid = std::ranges::find(results, company.month(), &Tariif::vmaks);
    if (paid == results.end())
        return;
    terms.taxable += paid->tmmsosa;
    terms.incomeTax += paid->tmosa;
    terms.pension += paid->kpmakse;
    terms.insurance += paid->tkmakse;
    terms.pensionBase += paid->smsosa;
    terms.insuranceBase += paid->vm_tk;
}

/// The payouts that have paid something of each of the person's vacations.
std::map<int, std::set<int>> payoutsOfVacations(Company& company, int ik)
{
    std::map<int, std::set<int>> paying;
    for (const Vmdet& item : company.table<Vmdet>().where(&Vmdet::ik, ik))
        if (item.tyyp == ItemKind::VacationPay && !item.brsumma.isZero())
            paying[item.a_id].insert(item.vm_id);
    return paying;
}

/// In the payout model a vacation is taxed as a payout of it would be now: after the payouts of its month that come
/// before the first that pays it, or after all of them while none does, with their rates and tax-free amounts.
WithholdingTerms payoutTerms(Company& company, const Puhkused& vacation)
{
    const Month month = vacation.vmaksk1;
    const auto paying = payoutsOfVacations(company, vacation.ik);
    const auto paysIt = [&](const Vmaks& row) { return lookUp(paying, vacation.id).contains(row.id); };
    std::vector<Vmaks> before = payout::payoutsOfMonth(company, vacation.ik, month);
    before.erase(std::ranges::find_if(before, paysIt), before.end());
    const Vmaks earlier = payout::totalOf(before);
    WithholdingTerms terms{.taxable = earlier.tmms - earlier.kp_summa - earlier.tk_summa,
                           .pensionBase = earlier.smms,
                           .insuranceBase = earlier.tk_alsum,
                           .incomeTax = earlier.tulumaks,
                           .pension = earlier.kp_summa,
                           .insurance = earlier.tk_summa};
    // Another vacation that those payouts have paid is in their sums already.
    addOtherVacations(terms, company, vacation, [&](const Puhkused& other) {
        return std::ranges::any_of(before, [&](const Vmaks& row) { return lookUp(paying, other.id).contains(row.id); });
    });
    const payout::TaxTerms rates = payout::taxTerms(
        company, vacation.ik, {month, months::ratesOrLast(company, month), company.settings<Yparms>()});
    terms.incomeTaxRate = rates.incomeTax;
    terms.pensionRate = rates.pension;
    terms.insuranceRate = rates.insurance;
    terms.taxFree = rates.taxFree();
    return terms;
}

/// What the calculation that pays the vacation leaves free of income tax.
Number taxFreeOf(Company& company, const Puhkused& vacation, bool paidNow)
{
    const Leping contract = company.table<Leping>().lookUp(&Leping::ik, vacation.ik);
    if (!contract.usesTaxFreeMinimum())
        return {};
    // Before the month's calculation table is made, the amounts that it will be made with.
    const auto stored = company.table<Tariif>().find(&Tariif::ik, vacation.ik);
    const Tariif calculation = stored ? *stored : registers::newCalculationRow(company, contract);
    return paidNow ? calculation.ar_mvaba : calculation.vm_mvaba;
}

} // namespace

Shares walkDays(QDate start, int days, const Holidays& holidays, const Shares& former)
{
    const auto known = keyedBy(former, &Pjaotus::kuunr);
    Shares shares;
    for (QDate day = start; day.isValid() && days > 0; day = day.addDays(1)) {
        if (shares.empty() || !shares.back().kuunr.contains(day)) {
            Pjaotus& added = shares.emplace_back(lookUp(known, Month::of(day)));
            added.kuunr = Month::of(day);
            added.rpyh = added.ppaevi = added.tpaevi = 0;
        }
        Pjaotus& share = shares.back();
        if (holidays.contains(day)) {
            ++share.rpyh;
            continue;
        }
        --days;
        ++share.ppaevi;
        if (day.dayOfWeek() < Qt::Saturday)
            ++share.tpaevi;
    }
    return shares;
}

void jaota(Shares& shares, const Number& dailyRate, Rounding rounding)
{
    for (Pjaotus& share : shares)
        share.summa = rounding(dailyRate * share.ppaevi);
}

void jaota1(Shares& shares, const Leping& contract, const std::vector<Kalender>& calendar, Rounding rounding)
{
    for (Pjaotus& share : shares) {
        Number minimumWage = calendar.empty() ? Number() : calendar.back().min_palk;
        if (const auto month = std::ranges::find(calendar, share.kuunr, &Kalender::kuunr); month != calendar.end()) {
            minimumWage = month->min_palk;
            if (share.ntunnid == 0)
                share.ntunnid = month->normtund;
        }
        Number hourlyRate = contract.tunni_t;
        if (!contract.minp_x.isZero() || !contract.kuupalk.isZero()) {
            share.nsumma = contract.minp_x.isZero() ? contract.kuupalk : contract.minp_x * minimumWage;
            hourlyRate = share.ntunnid == 0 ? Number() : share.nsumma / share.ntunnid;
        } else if (!hourlyRate.isZero()) {
            share.nsumma = hourlyRate * share.ntunnid;
        }
        share.summa = rounding(hourlyRate * share.ttunnid);
    }
}

WithholdingTerms withholdingTerms(Company& company, const Puhkused& vacation)
{
    if (company.on_vma())
        return payoutTerms(company, vacation);
    const bool paidNow = vacation.vmaksk1 == company.month();
    WithholdingTerms terms;
    addOtherVacations(terms, company, vacation);
    if (paidNow && vacation.vmakskuu == company.month())
        addClosedMonth(terms, company, vacation.ik);

    terms.taxFree = taxFreeOf(company, vacation, paidNow);
    const auto active = company.table<Tulumax>().find(&Tulumax::kuunr, company.month());
    terms.incomeTaxRate = active ? active->tm1 : Number(defaultIncomeTaxRate);
    const Tulumax rates = months::ratesOf(company, vacation.vmaksk1);
    const Kaader details = company.table<Kaader>().lookUp(&Kaader::ik, vacation.ik);
    const months::ContributionRates contributions = months::contributionRates(rates, details, vacation.vmaksk1);
    terms.pensionRate = contributions.pension;
    terms.insuranceRate = contributions.insurance;
    return terms;
}

Withholdings withhold(const Number& pay, VacationKind kind, const WithholdingTerms& terms)
{
    Withholdings due;
    if (kind != VacationKind::Additional) {
        due.pension = (pay + terms.pensionBase).percent(terms.pensionRate).rounded() - terms.pension;
        due.insurance = (pay + terms.insuranceBase).percent(terms.insuranceRate).rounded() - terms.insurance;
    }
    const Number taxable = pay - due.pension - due.insurance + terms.taxable - terms.taxFree;
    due.incomeTax = std::max(Number(), taxable.percent(terms.incomeTaxRate).rounded() - terms.incomeTax);
    due.formula =
        QString("((%1-%2-%3+%4-%5)*%6/100)-%7")
            .arg(pay.toString(0), due.pension.toString(0), due.insurance.toString(0), terms.taxable.toString(0),
                 terms.taxFree.toString(0), terms.incomeTaxRate.toString(0), terms.incomeTax.toString(0));
    return due;
}

} // namespace tolvik::absence
