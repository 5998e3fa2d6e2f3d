#pragma once

#include "company/company.h"
#include "payout/month_facts.h"
#include "records/absence.h"
#include "records/months.h"

#include <functional>

namespace tolvik::payout {

/// The rates of a vacation's payout month, and what the person has been paid in it already.
struct WithholdingTerms {
    Number incomeTaxRate, pensionRate, insuranceRate;
    Number taxFree;
    Number taxable, pensionBase, insuranceBase;
    Number incomeTax, pension, insurance;
};

struct Withholdings {
    Number incomeTax, pension, insurance;
    /// How the income tax came about, in whole numbers.
    QString formula;
};

/// Each is cumulative over the payout month. Additional leave bears income tax only.
Withholdings withhold(const Number& pay, VacationKind kind, const WithholdingTerms& terms);

/// Counts the person's other vacations of the same accounting and payout month as paid already, but for those that
/// `passOver` tells.
void addOtherVacations(WithholdingTerms& terms, Company& company, const Puhkused& vacation,
                       const std::function<bool(const Puhkused&)>& passOver = {});

/// In the payout model a vacation that a payout has paid bears its share of that payout: what the payout withholds
/// with it less what it would withhold without it. One that none has paid is taxed as a payout of it would be now:
/// after all the payouts of its month, and after the other vacations of the month that were saved before it, with
/// their rates and tax-free amounts.
WithholdingTerms vacationTerms(Company& company, const Puhkused& vacation);
WithholdingTerms vacationTerms(Company& company, const Puhkused& vacation, const MonthFacts& facts);

/// Within a transaction, in the payout model: gives each of the person's vacations of the active month the taxes that
/// the payouts of the month it is paid in now leave it, as its save would. All of them, for a payout that pays one in
/// the next month, or stops doing so, moves it from one month's payouts to the other's. A vacation that a payout sent
/// to the bank has paid keeps its figures, for that payout withheld on it what the bank was sent.
void retaxVacations(Company& company, int ik);
void retaxVacations(Company& company, int ik, const MonthFacts& facts);

} // namespace tolvik::payout
