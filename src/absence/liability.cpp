#include "absence/liability.h"

#include "absence/days.h"
#include "absence/vacations.h"
#include "records/accrual.h"
#include "records/months.h"
#include "records/payout.h"
#include "registers/persons.h"

namespace tolvik::absence {
namespace {

/// One month of every person who has a pay row in it. Unlike a vacation's base, it leaves out other pays in the
/// payout model, and a month without pay has no days.
std::map<int, BaseMonth> earningsOf(Company& company, Month month, const std::map<int, Puhkused>& vacations)
{
    const Kalender calendar = company.table<Kalender>().lookUp(&Kalender::kuunr, month);
    const int days =
        (paysByWorkingDays(company.month()) ? calendar.toopaevi : calendar.kalendr) - rpkuus(company, month);
    const bool calendarDays = countsCalendarDays(company.month().lastDay());

    std::map<int, int> absent;
    for (const Hjaotus& part :
         company.table<Hjaotus>().select(&Hjaotus::algus, [month](const QDate& day) { return month.contains(day); }))
        absent[part.ik] += calendarDays ? part.kalpaevi : part.toopaevi;
    for (const Pjaotus& share : company.table<Pjaotus>().where(&Pjaotus::kuunr, month))
        absent[lookUp(vacations, share.id).ik] += calendarDays ? share.ppaevi - share.rpyh : share.tpaevi;

    std::map<int, BaseMonth> earnings;
    const auto add = [&](int ik, const Number& income, int unpaidDays) {
        earnings.try_emplace(ik, BaseMonth{month, income, std::max(0, days - unpaidDays - lookUp(absent, ik))});
    };
    if (calendar.vma)
        for (const Pohip& row : company.rowsOfMonth<Pohip>(month))
            add(row.ik, row.brutopalk, row.pp_paevi);
    else
        for (const Tariif& row : company.rowsOfMonth<Tariif>(month))
            add(row.ik, row.brutopalk, row.pta_puhk);
    return earnings;
}

std::map<int, EarningsBase> basesBefore(Company& company, Month reference)
{
    const auto vacations = keyedBy(company.table<Puhkused>().all(), &Puhkused::id);
    std::map<int, EarningsBase> bases;
    for (Month month = reference - baseLength; month < reference; ++month)
        for (const auto& [ik, earned] : earningsOf(company, month, vacations))
            bases[ik].push_back(earned);
    return bases;
}

} // namespace

DEFINE_TABLE(Liability)

std::vector<Liability> liabilities(Company& company, const QString& department, bool withActiveMonth)
{
    const QDate asOf = company.month().lastDay();
    const registers::Persons persons(company);
    const auto bases = basesBefore(company, company.month() + (withActiveMonth ? 1 : 0));
    std::vector<Liability> rows;
    for (const Leping& contract : persons.sorted(company.table<Leping>().all())) {
        const Ik& person = persons[contract.ik];
        const bool ended = contract.lopp.isValid() && contract.lopp <= asOf;
        if (ended || !hasEntitlement(contract) || (!department.isEmpty() && person.osakond != department))
            continue;
        const int days = (Number(contract.puhkdate.daysTo(asOf)) * contract.puhkpvi / 365).rounded().toInt();
        const Number rate = dailyRate(lookUp(bases, contract.ik), company.month());
        rows.push_back(
            {.nimi = person.listName(), .akp = contract.puhkdate, .pkp = days, .ptasu = rate, .summa = rate * days});
    }
    return rows;
}

} // namespace tolvik::absence
