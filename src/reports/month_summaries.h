#pragma once

#include "company/company.h"
#include "records/accrual.h"

namespace tolvik::reports {

/// A person with the dates of their contract.
struct ContractDates {
    QString enimi; ///< first name
    QString pnimi; ///< surname
    QDate algus;   ///< start
    QDate lopp;    ///< end
};

/// By name.
std::vector<ContractDates> contractDates(Company& company);

/// A daily allowance with its person's occupation.
struct AllowanceLine : Komand {
    int amkood = 0;    ///< occupation
    QString amnim;     ///< its name
    QString amgrupp;   ///< its group
    QString grupinimi; ///< the group's name
};

/// Why the daily allowances cannot be reported; no text when they can.
QString allowanceReportRefusal(Company& company);
/// Tells of every person who has no contract.
std::vector<AllowanceLine> allowanceLines(Company& company, bool byGroup);

/// The sums that the payroll summary of an accrual-model month rests on.
struct PayrollSummary {
    Number wages;    ///< in the gross, without vacation pay and sick pay
    Number otherPay; ///< pays outside the gross and daily allowances
    Number vacationPay;
    Number laterVacationPay; ///< its part for the following months
    Number additionalLeave;  ///< its part that the state refunds
    Number sickPay;
    Number benefits;
    Number incomeTax;
    Number deductions;     ///< with the interim payouts made
    Number contributions;  ///< the employee's unemployment insurance and funded pension
    Number paidAhead;      ///< the daily allowances paid at once
    Number maintenanceTax; ///< the income tax within the deductions
    Number socialTax;
    Number employerInsurance; ///< the employer's unemployment insurance
    Number toBank;

    Number accrued() const { return wages + otherPay + vacationPay + sickPay; }
    Number gross() const { return wages + vacationPay - additionalLeave; }
    /// All that the net leaves out but the income tax.
    Number withheld() const { return deductions + contributions + paidAhead; }
    Number wagesInCash() const { return accrued() - incomeTax - withheld() - toBank - additionalLeave; }
    Number cash() const { return wagesInCash() + benefits + additionalLeave; }
    Number labourCost() const { return gross() + socialTax + employerInsurance; }
    Number transfers() const
    {
        return socialTax + employerInsurance - benefits - additionalLeave - sickPay + incomeTax + withheld() + toBank;
    }
};

PayrollSummary payrollSummary(Company& company);

struct MunicipalTax {
    QString mk_linn; ///< municipality
    QString nimi;    ///< its name
    Number tulumaks; ///< income tax of its residents
};

/// The municipalities with any tax in the active accrual-model month, by name. Tells whom it leaves out.
std::vector<MunicipalTax> taxByMunicipality(Company& company);

} // namespace tolvik::reports
