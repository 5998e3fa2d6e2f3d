#pragma once

#include "company/company.h"
#include "records/absence.h"

namespace tolvik::absence {

inline constexpr int baseLength = 6;

/// One month of the earnings base of a vacation or a sick-leave sheet.
struct BaseMonth {
    Month kuunr;
    Number tulu; ///< income
    int kal = 0; ///< the days that count

    QString title() const { return kuunr.isEmpty() ? QString() : kuunr.title(); }
};

/// Six months, the oldest first.
using EarningsBase = std::vector<BaseMonth>;

/// The base's fields in a `Puhkused` or `Hleht` row.
template <class Row>
auto baseFields(Row& row)
{
    return std::array{std::tie(row.kuu1, row.tulu1, row.kal1), std::tie(row.kuu2, row.tulu2, row.kal2),
                      std::tie(row.kuu3, row.tulu3, row.kal3), std::tie(row.kuu4, row.tulu4, row.kal4),
                      std::tie(row.kuu5, row.tulu5, row.kal5), std::tie(row.kuu6, row.tulu6, row.kal6)};
}

template <class Row>
EarningsBase baseOf(const Row& row)
{
    EarningsBase base;
    for (const auto& [month, income, days] : baseFields(row))
        base.push_back({month, income, days});
    return base;
}

template <class Row>
void storeBase(Row& row, const EarningsBase& base)
{
    auto fields = baseFields(row);
    for (size_t index = 0; index < fields.size(); ++index)
        fields[index] = std::tie(base.at(index).kuunr, base.at(index).tulu, base.at(index).kal);
}

/// The six months before `reference`. Those that `kept` has are taken from it, so that corrections by hand survive.
EarningsBase baseBefore(Month reference, const EarningsBase& kept, const std::function<BaseMonth(Month)>& compute);

/// The month of the last working day before a vacation; in the payout model, of the last but one.
Month referenceMonth(QDate start, bool payoutModel);
/// The earnings base of a vacation.
EarningsBase eelkuud(Company& company, const Puhkused& vacation, Month reference, const EarningsBase& kept);

/// The income of a counted day, unrounded; 0 without days.
Number averagePay(const EarningsBase& base);
/// What a vacation day is paid in an accounting month.
Number dailyRate(const EarningsBase& base, Month accounting);

/// A person's rows in a table's archive, which may not exist yet.
template <class Row>
std::vector<storage::Archived<Row>> archivedRowsOf(Company& company, int ik)
{
    const auto archive = company.archive<Row>();
    return archive.exists() ? archive.where(&Row::ik, ik) : std::vector<storage::Archived<Row>>();
}

} // namespace tolvik::absence
