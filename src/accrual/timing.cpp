/*
 * Divides the elapsed time of a run among its phases and writes it out as a table.
 */
#include "accrual/timing.h"

#include "storage/file.h"

namespace tolvik::accrual {

void Stopwatch::ended(Phase phase)
{
    // Each call charges the time since the previous one: calls at 40 and 100 ms give 40 and 60. A
    // phase ended repeatedly adds up.
    const qint64 before = std::exchange(counted_, timer_.elapsed());
    spent_[static_cast<size_t>(phase)] += counted_ - before;
}

void Stopwatch::writeLog(Company& company) const
{
    // In the order of Phase, whose values index both arrays.
    static constexpr std::array names{
        "algväärtustamine", "tasude päring", "tasude arvest", "puhkused",     "kinnipidamised",
        "vvmaksed",         "maksud",        "muu soga",      "salvestamine", "trüki ettevalmistamine"};
    storage::Dbf log({{"aeg", 'N', 6, 3}, {"komm", 'C', 25}, {"prots", 'N', 5, 2}});
    for (size_t phase = 0; phase < names.size(); ++phase) {
        const Number spent = spent_[phase];
        const Number share = counted_ == 0 ? 0 : spent * 100 / counted_;
        // The caps are the largest values that the columns hold, 6 wide with 3 decimals and 5 with
        // 2.
        log.append({std::min(spent / 1000, 99.999_n), names[phase], std::min(share, 99.99_n)});
    }
    try {
        log.write(company.folder().pathOf("ajad.dbf"));
    } catch (const Error&) {
        return;
    }
}

} // namespace tolvik::accrual
