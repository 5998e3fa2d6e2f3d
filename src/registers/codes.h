#pragma once

#include "company/company.h"
#include "records/codes.h"

/// The registers whose rows others refer to by a code.
namespace tolvik::registers {

/// Where an occupation group's code is used: "ametites", or no text.
QString amgrmuut(Company& company, const QString& code);
/// The places that use a department's code, joined by ", ".
QString osakmuut(Company& company, const QString& code);
/// The places that use an account's code, joined by ", ".
QString kontomuut(Company& company, const QString& code);

/// Why the row cannot be deleted; no text when it can.
QString deletionRefusal(Company& company, const Ametid& occupation);
QString deletionRefusal(Company& company, const Amgrupp& group);
QString deletionRefusal(Company& company, const Osakond& department);
QString deletionRefusal(Company& company, const Pangad& bank);
QString deletionRefusal(Company& company, const MkLinn& municipality);

/// Whether another row of the register has the row's code.
template <class Row, class Code>
bool isCodeTaken(Company& company, const Row& row, Code Row::*code)
{
    return std::ranges::any_of(company.table<Row>().where(code, row.*code),
                               [&](const Row& other) { return other.recno != row.recno; });
}

/// Stores the row, unless another copy has meanwhile given its code to another one.
template <class Row, class Code>
std::optional<Row> saveCoded(Company& company, const Row& edited, const Row& opened, Code Row::*code)
{
    return company.transact([&]() -> std::optional<Row> {
        if (edited.*code != opened.*code && isCodeTaken(company, edited, code))
            return std::nullopt;
        return company.table<Row>().save(edited, opened);
    });
}

/// Stores an occupation; a new one gets the first free code. Absent when all 99 are taken.
std::optional<Ametid> saveOccupation(Company& company, const Ametid& edited, const Ametid& opened);
int freeOccupationCode(Company& company);

} // namespace tolvik::registers
