#pragma once

#include "absence/vacation_draft.h"

namespace tolvik::absence {

/// The vacation form, `puhkus` or `puhk_u` by the month's model. Returns the id of the vacation when it was saved.
std::optional<int> editVacation(Company& company, const VacationDraft& draft);
/// The same form with the stored figures, where nothing can be changed.
void viewVacation(Company& company, const Puhkused& vacation);

} // namespace tolvik::absence
