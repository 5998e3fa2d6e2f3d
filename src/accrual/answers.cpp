#include "accrual/answers.h"

#include "payout/answers.h"
#include "registers/left.h"
#include "registers/paid.h"
#include "registers/recipients.h"

namespace tolvik::accrual {
namespace {

/// The persons whose calculations read what the change names.
std::set<int> readersOf(Company& company, const InputChange& change)
{
    const auto persons = [](const auto& rows) {
        std::set<int> numbers;
        for (const auto& row : rows)
            numbers.insert(row.ik);
        return numbers;
    };
    switch (change.whose) {
    case Whose::Owner:
        return {change.key};
    case Whose::Debtors:
        return persons(company.table<Kinnip>().where(&Kinnip::kellele, change.key));
    case Whose::WithPay:
        return persons(company.table<Tasud>().where(&Tasud::liik, change.key));
    case Whose::WithDeduction:
        return persons(company.table<Kinnip>().where(&Kinnip::kpkood, change.key));
    case Whose::Everybody:
        return persons(company.table<Tariif>().all());
    }
    return {};
}

/// What a bank file passed on to the recipient of this number, whoever receives its deductions now.
Refusal passedOn(Company& company, int recipient)
{
    for (const auto kind : {registers::Recipient::Kind::Person, registers::Recipient::Kind::Payee})
        if (Refusal refusal = registers::taxChangeRefusal(company, kind, recipient))
            return refusal;
    return {};
}

} // namespace

Answer answerCalculations(Company& company, const InputChanges& changes)
{
    if (company.on_vma())
        return {};
    std::set<int> readers;
    const auto left = registers::leftTheCompany(company);
    for (const InputChange& change : changes) {
        if ((change.readers & Reader::Calculation) == 0)
            continue;
        std::set<int> reading = readersOf(company, change);
        // The recipient's tax is withheld from what is passed on to them: the debtors' own wages stay as they went.
        if (change.whose == Whose::Debtors) {
            if (Refusal refusal = passedOn(company, change.key))
                return {{}, refusal};
        } else {
            for (const int ik : reading)
                if (Refusal refusal = registers::leftRefusal(company, ik, lookUp(left, ik)))
                    return {{}, refusal};
        }
        readers.merge(reading);
    }
    const auto calculations = company.table<Tariif>();
    calculations.modify(
        filtered(calculations.where(&Tariif::atd, true), [&](const Tariif& row) { return readers.contains(row.ik); }),
        [](Tariif& row) { row.atd = false; });
    return {};
}

void answerInputs(Company& company)
{
    company.answerInputs(payout::answerPayouts);
    company.answerInputs(answerCalculations);
}

} // namespace tolvik::accrual
