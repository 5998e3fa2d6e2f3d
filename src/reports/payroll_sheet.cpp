/*
 * Turns stored accruals and payouts of the active month into one line per listed person. pkoond
 * reads the month's payouts once, groups them by person and hands each line its own group, while
 * the books supply base pay, pays, vacations and deductions. Empty lines go only after the lines
 * are built, because the test needs their sums. leftOutRecipients works apart from this: it reads
 * the payouts again and relies on the person numbers its caller passes in.
 */
#include "reports/payroll_sheet.h"

#include "payout/accruals.h"

namespace tolvik::reports {
namespace {

Pkoond lineOf(const Ik& person, const payout::Books& books, const std::vector<Vmaks>& payouts)
{
    const payout::Accruals accruals = books.accrualsOf(person.ik);
    Pkoond line;
    line.ik = person.ik;
    line.nimi = isBlank(person.pnimi) ? person.enimi.trimmed() : person.listName();
    line.ttasu = accruals.basePay.brutopalk;
    line.m_tasud = sum(accruals.received, &Kinnip::kpsumma);
    // A pay whose type is not registered enters neither sum, and so not the amount due either; the
    // payslip skips it as well. For a known type, brutosse picks the column: a pay of 500 raises
    // ttasu when it is set and m_tasud when it is not.
    for (const Tasud& pay : accruals.pays)
        if (books.types().contains(pay.liik))
            (books.types()[pay.liik].brutosse ? line.ttasu : line.m_tasud) += pay.summa;
    for (const Puhkused& vacation : accruals.vacations)
        (vacation.liik == VacationKind::Additional ? line.lptasu : line.ptasu) += vacation.tasu;
    line.k_peetud = sum(accruals.withheld, &Kinnip::kpsumma);
    line.sotsmaks = sum(payouts, &Vmaks::sotsmaks);
    line.tulumaks = sum(payouts, &Vmaks::tulumaks);
    line.tk_makse = sum(payouts, &Vmaks::tk_summa);
    line.kp_makse = sum(payouts, &Vmaks::kp_summa);
    line.ymardus = sum(payouts, &Vmaks::ymar);
    line.v_makstud = sum(payouts, &Vmaks::net);
    return line;
}

bool isIdle(const Pkoond& line)
{
    // A base pay of 1000 without a payout leaves 1000 due, so its line stays. When nothing is paid
    // or due, vacation pay or a withheld deduction still keeps the line.
    return line.v_makstud.isZero() && line.v_maksta().isZero() && line.ptasu.isZero() && line.k_peetud.isZero();
}

} // namespace

std::vector<Pkoond> pkoond(Company& company, const PersonChoice& choice, bool withRecipients)
{
    const Guard banner = company.user().busy("Päring...");
    const payout::Books books(company);
    const auto payouts = groupedBy(company.table<Vmaks>().where(&Vmaks::kuunr, company.month()), &Vmaks::ik);
    std::vector<Pkoond> lines;
    for (int count = 0; const Ik& person : chosenPersons(company, choice)) {
        company.user().progress("Scan..." + QString::number(++count));
        const auto contract = company.table<Leping>().find(&Leping::ik, person.ik);
        // The contract is tested before it is read, since there may be none. A person without one
        // gets in only through withRecipients and saab_kp.
        if ((contract && !contract->endedBefore(company.month())) ||
            (withRecipients && company.table<Kaader>().lookUp(&Kaader::ik, person.ik).saab_kp))
            lines.push_back(lineOf(person, books, lookUp(payouts, person.ik)));
    }
    if (company.settings<Palgalht>().plg_null) {
        company.user().progress("Kontroll...");
        std::erase_if(lines, isIdle);
    }
    return lines;
}

LeftOutRecipients leftOutRecipients(Company& company, const std::set<int>& listed)
{
    LeftOutRecipients leftOut;
    std::set<int> recipients;
    for (const Vmaks& row : company.table<Vmaks>().where(&Vmaks::kuunr, company.month())) {
        // Skipped are rows that come from nobody, rows whose payer is not listed, and rows of
        // persons who have a line themselves.
        if (row.kellelt == 0 || !listed.contains(row.kellelt) || listed.contains(row.ik))
            continue;
        // The set counts a person once while the amounts add up by row: rows of 100 and 50 for one
        // recipient give a count of 1 and 150 received.
        recipients.insert(row.ik);
        leftOut.received += row.tulu04;
        leftOut.tulumaks += row.tulumaks;
    }
    leftOut.count = static_cast<int>(recipients.size());
    return leftOut;
}

} // namespace tolvik::reports
