/*
 * Asks for a person and a period on one card whose fields are bound to the caller's `choice`.
 */
#include "reports/forms/person_and_period.h"

#include "records/persons.h"
#include "widgets/window.h"

namespace tolvik::reports {

bool askPersonAndPeriod(Company& company, PersonAndPeriod& choice)
{
    const auto persons = company.table<Ik>().all(Ik::byName);
    // A person already given is kept. With 0 the first by name is preselected; an empty register
    // leaves 0.
    if (choice.ik == 0 && !persons.empty())
        choice.ik = persons.front().ik;
    const auto name = [](const Ik& person) { return person.pnimi.trimmed() + ",  " + person.enimi.trimmed(); };

    widgets::Card card("Palgatõend", "&Alusta", "&Katkesta");
    widgets::Panel& period = card.row();
    period.date("Periood:", choice.aalgus);
    period.date("kuni", choice.alopp);
    card.choice("Isik:", choice.ik, widgets::choicesOf(persons, &Ik::ik, name)).required();
    return card.run();
}

} // namespace tolvik::reports
