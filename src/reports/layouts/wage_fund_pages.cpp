#include "reports/layouts/analyses.h"

namespace tolvik::reports {

using printing::Report;
using printing::Table;

namespace {

constexpr int labelWidth = 40;
constexpr int lineWidth = 89;
constexpr int lastLineOfPage = 53;

QString dashes()
{
    return QString(lineWidth, u'-') + '\n';
}

QString pageHead(Company& company, int page)
{
    QString head = page == 1 ? "\n\n" : "\f";
    head += QString::number(company.month().year()) + ". " + padRight(company.monthName(), 9) + QString(67, u' ') +
            "Lk." + padLeft(QString::number(page), 2) + "\n\n";
    head += QString(11, u' ') + "P A L G A F O N D I   J A O T U S   K O N T O D E   L Õ I K E S \n";
    if (page == 1)
        head += "\n\n" + company.name() + "\n\n";
    return head + "        Osa- \n" +
           "Konto   kond  Nimetus                   Brutopalk Sots.maks Haigekassa  Br+So+Ha   Tunnid\n" + dashes();
}

QString amountsLine(const QString& label, const FundShare& share, QChar point)
{
    constexpr Display amount{.decimals = 2, .blankZero = true};
    QString line = padRight(label, labelWidth);
    for (const Number& value :
         {share.summa, share.sotsmaks, share.ravimaks, share.summa + share.sotsmaks + share.ravimaks})
        line += padLeft(amount(value, point), 10);
    return line + padLeft(amount(share.tunde, point), 9) + '\n';
}

/// The room for a code: as much as the longest printed one needs.
qsizetype widthOf(const std::vector<FundShare>& shares, QString FundShare::*code, qsizetype least)
{
    for (const FundShare& share : shares)
        if (share.summa > 0)
            least = std::max(least, (share.*code).size());
    return least;
}

} // namespace

QString wageFundText(Company& company, const std::vector<FundShare>& shares)
{
    const QChar point = printing::Letterhead::of(company).decimalPoint;
    const qsizetype accountWidth = widthOf(shares, &FundShare::konto, 7);
    const qsizetype departmentWidth = widthOf(shares, &FundShare::osakond, 4);
    int page = 1;
    int line = 10;
    QString text = pageHead(company, page);
    FundShare ofPage;
    FundShare total;
    for (const FundShare& share : shares) {
        ofPage += share;
        total += share;
        const bool isLast = &share == &shares.back();
        if (share.summa <= 0 || (total.summa <= 0 && !isLast))
            continue;
        // Long codes take their room from the name, so the amounts stay in their columns.
        const QString label = share.konto.leftJustified(accountWidth) + ' ' +
                              share.osakond.leftJustified(departmentWidth) + "  " + share.nimi;
        text += amountsLine(label.left(labelWidth - 1), share, point);
        if (++line > lastLineOfPage && !isLast) {
            text += dashes() + amountsLine("KOKKU sellel lehel", std::exchange(ofPage, {}), point);
            text += pageHead(company, ++page);
            line = 6;
        }
    }
    return text + dashes() + amountsLine("KOKKU", total, point) + "\n\n\n";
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
    table.column("Sellest tulumaks", &Kinkont::alim_tmaks).blankZero().sum();
    Report report("kinkont", "Kinnipidamised kontode lõikes", company);
    report.add(table, lines);
    addCompiledOn(report, true);
    return report;
}

} // namespace tolvik::reports
