/*
 * Saves and deletes daily allowances, each in one transaction that also marks the person's
 * calculation as out of date. Once the writes are done, `keepsWhatLeft` calculates the persons
 * again from the changed tables, and a refusal returned out of the transaction undoes them. The
 * check for missing input stands apart: saving does not run it, so it is left to the caller.
 */
#include "accrual/allowances.h"

#include "accrual/calculation_table.h"
#include "registers/persons.h"

namespace tolvik::accrual {
namespace {

// Unmarks just the first of the person's rows with a sum other than zero; without such a row
// nothing is written.
template <class Source>
void clearTransferMark(Company& company, int ik)
{
    const auto table = company.table<Source>();
    const auto rows = filtered(table.where(&Source::ik, ik), [](const Source& row) { return !row.kom_summa.isZero(); });
    if (!rows.empty())
        table.modify({rows.front()}, [](Source& row) { row.ykantud = false; });
}

} // namespace

QStringList allowanceRefusals(const Komand& allowance)
{
    QStringList refusals;
    if (allowance.ik == 0)
        refusals << "    Päevaraha ei saa salvestada, \n    kuna isik on sisestamata. ";
    // One sum is enough: 0 and 20 pass, 0 and 0 do not.
    if (allowance.arv_kom.isZero() && allowance.maks_kom.isZero())
        refusals << " Päevaraha ei saa salvestada, kuna komandeeringu \n       ja väljamakse summa on sisestamata. ";
    return refusals;
}

SavedAllowance saveAllowance(Company& company, const Komand& edited, const Komand& opened)
{
    return company.transact([&] {
        Komand row = edited;
        if (row.recno == 0) {
            const Ik person = company.table<Ik>().lookUp(&Ik::ik, row.ik);
            row.pnimi = person.pnimi;
            row.enimi = person.enimi;
            row.osak = person.osakond;
        }
        registers::markUncalculated(company, row.ik);
        const Komand saved = company.table<Komand>().save(row, opened);
        // An edit can move the allowance to another person, so both wages are checked. A new
        // allowance was opened with person 0, which is skipped.
        for (const int ik : {opened.ik, row.ik})
            if (Refusal refusal = ik == 0 ? Refusal() : keepsWhatLeft(company, ik))
                return SavedAllowance{opened, refusal};
        return SavedAllowance{saved};
    });
}

Refusal deleteAllowances(Company& company, const std::vector<Komand>& allowances)
{
    return company.transact([&] {
        const auto table = company.table<Komand>();
        for (const Komand& allowance : allowances) {
            if (table.isDeleted(allowance))
                continue;
            clearTransferMark<KomanGr>(company, allowance.ik);
            clearTransferMark<KomanPq>(company, allowance.ik);
            table.remove(allowance);
            registers::markUncalculated(company, allowance.ik);
        }
        // Waits until every removal is done, so that a person with two allowances here is judged
        // without both.
        for (const Komand& allowance : allowances)
            if (Refusal refusal = keepsWhatLeft(company, allowance.ik))
                return refusal;
        return Refusal();
    });
}

} // namespace tolvik::accrual
