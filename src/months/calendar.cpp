/*
 * Keeps the company's calendar of months: which month is active, which model the month before one
 * used, and each month's working time. A new month is built by `newMonthRow` without being stored;
 * `activate` then stores it and moves the active mark to it. `saveWorkingTime` changes a row that
 * is already stored, and the models may still refuse it there.
 */
#include "months/calendar.h"

#include "company/holidays.h"

namespace tolvik::months {

std::vector<Kalender> calendar(Company& company)
{
    return company.table<Kalender>().all(&Kalender::kuunr);
}

std::optional<Kalender> activeMonth(Company& company)
{
    const auto table = company.table<Kalender>();
    auto active = table.find(&Kalender::aktiiv, true);
    return active ? active : table.last();
}

bool followsPayoutMonth(Company& company, Month month)
{
    const auto earlier = filtered(company.table<Kalender>().all(&Kalender::kuunr),
                                  [&](const Kalender& row) { return row.kuunr < month; });
    // The nearest earlier month with a row decides, even across a gap: with rows for March and
    // May, May is judged by March. The first month has none before it and gives false.
    return !earlier.empty() && earlier.back().vma;
}

Kalender newMonthRow(Company& company, Month month, const Number& minimumWage)
{
    const WorkingTime time = tpkuus(company, month);
    return {.kuunr = month,
            .kuunimi = month.name().toUpper(),
            .eskuup = month.firstDay(),
            .viimkuup = month.lastDay(),
            .kalendr = month.days(),
            .toopaevi = time.days,
            .lyhpaevi = time.shortenedDays,
            .normtund = time.hours,
            .min_palk = minimumWage,
            .aktiiv = true,
            .vma = true};
}

Kalender activate(Company& company, const Kalender& month)
{
    return company.transact([&] {
        const auto table = company.table<Kalender>();
        // Number 0 means not stored yet. The append comes before the pass over all rows, so that
        // the new row keeps its mark and the others lose theirs.
        const int recno = month.recno != 0 ? month.recno : table.append(month).recno;
        table.modify(table.all(), [&](Kalender& row) { row.aktiiv = row.recno == recno; });
        return table.at(recno);
    });
}

Refusal saveWorkingTime(Company& company, const Kalender& edited, const Kalender& opened)
{
    return company.transact([&]() -> Refusal {
        // Read before the save, because the announcement compares the saved row with what the
        // table held.
        const Kalender before = company.table<Kalender>().at(opened.recno);
        const auto [saved, refusal] =
            company.table<Kalender>().save(edited, opened,
                                           {.record = "Palgasüsteem: " + opened.kuunr.title(),
                                            .labels = {{"toopaevi", "Tööpäevade arv"},
                                                       {"normtund", "Normtöötundide arv"},
                                                       {"min_palk", "Ettevõtte minimaalpalk"}}});
        if (refusal)
            return refusal;
        if (saved.kuunr != company.month())
            return {};
        return company.announce(changedInputs(saved, before, 0)).refusal;
    });
}

} // namespace tolvik::months
