/*
 * Calculates the month's wages, for one person or for the whole table, and tests whether a change
 * would alter a wage that has already left the company. Each calculation goes through
 * `calculateRow`, which needs the row's hours and defaults filled in beforehand and either stores
 * the result or only previews it. The flag `atd` links the parts: a calculation sets it, a changed
 * tax-free amount clears it, and a batch can be limited to the rows without it. The public
 * functions that write do so inside a transaction.
 */
#include "accrual/calculation_table.h"

#include "accrual/pay_sums.h"
#include "months/calendar.h"
#include "registers/contracts.h"
#include "registers/persons.h"

namespace tolvik::accrual {
namespace {

QString fillTable(Company& company)
{
    const auto month = months::activeMonth(company);
    if (!month)
        return "Kalendriandmeid pole, tehke läbi kuu lõpetamine.";
    const auto contracts = filtered(company.table<Leping>().all(),
                                    [&](const Leping& contract) { return !contract.endedBefore(month->kuunr); });
    if (contracts.empty())
        return "Antud kuusse ei langenud ühtegi lepingut.";
    // With the month's tax-free amounts, as a contract saved later would get them: without them the basic
    // tax-free amount would be lost to everybody who uses it.
    for (const Leping& contract : contracts)
        company.table<Tariif>().append(registers::newCalculationRow(company, contract));
    return {};
}

// Existing rows are of use only while the calendar still has their month, because `calculateRows`
// and `calculatePerson` look it up there.
QString lostMonthNotice(Company& company, Month month)
{
    if (company.table<Kalender>().contains(&Kalender::kuunr, month))
        return {};
    return "Kalendriandmed " + month.text().left(4) + ". a. " + month.text().right(2) + " kuu kohta on kadunud. " +
           " Taastage andmed viimasest varukoopiast.";
}

enum class Keep { Stored, Nothing };

// Works on its own copy of the row, so the caller's row keeps its values. The absence figures are
// set before the gross is estimated, since the estimate is given both the row and the absences.
Calculation calculateRow(Company& company, Run& run, Tariif row, const Kalender& month, const Absences& absences,
                         Keep keep = Keep::Stored)
{
    const Leping contract = company.table<Leping>().lookUp(&Leping::ik, row.ik);
    arvuta(row, contract, month.min_palk, {run.settings().y_ymar});
    row.puhkus = absences.vacationPay;
    row.p_tulum = absences.vacationTax;
    row.pp_paevi = absences.vacationDays;
    row.pt_paevi = absences.vacationWorkdays;
    // The form's estimate of the gross, which a refused calculation hands back as it is.
    row.brutopalk = estimatedGross(row, tasusum(company, run.types(), row.ik, row.kuunr), absences);
    // Set before storing, so that the stored row counts as current and a batch of the uncalculated
    // passes it over.
    row.atd = true;
    return keep == Keep::Stored ? run.store(row, contract) : run.preview(row, contract);
}

BatchOutcome calculateRows(Company& company, const std::vector<Tariif>& rows, Stopwatch& stopwatch)
{
    BatchOutcome outcome;
    if (rows.empty())
        return outcome;
    // Month, absences and run are loaded once for the whole batch from the first row, so all rows
    // must belong to the same month. The check for an empty list has to come first, as `front()`
    // needs a row.
    const Kalender month = company.table<Kalender>().lookUp(&Kalender::kuunr, rows.front().kuunr);
    const auto everybodysAbsences = absencesIn(company, month.kuunr);
    Run run(company, month.kuunr, stopwatch);
    const registers::Persons persons(company);
    for (Tariif& row : persons.sorted(rows)) {
        company.user().progress(persons[row.ik].listName());
        const Absences& absences = lookUp(everybodysAbsences, row.ik);
        applyDefaults(row, month, absences, run.settings());
        // Hours that a user has saved stay as they are; only the other rows take the norm.
        if (!row.t_s)
            useNormHours(row, month, absences);
        // A refusal does not stop the batch: of ten rows with two refused, eight are counted as
        // calculated and two are returned with their reasons.
        if (Calculation result = calculateRow(company, run, row, month, absences); result.isRefused())
            outcome.refused.push_back(std::move(result));
        else
            ++outcome.calculated;
    }
    return outcome;
}

} // namespace

QString prepareCalculationTable(Company& company)
{
    return company.transact([&] {
        // A single row is enough for the table to count as filled, and then no contracts are
        // added.
        const auto row = company.table<Tariif>().last();
        return row ? lostMonthNotice(company, row->kuunr) : fillTable(company);
    });
}

Calculation calculatePerson(Company& company, const Tariif& edited)
{
    Stopwatch stopwatch;
    Calculation result = company.transact([&] {
        // Starts from the row as stored and takes over just the typed inputs, so that other values
        // in the form's copy, which may be out of date, do not overwrite it.
        Tariif row = company.table<Tariif>().at(edited.recno);
        for (const auto input : {&Tariif::normtund, &Tariif::pohitund, &Tariif::td_tasu, &Tariif::ta_prop})
            row.*input = edited.*input;
        row.toopaevi = edited.toopaevi;
        row.pta_puhk = edited.pta_puhk;
        row.vmaks = edited.vmaks;
        // From now on the batch and `calculatedAfresh` keep these hours instead of replacing them
        // with the norm.
        row.t_s = true;
        const auto absences = absencesIn(company, row.kuunr, row.ik);
        Run run(company, row.kuunr, stopwatch, row.ik);
        return calculateRow(company, run, row, company.table<Kalender>().lookUp(&Kalender::kuunr, row.kuunr),
                            lookUp(absences, row.ik));
    });
    // Logged after the transaction has ended, and not for a refused calculation.
    if (!result.isRefused())
        stopwatch.writeLog(company);
    return result;
}

Calculation calculatedAfresh(Company& company, const Tariif& stored)
{
    // As the calculation of everybody would calculate the person now.
    Tariif row = stored;
    const Kalender month = company.table<Kalender>().lookUp(&Kalender::kuunr, row.kuunr);
    const Absences absences = lookUp(absencesIn(company, row.kuunr, row.ik), row.ik);
    Stopwatch stopwatch;
    Run run(company, row.kuunr, stopwatch, row.ik);
    applyDefaults(row, month, absences, run.settings());
    if (!row.t_s)
        useNormHours(row, month, absences);
    // Follows the same steps as `calculateRows`, but ends in a preview. The two must stay alike,
    // or `keepsWhatLeft` would compare against a wage that the batch would not produce.
    return calculateRow(company, run, row, month, absences, Keep::Nothing);
}

Refusal keepsWhatLeft(Company& company, int ik)
{
    // Has to run after the caller's writes and in the same transaction, because the fresh
    // calculation reads the tables as they stand. The full calculation is spared when nothing has
    // left or the person has no row.
    const registers::LeftTheCompany left = registers::leftTheCompany(company, ik);
    const auto stored = company.table<Tariif>().find(&Tariif::ik, ik);
    if (!left.anything() || !stored)
        return {};
    const Calculation fresh = calculatedAfresh(company, *stored);
    if (fresh.changesWhatLeft)
        return fresh.changesWhatLeft;
    // A calculation that the payouts refuse would take the wage below what left.
    return fresh.isRefused() ? registers::leftRefusal(company, ik, left) : Refusal();
}

Refusal saveTaxFreeAmounts(Company& company, const Tariif& edited, const std::optional<Tariif>& opened)
{
    return company.transact([&]() -> Refusal {
        // `value_or` evaluates its argument in either case, so the stored row is read even when
        // `opened` is given.
        const Tariif base = opened.value_or(company.table<Tariif>().at(edited.recno));
        Tariif row = base;
        row.ar_mvaba = edited.ar_mvaba;
        row.vm_mvaba = edited.vm_mvaba;
        // Saving unchanged amounts leaves the calculation current. If `ar_mvaba` goes from 500 to
        // 600, `atd` is cleared and the next batch of the uncalculated takes the row.
        if (row.ar_mvaba != base.ar_mvaba || row.vm_mvaba != base.vm_mvaba)
            row.atd = false;
        const storage::Naming naming{.record = "Maksuvabad summad: " +
                                               company.table<Ik>().lookUp(&Ik::ik, base.ik).listName(),
                                     .labels = {{"ar_mvaba", "Arvestuskuu"}, {"vm_mvaba", "Järgnev kuu"}}};
        return company.table<Tariif>().save(row, base, naming).refusal;
    });
}

BatchOutcome arvkoik(Company& company, Whom whom)
{
    Stopwatch stopwatch;
    BatchOutcome outcome = company.transact([&] {
        // Must come before the rows are read, so that those just added to an empty table are
        // calculated too. On an obstacle the count stays 0, and no log is written.
        if (const QString obstacle = prepareCalculationTable(company); !obstacle.isEmpty())
            return BatchOutcome{obstacle};
        const auto table = company.table<Tariif>();
        return calculateRows(company, whom == Whom::Everybody ? table.all() : table.where(&Tariif::atd, false),
                             stopwatch);
    });
    if (outcome.calculated > 0)
        stopwatch.writeLog(company);
    return outcome;
}

} // namespace tolvik::accrual
