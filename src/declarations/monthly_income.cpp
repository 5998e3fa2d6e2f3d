/*
 * Collects a person's income by month for certificates, from the journal, the calculations and the
 * absences. certifiedYear sums journal rows, while sixMonthsBefore works from gross pay and
 * calendar days and hands its months to incomePerDay. The functions only read the company's
 * tables, so corrected months reach them through the `known` argument.
 */
#include "declarations/monthly_income.h"

#include "payout/taxes.h"
#include "records/absence.h"
#include "records/accrual.h"
#include "registers/persons.h"

namespace tolvik::declarations {
namespace {

constexpr Month firstInsuredMonth(2002, 1);

TaxedMonth taxedMonth(Company& company, int ik, Month month)
{
    TaxedMonth taxed{.kunr = month, .kal = month.days()};
    // The active month's calculation is in the live table; other months are looked up in the
    // archive.
    if (month == company.month()) {
        taxed.tulu = company.table<Tariif>().lookUp(&Tariif::ik, ik).brutopalk;
    } else {
        const auto closed = keyedBy(company.archive<Tariif>().where(&Tariif::ik, ik), &Tariif::kuunr);
        taxed.tulu = lookUp(closed, month).brutopalk;
    }
    for (const Puhkused& vacation : company.table<Puhkused>().where(&Puhkused::ik, ik)) {
        if (vacation.liik != VacationKind::Additional)
            continue;
        for (const Pjaotus& share : company.table<Pjaotus>().where(&Pjaotus::id, vacation.id)) {
            if (share.kuunr == month) {
                // Additional leave lowers both income and days, so the daily average is not
                // diluted by it. Sickness below lowers the days alone: 30 days with 5 of leave and
                // 10 of sickness leave 15.
                taxed.tulu -= share.summa;
                taxed.kal -= share.ppaevi;
            }
        }
    }
    for (const Hjaotus& sickness : company.table<Hjaotus>().where(&Hjaotus::ik, ik))
        if (month.contains(sickness.algus))
            taxed.kal -= sickness.kalpaevi;
    return taxed;
}

} // namespace

std::vector<Month> monthsWithPayouts(Company& company, int ik)
{
    auto accruals = keyedBy(company.table<Vmaks>().where(&Vmaks::ik, ik), &Vmaks::kuunr);
    // Rows without an accrual month would otherwise become the start of the range below.
    accruals.erase(Month());
    std::vector<Month> months;
    if (!accruals.empty())
        for (Month month = accruals.begin()->first; month <= accruals.rbegin()->first; ++month)
            months.push_back(month);
    return months;
}

std::vector<CertifiedMonth> certifiedYear(Company& company, YearCertificate kind, int ik, Month last)
{
    const bool isInsurance = kind == YearCertificate::Insurance;
    // Both cover what was accrued in the twelve months; the fees are then shown by the month of payment.
    const auto isAccruedInYear = [&](const Vmaks& payout) { return payout.kuunr >= last - 11 && payout.kuunr <= last; };
    const auto payouts = groupedBy(filtered(company.table<Vmaks>().where(&Vmaks::ik, ik), isAccruedInYear),
                                   isInsurance ? &Vmaks::kuunr : &Vmaks::vmaks);
    const auto counts = [&](const Puhkused& vacation) {
        return isInsurance && vacation.liik != VacationKind::Additional;
    };
    const auto vacations =
        groupedBy(filtered(company.table<Puhkused>().where(&Puhkused::ik, ik), counts), &Puhkused::vmakskuu);

    std::vector<CertifiedMonth> months;
    // For June 2002 the window opens in July 2001, but the list starts at January 2002 and has six
    // months. A `last` before 2002 gives an empty list.
    for (Month month = std::max(last - 11, firstInsuredMonth); month <= last; ++month) {
        const Vmaks total = payout::totalOf(lookUp(payouts, month));
        const Number income = sum(payout::incomeTypes, [&](const auto& type) { return total.*type.second; });
        // Vacation pay stays 0 on the certificate of fees, because `counts` lets no vacation
        // through for it.
        months.push_back({.kuunr = month,
                          .brtasu = (isInsurance ? total.tk_alsum : income).rounded(),
                          .phtasu = sum(lookUp(vacations, month), &Puhkused::tasu),
                          .hyvit = total.tulu13.rounded(),
                          .tkmakse = total.tk_summa.rounded()});
    }
    return months;
}

std::vector<TaxedMonth> sixMonthsBefore(Company& company, int ik, Month month, const std::vector<TaxedMonth>& known)
{
    std::vector<TaxedMonth> months;
    for (Month earlier = month - 6; earlier < month; ++earlier) {
        // A known month is copied as it stands, without reading the tables again.
        const auto kept = std::ranges::find(known, earlier, &TaxedMonth::kunr);
        months.push_back(kept == known.end() ? taxedMonth(company, ik, earlier) : *kept);
    }
    return months;
}

Number incomePerDay(const std::vector<TaxedMonth>& months)
{
    const Number days = sum(months, &TaxedMonth::kal);
    // Weighted by days: 3000 in 30 days and 1000 in 20 give 80, not the 75 that averaging the two
    // monthly rates would.
    return days.isZero() ? 0 : sum(months, &TaxedMonth::tulu) / days;
}

std::vector<Vmaks> undeclaredPayouts(Company& company)
{
    // workLines picks rows by month of payment, so these are not among the active month's lines.
    const auto isPaidLater = [&](const Vmaks& payout) { return payout.vmaks > company.month(); };
    return registers::Persons(company).sorted(
        filtered(company.table<Vmaks>().where(&Vmaks::kuunr, company.month()), isPaidLater));
}

} // namespace tolvik::declarations
