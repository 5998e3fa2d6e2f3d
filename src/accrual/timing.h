#pragma once

#include "company/company.h"

#include <QElapsedTimer>

#include <array>

namespace tolvik::accrual {

enum class Phase { Start, PayQuery, Pays, Vacations, Deductions, Payouts, Taxes, Net, Storing, Output };

/// How long a run of the engine spends in each of its phases.
class Stopwatch {
public:
    Stopwatch() { timer_.start(); }

    /// The time since the last call was spent in this phase.
    void ended(Phase phase);
    /// Replaces the log `ajad`. It only serves diagnosis, so a failure to write it is passed over.
    void writeLog(Company& company) const;

private:
    QElapsedTimer timer_;
    qint64 counted_ = 0;
    /// In milliseconds.
    std::array<qint64, 10> spent_{};
};

} // namespace tolvik::accrual
