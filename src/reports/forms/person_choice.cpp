/*
 * Supplies the fields and checks with which report forms choose their persons. The fields write
 * into the caller's `PersonChoice` and their callbacks keep references to it, so it must outlive
 * the form. The refusal helpers show a text and return whether there was one, which lets callers
 * use them directly as a condition for stopping.
 */
#include "reports/forms/person_choice.h"

#include "records/codes.h"
#include "registers/forms/choices.h"
#include "widgets/messages.h"

namespace tolvik::reports {

using namespace widgets;

QStringList sheetScopes()
{
    return {"Kõik isikud", "Ühe osakonna isikud", "Ühe ametigrupi isikud", "Valitud isikud"};
}

void addPersonChoice(Panel& panel, Company& company, PersonChoice& choice, const QStringList& captions, Action onScope)
{
    panel.options("", choice.scope, captions).onChange([&choice, onScope = std::move(onScope)] {
        // Moving from department to group empties only the department. `picked` is left alone, so
        // a caller that wants it reset does that in `onScope`.
        if (choice.scope != Scope::Department)
            choice.department.clear();
        if (choice.scope != Scope::Group)
            choice.group.clear();
        if (onScope)
            onScope();
    });
    registers::codeWithName(panel, "Osakond:", choice.department, registers::departmentChoices(company))
        .enabledWhen([&choice] { return choice.scope == Scope::Department; });
    const Choices groups = choicesOf(company.table<Amgrupp>().all(&Amgrupp::amgrupp), &Amgrupp::amgrupp,
                                     [](const Amgrupp& row) { return QString(row.amgrupp + ' ' + row.grupinimi); });
    panel.choice("Ametigrupp:", choice.group, groups).enabledWhen([&choice] { return choice.scope == Scope::Group; });
}

void addPickPage(Pages& pages, PersonChoice& choice, std::vector<Candidate>& candidates, Uncalculated uncalculated)
{
    // Captures by value, because the grid's callbacks run after this function has returned.
    const auto isBarred = [uncalculated](const Candidate& row) {
        return uncalculated == Uncalculated::Refused && !row.atd;
    };
    auto& grid = pages.page("Isikute valik", [&choice] { return choice.scope == Scope::Picked; }).grid(candidates);
    grid.showRows(8);
    grid.redWhen(isBarred);
    grid.column("Nimi", &Candidate::nimi).width(28);
    grid.column("", &Candidate::teha).editable().onChange([&choice, isBarred](Candidate& row) {
        // The tick is taken back before the message, and the code below then sees it unset and
        // erases the person. A barred person therefore does not get into `picked`.
        if (row.teha && isBarred(row)) {
            row.teha = false;
            messageBox("Sellel isikul on palk arvutamata!", "Teade", Mark::Warning);
        }
        if (row.teha)
            choice.picked.insert(row.ik);
        else
            choice.picked.erase(row.ik);
    });
}

bool refuse(const QString& refusal)
{
    if (!refusal.isEmpty())
        messageBox(refusal);
    return !refusal.isEmpty();
}

bool refuseAloud(const QString& refusal)
{
    if (!refusal.isEmpty())
        showMessage(
            {.title = "Teade", .text = refusal, .buttons = {"&Tagasi"}, .mark = Mark::Information, .bell = true});
    return !refusal.isEmpty();
}

bool hasCalculationsToReport(Company& company)
{
    if (company.table<Ik>().isEmpty())
        return !refuse(noPersons);
    // The message appears only when the month is missing; `refuse` then returns true, which makes
    // the whole result false.
    return hasCalculationMonth(company) || !refuse("  Puuduvad kalendriandmed jooksva kuu kohta");
}

} // namespace tolvik::reports
