#pragma once

#include "company/company.h"

namespace tolvik::database {

/// The steps of a run that goes on past a step that fails. A damaged table is reported once, naming it, however many
/// of the steps need it.
class Steps {
public:
    explicit Steps(Company& company) : company_(company) {}

    /// Runs a step that may be skipped. False when it failed, after the user has seen why.
    bool attempt(const std::function<void()>& step);
    /// Whether no step has failed.
    bool allDone() const { return allDone_; }
    /// The damaged tables met so far, such as "VMAKS.DBF".
    const QStringList& damaged() const { return damaged_; }

private:
    Company& company_;
    QStringList damaged_;
    bool allDone_ = true;
};

/// Runs a step on its own.
bool attempt(Company& company, const std::function<void()>& step);

/// The housekeeping run: drops deleted rows, duplicates and orphans, repairs ids and counters, and recomputes the paid
/// totals. A table that cannot be had is reported and skipped. False when a step failed.
bool sortTables(Company& company, Steps& steps);
bool sortTables(Company& company);
inline constexpr auto sortFinished = "Sorteerimine on õnnelikult lõpetatud";
/// The same, with the closing notice when every step got through.
void pysi_idx(Company& company, Steps& steps);
void pysi_idx(Company& company);
/// Deletes the base pay and the contracts of persons who do not exist.
void ikchk(Company& company);

} // namespace tolvik::database
