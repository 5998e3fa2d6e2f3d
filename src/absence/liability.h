#pragma once

#include "company/company.h"

namespace tolvik::absence {

/// What the employer owes a person for the vacation earned and not yet taken.
struct Liability : storage::Record {
    TABLE(Liability, "aa");
    FIELD(nimi, storage::Text<50>);
    FIELD(akp, storage::Date);    ///< entitlement date
    FIELD(pkp, storage::Int<5>);  ///< days owed
    FIELD(ptasu, storage::Money); ///< daily pay
    FIELD(summa, storage::Money);
};

/// As of the active month's last day, by name; of all departments when none is given. The six months of the daily
/// pay end with the active month, or with the one before it.
std::vector<Liability> liabilities(Company& company, const QString& department, bool withActiveMonth);

} // namespace tolvik::absence
