/*
 * Turns a person's archived pay results into base months, sorted by month.
 */
#include "absence/taxed_income.h"

#include "records/accrual.h"
#include "records/months.h"

namespace tolvik::absence {

std::vector<BaseMonth> taxedIncome(Company& company, int ik, Month first, Month last)
{
    // A leave counts in full in its `vmakskuu`, even if its days run into another month.
    std::map<Month, int> leaveDays;
    for (const Puhkused& vacation : company.table<Puhkused>().where(&Puhkused::ik, ik))
        if (vacation.liik == VacationKind::Additional)
            leaveDays[vacation.vmakskuu] += vacation.paevi;

    std::vector<BaseMonth> months;
    for (const auto& result : archivedRowsOf<Tariif>(company, ik)) {
        const auto calendar = company.table<Kalender>().find(&Kalender::kuunr, result.kuunr);
        // Both ends of the range are included, and a month without a calendar row is left out.
        // With 30 calendar days, 5 sick days and 3 of leave, 22 remain.
        if (calendar && first <= result.kuunr && result.kuunr <= last)
            months.push_back({result.kuunr, result.brutopalk - result.sotsvaba,
                              calendar->kalendr - result.h_paevi - lookUp(leaveDays, result.kuunr)});
    }
    return sortedBy(months, &BaseMonth::kuunr);
}

} // namespace tolvik::absence
