#pragma once

#include "company/company.h"

namespace tolvik::reports {

struct PersonAndPeriod {
    int ik = 0;
    QDate aalgus; ///< start
    QDate alopp;  ///< end
};

/// The form `tul_isik`: whom and what period a certificate is for. False when it was cancelled.
bool askPersonAndPeriod(Company& company, PersonAndPeriod& choice);

} // namespace tolvik::reports
