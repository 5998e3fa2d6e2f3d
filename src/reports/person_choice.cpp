/*
 * Resolves a choice of persons into table rows, and supplies the checks, names and notices that go
 * with it. Both chosenPersons and chosenCalculations go through chosenRows, which turns the scope
 * into a set of person numbers and filters the requested table by it; sorting comes after.
 * chosenRows does not validate: an unknown department or group simply matches nobody, so refusalOf
 * is what gives the reason. ivalik is separate and offers candidates by contract.
 */
#include "reports/person_choice.h"

#include "records/codes.h"
#include "records/months.h"
#include "registers/persons.h"

namespace tolvik::reports {
namespace {

std::set<int> membersOfGroup(Company& company, const QString& group)
{
    const auto occupations = keyedBy(company.table<Ametid>().all(), &Ametid::amkood);
    std::set<int> members;
    // Membership runs from the contract through its occupation to the group. The recno test drops
    // occupations that are not registered, so they cannot match a blank group. Codes are trimmed
    // on both sides before they are compared.
    for (const auto& [ik, contract] : keyedBy(company.table<Leping>().all(), &Leping::ik))
        if (const Ametid& occupation = lookUp(occupations, contract.amkood);
            occupation.recno != 0 && occupation.amgrupp.trimmed() == group.trimmed())
            members.insert(ik);
    return members;
}

// Row needs an ik field, as the set of person numbers is matched against it. Everybody returns the
// whole table without that filter.
template <class Row>
std::vector<Row> chosenRows(Company& company, const PersonChoice& choice)
{
    std::set<int> chosen;
    switch (choice.scope) {
    case Scope::Everybody:
        return company.table<Row>().all();
    case Scope::Department:
        // The department is the one on the person's own record, not the contract's.
        for (const Ik& person : company.table<Ik>().where(&Ik::osakond, choice.department))
            chosen.insert(person.ik);
        break;
    case Scope::Group:
        chosen = membersOfGroup(company, choice.group);
        break;
    case Scope::Picked:
        chosen = choice.picked;
        break;
    // The set stays empty, so an unset scope selects no rows.
    case Scope::Unset:
        break;
    }
    return company.table<Row>().select(&Row::ik, [&](int ik) { return chosen.contains(ik); });
}

} // namespace

QString refusalOf(Company& company, const PersonChoice& choice)
{
    // The blank test comes first, so an empty code is refused without a search. An empty
    // hand-picked set is not refused here.
    if (choice.scope == Scope::Department &&
        (isBlank(choice.department) || !company.table<Osakond>().contains(&Osakond::osakond, choice.department)))
        return "  Vale osakond ";
    if (choice.scope == Scope::Group &&
        (isBlank(choice.group) || !company.table<Amgrupp>().contains(&Amgrupp::amgrupp, choice.group)))
        return "  Vale ametigrupp ";
    return {};
}

QString coverageOf(Company& company, const PersonChoice& choice)
{
    if (choice.scope == Scope::Department)
        return company.table<Osakond>().lookUp(&Osakond::osakond, choice.department).nimetus;
    if (choice.scope == Scope::Group)
        return company.table<Amgrupp>().lookUp(&Amgrupp::amgrupp, choice.group).grupinimi;
    return {};
}

std::vector<Ik> chosenPersons(Company& company, const PersonChoice& choice)
{
    return sortedBy(chosenRows<Ik>(company, choice), Ik::byName);
}

std::vector<Tariif> chosenCalculations(Company& company, const PersonChoice& choice)
{
    return registers::Persons(company).sorted(chosenRows<Tariif>(company, choice));
}

bool hasCalculationMonth(Company& company)
{
    const std::vector<Tariif> rows = company.table<Tariif>().all();
    // Only the first row's month is looked up, which takes the table to hold a single month. The
    // empty test must precede front().
    return !rows.empty() && company.table<Kalender>().contains(&Kalender::kuunr, rows.front().kuunr);
}

QString uncalculatedNotice(const std::vector<Tariif>& rows)
{
    const auto count = std::ranges::count(rows, false, &Tariif::atd);
    return count == 0 ? QString() : QString::number(count) + " inimesele pole jooksval kuul tasu arvestatud. ";
}

std::vector<Candidate> ivalik(Company& company, Contracts contracts)
{
    std::vector<Candidate> candidates;
    for (const Ik& person : company.table<Ik>().all(Ik::byName)) {
        const Leping contract = company.table<Leping>().lookUp(&Leping::ik, person.ik);
        // OpenEnded drops a contract with any end date, even a future one. The other kind drops
        // only those ended before the active month, so an end date next year excludes a person
        // from the first list but not from the second.
        if (contracts == Contracts::OpenEnded ? contract.lopp.isValid() : contract.endedBefore(company.month()))
            continue;
        candidates.push_back(
            {person.ik, person.listName(), company.table<Tariif>().lookUp(&Tariif::ik, person.ik).atd});
    }
    return candidates;
}

} // namespace tolvik::reports
