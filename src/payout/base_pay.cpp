/*
 * Works out a month's base pay from a contract and the hours, and carries a changed contract or
 * base pay through to the person's other accruals. `priced` holds the arithmetic that both a new
 * month's row and an edited one use. `fallsBelowPaid` tries out a base pay without storing
 * anything, while `saveBasePay` stores it and then recalculates pays, deductions and status in
 * that order. A contract that has ended loses the month's accruals instead, and `deleteContract`
 * removes it once nothing stands against that.
 */
#include "payout/base_pay.h"

#include "payout/statuses.h"
#include "registers/contracts.h"
#include "registers/paid.h"
#include "registers/persons.h"

namespace tolvik::payout {
namespace {

// A monthly wage becomes an hourly rate and is multiplied by the hours: 1600 over a divisor of 160
// gives 10, and 120 hours then give 1200. A minimum wage of 800 with a multiple of 1.5 counts as a
// monthly 1200. A contract sum is taken whole, whatever the hours, with an hourly rate of 0. A
// zero divisor gives a rate of 0 instead of a division.
Pohip priced(const Leping& contract, Pohip row, const Number& divisor, const Number& minimumWage)
{
    const PayBasis basis = contract.tasuliik;
    const Number monthly = basis == PayBasis::Salary                ? contract.kuupalk
                           : basis == PayBasis::MinimumWageMultiple ? minimumWage * contract.minp_x
                                                                    : 0;
    row.ik = contract.ik;
    row.tasuliik = basis;
    row.minp_x = contract.minp_x;
    row.kuupalk = contract.kuupalk;
    row.tunni_t = contract.tunni_t;
    row.pohi_th = basis == PayBasis::Hourly ? contract.tunni_t : divisor.isZero() ? 0 : monthly / divisor;
    row.brutopalk = basis == PayBasis::ContractSum ? contract.lep_sum : row.pohi_th * row.pohitund;
    return row;
}

/// An added contract takes the row of one that the person already has, with the shortened day that no card shows.
void saveOnlyContract(Company& company, Leping contract, Leping opened)
{
    if (contract.recno == 0) {
        opened = company.table<Leping>().lookUp(&Leping::ik, contract.ik);
        contract.recno = opened.recno;
        contract.lyh_tunde = opened.lyh_tunde;
    }
    company.table<Leping>().save(contract, opened);
}

void removeMonthsAccruals(Company& company, const Accruals& accruals)
{
    company.table<Tasud>().remove(accruals.pays);
    registers::removeDeductions(company, accruals.withheld);
    company.table<Puhkused>().remove(accruals.vacations);
    // The copies in `accruals` still hold the ids after their rows are removed from the table.
    for (const Puhkused& vacation : accruals.vacations)
        company.table<Pjaotus>().removeWhere(&Pjaotus::id, vacation.id);
}

} // namespace

Pohip arvuta(const Leping& contract, Pohip hours, const Number& minimumWage, Rounding kroonix)
{
    // The divisor is the month's norm, so fewer hours earn less: a salary of 1000 with 84 of 168
    // hours gives 500. Only the gross is rounded, and a contract sum stays exactly as agreed.
    Pohip row = priced(contract, hours, hours.normtund, minimumWage);
    if (contract.tasuliik != PayBasis::ContractSum)
        row.brutopalk = kroonix(row.brutopalk);
    return row;
}

Pohip earnedIn(Month month, const Leping& contract, Pohip row)
{
    if (contract.endedBefore(month))
        row.brutopalk = row.pohitund = row.pohi_th = 0;
    return row;
}

Pohip openingBasePay(const Leping& contract, const Kalender& month, bool zeroHours)
{
    // A full day is 8 hours less the contract's shortening, and a shortened workday has at most 5.
    // For 21 workdays with one shortened, a full-time contract gets 8 * 20 + 5 = 165 hours; one
    // shortened by 4 hours gets 4 * 20 + 4 = 84.
    const Number day = 8 - contract.lyh_tunde;
    const Number norm = day * (month.toopaevi - month.lyhpaevi) + std::min<Number>(day, 5) * month.lyhpaevi;
    const Pohip hours{.kuunr = month.kuunr,
                      .normtund = norm,
                      .pohitund = zeroHours ? 0 : norm,
                      .toopaevi = zeroHours ? 0 : month.toopaevi};
    // The divisor is the opening hours themselves, so a full month yields the whole monthly wage.
    // With zero hours the rate and gross of a monthly wage are 0, while an hourly contract keeps
    // its rate and a contract sum its amount.
    return priced(contract, hours, hours.pohitund, month.min_palk);
}

bool fallsBelowPaid(const Books& books, const Pohip& basePay)
{
    if (basePay.ik == 0)
        return false;
    Accruals accruals = books.accrualsOf(basePay.ik);
    // Compared before the new base pay is put in, since the paid amount is that of the stored row.
    bool below = basePay.brutopalk < accruals.basePay.makstud;
    accruals.basePay = basePay;
    // The new amounts go into `accruals` because the gross base below adds them up.
    for (Tasud& pay : accruals.pays) {
        pay.summa = books.amountOf(pay, basePay);
        below |= pay.protsent && pay.summa < pay.makstud;
    }
    for (const Kinnip& row : accruals.withheld)
        below |= !row.bpprots.isZero() && books.kroonix()(books.grossBase(accruals).percent(row.bpprots)) < row.makstud;
    return below;
}

bool isPaidThisMonth(Company& company, int ik)
{
    // A deduction withheld from the person that its recipient has had counts too: the person still owes it.
    return company.table<Vmdet>().contains(&Vmdet::ik, ik) ||
           std::ranges::any_of(company.table<Kinnip>().where(&Kinnip::ik, ik),
                               [](const Kinnip& row) { return !row.makstud.isZero(); });
}

bool saveBasePay(Company& company, const Leping& contract, const Leping& opened, const Pohip& basePay)
{
    return company.transact([&] {
        const bool ended = contract.endedBefore(company.month());
        // Checked before anything is stored, so a false result leaves the contract and accruals as
        // they were.
        if (ended && isPaidThisMonth(company, contract.ik))
            return false;
        saveOnlyContract(company, contract, opened);

        const Books books(company);
        Accruals accruals = books.accrualsOf(contract.ik);
        // The row number, paid amount and month come from the books, not from the caller's row.
        // Without the number the save would add a second row for the person; without the paid
        // amount it would lose what has been paid.
        const Pohip stored = std::exchange(accruals.basePay, basePay);
        accruals.basePay.recno = stored.recno;
        accruals.basePay.makstud = stored.makstud;
        accruals.basePay.kuunr = company.month();
        // Nothing of the month was paid, or it could not end.
        company.table<Pohip>().save(earnedIn(company.month(), contract, accruals.basePay));

        if (ended) {
            removeMonthsAccruals(company, accruals);
        } else {
            // The base pay is stored by now, which the deductions need, as they read it from the
            // table. The pays go first because they are part of the gross base.
            books.refreshPercentagePays(accruals);
            for (Kinnip& deduction : accruals.withheld)
                books.kparvut(deduction);
        }
        // Comes after both branches, so that the status reflects the new amounts or their removal.
        settleStatus(books, contract.ik);
        return true;
    });
}

QStringList contractDeletionRefusals(Company& company, int ik)
{
    // A contract still in force is reported alone; the checks below matter only for one that has
    // ended.
    if (!company.table<Leping>().lookUp(&Leping::ik, ik).endedBefore(company.month()))
        return {registers::contractNotEnded};
    QStringList refusals;
    if (std::ranges::count(company.table<Vmaks>().where(&Vmaks::ik, ik), company.month(), &Vmaks::kuunr) > 0)
        refusals << "Lepingut ei saa kustutada, kui jooksvas kuus on väljamakseid!";
    if (std::ranges::any_of(company.table<Kinnip>().where(&Kinnip::ik, ik),
                            [](const Kinnip& row) { return !row.makstud.isZero(); }))
        refusals << "Lepingut ei saa kustutada, kui jooksvas kuus on väljamakstud kinnipidamisi!";
    // Such as an earlier month's wage on a sheet of this one, which the question should not be asked about either.
    if (refusals.isEmpty())
        if (const Refusal paid = registers::paidOrDeclared(company, ik))
            refusals << paid.text;
    return refusals;
}

QStringList deleteContract(Company& company, int ik)
{
    return company.transact([&] {
        // Asked again inside the transaction, since a payout may have been made after the caller
        // last asked.
        QStringList refusals = contractDeletionRefusals(company, ik);
        if (!refusals.isEmpty())
            return refusals;
        if (const Refusal refusal = registers::lep_del(company, company.table<Leping>().lookUp(&Leping::ik, ik)))
            return QStringList{refusal.text};
        // Reached only when the contract is gone, so a refused deletion keeps the base pay and
        // status.
        company.table<Pohip>().removeWhere(&Pohip::ik, ik);
        registers::setPayoutStatus(company, ik, PayoutStatus::Unknown);
        // Empty here, which tells the caller that the contract was deleted.
        return refusals;
    });
}

} // namespace tolvik::payout
