#pragma once

#include "printing/report.h"

namespace tolvik::registers {

/// The printout of a register, dated today; an export writes its rows whole.
template <class Row>
printing::Report registerLayout(Company& company, const QString& name, const QString& title,
                                const printing::Table<Row>& table, const std::vector<Row>& rows)
{
    printing::Report report(name, title, company);
    report.text(e_kuupaev(today()).trimmed());
    report.add(table, rows);
    report.exports(rows);
    return report;
}

} // namespace tolvik::registers
