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
    if (month == company.month())
        return company.table<Row>().where(&Row::ik, ik);
    const auto archive = company.archive<Row>();
    std::vector<Row> rows;
    if (archive.exists())
        for (const auto& row : archive.where(&Row::ik, ik, &storage::Archived<Row>::kuunr, month))
            rows.push_back(row);
    return rows;
}

template <class Row>
Row rowOf(Company& company, int ik, Month month)
{
    const std::vector<Row> rows = rowsOf<Row>(company, ik, month);
    return rows.empty() ? Row() : rows.front();
}

/// The days of the month on which the person was neither sick nor on another vacation.
int countedDays(Company& company, const Puhkused& vacation, Month month)
{
    std::vector<std::pair<QDate, QDate>> absences;
    for (const Hjaotus& part : company.table<Hjaotus>().where(&Hjaotus::ik, vacation.ik))
        if (month.contains(part.algus))
            absences.emplace_back(part.algus, part.lopp);
    for (const Puhkused& other : company.table<Puhkused>().where(&Puhkused::ik, vacation.ik))
        if (other.id != vacation.id &&
            std::ranges::count(company.table<Pjaotus>().where(&Pjaotus::id, other.id), month, &Pjaotus::kuunr) > 0)
            absences.emplace_back(other.algus, other.lopp);

    int days = 0;
    for (QDate day = month.firstDay(); month.contains(day); day = day.addDays(1)) {
        const auto covers = [day](const auto& period) { return period.first <= day && day <= period.second; };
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

Earned earnedIn(Company& company, int ik, Month month)
{
    if (!isPayoutMonth(company, month)) {
        const auto result = rowOf<Tariif>(company, ik, month);
        return {result.brutopalk - result.puhkus, result.pta_puhk};
    }
    const auto basePay = rowOf<Pohip>(company, ik, month);
    const auto types = keyedBy(company.rowsOfMonth<Tliik>(month), &Tliik::id);
    const auto inGross = [&](const Tasud& pay) { return lookUp(types, pay.liik).brutosse ? pay.summa : Number(); };
    return {basePay.brutopalk + sum(rowsOf<Tasud>(company, ik, month), inGross), basePay.pp_paevi};
}

EarningsBase baseBefore(Month reference, const EarningsBase& kept, const std::function<BaseMonth(Month)>& compute)
{
    EarningsBase base;
    for (Month month = reference - baseLength; month < reference; ++month) {
        const auto known = std::ranges::find(kept, month, &BaseMonth::kuunr);
        base.push_back(known == kept.end() ? compute(month) : *known);
    }
    return base;
}

Month referenceMonth(QDate start, bool payoutModel)
{
    if (!start.isValid())
        return {};
    const QDate last = workingDayBefore(start);
    return Month::of(payoutModel ? workingDayBefore(last) : last);
}

EarningsBase eelkuud(Company& company, const Puhkused& vacation, Month reference, const EarningsBase& kept)
{
    return baseBefore(reference, kept, [&](Month month) {
        const Earned earned = earnedIn(company, vacation.ik, month);
        return BaseMonth{month, earned.income, std::max(0, countedDays(company, vacation, month) - earned.unpaidDays)};
    });
}

Number averagePay(const EarningsBase& base)
{
    const Number days = sum(base, &BaseMonth::kal);
    return days > 0 ? ymar(sum(base, &BaseMonth::tulu)) / days : Number();
}

Number dailyRate(const EarningsBase& base, Month accounting)
{
    const Number average = ymar(averagePay(base));
    return paysByWorkingDays(accounting) ? ymar(average * 5 / 7) : average;
}

} // namespace tolvik::absence
