/*
 * Lays out three reports from rows that its callers supply: the wage fund as finished plain text
 * with its own page breaks, and pay and deductions by account as tables handed to Report. For the
 * text, columnsOf() first measures what will be printed, and pageHead(), amountsLine() and the
 * dashes then share the resulting Columns, so that headings and figures line up. wageFundText()
 * counts lines itself and keeps two running sums, one for the page and one for the whole.
 */
#include "reports/layouts/analyses.h"

#include <numeric>

namespace tolvik::reports {

using printing::Report;
using printing::Table;

namespace {

constexpr qsizetype leastLabelWidth = 40;
constexpr int lastLineOfPage = 53;
constexpr Display amount{.decimals = 2, .blankZero = true};

/// The figures of a line: gross, social tax, health insurance, their sum and the hours.
std::array<Number, 5> figuresOf(const FundShare& share)
{
    return {share.summa, share.sotsmaks, share.ravimaks, share.summa + share.sotsmaks + share.ravimaks, share.tunde};
}

/// The page's columns: the label takes what its longest account and name need, and the figures follow it, each as
/// wide as its widest figure and a blank before it.
struct Columns {
    // Figures go by position: the order here must match figuresOf() and the headings in
    // pageHead().
    static constexpr std::array<qsizetype, 5> leastFigures{10, 10, 10, 10, 9};

    qsizetype account;
    qsizetype department;
    qsizetype label;
    std::array<qsizetype, 5> figures = leastFigures;

    static qsizetype spanOf(const std::array<qsizetype, 5>& widths)
    {
        return std::reduce(widths.begin(), widths.end());
    }
    qsizetype width() const { return label + spanOf(figures); }
    // How far the page has grown past its least width of 40 + 49 = 89. pageHead() widens the gap
    // before the page number by it, which keeps the number near the right edge.
    qsizetype widerThanLeast() const { return width() - leastLabelWidth - spanOf(leastFigures); }
    QString dashes() const { return QString(width(), u'-') + '\n'; }
};

QString pageHead(Company& company, int page, const Columns& columns)
{
    const qsizetype wider = columns.widerThanLeast();
    QString head = page == 1 ? "\n\n" : "\f";
    head += QString::number(company.month().year()) + ". " + padRight(company.monthName(), 9) +
            QString(67 + wider, u' ') + "Lk." + padLeft(QString::number(page), 2) + "\n\n";
    head += QString(11, u' ') + "P A L G A F O N D I   J A O T U S   K O N T O D E   L Õ I K E S \n";
    if (page == 1)
        head += "\n\n" + company.name() + "\n\n";
    // The headings stand over their columns, however wide the codes make them.
    const QString names = "Konto" + QString(columns.account - 4, u' ') +
                          padRight("kond", static_cast<int>(columns.department)) + "  Nimetus";
    // The department starts at account + 1, the same offset as in labelOf(), so a change to the
    // gaps there must be made here too.
    head += QString(columns.account + 1, u' ') + "Osa- \n" + padRight(names, static_cast<int>(columns.label));
    const std::array<QString, 5> headings{"Brutopalk ", "Sots.maks ", "Haigekassa", "Br+So+Ha", "Tunnid"};
    for (std::size_t column = 0; column < headings.size(); ++column)
        head += padLeft(headings.at(column), static_cast<int>(columns.figures.at(column)));
    return head + '\n' + columns.dashes();
}

QString amountsLine(const QString& label, const FundShare& share, QChar point, const Columns& columns)
{
    QString line = padRight(label, columns.label);
    const auto figures = figuresOf(share);
    for (std::size_t column = 0; column < figures.size(); ++column)
        line += padLeft(amount(figures.at(column), point), static_cast<int>(columns.figures.at(column)));
    return line + '\n';
}

/// The room for a text: as much as the longest printed one needs.
qsizetype widthOf(const std::vector<FundShare>& shares, const std::function<qsizetype(const FundShare&)>& width,
                  qsizetype least)
{
    // Shares without a positive gross are passed over, as wageFundText() prints no line for them;
    // if none is left, the least width stands.
    for (const FundShare& share : shares)
        if (share.summa > 0)
            least = std::max(least, width(share));
    return least;
}

QString labelOf(const FundShare& share, const Columns& columns)
{
    return share.konto.leftJustified(columns.account) + ' ' + share.osakond.leftJustified(columns.department) + "  " +
           share.nimi.trimmed();
}

Columns columnsOf(const std::vector<FundShare>& shares, QChar point)
{
    // The label is measured through labelOf(), which pads by the account and department widths, so
    // those must be set first. A 30-character name after codes of 7 and 4 gives 14 + 30 + 1 = 45,
    // and the page grows by 5.
    Columns columns{.account = widthOf(
                        shares, [](const FundShare& share) { return share.konto.size(); }, 7),
                    .department = widthOf(
                        shares, [](const FundShare& share) { return share.osakond.size(); }, 4),
                    .label = leastLabelWidth};
    // A long name widens the page, so that no name is cut.
    columns.label = widthOf(
        shares, [&](const FundShare& share) { return labelOf(share, columns).size() + 1; }, leastLabelWidth);
    // The totals are the widest figures of all, page totals included.
    FundShare total;
    for (const FundShare& share : shares)
        total += share;
    std::vector<FundShare> printed = shares;
    printed.push_back(total);
    for (std::size_t column = 0; column < columns.figures.size(); ++column)
        columns.figures.at(column) = widthOf(
            printed, [&](const FundShare& share) { return amount(figuresOf(share).at(column), point).size() + 1; },
            columns.figures.at(column));
    return columns;
}

} // namespace

QString wageFundText(Company& company, const std::vector<FundShare>& shares)
{
    const QChar point = printing::Letterhead::of(company).decimalPoint;
    const Columns columns = columnsOf(shares, point);
    int page = 1;
    // Counting from 10, the first page takes 44 lines before the counter reaches 54. Later pages
    // start from 6, the lines of their shorter head, and take 48.
    int line = 10;
    QString text = pageHead(company, page, columns);
    FundShare ofPage;
    FundShare total;
    for (const FundShare& share : shares) {
        // Both sums take the share before it can be skipped, so the totals include shares that
        // have no line of their own.
        ofPage += share;
        total += share;
        const bool isLast = &share == &shares.back();
        // A line is also held back while the running total is not positive: after -100, a share of
        // 60 leaves -40 and is not printed, the next of 50 brings 10 and is. The last share is
        // exempt from this second test only.
        if (share.summa <= 0 || (total.summa <= 0 && !isLast))
            continue;
        text += amountsLine(labelOf(share, columns), share, point, columns);
        // No break follows the last share, as no lines remain for another page. std::exchange
        // hands over the page's sum and restarts it from zero.
        if (++line > lastLineOfPage && !isLast) {
            text += columns.dashes() + amountsLine("KOKKU sellel lehel", std::exchange(ofPage, {}), point, columns);
            text += pageHead(company, ++page, columns);
            line = 6;
        }
    }
    return text + columns.dashes() + amountsLine("KOKKU", total, point, columns) + "\n\n\n";
}

Report payByAccountLayout(Company& company, const std::vector<FundShare>& shares)
{
    Table<FundShare> table;
    table.column("Konto", &FundShare::konto);
    table.column("Osakond", &FundShare::osakond);
    table.column("Nimetus", [](const FundShare& share) { return isBlank(share.konto) ? "Kontota" : share.nimi; });
    table.column("Summa", [](const FundShare& share) { return ymar(share.summa); }).sum();
    table.column("Sotsiaalmaks", &FundShare::sotsmaks).sum();
    table.column("Tunde", &FundShare::tunde).sum();
    Report report("kontoar", "Palk ja sotsiaalmaks kontode lõikes", company);
    report.add(table, shares);
    return report;
}

Report deductionsByAccountLayout(Company& company, const std::vector<Kinkont>& lines)
{
    Table<Kinkont> table;
    table.column("Konto", &Kinkont::konto);
    table.column("Osakond", &Kinkont::osakond);
    table.column("Nimetus", &Kinkont::nimi);
    table.column("Summa", &Kinkont::summa).blankZero().sum();
    // This tax is a part of the sum in the column before it, so the two are not to be added
    // together.
    table.column("Sellest tulumaks", &Kinkont::alim_tmaks).blankZero().sum();
    Report report("kinkont", "Kinnipidamised kontode lõikes", company);
    report.add(table, lines);
    addCompiledOn(report, true);
    return report;
}

} // namespace tolvik::reports
