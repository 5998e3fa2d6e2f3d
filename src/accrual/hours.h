#pragma once

#include "accrual/pay_sums.h"
#include "accrual/run.h"

namespace tolvik::accrual {

// What a person's calculation starts from: the hours, and the base pay that follows from them.

/// A person's absences within one month.
struct Absences {
    int vacationDays = 0;
    /// The public holidays within the vacations.
    int holidays = 0;
    int vacationWorkdays = 0;
    Number vacationPay;
    Number vacationTax;
    int sickDays = 0;
    int sickWorkdays = 0;
};

/// By person: everybody's, or `only` those of one.
std::map<int, Absences> absencesIn(Company& company, Month month, std::optional<int> only = {});

/// Sets the hours and the working days to the month's norm, less the absences.
void useNormHours(Tariif& row, const Kalender& month, const Absences& absences);
/// Fills in the payout month, the worked share and the hours, where the row has none yet.
void applyDefaults(Tariif& row, const Kalender& month, const Absences& absences, const Yparms& settings);
/// Sets the hourly rate, the base pay and the supplement from the hours.
void arvuta(Tariif& row, const Leping& contract, const Number& minimumWage, Rounding kroonix);
/// The gross as it is known before the calculation, with the vacation pay of the month's own days.
Number estimatedGross(const Tariif& row, const PaySums& pays, const Absences& absences);

} // namespace tolvik::accrual
