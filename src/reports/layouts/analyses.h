#pragma once

#include "printing/report.h"
#include "reports/deduction_analysis.h"
#include "reports/month_summaries.h"
#include "reports/pay_analysis.h"
#include "reports/wage_fund.h"
#include "reports/year_summaries.h"

namespace tolvik::reports {

/// Ends a report with today's date in words.
inline void addCompiledOn(printing::Report& report, bool withTime = false)
{
    report.gap();
    report.text("Koostatud: " + e_kuupaev(today()).trimmed() + (withTime ? now().toString(", HH:mm") : QString()));
}

/// A band for each occupation group, over rows sorted by its `code`. `name` gives a row's group name.
template <class Row, class Name>
void groupByOccupationGroup(printing::Table<Row>& table, QString Row::*code, Name name)
{
    const auto title = [=](const Row& row) {
        return isBlank(row.*code) ? QString("Ametigrupita") : row.*code + "  " + std::invoke(name, row);
    };
    table.groupBy(code, {.title = title, .total = [](const Row&) { return "Ametigrupp kokku"; }});
}

/// `tasua1` to `tasua4`, by the analysis's detail.
printing::Report payAnalysisLayout(Company& company, const PayAnalysis& analysis, const std::vector<Tasuaru>& rows);
/// `AMGRUAR1`, `AMGRUAR2`
printing::Report accruedPayLayout(Company& company, const QString& title, const std::vector<Amgruaru>& rows,
                                  bool byGroup);
/// `kinnia1`, `kinnia2`
printing::Report deductionAnalysisLayout(Company& company, const std::vector<Kinniaru>& rows, DeductionOrder order);
/// `kinisik`
printing::Report deductionStatementLayout(Company& company, const std::vector<Kinisik>& lines);
/// `KINLIIK`
printing::Report deductionTypeLayout(Company& company, const Kpliik& type, const std::vector<Kinisik>& lines);

/// The pages of the text report `kontoaru`.
QString wageFundText(Company& company, const std::vector<FundShare>& shares);
/// `kontoar`
printing::Report payByAccountLayout(Company& company, const std::vector<FundShare>& shares);
/// `kinkont`
printing::Report deductionsByAccountLayout(Company& company, const std::vector<Kinkont>& lines);

/// `lepkuup`
printing::Report contractDatesLayout(Company& company, const std::vector<ContractDates>& rows);
/// `KOM_ARU1`, `KOM_ARU2`
printing::Report allowancesLayout(Company& company, const QString& title, const std::vector<AllowanceLine>& lines,
                                  bool byGroup);
/// `texrepo1` over the lines of `palkoond`
printing::Report payrollSummaryLayout(Company& company, const PayrollSummary& sums);
/// `VALDMAKS`
printing::Report municipalTaxLayout(Company& company, const QString& title, const std::vector<MunicipalTax>& rows);
/// `tul_isik`
printing::Report incomeStatementLayout(Company& company, const IncomeStatement& statement);
/// `TULUDEK`
printing::Report yearIncomesLayout(Company& company, const QString& title, int year,
                                   const std::vector<YearIncome>& incomes);
/// `maksk_k`, `maksk_i`, `maksks_k`
printing::Report declaredLinesLayout(Company& company, const QString& period, const std::vector<DeclaredLine>& lines,
                                     DeclaredView view);

} // namespace tolvik::reports
