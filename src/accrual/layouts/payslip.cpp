/*
 * Builds the payslip and the fuller statement of pay and taxes from a finished calculation.
 * palklip2 pairs the earned and withheld lines side by side, slipTable says how a pair is printed,
 * and addSlip frames them with the person's data and the totals. Both reports go through addSlip,
 * so their common part stays the same; palklip repeats it for each copy, while maksuar adds the
 * breakdown by payout month.
 */
#include "accrual/layouts/payslip.h"

#include "accrual/tax_breakdown.h"

namespace tolvik::accrual {
namespace {

using printing::money;
using printing::Report;

/// A line of each of the payslip's two columns.
struct SlipRow {
    // Either side is empty where its column has run out of lines.
    std::optional<SlipLine> earned;
    std::optional<SlipLine> withheld;
};

std::vector<SlipRow> palklip2(const Calculation& calculation)
{
    // The longer column sets the number of rows: five earned and three withheld lines make five
    // rows, the last two with nothing withheld.
    std::vector<SlipRow> rows(std::max(calculation.earned.size(), calculation.withheld.size()));
    // `line` is a copy, so clearing its figures leaves the calculation untouched. The zeros
    // disappear in print because the Kogus and Hinne columns blank them.
    for (size_t index = 0; SlipLine line : calculation.earned) {
        // One times a rate says nothing that the amount does not.
        if (line.quantity == 1)
            line.quantity = line.rate = 0;
        rows[index++].earned = line;
    }
    for (size_t index = 0; const SlipLine& line : calculation.withheld)
        rows[index++].withheld = line;
    return rows;
}

printing::Table<SlipRow> slipTable()
{
    const auto name = [](auto side) {
        return [side](const SlipRow& row) { return (row.*side).value_or(SlipLine()).name; };
    };
    // A missing line yields an empty Value instead of zero. The Summa columns do not blank zeros,
    // so a 0 there would look like a real line.
    const auto figure = [](auto side, Number SlipLine::*field) {
        return [=](const SlipRow& row) { return row.*side ? Value(*(row.*side).*field) : Value(); };
    };
    printing::Table<SlipRow> table;
    table.column("Arvestatud", name(&SlipRow::earned)).width(20);
    table.column("Kogus", figure(&SlipRow::earned, &SlipLine::quantity)).blankZero();
    table.column("Hinne", figure(&SlipRow::earned, &SlipLine::rate)).blankZero();
    table.column("Summa", figure(&SlipRow::earned, &SlipLine::amount));
    table.column("Kinni peetud ja makstud", name(&SlipRow::withheld));
    table.column("Summa", figure(&SlipRow::withheld, &SlipLine::amount));
    return table;
}

void addSlip(Report& report, Company& company, const Calculation& calculation)
{
    const int ik = calculation.row.ik;
    const Ik person = company.table<Ik>().lookUp(&Ik::ik, ik);
    const int occupation = company.table<Leping>().lookUp(&Leping::ik, ik).amkood;
    // A personal code of 0 stands for none and is printed as an empty field.
    report.fields({{"Töötaja:", person.listName()},
                   {"Isikukood:", person.isikukood != 0 ? QString::number(person.isikukood) : QString()},
                   {"Amet:", company.table<Ametid>().lookUp(&Ametid::amkood, occupation).amnim},
                   {"Väljamaksu kuu:", calculation.payout.month.title()}},
                  2);
    report.add(slipTable(), palklip2(calculation));
    // The earned total is added up from the printed lines, while the other three sums are taken
    // from the calculation as they are.
    report.fields({{"Arvestatud kokku:", sum(calculation.earned, &SlipLine::amount), money},
                   {"Kinni peetud kokku:", calculation.mkokkukinni, money},
                   {"Kuulub väljamaksmisele:", calculation.mvaljasum, money},
                   {"Sularahas:", calculation.vmsumma, money}},
                  2);
    // The working of the social tax is ready-made text with decimal points, so they are replaced
    // by the report's own sign to match the formatted amount before it.
    report.text("Sotsiaalmaks " + report.format(calculation.sotsmaks) + ' ' +
                QString(calculation.sm_arvutus).replace(u'.', report.head().decimalPoint));
}

} // namespace

Report palklip(Company& company, const Calculation& calculation, int copies, const QString& kpnimetus)
{
    // The report has no title of its own, because the heading inside each copy takes its place.
    Report report("palklip", {}, company);
    // Zero or fewer copies still produce one slip.
    for (int copy = 0; copy < std::max(copies, 1); ++copy)
        report.together([&] {
            // The copies are cut apart, so each names the company and the month itself.
            report.heading("Palgalipik: " + company.name() + ", " + calculation.accrual.month.title());
            if (!isBlank(kpnimetus))
                report.text(kpnimetus.trimmed());
            addSlip(report, company, calculation);
            report.gap();
            report.rule();
        });
    return report;
}

Report maksuar(Company& company, const Calculation& calculation)
{
    Report report("maksuar", "Palga ja maksude arvestus", company);
    addSlip(report, company, calculation);
    report.heading("Tulud ja maksud väljamaksu kuude kaupa");
    // The breakdown arrives as lines of text; a fixed pitch keeps their characters aligned beneath
    // one another.
    report.fixedPitch(taxBreakdown(company, calculation).join(u'\n'));
    return report;
}

} // namespace tolvik::accrual
