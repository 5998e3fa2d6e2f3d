/*
 * Spreads a vacation over calendar months, prices the months and gathers the terms for its
 * withholdings. walkDays must come first, as both pricing functions only fill in amounts on the
 * shares it made: jaota from vacation days and a daily rate, jaota1 from hours and the contract's
 * pay. withholdingTerms works from the vacation row instead of the shares, and branches on the
 * company's pay model.
 */
#include "absence/split.h"

#include "absence/earnings.h"
#include "months/rates.h"
#include "records/accrual.h"
#include "registers/contracts.h"

namespace tolvik::absence {
namespace {

// Used when the active month has no row of tax rates.
constexpr int defaultIncomeTaxRate = 26;

/// The pay of a closed month that was paid out in the active one.
void addClosedMonth(WithholdingTerms& terms, Company& company, int ik)
{
    const auto results = archivedRowsOf<Tariif>(company, ik);
    // Only the first archived result paid out in the active month is added; without one the terms
    // stay as they are.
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

// Five days from a Friday, with the Monday a holiday, end on Wednesday: 5 vacation days, 1 holiday
// and 3 working days. Zero or negative `days` give no shares.
Shares walkDays(QDate start, int days, const Holidays& holidays, const Shares& former)
{
    const auto known = keyedBy(former, &Pjaotus::kuunr);
    Shares shares;
    for (QDate day = start; day.isValid() && days > 0; day = day.addDays(1)) {
        if (shares.empty() || !shares.back().kuunr.contains(day)) {
            // Copies the month's former row for its hours; the counts are reset below because the
            // walk adds them up afresh.
            Pjaotus& added = shares.emplace_back(lookUp(known, Month::of(day)));
            added.kuunr = Month::of(day);
            added.rpyh = added.ppaevi = added.tpaevi = 0;
        }
        Pjaotus& share = shares.back();
        if (holidays.contains(day)) {
            ++share.rpyh;
            // Skips the countdown, so a holiday lengthens the vacation by a day.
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
    // Each month is rounded by itself, so the sum of the shares can differ from the rounded pay of
    // the whole.
    for (Pjaotus& share : shares)
        share.summa = rounding(dailyRate * share.ppaevi);
}

void jaota1(Shares& shares, const Leping& contract, const std::vector<Kalender>& calendar, Rounding rounding)
{
    for (Pjaotus& share : shares) {
        // A month not in the calendar takes the minimum wage of the calendar's last row, so the
        // rows must come sorted by month.
        Number minimumWage = calendar.empty() ? Number() : calendar.back().min_palk;
        if (const auto month = std::ranges::find(calendar, share.kuunr, &Kalender::kuunr); month != calendar.end()) {
            minimumWage = month->min_palk;
            // Norm hours already on the share win over the calendar's.
            if (share.ntunnid == 0)
                share.ntunnid = month->normtund;
        }
        Number hourlyRate = contract.tunni_t;
        // A multiple of the minimum wage goes before a monthly wage, and either before the hourly
        // rate. A wage of 1600 over 160 norm hours gives 10 an hour, so 40 vacation hours bring
        // 400. With no norm hours the rate is zero, which avoids a division by zero.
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
        return payout::vacationTerms(company, vacation);
    const bool paidNow = vacation.vmaksk1 == company.month();
    WithholdingTerms terms;
    payout::addOtherVacations(terms, company, vacation);
    if (paidNow && vacation.vmakskuu == company.month())
        addClosedMonth(terms, company, vacation.ik);

    terms.taxFree = taxFreeOf(company, vacation, paidNow);
    // The income tax rate is the active month's, while the contribution rates below follow the
    // month in which the vacation is paid.
    const auto active = company.table<Tulumax>().find(&Tulumax::kuunr, company.month());
    terms.incomeTaxRate = active ? active->tm1 : Number(defaultIncomeTaxRate);
    const Tulumax rates = months::ratesOf(company, vacation.vmaksk1);
    const Kaader details = company.table<Kaader>().lookUp(&Kaader::ik, vacation.ik);
    const months::ContributionRates contributions = months::contributionRates(rates, details, vacation.vmaksk1);
    terms.pensionRate = contributions.pension;
    terms.insuranceRate = contributions.insurance;
    return terms;
}

} // namespace tolvik::absence
