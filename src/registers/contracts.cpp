/*
 * Works out what a contract pays by, and stores and deletes contracts together with the rows that
 * depend on them. The pay basis picks the one amount that counts; saving clears the other amounts
 * first, so the person's calculation rows receive the cleared values. Saving and deleting each run
 * in one transaction that begins with the reasons to refuse, ahead of the first write.
 */
#include "registers/contracts.h"

#include "months/rates.h"
#include "records/tables.h"
#include "registers/paid.h"
#include "registers/persons.h"

namespace tolvik::registers {

// Gives a pointer to the member, so one switch serves reading, writing and comparing. It is null
// for a basis without an amount of its own, so test it before using it on a contract.
Number Leping::*basisAmount(PayBasis basis)
{
    switch (basis) {
    case PayBasis::MinimumWageMultiple:
        return &Leping::minp_x;
    case PayBasis::Salary:
        return &Leping::kuupalk;
    case PayBasis::ContractSum:
        return &Leping::lep_sum;
    case PayBasis::Hourly:
        return &Leping::tunni_t;
    default:
        return nullptr;
    }
}

void clearOtherAmounts(Leping& contract)
{
    // An hourly contract with kuupalk 1000 and tunni_t 8 keeps only the 8. For a basis without an
    // amount the null pointer equals none of the four, and all are cleared.
    for (const auto amount : {&Leping::minp_x, &Leping::kuupalk, &Leping::lep_sum, &Leping::tunni_t})
        if (amount != basisAmount(contract.tasuliik))
            contract.*amount = 0;
}

Number baseHourlyRate(const Leping& contract, const Number& minimumWage, const Number& normHours)
{
    // The contract's own hourly rate counts only when there is neither a multiple nor a salary.
    if (contract.minp_x.isZero() && contract.kuupalk.isZero())
        return contract.tunni_t;
    // The multiple goes before the salary. With minp_x 1.5, a minimum wage of 800 and 160 norm
    // hours the rate is 1200 / 160 = 7.5; without norm hours it is 0 instead of a division by
    // zero.
    const Number monthly = contract.minp_x.isZero() ? contract.kuupalk : contract.minp_x * minimumWage;
    return normHours.isZero() ? 0 : monthly / normHours;
}

bool isValidOn(const Leping& contract, QDate day)
{
    // Both the first and the last day count as valid, and a missing date leaves its side open.
    return (!contract.algus.isValid() || contract.algus <= day) && (!contract.lopp.isValid() || contract.lopp >= day);
}

std::vector<Ik> personsWithoutContract(Company& company)
{
    return filtered(company.table<Ik>().all(&Ik::ik),
                    [&](const Ik& person) { return !company.table<Leping>().contains(&Leping::ik, person.ik); });
}

Tariif newCalculationRow(Company& company, const Leping& contract)
{
    const Tulumax rates = months::ratesOf(company, company.month());
    const Tulumax next = months::ratesOrLast(company, company.month() + 1);
    // The ar_ fields take the rates of the current month and the vm_ fields those of the next, so
    // the row has both when they change in between. The initializers must keep the order of the
    // members.
    return {.ik = contract.ik,
            .kuunr = company.month(),
            .td_tasu = contract.td_tasu,
            .minp_x = contract.minp_x,
            .kuupalk = contract.kuupalk,
            .tunni_t = contract.tunni_t,
            .tasuliik = contract.tasuliik,
            .ar_mvaba = rates.mvaba,
            .vm_mvaba = next.mvaba,
            .ar_tmpro = rates.tm1,
            .vm_tmpro = next.tm1};
}

SavedContract saveContract(Company& company, const Leping& edited, const Leping& opened, bool addToTable)
{
    // The terms that decide whether a calculation row keeps its atd mark: a new end date leaves
    // the mark, a salary raised from 1000 to 1200 clears it.
    const auto payTerms = [](const Leping& row) {
        return std::tuple(row.usesTaxFreeMinimum(), row.osaline, row.tasuliik, row.minp_x, row.kuupalk, row.lep_sum,
                          row.tunni_t);
    };
    return company.transact([&]() -> SavedContract {
        // Only a changed end date is tested, so a contract that ended long ago can still be edited
        // otherwise.
        if (edited.lopp != opened.lopp && edited.endedBefore(company.month()))
            if (const QString wage = calculatedWage(company, edited.ik); !wage.isEmpty())
                return {{}, "Leping ei saa lõppeda enne jooksvat kuud, sest " + wage};
        Leping contract = edited;
        clearOtherAmounts(contract);
        // A person has one contract, also when two copies add it at once.
        if (contract.recno == 0)
            company.table<Leping>().removeWhere(&Leping::ik, contract.ik);
        contract = company.table<Leping>().save(contract, opened);

        const auto calculations = company.table<Tariif>();
        calculations.modifyWhere(&Tariif::ik, contract.ik, [&](Tariif& row) {
            // The mark can be cleared here but not set.
            row.atd = row.atd && payTerms(contract) == payTerms(opened);
            row.minp_x = contract.minp_x;
            row.tunni_t = contract.tunni_t;
            row.kuupalk = contract.kuupalk;
        });
        // Comes after the update, so a person who has a row already gets no second one.
        if (addToTable && !calculations.contains(&Tariif::ik, contract.ik))
            calculations.append(newCalculationRow(company, contract));
        return {contract, {}};
    });
}

QString contractDeletionQuestion(const Ik& person)
{
    return "Kas olete täiesti kindel, et soovite isiku [" + person.listName() +
           "]  töölepingu kustutada? "
           " Kui valite JAH, siis kustutatakse peale lepingu ka selle "
           "isiku jooksva kuu tasuandmed, puhkusetasud, avansid,  haiguslehed.";
}

Refusal lep_del(Company& company, const Leping& contract)
{
    return company.transact([&] {
        // Asked before anything is removed, so a refusal leaves all rows as they were.
        Refusal refusal = paidOrDeclared(company, contract.ik);
        if (refusal)
            return refusal;
        company.table<Tariif>().removeWhere(&Tariif::ik, contract.ik);
        company.table<Tasud>().removeWhere(&Tasud::ik, contract.ik);
        const auto interim = company.table<Avanss>();
        interim.remove(filtered(interim.where(&Avanss::ik, contract.ik),
                                [&](const Avanss& row) { return row.kuunr == company.month() && row.summa.isZero(); }));
        removeDeductionsAbsencesAndPayouts(company, contract.ik, false);
        company.table<Leping>().remove(contract);
        return refusal;
    });
}

} // namespace tolvik::registers
