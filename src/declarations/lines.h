#pragma once

#include "company/company.h"
#include "records/declaration.h"
#include "records/payout.h"

#include <array>

namespace tolvik::declarations {

// The lines of annex 1: what each resident was paid in a month.

/// The fields of the income types 01 to 15, of a line or a correction.
template <class Row>
inline constexpr std::array<Number Row::*, 15> incomeFields{
    &Row::tulu01, &Row::tulu02, &Row::tulu03, &Row::tulu04, &Row::tulu05, &Row::tulu06, &Row::tulu07, &Row::tulu08,
    &Row::tulu09, &Row::tulu10, &Row::tulu11, &Row::tulu12, &Row::tulu13, &Row::tulu14, &Row::tulu15};

/// "01" for the first of those fields.
QString incomeCode(size_t index);
/// A personal code as the declaration's tables keep it: right-aligned in 11 characters.
QString codeText(qint64 code);
/// Whom a row of the journal declares where a payee and a person share its number, as whether the payee, in the order
/// to try: a payee's tax row names its debtor (`kellelt`), a person's row does not; a row of older data goes to
/// whichever of the two has the number.
std::array<bool, 2> payeeFirst(const Vmaks& row);
/// The number in a text field; 0 when it has none.
Number numberIn(const QString& text);

/// The amounts of a payout or a correction, as a line without a name.
Lisa1 amountsOf(const Vmaks& payout);
Lisa1 amountsOf(const Parand& correction);
/// Adds all amounts but the tax-free one, which belongs to the month and not to a payout.
void addAmounts(Lisa1& total, const Lisa1& line);
Lisa1 totalOf(const std::vector<Lisa1>& lines);
/// Whether the line has no tax, income or contribution to declare.
bool isEmptyLine(const Lisa1& line);

/// One line for each of the month's corrections, then one for each of the `paid` rows that went to a resident.
std::vector<Lisa1> workLines(Company& company, Month month, const std::vector<Vmaks>& paid);
/// The same for the payouts that the journal holds for the month.
std::vector<Lisa1> workLines(Company& company, Month month);
/// Annex 1 goes by surname in the Estonian alphabet, as every list of names does, and then by personal code.
std::pair<Alphabetical, QString> annexOrder(const QString& name, const QString& code);
/// One line for each person, in that order.
std::vector<Lisa1> mergeLines(std::vector<Lisa1> work);
/// Whether the income tax of a merged line follows from its income and tax-free amount at `rate` percent.
bool taxFitsMinimum(const Lisa1& line, const Number& rate);

} // namespace tolvik::declarations
