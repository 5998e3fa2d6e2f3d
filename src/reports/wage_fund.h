#pragma once

#include "company/company.h"
#include "records/bank.h"

namespace tolvik::reports {

// The active accrual-model month by the accounts of the chart, each by the departments of the contracts, ordered by
// account and department. Daily allowances are not pay, and the social tax is what the calculation charged.

/// What an account and department bears of the wage fund.
struct FundShare {
    QString konto;   ///< account
    QString osakond; ///< department
    QString nimi;    ///< the account's name
    Number summa;    ///< gross pay
    Number sotsmaks; ///< social tax
    Number ravimaks; ///< health insurance
    Number tunde;    ///< hours
    Number sotsvaba; ///< free of social tax
    Number ravivaba; ///< free of health insurance

    FundShare& operator+=(const FundShare& other);
};

/// `kontoaru`: every account of the chart. The health insurance adds up to the charge on the whole fund.
std::vector<FundShare> wageFund(Company& company);
/// `kontoar`: the accounts that bear something, with pays on their own accounts, then what has no account.
/// Stores each pay's social tax.
std::vector<FundShare> payByAccount(Company& company);
/// `kinkont`: what is withheld or paid besides the cash, then the deductions. Tells which deductions it skips.
std::vector<Kinkont> deductionsByAccount(Company& company);

} // namespace tolvik::reports
