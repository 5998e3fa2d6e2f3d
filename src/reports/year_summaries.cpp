#include "reports/year_summaries.h"

#include "records/accrual.h"
#include "registers/recipients.h"
#include "reports/analysis_filter.h"
#include "reports/deduction_analysis.h"

namespace tolvik::reports {
namespace {

/// The closed months' calculations, then the active month's.
std::vector<Tariif> calculationsOf(Company& company, int year)
{
    const auto inYear = [year](const Month& month) { return month.year() == year; };
    const auto closed = company.archive<Tariif>().select(&Tariif::kuunr, inYear);
    std::vector<Tariif> rows(closed.begin(), closed.end());
    std::ranges::move(company.table<Tariif>().select(&Tariif::kuunr, inYear), std::back_inserter(rows));
    return rows;
}

std::map<int, std::vector<Srarhiiv>> benefitsOf(Company& company, int year)
{
    const auto benefits = company.table<Srarhiiv>();
    if (!company.settings<Sotsiaal>().st_tuludekki || !benefits.exists())
        return {};
    return groupedBy(benefits.select(&Srarhiiv::kuunr, [year](const Month& month) { return month.year() == year; }),
                     &Srarhiiv::ik);
}

/// A person's row; for one who has left, the last archived one.
template <class Row>
Row latestOf(Company& company, int ik)
{
    if (const auto present = company.table<Row>().find(&Row::ik, ik))
        return *present;
    const auto archived = company.archive<Row>().where(&Row::ik, ik);
    return archived.empty() ? Row() : Row(*std::ranges::max_element(archived, {}, &Archived<Row>::kuunr));
}

/// By person, the daily allowances that the year's calculations hold in their gross, though they are no income.
std::map<int, Number> allowancesOf(Company& company, int year)
{
    std::map<int, Number> allowances;
    for (const auto& row : company.archive<Komand>().select(
             &Archived<Komand>::kuunr, [year](const Month& month) { return month.year() == year; }))
        allowances[row.ik] += row.arv_kom;
    if (company.month().year() == year)
        for (const Komand& row : company.table<Komand>().all())
            allowances[row.ik] += row.arv_kom;
    return allowances;
}

/// `additions` are the benefits less the daily allowances.
YearIncome incomeOf(Company& company, int ik, const std::vector<Tariif>& calculations, const Number& additions)
{
    // `tulumaks` already holds the tax on vacation pay.
    return {latestOf<Ik>(company, ik), latestOf<Kaader>(company, ik).kaadress,
            sum(calculations, &Tariif::brutopalk) + additions, sum(calculations, &Tariif::tulumaks)};
}

std::vector<Kinnip> deductionsOf(Company& company, int ik, int year)
{
    // A month keeps the deductions that it did not withhold too.
    std::vector<Kinnip> rows;
    for (const auto& row : company.archive<Kinnip>().where(&Kinnip::ik, ik))
        if (row.kuunr.year() == year && isReportedIn(row.kuunr, row))
            rows.push_back(row);
    // The statement has the active month's pay, so it has that month's deductions too.
    const Month month = company.month();
    if (month.year() == year && !company.table<Tariif>().lookUp(&Tariif::ik, ik).kinnip.isZero())
        for (const Kinnip& row : company.table<Kinnip>().where(&Kinnip::ik, ik))
            if (isReportedIn(month, row))
                rows.push_back(row);
    return rows;
}

std::vector<PreTaxDeduction> preTaxDeductions(Company& company, int ik, int year)
{
    const registers::Recipients recipients(company);
    std::vector<PreTaxDeduction> lines;
    for (const auto& [key, rows] : groupedBy(filtered(deductionsOf(company, ik, year), &Kinnip::enne_tm),
                                             [](const Kinnip& row) { return std::pair(row.kpkood, row.kellele); })) {
        const auto [type, recipient] = key;
        PreTaxDeduction line{company.table<Kpliik>().lookUp(&Kpliik::kpkood, type).kpnimi, sum(rows, &Kinnip::kpsumma)};
        if (const registers::Recipient found = recipients[recipient]) {
            line.kellele = found.name;
            line.keladdr = found.address;
        } else {
            // One who has left is found among the closed months.
            line.kellele = latestOf<Ik>(company, recipient).fullName().trimmed();
            line.keladdr = latestOf<Kaader>(company, recipient).kaadress;
        }
        lines.push_back(line);
    }
    return lines;
}

DeclaredLine declaredLine(const Fdsdl1& row, Month month)
{
    const auto kroons = [](const QString& text) { return Number::parse(text).value_or(0); };
    return {month,
            row.isikukood.trimmed(),
            row.nimi,
            kroons(row.tulum26),
            kroons(row.tulum15),
            kroons(row.tulum10),
            kroons(row.tulum5),
            kroons(row.tulumaks),
            kroons(row.sotsm_tulu),
            kroons(row.sotsmaks)};
}

} // namespace

std::optional<IncomeStatement> incomeStatement(Company& company, int ik, int year)
{
    const auto calculations = filtered(calculationsOf(company, year), [&](const Tariif& row) { return row.ik == ik; });
    if (calculations.empty())
        return std::nullopt;
    const auto benefits = benefitsOf(company, year);
    const Number additions = sum(lookUp(benefits, ik), &Srarhiiv::summa) - lookUp(allowancesOf(company, year), ik);
    return IncomeStatement{incomeOf(company, ik, calculations, additions), year,
                           company.table<Leping>().lookUp(&Leping::ik, ik), preTaxDeductions(company, ik, year)};
}

std::optional<std::vector<YearIncome>> yearIncomes(Company& company, int year)
{
    const auto byPerson = groupedBy(calculationsOf(company, year), &Tariif::ik);
    if (byPerson.empty())
        return std::nullopt;
    const auto benefits = benefitsOf(company, year);
    const auto allowances = allowancesOf(company, year);
    std::vector<YearIncome> incomes;
    incomes.reserve(byPerson.size());
    for (const auto& [ik, calculations] : byPerson)
        incomes.push_back(
            incomeOf(company, ik, calculations, sum(lookUp(benefits, ik), &Srarhiiv::summa) - lookUp(allowances, ik)));
    std::erase_if(incomes, [](const YearIncome& income) { return income.bruto.isZero() && income.maks.isZero(); });
    return sortedBy(std::move(incomes), [](const YearIncome& income) { return Ik::byName(income.person); });
}

std::vector<DeclaredLine> declaredLines(Company& company, Month first, Month last, DeclaredView view)
{
    const auto inRange = [&](const Month& month) { return first <= month && month <= last; };
    std::vector<DeclaredLine> lines;
    if (inRange(company.month()))
        for (const Fdsdl1& row : company.table<Fdsdl1>().all())
            lines.push_back(declaredLine(row, company.month()));
    for (const auto& row : company.archive<Fdsdl1>().select(&Archived<Fdsdl1>::kuunr, inRange))
        lines.push_back(declaredLine(row, row.kuunr));

    if (view == DeclaredView::ByPerson)
        return sortedBy(std::move(lines), [](const DeclaredLine& line) {
            return std::tuple(Alphabetical(line.nimi), line.isikukood, line.kuunr);
        });
    lines = sortedBy(std::move(lines), &DeclaredLine::kuunr);
    if (view == DeclaredView::ByMonth)
        return lines;
    return mergedRuns(lines, &DeclaredLine::kuunr, [](DeclaredLine& total, const DeclaredLine& line) {
        for (const auto amount :
             {&DeclaredLine::tulum26, &DeclaredLine::tulum15, &DeclaredLine::tulum10, &DeclaredLine::tulum5,
              &DeclaredLine::tulumaks, &DeclaredLine::sotsm_tulu, &DeclaredLine::sotsmaks})
            total.*amount += line.*amount;
    });
}

} // namespace tolvik::reports
