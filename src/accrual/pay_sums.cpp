/*
 * Adds up a person's stored pays for a month, compares such sums with those kept in the
 * calculation rows, and works out a flat-rate tax.
 */
#include "accrual/pay_sums.h"

#include "records/accrual.h"

namespace tolvik::accrual {

PaySums tasusum(Company& company, const registers::PayTypes& types, int ik, Month month)
{
    PaySums sums;
    // A pay whose type has no kind is skipped before its type is looked at. Run::inputsOf applies
    // the same two tests, so this sum covers the pays that the engine is given.
    for (const Tasud& pay : company.table<Tasud>().where(&Tasud::ik, ik)) {
        if (types.kindOf(pay.liik).recno == 0 || !countsIn(month, pay, types[pay.liik]))
            continue;
        sums.all += pay.summa;
        sums.inGross += types[pay.liik].brutosse ? pay.summa : 0;
    }
    return sums;
}

void tasukont(Company& company)
{
    const Guard banner = company.user().busy("Kontrollimine ... ");
    const registers::PayTypes types(company);
    for (const Tariif& row : company.table<Tariif>().all()) {
        const Number pays = tasusum(company, types, row.ik, row.kuunr).all;
        // Each row is compared for its own month, and the first difference ends the check.
        if (pays == row.tasud)
            continue;
        return company.user().warn(
            "Vähemalt ühel isikul [" + QString::number(row.ik) + "  " +
                company.table<Ik>().lookUp(&Ik::ik, row.ik).fullName() +
                "] on tasude summa tasude tabelis ja vastav koondsumma palgaarvestuse tabelis erinevad (vastavalt " +
                company.format(pays) + " ja " + company.format(row.tasud) +
                ").\nTehke sellel isikul läbi palgaarvestus koos palgalipiku salvestamisega.",
            "Hoiatus");
    }
}

Number tulumax1(const Number& amount, const Number& taxFree, const Number& rate)
{
    // For 1234.90 with 500 tax-free at 10%, 734.90 is cut to 734, which gives 73.40 and so 73. A
    // tax-free part above the amount gives 0.
    return amount.isZero() ? 0 : std::max<Number>(amount - taxFree, 0).truncated().percent(rate).rounded();
}

} // namespace tolvik::accrual
