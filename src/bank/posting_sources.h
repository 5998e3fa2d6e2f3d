#pragma once

#include "company/company.h"
#include "company/posting_accounts.h"
#include "records/codes.h"

namespace tolvik::bank {

/// A ledger account and a department.
using Place = std::pair<QString, QString>;

/// Amounts summed by the place that they are booked on, in the order of the places.
class Collector {
public:
    void add(const QString& account, const QString& department, const Number& amount)
    {
        sums_[{account, department}] += amount.rounded(6);
    }
    const std::map<Place, Number>& sums() const { return sums_; }

private:
    std::map<Place, Number> sums_;
};

/// Everything of the active month that is posted.
struct PostingSources {
    KSeaded settings;
    bool payoutModel = false;
    Number socialTaxRate;
    std::map<QString, Konto> accounts;

    /// By the row of the settings that they are posted under.
    std::map<Posting, Collector> items;

    Number incomeTax;
    /// What a recipient who is taxed bears of the deductions passed on before tax: withheld, and owed to the tax
    /// office as the declaration says, though no calculation row holds it.
    Number incomeTaxOnDeductions;
    Number socialTax;
    Number insuranceWithheld;
    Number pensionWithheld;
    Number roundings;

    /// Where a charge on a cost goes: to the account that the cost's own account names for it, else to the row's.
    QString chargeAccount(const QString& costAccount, QString Konto::*charge, Posting row) const;
};

/// Reads the active month. Stores only what its settings and the next month's rates lack.
PostingSources postingSources(Company& company);

} // namespace tolvik::bank
