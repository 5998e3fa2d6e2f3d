#pragma once

#include "accrual/engine.h"

namespace tolvik::accrual {

inline constexpr auto calculatingBanner = "Palga ja maksude arvutamine ... ";

/// Tells of each of the two reasons for which the calculation was refused, and whether it was. `whose` names the
/// person, in a run over many. A refused calculation has no payslip: it stored nothing, and a bank file sends none of
/// its transfer.
bool tellRefusals(const Calculation& calculation, const QString& whose = {});

/// Calculates a stored row anew and previews or prints its payslip, dated `kpnimetus`; tells the refusal instead when
/// the calculation is refused. False when the user has given up on the printer.
bool lipik(Company& company, const Tariif& row, int copies = 1, bool onScreen = true, const QString& kpnimetus = {});

} // namespace tolvik::accrual
