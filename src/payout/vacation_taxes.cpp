#include "payout/vacation_taxes.h"

#include "payout/payout.h"

namespace tolvik::payout {
namespace {

/// The payouts that have paid something of each of the person's vacations.
std::map<int, std::set<int>> payoutsOfVacations(Company& company, int ik)
{
    std::map<int, std::set<int>> paying;
    for (const Vmdet& item : company.table<Vmdet>().where(&Vmdet::ik, ik))
        if (item.tyyp == ItemKind::VacationPay && !item.brsumma.isZero())
            paying[item.a_id].insert(item.vm_id);
    return paying;
}

bool isPaidOnSentSheet(Company& company, const std::set<int>& payouts, const MonthFacts& facts)
{
    return std::ranges::any_of(
        payouts, [&](int id) { return facts.isSent(company.table<Vmaks>().lookUp(&Vmaks::id, id).lehe_id); });
}

/// The month whose payouts a vacation is taxed after: that of the payout that has paid it, which may be dated after its
/// own month, or else its own.
Month taxMonthOf(Company& company, const Puhkused& vacation, const std::set<int>& payouts)
{
    Month month = vacation.vmaksk1;
    for (const int id : payouts)
        month = std::max(month, company.table<Vmaks>().lookUp(&Vmaks::id, id).vmaks);
    return month;
}

/// The sums of the month's payouts, less what they have paid of the vacation.
Vmaks withoutTheVacation(Company& company, const Puhkused& vacation, const std::vector<Vmaks>& payouts)
{
    Vmaks total = totalOf(payouts);
    const auto ids = keyedBy(payouts, &Vmaks::id);
    for (const Vmdet& item : company.table<Vmdet>().where(&Vmdet::a_id, vacation.id))
        if (item.tyyp == ItemKind::VacationPay && item.ik == vacation.ik && ids.contains(item.vm_id)) {
            total.tmms -= item.brsumma;
            if (vacation.liik != VacationKind::Additional) {
                total.smms -= item.brsumma;
                total.tk_alsum -= item.brsumma;
            }
        }
    return total;
}

auto figures(const Puhkused& vacation)
{
    return std::tuple(vacation.tulumaks, vacation.kpmakse, vacation.tkmakse);
}

} // namespace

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

void addOtherVacations(WithholdingTerms& terms, Company& company, const Puhkused& vacation,
                       const std::function<bool(const Puhkused&)>& passOver)
{
    for (const Puhkused& other : company.table<Puhkused>().where(&Puhkused::ik, vacation.ik)) {
        if (other.id == vacation.id || other.vmakskuu != vacation.vmakskuu || other.vmaksk1 != vacation.vmaksk1 ||
            (passOver && passOver(other)))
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

WithholdingTerms vacationTerms(Company& company, const Puhkused& vacation)
{
    return vacationTerms(company, vacation, MonthFacts(company));
}

WithholdingTerms vacationTerms(Company& company, const Puhkused& vacation, const MonthFacts& facts)
{
    const auto paying = payoutsOfVacations(company, vacation.ik);
    const Month month = taxMonthOf(company, vacation, lookUp(paying, vacation.id));
    const TaxTerms rates = taxTerms(company, vacation.ik, {month, facts.rates(month), facts.settings()});
    // As the payout window takes them: whatever their dates, a payout is taxed after all the others of its month. So a
    // vacation that a payout has paid bears what that payout withholds with it less what it would withhold without
    // it, its other items included; one that none has paid, what a payout of it would withhold after them all.
    const std::vector<Vmaks> payouts = paidInMonth(company, vacation.ik, month);
    const Vmaks without = withoutTheVacation(company, vacation, payouts);
    const bool isPaid =
        std::ranges::any_of(payouts, [&](const Vmaks& row) { return lookUp(paying, vacation.id).contains(row.id); });
    const Vmaks withheld = isPaid ? taxed(without, {}, {}, rates) : without;
    WithholdingTerms terms{.incomeTaxRate = rates.incomeTax,
                           .pensionRate = rates.pension,
                           .insuranceRate = rates.insurance,
                           .taxFree = rates.taxFree(),
                           .taxable = without.tmms - withheld.kp_summa - withheld.tk_summa,
                           .pensionBase = without.smms,
                           .insuranceBase = without.tk_alsum,
                           .incomeTax = withheld.tulumaks,
                           .pension = withheld.kp_summa,
                           .insurance = withheld.tk_summa};
    if (isPaid)
        return terms;
    // Another vacation counts as paid before this one when it was saved before it, so that none of them hangs on one
    // saved after it; and one that those payouts have paid is in their sums already.
    addOtherVacations(terms, company, vacation, [&](const Puhkused& other) {
        return (vacation.id != 0 && other.id > vacation.id) ||
               taxMonthOf(company, other, lookUp(paying, other.id)) != month ||
               std::ranges::any_of(payouts,
                                   [&](const Vmaks& row) { return lookUp(paying, other.id).contains(row.id); });
    });
    return terms;
}

void retaxVacations(Company& company, int ik)
{
    if (company.on_vma())
        retaxVacations(company, ik, MonthFacts(company));
}

void retaxVacations(Company& company, int ik, const MonthFacts& facts)
{
    if (!company.on_vma())
        return;
    const auto table = company.table<Puhkused>();
    const auto paying = payoutsOfVacations(company, ik);
    for (Puhkused vacation : sortedBy(table.where(&Puhkused::ik, ik), &Puhkused::id)) {
        // As its save does: a vacation without days in any month, such as a compensation owed back, bears none.
        if (vacation.vmakskuu != company.month() || !company.table<Pjaotus>().contains(&Pjaotus::id, vacation.id) ||
            isPaidOnSentSheet(company, lookUp(paying, vacation.id), facts))
            continue;
        const Withholdings due = withhold(vacation.tasu, vacation.liik, vacationTerms(company, vacation, facts));
        const auto was = figures(vacation);
        vacation.tulumaks = due.incomeTax;
        vacation.kpmakse = due.pension;
        vacation.tkmakse = due.insurance;
        if (figures(vacation) != was)
            table.update(vacation);
    }
}

} // namespace tolvik::payout
