#pragma once

#include "company/company.h"

#include <QTemporaryDir>

namespace tolvik::tools {

/// For a `QTemporaryDir` in memory, where the system has such a place: flushing a disk would slow the tests down.
QString scratchPattern();

/// A scratch program folder with one company, "Kask OÜ", on 31 March 2004. The company has all its tables, its
/// settings, and March 2004 as its active month with the rates of that year; nothing else.
struct Sample {
    explicit Sample(User& user, bool payoutModel = true);

    FixedClock clock{{2004, 3, 31}};
    QTemporaryDir directory;
    Installation installation;
    Company company;
};

/// Fills the code registers, and adds six persons with their contracts and one pay.
void addSampleStaff(Company& company);

/// A resident with a salary, who pays pension and insurance and uses the tax-free minimum, with the base pay of the
/// active month. Returns the person's number.
int addEmployee(Company& company, const QString& surname, const QString& firstName, const Number& salary);

} // namespace tolvik::tools
