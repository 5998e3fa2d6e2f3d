/*
 * Builds the six-month earnings base from which a vacation day is priced, and reads a person's
 * gross of a month for it. The active month's rows come from the working tables and those of other
 * months from the archive; the calendar decides which pay model, and so which tables, a month
 * uses. A base goes from referenceMonth through eelkuud and earningsBase, which asks earnedIn for
 * the income and a callback for the days, to averagePay and dailyRate.
 */
#include "absence/earnings.h"

#include "absence/days.h"
#include "records/accrual.h"
#include "records/months.h"
#include "records/payout.h"
#include "records/pays.h"

namespace tolvik::absence {
namespace {

template <class Row>
std::vector<Row> rowsOf(Company& company, int ik, Month month)
{
    // The active month is read from the working table only. For other months a table that has no
    // archive yet gives an empty list, which earnedIn treats like a person without a row.
    if (month == company.month())
        return company.table<Row>().where(&Row::ik, ik);
    const auto archive = company.archive<Row>();
    std::vector<Row> rows;
    if (archive.exists())
        for (const auto& row : archive.where(&Row::ik, ik, &storage::Archived<Row>::kuunr, month))
            rows.push_back(row);
    return rows;
}

/// The days of the month on which the person was neither sick nor on another vacation.
int countedDays(Company& company, const Puhkused& vacation, Month month)
{
    std::vector<std::pair<QDate, QDate>> absences;
    for (const Hjaotus& part : company.table<Hjaotus>().where(&Hjaotus::ik, vacation.ik))
        if (month.contains(part.algus))
            absences.emplace_back(part.algus, part.lopp);
    // Another vacation belongs to the month through its month shares, but its whole period is
    // added. Days outside the month do no harm, since the loop below visits only the month's own
    // days.
    for (const Puhkused& other : company.table<Puhkused>().where(&Puhkused::ik, vacation.ik))
        if (other.id != vacation.id &&
            std::ranges::count(company.table<Pjaotus>().where(&Pjaotus::id, other.id), month, &Pjaotus::kuunr) > 0)
            absences.emplace_back(other.algus, other.lopp);

    int days = 0;
    for (QDate day = month.firstDay(); month.contains(day); day = day.addDays(1)) {
        // Both ends of a period are included, and a day under two overlapping absences is still
        // left out just once.
        const auto covers = [day](const auto& period) { return period.first <= day && day <= period.second; };
        // The start of the vacation picks the rule for its whole base: one that starts on
        // 03.06.2002 counts calendar days without holidays even in December 2001.
        if ((countsCalendarDays(vacation.algus) ? !onrp(day) : ontp(day)) && std::ranges::none_of(absences, covers))
            ++days;
    }
    return days;
}

QDate workingDayBefore(QDate day)
{
    do
        day = day.addDays(-1);
    while (!ontp(day));
    return day;
}

} // namespace

bool isPayoutMonth(Company& company, Month month)
{
    return company.table<Kalender>().lookUp(&Kalender::kuunr, month).vma;
}

LeaveTaken additionalLeaveIn(Company& company, int ik, Month month)
{
    LeaveTaken leave;
    for (const Puhkused& vacation : company.table<Puhkused>().where(&Puhkused::ik, ik))
        if (vacation.liik == VacationKind::Additional)
            for (const Pjaotus& share : company.table<Pjaotus>().where(&Pjaotus::id, vacation.id))
                if (share.kuunr == month) {
                    leave.pay += share.summa;
                    leave.days += share.ppaevi;
                }
    return leave;
}

Earned earnedIn(Company& company, int ik, Month month, const GrossTerms& terms)
{
    if (!isPayoutMonth(company, month)) {
        const std::vector<Tariif> rows = rowsOf<Tariif>(company, ik, month);
        const Tariif result = rows.empty() ? Tariif() : rows.front();
        Number income = result.brutopalk;
        // The calculation holds one gross sum, so pay that does not count is subtracted. With a
        // gross of 10000, puhkus 3000 and additional leave 1000, the income is 9000 with
        // vacationPay and 7000 without.
        income -= terms.vacationPay ? additionalLeaveIn(company, ik, month).pay : result.puhkus;
        if (!terms.sickPay && month == company.month())
            income -= result.haig_vm;
        return {income, result.pta_puhk, !rows.empty()};
    }
    const std::vector<Pohip> rows = rowsOf<Pohip>(company, ik, month);
    const Pohip basePay = rows.empty() ? Pohip() : rows.front();
    // The pay types are those of the same month, so the brutosse flag of that month decides
    // whether a pay counts.
    const auto types = keyedBy(company.rowsOfMonth<Tliik>(month), &Tliik::id);
    const auto inGross = [&](const Tasud& pay) { return lookUp(types, pay.liik).brutosse ? pay.summa : Number(); };
    const auto vacationPay = [&](const Puhkused& row) {
        const bool counted = terms.vacationPay && row.liik != VacationKind::Additional;
        // A vacation counts in the month in which it is paid, vmakskuu, whatever month its days
        // fall in.
        return row.vmakskuu == month && counted ? row.tasu : Number();
    };
    const Number income = basePay.brutopalk + sum(rowsOf<Tasud>(company, ik, month), inGross) +
                          sum(company.table<Puhkused>().where(&Puhkused::ik, ik), vacationPay);
    return {income, basePay.pp_paevi, !rows.empty()};
}

EarningsBase earningsBase(Company& company, int ik, Month reference, const BaseTerms& terms, const EarningsBase& kept)
{
    EarningsBase base;
    // The reference month itself is left out: for June 2003 the base runs from December 2002 to
    // May 2003.
    for (Month month = reference - baseLength; month < reference; ++month) {
        if (const auto known = std::ranges::find(kept, month, &BaseMonth::kuunr); known != kept.end()) {
            base.push_back(*known);
            continue;
        }
        const Earned earned = earnedIn(company, ik, month, terms.gross);
        const int days = terms.daysOnlyWhenPaid && !earned.paid ? 0 : terms.days(month);
        // Unpaid days can exceed the counted ones, for instance 22 calendar days against 20
        // working days; the month then counts 0 days, not a negative number that would shrink the
        // divisor.
        base.push_back({month, earned.income, std::max(0, days - (terms.lessUnpaidDays ? earned.unpaidDays : 0))});
    }
    return base;
}

Month referenceMonth(QDate start, bool payoutModel)
{
    if (!start.isValid())
        return {};
    const QDate last = workingDayBefore(start);
    // For a start on Tuesday 03.06.2003 the last working day before is Monday 02.06, so the month
    // is June. In the payout model it is Friday 30.05, so the month is May.
    return Month::of(payoutModel ? workingDayBefore(last) : last);
}

EarningsBase eelkuud(Company& company, const Puhkused& vacation, Month reference, const EarningsBase& kept)
{
    // The default terms apply here: a month without a pay row still counts its days with no
    // income, which lowers the average.
    const BaseTerms terms{.days = [&](Month month) { return countedDays(company, vacation, month); }};
    return earningsBase(company, vacation.ik, reference, terms, kept);
}

Number averagePay(const EarningsBase& base)
{
    const Number days = sum(base, &BaseMonth::kal);
    return days > 0 ? ymar(sum(base, &BaseMonth::tulu)) / days : Number();
}

Number dailyRate(const EarningsBase& base, Month accounting)
{
    // The average is rounded before the 5/7 is applied and the result is rounded again, so a
    // change in the order can shift the rate. With 42000 for 120 days the average is 350, and 250
    // in the years paid by working days.
    const Number average = ymar(averagePay(base));
    return paysByWorkingDays(accounting) ? ymar(average * 5 / 7) : average;
}

} // namespace tolvik::absence
