#pragma once

#include "reports/person_choice.h"
#include "widgets/window.h"

namespace tolvik::reports {

/// The captions of the scopes on a sheet's form, in the order of `Scope`.
QStringList sheetScopes();

/// The options of the scopes, one for each caption, and the lists of departments and groups. A list is enabled by its
/// own option and cleared by any other; `onScope` runs after that.
void addPersonChoice(widgets::Panel& panel, Company& company, PersonChoice& choice, const QStringList& captions,
                     widgets::Action onScope = {});

enum class Uncalculated { Allowed, Refused };

/// The page "Isikute valik", enabled for `Scope::Picked`. Its ticks go to `choice.picked`.
void addPickPage(widgets::Pages& pages, PersonChoice& choice, std::vector<Candidate>& candidates,
                 Uncalculated uncalculated = Uncalculated::Allowed);

/// Shows a refusal, if it has a text; true then.
bool refuse(const QString& refusal);
/// The same with the bell.
bool refuseAloud(const QString& refusal);
/// Whether a form over the calculation table has persons and a month to work on. If not, the user has been told.
bool hasCalculationsToReport(Company& company);

/// A form with "Alustada" and "Katkestada" that stays open after a run.
class RunForm : public widgets::Card {
public:
    RunForm(const QString& title, widgets::Action start) : Card(title, "&Alustada")
    {
        onSave([start = std::move(start)] { return start(), false; });
    }
};

} // namespace tolvik::reports
