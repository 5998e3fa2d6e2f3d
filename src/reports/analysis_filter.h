#pragma once

#include "company/company.h"
#include "records/codes.h"

namespace tolvik::reports {

/// A department code of the form "ADM-K1-P7", taken apart.
struct DepartmentParts {
    QString osakond;  ///< department
    QString kulukoht; ///< cost centre
    QString projekt;  ///< project; further hyphens stay in it
};

inline DepartmentParts kkpr(const QString& code)
{
    return {code.section(u'-', 0, 0), code.section(u'-', 1, 1), code.section(u'-', 2)};
}

/// A person as the analyses name them. The comma stands even when a name is missing.
inline QString analysisName(const QString& surname, const QString& firstName)
{
    return surname.trimmed() + ", " + firstName.trimmed();
}

inline QString orDefault(const QString& code, const QString& fallback)
{
    return isBlank(code) ? fallback : code;
}

/// By their trimmed codes.
inline std::map<QString, Amgrupp> occupationGroups(Company& company)
{
    return keyedBy(company.table<Amgrupp>().all(), [](const Amgrupp& row) { return row.amgrupp.trimmed(); });
}

/// Which rows an analysis keeps; what is empty or 0 keeps all.
struct AnalysisFilter {
    QString konto;   ///< account
    QString osakond; ///< department
    int amet = 0;    ///< occupation
    QString amgr;    ///< occupation group

    /// Also gives each row the group of its occupation.
    template <class Row>
    std::vector<Row> apply(Company& company, std::vector<Row> rows) const
    {
        const auto occupations = keyedBy(company.table<Ametid>().all(), &Ametid::amkood);
        for (Row& row : rows)
            row.amgr = lookUp(occupations, row.amet).amgrupp.trimmed();
        const auto passes = [](const QString& wanted, const QString& code) {
            return isBlank(wanted) || wanted.trimmed() == code.trimmed();
        };
        return filtered(std::move(rows), [&](const Row& row) {
            return passes(amgr, row.amgr) && passes(konto, row.konto) && passes(osakond, row.osakond) &&
                   (amet == 0 || amet == row.amet);
        });
    }
};

/// Merges each run of rows with equal keys into its first row, through `add(first, further)`.
template <class Row, class Key, class Add>
std::vector<Row> mergedRuns(const std::vector<Row>& rows, Key key, Add add)
{
    std::vector<Row> merged;
    for (const Row& row : rows) {
        if (!merged.empty() && std::invoke(key, merged.back()) == std::invoke(key, row))
            add(merged.back(), row);
        else
            merged.push_back(row);
    }
    return merged;
}

} // namespace tolvik::reports
