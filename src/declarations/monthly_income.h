#pragma once

#include "company/company.h"
#include "records/payout.h"

namespace tolvik::declarations {

// A person's income month by month, for the certificates that authorities ask for.

enum class YearCertificate { Insurance = 1, PaidFees = 2 };

struct CertifiedMonth {
    Month kuunr;
    Number brtasu;  ///< base of unemployment insurance, or the income paid out
    Number phtasu;  ///< vacation pay
    Number hyvit;   ///< income of type 13
    Number tkmakse; ///< unemployment insurance
};

/// Every month from the person's first accrual in the journal to the last.
std::vector<Month> monthsWithPayouts(Company& company, int ik);
/// The twelve months up to `last`, but none before the insurance began in 2002: what was accrued in them, the
/// insurance by the month of accrual, the fees by that of payment.
std::vector<CertifiedMonth> certifiedYear(Company& company, YearCertificate kind, int ik, Month last);

/// A month of the certificate of income subject to social tax.
struct TaxedMonth {
    Month kunr;
    Number tulu; ///< income
    int kal = 0; ///< calendar days without sickness and additional leave
};

/// The six months before `month`. Those among the `known` ones, which the user may have corrected, are kept.
std::vector<TaxedMonth> sixMonthsBefore(Company& company, int ik, Month month,
                                        const std::vector<TaxedMonth>& known = {});
/// 0 when there are no days.
Number incomePerDay(const std::vector<TaxedMonth>& months);

/// The payouts of the active month's accruals that are paid in a later month, by name.
std::vector<Vmaks> undeclaredPayouts(Company& company);

} // namespace tolvik::declarations
