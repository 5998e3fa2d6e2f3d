#pragma once

#include "company/company.h"
#include "records/persons.h"

namespace tolvik::declarations {

/// A person or payee in a list to choose from.
struct ListedName {
    int ik = 0;
    QString nimi;
    qint64 isikukood = 0;

    /// Named "Saar,Mari".
    static ListedName of(const Ik& person);
    static Alphabetical byName(const ListedName& entry)
    {
        return {entry.nimi.section(u',', 0, 0), entry.nimi.section(u',', 1)};
    }
};

/// By name.
std::vector<ListedName> personNames(Company& company);
std::vector<ListedName> personAndPayeeNames(Company& company);

} // namespace tolvik::declarations
