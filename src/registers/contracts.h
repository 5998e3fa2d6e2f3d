#pragma once

#include "company/company.h"
#include "records/accrual.h"

namespace tolvik::registers {

/// The contract's field that holds the amount of its pay basis; null when it has no base pay.
Number Leping::*basisAmount(PayBasis basis);
/// Sets the amounts of the other pay bases to 0.
void clearOtherAmounts(Leping& contract);
bool isValidOn(const Leping& contract, QDate day);
/// What an hour of base pay is worth: the contract's own rate, or its monthly pay over the norm hours.
Number baseHourlyRate(const Leping& contract, const Number& minimumWage, const Number& normHours);
/// In the order of their numbers.
std::vector<Ik> personsWithoutContract(Company& company);

/// The calculation row that a contract starts the active month with.
Tariif newCalculationRow(Company& company, const Leping& contract);
struct SavedContract {
    Leping contract;
    Refusal refusal;
};
/// Stores a contract of an accrual-model month, and refreshes the pay terms of the person's calculation row.
/// A person who has none gets one when `addToTable`. Refused when it would end the contract before the active month
/// while that month's calculation holds a wage: the month's pays and deductions go with a leaver at the sort.
SavedContract saveContract(Company& company, const Leping& edited, const Leping& opened, bool addToTable);
inline constexpr auto contractNotEnded = "Lepingut saab kustutada alles siis, kui lepingu lõpukuu on möödas!";
QString contractDeletionQuestion(const Ik& person);
/// Deletes a contract with the person's unpaid data of the active month, unless `paidOrDeclared` holds the person.
Refusal lep_del(Company& company, const Leping& contract);

} // namespace tolvik::registers
