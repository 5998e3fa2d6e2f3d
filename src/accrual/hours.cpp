/*
 * Prepares the hours and base pay from which a person's calculation starts. absencesIn gathers
 * vacations and sick leave by person, applyDefaults uses them to fill an untouched row, and arvuta
 * derives the pay from the resulting hours.
 */
#include "accrual/hours.h"

#include "registers/contracts.h"

namespace tolvik::accrual {

std::map<int, Absences> absencesIn(Company& company, Month month, std::optional<int> only)
{
    std::map<int, Absences> all;
    for (const auto& [ik, shares] : monthByPerson<Pjaotus>(company, &Pjaotus::kuunr, month, only))
        for (Absences& absences = all[ik]; const Pjaotus& share : shares) {
            absences.vacationDays += share.ppaevi;
            absences.holidays += share.rpyh;
            absences.vacationWorkdays += share.tpaevi;
            absences.vacationPay += share.summa;
            absences.vacationTax += share.tulum;
        }

    const auto sickLeave = company.table<Hjaotus>();
    const auto inMonth = [&](const QDate& day) { return month.contains(day); };
    // Selecting by person does not limit the month, so the loop tests the start date again for
    // both selections.
    for (const Hjaotus& part : only ? sickLeave.where(&Hjaotus::ik, *only) : sickLeave.select(&Hjaotus::algus, inMonth))
        if (inMonth(part.algus)) {
            all[part.ik].sickDays += part.kalpaevi;
            all[part.ik].sickWorkdays += part.toopaevi;
        }
    return all;
}

// A norm of 168 hours with 3 sick and 2 vacation workdays leaves 168 - 8 * 5 = 128.
void useNormHours(Tariif& row, const Kalender& month, const Absences& absences)
{
    row.normtund = month.normtund;
    row.toopaevi = month.toopaevi;
    // A shortened day is missed as eight hours too, so a whole month away would come out below zero.
    row.pohitund = std::max(month.normtund - 8 * (absences.sickWorkdays + absences.vacationWorkdays), 0);
}

void applyDefaults(Tariif& row, const Kalender& month, const Absences& absences, const Yparms& settings)
{
    row.vmaks = payoutMonth(row, settings);
    // Zero means not filled in yet. Ten days away in a month of 31 give 21 / 30 = 0.7; no absence
    // gives 1.
    if (row.ta_prop.isZero()) {
        const int daysAway = absences.sickDays + absences.vacationDays + absences.holidays;
        row.ta_prop = daysAway > 0 ? (Number(std::max(month.kalendr - daysAway, 0)) / 30).rounded(3) : 1;
    }
    if (row.pohitund.isZero() && row.toopaevi == 0 && !row.t_s)
        useNormHours(row, month, absences);
}

// Each line uses the one before it: rate, base pay, supplement. row.normtund and row.pohitund must
// be set beforehand.
void arvuta(Tariif& row, const Leping& contract, const Number& minimumWage, Rounding kroonix)
{
    row.pohi_th = registers::baseHourlyRate(contract, minimumWage, row.normtund);
    row.pohi_p = kroonix(row.pohi_th * row.pohitund) + contract.lep_sum;
    row.tdtasu = kroonix(row.td_tasu * row.pohi_p);
}

Number estimatedGross(const Tariif& row, const PaySums& pays, const Absences& absences)
{
    return row.pohi_p + row.tdtasu + pays.inGross + absences.vacationPay;
}

} // namespace tolvik::accrual
