#include "absence/liability.h"

#include "absence/days.h"
#include "absence/vacations.h"
#include "records/accrual.h"
#include "records/months.h"
#include "records/payout.h"
#include "registers/persons.h"

namespace tolvik::absence {
namespace {

/// The liabilities' days of a month: the calendar's less its holidays, and of each person less sickness and
/// vacation days.
class LiabilityDays {
public:
    LiabilityDays(Company& company, Month reference)
    {
        const auto vacations = keyedBy(company.table<Puhkused>().all(), &Puhkused::id);
        const bool calendarDays = countsCalendarDays(company.month().lastDay());
        for (Month month = reference - baseLength; month < reference; ++month) {
            const Kalender calendar = company.table<Kalender>().lookUp(&Kalender::kuunr, month);
            // The working days of a month have no holidays in them already.
            days_[month] =
                paysByWorkingDays(company.month()) ? calendar.toopaevi : calendar.kalendr - rpkuus(company, month);
            // A holiday in a sickness or a vacation is no absence here: the month's holidays have taken it off.
            std::map<int, int>& absent = absent_[month];
            for (const Hjaotus& part : company.table<Hjaotus>().select(
                     &Hjaotus::algus, [month](const QDate& day) { return month.contains(day); }))
                absent[part.ik] += calendarDays ? part.kalpaevi - part.rpyh : part.toopaevi;
            for (const Pjaotus& share : company.table<Pjaotus>().where(&Pjaotus::kuunr, month))
                absent[lookUp(vacations, share.id).ik] += calendarDays ? share.ppaevi : share.tpaevi;
        }
    }

    /// The gross of a vacation's base, which leaves out the vacation pay of the days that it leaves out; but a month
    /// without pay counts no days.
    BaseTerms termsOf(int ik) const
    {
        return {.daysOnlyWhenPaid = true,
                .days = [this, ik](Month month) { return lookUp(days_, month) - lookUp(lookUp(absent_, month), ik); }};
    }

private:
    std::map<Month, int> days_;
    std::map<Month, std::map<int, int>> absent_;
};

} // namespace

DEFINE_TABLE(Liability)

std::vector<Liability> liabilities(Company& company, const QString& department, bool withActiveMonth)
{
    const QDate asOf = company.month().lastDay();
    const registers::Persons persons(company);
    const Month reference = company.month() + (withActiveMonth ? 1 : 0);
    const LiabilityDays monthDays(company, reference);
    std::vector<Liability> rows;
    for (const Leping& contract : persons.sorted(company.table<Leping>().all())) {
        const Ik& person = persons[contract.ik];
        const bool ended = contract.lopp.isValid() && contract.lopp <= asOf;
        if (ended || !hasEntitlement(contract) || (!department.isEmpty() && person.osakond != department))
            continue;
        const int days = (Number(contract.puhkdate.daysTo(asOf)) * contract.puhkpvi / 365).rounded().toInt();
        const EarningsBase base = earningsBase(company, contract.ik, reference, monthDays.termsOf(contract.ik));
        const Number rate = dailyRate(base, company.month());
        rows.push_back(
            {.nimi = person.listName(), .akp = contract.puhkdate, .pkp = days, .ptasu = rate, .summa = rate * days});
    }
    return rows;
}

} // namespace tolvik::absence
