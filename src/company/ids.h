#pragma once

#include "company/company.h"

namespace tolvik::inline company {

/// The next id of a counter of the table `keys`. A counter is named after its table, and starts above that table's
/// highest id. While another copy keeps the counters waiting, `user` sees that this one waits.
int getkey(storage::Folder& folder, const QString& counter, User* user = nullptr);

template <class Row>
int getkey(Company& company)
{
    return getkey(company.folder(), Row::declaration().name, &company.user());
}

/// The highest number of the range that persons and payees share: of persons, archived ones too, of the payees of
/// `kellele`, of every recipient that a deduction or its archive names, and of every row that names a person.
int highestPersonNumber(storage::Folder& folder);
/// The next person number; never one that an archived person, a payee or a deduction's recipient has, whatever the
/// counter says.
int ikkey(Company& company);

/// The highest value of a table's field, deleted rows included; 0 when there is no such table.
int highestOf(storage::Folder& folder, const QString& table, const QString& field);
/// The value that the counter will hand out next; 0 when it has not been used.
int counter(Company& company, const QString& name);
void setCounter(Company& company, const QString& name, int next);

/// The lowest code of at most `digits` digits that no row holds; 0 when all are taken.
template <class Row>
int gen_nkd(const storage::Table<Row>& table, int Row::*code, int digits)
{
    for (int free = 1; QString::number(free).size() <= digits; ++free)
        if (!table.contains(code, free))
            return free;
    return 0;
}

} // namespace tolvik::inline company
