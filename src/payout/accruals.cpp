/*
 * Gathers what a person has accrued in the active month and recalculates the amounts that are
 * percentages. Percentage pays follow from the base pay, and percentage deductions from the gross
 * base, which includes those pays; so pays have to be stored before deductions are worked out.
 * `Books` loads the code tables and the month's vacations once and reads the persons' rows afresh
 * on each call. `ymbera` runs the whole chain for one person under a lock and ends by settling the
 * status.
 */
#include "payout/accruals.h"

#include "payout/statuses.h"
#include "registers/persons.h"
#include "registers/recipients.h"

namespace tolvik::payout {

Books::Books(Company& company)
    : company_(company), types_(company), rounding_(company.rounding()),
      deductionTypes_(keyedBy(company.table<Kpliik>().all(), &Kpliik::kpkood)),
      vacations_(groupedBy(company.table<Puhkused>().where(&Puhkused::vmakskuu, company.month()), &Puhkused::ik))
{
}

Accruals Books::accrualsOf(int ik) const
{
    const auto deductions = company_.table<Kinnip>();
    Accruals accruals{company_.table<Pohip>().lookUp(&Pohip::ik, ik),
                      company_.table<Tasud>().where(&Tasud::ik, ik),
                      {},
                      registers::deductionsOwedTo(company_, ik),
                      deductions.where(&Kinnip::ik, ik)};
    // The grouping made at construction tells which vacations belong to the person, but each row
    // is read again so that later changes to it count. A vacation added after construction is not
    // seen.
    for (const Puhkused& vacation : lookUp(vacations_, ik))
        accruals.vacations.push_back(company_.table<Puhkused>().at(vacation.recno));
    return accruals;
}

// With base pay 1000, a pay of 200 within the gross, one of 50 outside it, vacation pay of 300 and
// additional leave of 100, the base is 1500.
Number Books::grossBase(const Accruals& accruals) const
{
    return accruals.basePay.brutopalk +
           sum(accruals.pays, [&](const Tasud& pay) { return types_[pay.liik].brutosse ? pay.summa : 0; }) +
           sum(accruals.vacations,
               [](const Puhkused& row) { return row.liik == VacationKind::Additional ? 0 : row.tasu; });
}

Number Books::amountOf(const Tasud& pay, const Pohip& basePay) const
{
    return pay.protsent
               ? rounding_(registers::percentagePay(pay, types_.kindOf(pay.liik), basePay.brutopalk, basePay.pohi_th))
               : pay.summa;
}

void Books::refreshPercentagePays(Accruals& accruals) const
{
    // The exchange updates the caller's copy and yields the old amount, so the table is written
    // only when the amount differs.
    for (Tasud& pay : accruals.pays)
        if (const Number amount = amountOf(pay, accruals.basePay); std::exchange(pay.summa, amount) != amount)
            company_.table<Tasud>().modify({pay}, [&](Tasud& row) { row.summa = amount; });
}

Number Books::percentageOf(const Kinnip& deduction) const
{
    if (deduction.bpprots.isZero())
        return deduction.kpsumma;
    // The payer's accruals are read from the tables, so changes not yet stored have no effect
    // here. A deduction of 10% from a gross base of 1500 gives 150.
    return rounding_(grossBase(accrualsOf(deduction.ik)).percent(deduction.bpprots));
}

void Books::kparvut(Kinnip& deduction) const
{
    const Number amount = percentageOf(deduction);
    // An unchanged amount ends here, without a write and without touching the recipient's status.
    if (std::exchange(deduction.kpsumma, amount) == amount)
        return;
    company_.table<Kinnip>().modify({deduction}, [&](Kinnip& row) { row.kpsumma = amount; });
    // What the recipient is owed has changed with it.
    if (deduction.kellele != 0)
        settleStatus(*this, deduction.kellele);
}

QStringList ymbera(const Books& books, int ik)
{
    Company& company = books.company();
    const auto person = company.table<Ik>().find(&Ik::ik, ik);
    // Held until the function returns, so it covers the whole transaction. An unknown person gets
    // an empty guard and is passed over in the same way as a locked one.
    const Guard lock = person ? company.table<Ik>().tryLock(*person) : Guard();
    if (!lock)
        return {};
    return company.transact([&] {
        QStringList notices;
        const auto note = [&](const QString& item, const Number& accrued, const Number& paid,
                              const char* heading = "Väljamaks ületab arvestuse!") {
            notices << heading + ("\r\n\r\nIsik: " + person->listName()) + "\r\n" + item +
                           "Arvestatud summa: " + company.format(accrued) + "\r\nVäljamakstud summa" +
                           company.format(paid);
        };
        Accruals accruals = books.accrualsOf(ik);
        if (accruals.basePay.brutopalk < accruals.basePay.makstud)
            note("Põhipalk: ", accruals.basePay.brutopalk, accruals.basePay.makstud);
        // Must come before the deductions, whose percentages are taken from the stored pays.
        books.refreshPercentagePays(accruals);
        for (const Tasud& pay : accruals.pays)
            if (pay.protsent && pay.summa < pay.makstud)
                note("Tasu: " + books.types()[pay.liik].liik + "\r\n", pay.summa, pay.makstud);
        for (Kinnip& row : accruals.received) {
            // A received deduction is a percentage of its payer's gross base, not of this
            // person's.
            books.kparvut(row);
            if (row.kpsumma < row.makstud)
                note("Saadud kinnipidamine: " + books.deductionType(row).kpnimi + "\r\n", row.kpsumma, row.makstud);
        }
        for (Kinnip& row : accruals.withheld) {
            books.kparvut(row);
            if (!row.k_peetud.isZero() && row.kpsumma != row.k_peetud)
                note("Kinnipidamine: " + books.deductionType(row).kpnimi + "\r\n", -row.kpsumma, -row.k_peetud,
                     "Kinnipidamine ületab arvestuse!");
        }
        // Comes last, when the amounts that the status rests on are stored.
        settleStatus(books, ik);
        return notices;
    });
}

} // namespace tolvik::payout
