/*
 * Lays out the analyses of pay and deductions as tables. Each builder chooses columns and bands to
 * suit the requested view, adds the rows to a Report and also gives it rows for export. The
 * exported rows are the ones passed in, so they do not follow what the table merges, blanks or
 * leaves out. The small templates at the top serve several row types that share field names, which
 * keeps posting columns and person bands alike across reports.
 */
#include "reports/layouts/analyses.h"

namespace tolvik::reports {

using printing::Report;
using printing::Table;

namespace {

// Works for a row type that has the fields konto, osakond, kulukoht and projekt; another type
// fails to compile.
template <class Row>
void addPostingColumns(Table<Row>& table)
{
    table.column("Konto", &Row::konto);
    table.column("Osakond", &Row::osakond);
    table.column("Kulukoht", &Row::kulukoht);
    table.column("Projekt", &Row::projekt);
}

template <class Row>
void groupByPerson(Table<Row>& table)
{
    // The band follows the person's number and only its title shows the name, so two persons of
    // the same name are not thrown together.
    table.groupBy(&Row::ik, {.title = &Row::nimi, .total = [](const Row&) { return "Isik kokku"; }});
}

QString monthOf(const Tasuaru& row)
{
    return row.kuunr.title();
}

QString nameOn(const Kinisik& line)
{
    // A temporary Ik is filled with just the two name parts, so that the name is put together by
    // the same listName as for registered persons.
    return Ik{.pnimi = line.pnimi, .enimi = line.enimi}.listName();
}

} // namespace

Report payAnalysisLayout(Company& company, const PayAnalysis& analysis, const std::vector<Tasuaru>& rows)
{
    // The titles are in the order of the detail's numeric value, which starts at 1. A value of 2
    // gives the report name "tasua2" and the title at index 1, "Tasud isikute lõikes". A new
    // detail needs its title here, or the index runs past the list.
    static const QStringList titles{"Tasude aruanne", "Tasud isikute lõikes", "Palk tasuliikide lõikes",
                                    "Palk ametigruppide ja tasuliikide lõikes"};
    const AnalysisDetail detail = analysis.det_y;
    const int variant = static_cast<int>(detail);
    // A single month is named once in the period; otherwise the first and last month are joined by
    // a dash.
    const bool oneMonth = analysis.first == analysis.last;
    Report report("tasua" + QString::number(variant), titles.at(variant - 1), company);
    report.period(analysis.first.title() + (oneMonth ? QString() : " – " + analysis.last.title()));

    Table<Tasuaru> table;
    if (detail == AnalysisDetail::Items) {
        report.landscape();
        groupByPerson(table);
        table.column("Tasu", &Tasuaru::tasunimi);
        table.column("Kuu", monthOf);
        addPostingColumns(table);
    } else if (detail == AnalysisDetail::ByPerson) {
        table.column("Nimi", &Tasuaru::nimi);
        table.column("Kuu", monthOf);
    } else {
        // With one month the period line already names it, so month bands are added only for a
        // longer span.
        if (!oneMonth)
            table.groupBy(&Tasuaru::kuunr, {.title = monthOf, .total = [](const Tasuaru&) { return "Kuu kokku"; }});
        // The groups are read once and kept inside the lambda. The table calls the lambda after
        // this block has ended, so a reference to a local list would dangle.
        if (detail == AnalysisDetail::ByOccupationGroup)
            groupByOccupationGroup(table, &Tasuaru::amgr, [groups = occupationGroups(company)](const Tasuaru& row) {
                return lookUp(groups, row.amgr).grupinimi;
            });
        table.column("Tasu", &Tasuaru::tasunimi);
    }
    table.column("Summa", &Tasuaru::summa).sum();
    table.column("Sotsiaalmaks", &Tasuaru::sotsmaks).sum();
    table.column("Töötuskindlustus", &Tasuaru::t_kindl).sum();
    // The reserve has a column only when the analysis counts vacation cost as a reserve.
    if (analysis.vajapuhk == VacationCost::Reserve)
        table.column("Puhkusereserv", &Tasuaru::puhk_res).sum();
    table.column("Kokku", &Tasuaru::kokku).sum();
    report.add(table, rows);
    report.exports(rows);
    return report;
}

Report accruedPayLayout(Company& company, const QString& title, const std::vector<Amgruaru>& rows, bool byGroup)
{
    Table<Amgruaru> table;
    table.column("Tasuliik", &Amgruaru::nimetus);
    table.column("Summa", &Amgruaru::summa).sum();
    if (byGroup)
        groupByOccupationGroup(table, &Amgruaru::amgrupp, &Amgruaru::grupinimi);
    Report report(byGroup ? "AMGRUAR2" : "AMGRUAR1", title, company);
    // Rows alike in group, type and pay code are printed as one line with their amounts added: 100
    // and 50 become 150.
    report.add(table, mergedRuns(
                          rows, [](const Amgruaru& row) { return std::tuple(row.amgrupp, row.liik, row.tasukood); },
                          [](Amgruaru& total, const Amgruaru& row) { total.summa += row.summa; }));
    addCompiledOn(report, true);
    // The export receives the rows as they were before merging.
    report.exports(rows);
    return report;
}

Report deductionAnalysisLayout(Company& company, const std::vector<Kinniaru>& rows, DeductionOrder order)
{
    const bool byPerson = order == DeductionOrder::ByPerson;
    Table<Kinniaru> table;
    if (byPerson) {
        groupByPerson(table);
        table.column("Kinnipidamine", &Kinniaru::kinnnimi);
    } else {
        table.groupBy(&Kinniaru::kinnnimi,
                      {.title = &Kinniaru::kinnnimi, .total = [](const Kinniaru&) { return "Liik kokku"; }});
        table.column("Nimi", &Kinniaru::nimi);
    }
    // A recipient equal to the name that analysisName makes of two empty parts stands for none,
    // and its cell stays blank.
    table.column("Saaja",
                 [](const Kinniaru& row) { return row.kellele == analysisName({}, {}) ? QString() : row.kellele; });
    addPostingColumns(table);
    table.column("Summa", &Kinniaru::summa).sum();
    Report report(byPerson ? "kinnia1" : "kinnia2",
                  byPerson ? "Kinnipidamised isikute lõikes" : "Kinnipidamised liikide lõikes", company);
    report.add(table, rows);
    report.exports(rows);
    return report;
}

Report deductionStatementLayout(Company& company, const std::vector<Kinisik>& lines)
{
    Table<Kinisik> table;
    // A total line carries its own caption in pnimi, so that text is used as it is instead of
    // being formatted as a person's name.
    table.groupBy(&Kinisik::ik,
                  {.title = [](const Kinisik& line) { return line.isTotal() ? line.pnimi.trimmed() : nameOn(line); }});
    // A line without a deduction type is labelled as coming from the payroll calculation.
    table.column("Liik", [](const Kinisik& line) { return orDefault(line.kinnil, "Palgaarvestus"); });
    table.column("Konto, osakond", &Kinisik::kont_os);
    // These amounts have no sum, because the lines can include totals of their own, which a sum
    // would count a second time.
    table.column("Summa", &Kinisik::kinnip).blankZero();
    table.column("Arvestatud", &Kinisik::arvest).blankZero();
    table.column("Kinni peetud", &Kinisik::kinni).blankZero();
    table.column("Sularahas", &Kinisik::valjam).blankZero();
    Report report("kinisik", "Kinnipidamised isikute lõikes", company);
    report.add(table, lines);
    addCompiledOn(report);
    report.exports(lines);
    return report;
}

Report deductionTypeLayout(Company& company, const Kpliik& type, const std::vector<Kinisik>& lines)
{
    Table<Kinisik> table;
    table.rowNumber("Jrk");
    table.column("Nimi", nameOn);
    table.column("Konto : osakond", [](const Kinisik& line) {
        // Without a department the text ends in a colon, which is cut off: "2340:" prints as
        // "2340", while "2340:12" stays whole.
        return line.kont_os.endsWith(u':') ? line.kont_os.chopped(1) : line.kont_os;
    });
    table.column("Summa", &Kinisik::kinnip).sum();
    Report report("KINLIIK", "Kinnipidamised isikute lõikes", company);
    report.fields({{"Kinnipidamise liik:", QString::number(type.kpkood) + "  " + type.kpnimi}});
    report.add(table, lines);
    addCompiledOn(report);
    report.exports(lines);
    return report;
}

} // namespace tolvik::reports
