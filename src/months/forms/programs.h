#pragma once

#include "months/rates.h"
#include "records/months.h"
#include "widgets/desktop.h"

namespace tolvik::months {

/// Asks for a company's first month.
Month kuunum();
/// Lets the user correct the working time and minimum wage of a month that is not stored yet.
void confirmWorkingTime(Kalender& month);
/// The same for its tax rates.
void confirmRates(Tulumax& rates, const QString& monthName);
/// The working time and minimum wage of the active month.
void systeem(Company& company);
/// The tax rates of one payout-model month; what rests on them follows through `answer`.
void tulusys_u(Company& company, Month month, const QString& monthName, const AnswerToRates& answer = {});
/// The tax rates of the active month; in an accrual-model month, of the next one too.
void tulusyst(Company& company);
/// The same, where what rests on the rates of a payout-model month follows through `answer`: the program of that name
/// is the payout model's (`payout/forms/programs.h`), which hands it the answer of its payouts.
void editActiveRates(Company& company, const AnswerToRates& answer);

inline widgets::Programs programs()
{
    return {{"systeem", systeem}};
}

} // namespace tolvik::months
