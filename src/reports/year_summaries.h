#pragma once

#include "company/company.h"
#include "records/declaration.h"
#include "records/persons.h"

namespace tolvik::reports {

/// A person's accrued pay and income tax of a year.
struct YearIncome {
    Ik person;
    QString elukoht; ///< address
    Number bruto;    ///< pay and social benefits
    Number maks;     ///< income tax
};

/// What went to one recipient under one deduction type, before income tax.
struct PreTaxDeduction {
    QString kpnimi;  ///< deduction type
    Number summa;    ///< amount
    QString kellele; ///< recipient
    QString keladdr; ///< their address
};

struct IncomeStatement : YearIncome {
    int year = 0;
    Leping contract;
    std::vector<PreTaxDeduction> ennetm;
};

/// Absent when the person has no calculation in the year.
std::optional<IncomeStatement> incomeStatement(Company& company, int ik, int year);
/// Everybody with pay or tax, by name; absent when the year has no calculation.
std::optional<std::vector<YearIncome>> yearIncomes(Company& company, int year);

/// A line of annex 1 in the form used up to 2001, with its amounts as numbers.
struct DeclaredLine {
    Month kuunr;                              ///< month
    QString isikukood;                        ///< personal code
    QString nimi;                             ///< name
    Number tulum26, tulum15, tulum10, tulum5; ///< income by its tax rate
    Number tulumaks;                          ///< income tax
    Number sotsm_tulu;                        ///< income subject to social tax
    Number sotsmaks;                          ///< social tax
};

enum class DeclaredView { ByMonth = 1, ByPerson, MonthTotals };

std::vector<DeclaredLine> declaredLines(Company& company, Month first, Month last, DeclaredView view);

} // namespace tolvik::reports
