#pragma once

#include "company/company.h"
#include "records/persons.h"

namespace tolvik::reports {

// The payslips of a payout-model month. They show what is stored, and change nothing.

/// One factor of a line: "160 tund".
struct Quantity {
    Number kogus;
    QString yhik;
};

/// A line of a payslip.
struct Clipik {
    QString grupinimi;  ///< its group's title
    QString reanimi;    ///< its text
    Number summa = {};  ///< adds to what is due
    Number summa1 = {}; ///< withheld, taxed or paid out
    std::array<Quantity, 3> factors = {};
};

struct Payslip {
    Ik person;
    /// The lines of a group stand together.
    std::vector<Clipik> lines = {};
    Number brutokok = {}; ///< base pay and the pays that count in the gross
    Number tundekok = {}; ///< hours of the base pay

    /// The amount still due.
    Number vvmaxta() const { return sum(lines, &Clipik::summa) - sum(lines, &Clipik::summa1); }
    /// The hours and the average hourly pay, written with the given decimal point; no text without hours.
    QString tuntxt(QChar point) const;
};

/// One for each of the persons, in their order, even for those who have nothing in the month.
std::vector<Payslip> payslipsOf(Company& company, const std::vector<Ik>& persons);

/// `kpnimetus`: a payslip's date in words, padded to 18 characters; no text for an empty date.
QString payslipDate(QDate date);

} // namespace tolvik::reports
