/*
 * Builds the lists of persons and payees to choose from, each entry with its number, name and
 * personal code.
 */
#include "declarations/names.h"

#include "records/codes.h"

namespace tolvik::declarations {

ListedName ListedName::of(const Ik& person)
{
    // byName splits the name at the first comma, so the surname must come before it.
    return {person.ik, person.pnimi.trimmed() + ',' + person.enimi.trimmed(), person.isikukood};
}

std::vector<ListedName> personNames(Company& company)
{
    std::vector<ListedName> names;
    for (const Ik& person : company.table<Ik>().all(Ik::byName))
        names.push_back(ListedName::of(person));
    return names;
}

std::vector<ListedName> personAndPayeeNames(Company& company)
{
    std::vector<ListedName> names = personNames(company);
    for (const Kellele& payee : company.table<Kellele>().all())
        names.push_back({payee.kellele, payee.nimi.trimmed(), payee.isikukood});
    // Payees were appended after the persons, so the whole list is sorted again.
    return sortedBy(std::move(names), ListedName::byName);
}

} // namespace tolvik::declarations
