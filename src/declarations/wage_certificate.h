#pragma once

#include "company/company.h"
#include "records/persons.h"

namespace tolvik::declarations {

/// The lines of the certificate of a person's accrued wage, of at most 80 characters. None when the person has no
/// calculation in the months of the period.
QStringList wageCertificate(Company& company, const Ik& person, QDate start, QDate end);

} // namespace tolvik::declarations
