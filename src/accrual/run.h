#pragma once

#include "accrual/engine.h"
#include "registers/left.h"
#include "registers/pays.h"

namespace tolvik::accrual {

/// The month's rows of a table that keeps all months, by person: everybody's, or only those of one.
template <class Row, class Owner>
std::map<int, std::vector<Row>> monthByPerson(Company& company, Month Owner::*field, Month month,
                                              std::optional<int> only)
{
    const auto table = company.table<Row>();
    return groupedBy(only ? filtered(table.where(&Row::ik, *only), [&](const Row& row) { return row.*field == month; })
                          : table.where(field, month),
                     &Row::ik);
}

/// The accrual month or the next one: the row's choice, else the company's habit.
Month payoutMonth(const Tariif& row, const Yparms& settings);
/// The rates by which a recipient who bears the tax is taxed on what is passed on before tax out of this calculation:
/// those of the month in which it is paid, else the last ones known.
Tulumax recipientScale(Company& company, const Tariif& row, const Yparms& settings);
/// That tax, for the files and books that pay the recipient what the calculation withheld for them.
Number recipientsTax(Company& company, const Tariif& row, const Number& amount);

/// Feeds the engine from the tables and stores its results. It lives within one transaction.
class Run {
public:
    /// For everybody, or `only` for one person.
    Run(Company& company, Month month, Stopwatch& stopwatch, std::optional<int> only = {});

    const registers::PayTypes& types() const { return types_; }
    const Yparms& settings() const { return settings_; }

    // A refused calculation stores nothing at all, so the books stay as they were until the user mends the payouts.

    /// Calculates the row and stores it with all that follows from it.
    Calculation store(const Tariif& row, const Leping& contract);
    /// The same, but leaves the row itself as it is.
    Calculation refresh(const Tariif& row, const Leping& contract);
    /// Calculates the row and stores nothing.
    Calculation preview(const Tariif& row, const Leping& contract);

private:
    Inputs inputsOf(const Tariif& row, const Leping& contract) const;
    /// Stores the person's pays, deductions, last interim payout and journal rows as the calculation has them.
    void rewrite(const Tariif& row, const Leping& contract, const Calculation& result);
    void roundCarriedTaxes(int ik);
    /// Why the result may not be stored: it would change a wage or a deduction of the month that has left the
    /// company, which holds still as it left.
    Refusal changesWhatLeft(const Calculation& result) const;

    Company& company_;
    Month month_;
    Stopwatch& stopwatch_;
    Yparms settings_;
    registers::PayTypes types_;
    Tulumax rates_;
    Tulumax nextRates_;
    std::map<int, Kpliik> deductionTypes_;
    std::map<int, std::vector<Puhkused>> vacations_;
    std::map<int, std::vector<Archived<Tariif>>> carried_;
    std::map<int, std::vector<Vmaks>> paidInMonth_;
    /// The month's journal rows, by the person whose calculation wrote them.
    std::map<int, std::vector<Vmaks>> journal_;
    std::map<int, registers::LeftTheCompany> left_;
};

/// Calculates a stored row anew for its payslip. As `Run::refresh`, in a transaction of its own; the timing log is
/// written only for a calculation that is kept.
Calculation recalculate(Company& company, const Tariif& row);

} // namespace tolvik::accrual
