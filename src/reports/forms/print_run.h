#pragma once

#include "company/company.h"

namespace tolvik::reports {

/// Prints the payslips at the places 0 to `count` - 1, until Esc is pressed or `printOne` gives up by returning false.
void printRun(Company& company, size_t count, const std::function<bool(size_t place)>& printOne);

/// The same for a payslip of each row.
template <class Row, class Print>
void printEach(Company& company, const std::vector<Row>& rows, Print printOne)
{
    printRun(company, rows.size(), [&](size_t place) { return printOne(rows[place]); });
}

} // namespace tolvik::reports
