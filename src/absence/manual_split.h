#pragma once

#include "absence/sick_leave.h"

namespace tolvik::absence {

/// One month of a vacation that is split by hand.
struct TypedShare {
    Month kuunr;
    Number ppaevi, tpaevi; ///< vacation days and working days
    Number summa, tulum, mvaba;
};

/// The vacation's months, three at most, with the stored split if that fits them.
std::vector<TypedShare> typedShares(Company& company, const Puhkused& vacation);
/// Gives each month its pay, its tax-free amount and its income tax.
void priceTypedShares(Company& company, const Puhkused& vacation, std::vector<TypedShare>& shares);
/// Stores the split as the vacation's own save does: refused when it would change the months' pay of an interim payout
/// that has gone to the bank, and marking the person's pay to be calculated again.
Refusal saveTypedShares(Company& company, const Puhkused& vacation, const std::vector<TypedShare>& shares);

using Period = std::pair<QDate, QDate>;

/// The month rows of a sheet's periods, with the working days that were typed for their months before.
std::vector<Hjaotus> typedParts(Company& company, const Hleht& sheet, const std::vector<Period>& periods);
/// Stores a sheet's month rows as typed; the person's pay is calculated again.
void saveTypedParts(Company& company, const Hleht& sheet, const std::vector<Hjaotus>& parts);

} // namespace tolvik::absence
