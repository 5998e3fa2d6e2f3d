/*
 * Builds the printed sheets for bank and cash payouts and the tax statement of a single payout.
 * The two sheets share their head, and their rows are sorted before they are split: amounts to be
 * paid go into a table, negative ones into text lines beneath it. Deductions left out arrive as a
 * list of their own and are named in the same style. The tax statement instead sets the month's
 * earlier payouts beside the present one, reading both from the `Payout`.
 */
#include "payout/layouts/layouts.h"

#include "payout/sheets.h"

namespace tolvik::payout {
namespace {

using printing::Report;
using printing::Table;

void addSheetHead(Report& report, const Vmleht& sheet)
{
    report.fields(
        {{"Lehe nr:", sheet.nimi}, {"Väljamaksu kuupäev:", sheet.kuupaev}, {"Väljamakse viis:", sheet.txtyyp}});
}

/// A net below zero is nobody's to receive: the sheet names it under the heading, apart from what it pays.
void nameNegativeNets(Report& report, const std::vector<Ykandele>& rows, const QString& heading)
{
    // The heading waits for the first negative row: amounts 120, -5 and -7 give one heading and
    // two lines, while a list without negatives adds nothing to the report.
    bool first = true;
    for (const Ykandele& row : rows)
        if (row.summa < 0) {
            if (std::exchange(first, false))
                report.text(heading);
            report.text(row.nimi.trimmed() + "  " + row.summa.toString(2, u','));
        }
}

} // namespace

Table<Ykandele> transferTable()
{
    Table<Ykandele> table;
    table.rowNumber("Jrk");
    table.column("Nimi", &Ykandele::nimi);
    table.column("Konto omanik", &Ykandele::pomanik);
    table.column("Konto", &Ykandele::konto).blankZero();
    table.column("Summa", &Ykandele::summa).sum();
    // Grouped by `pkood`, the field that `byBank` sorts by first, so callers pass rows in that
    // order.
    table.groupBy(
        &Ykandele::pkood,
        {.title = [](const Ykandele& row) { return QString("%1 (kood %2)").arg(row.pnimetus).arg(row.pkood); },
         .total = [](const Ykandele& row) { return row.pnimetus + " kokku"; }});
    return table;
}

std::vector<Ykandele> addTransfers(Report& report, const std::vector<Ykandele>& transfers)
{
    std::vector<Ykandele> paid = filtered(transfers, [](const Ykandele& row) { return isPayable(row.summa); });
    report.add(transferTable(), paid);
    // The bank gets no order for a net below zero, so the sheet that goes with its file names it apart.
    nameNegativeNets(report, transfers, "Negatiivse summa tõttu jäeti ülekannetest välja:");
    // Returned so that `vm_pank` exports the very rows it prints; `vm_kassa` has no use for them.
    return paid;
}

namespace {

std::vector<Ykandele> byBank(std::vector<Ykandele> transfers)
{
    // The pair compares `pkood` first and turns to the names only between equal codes, so codes
    // 22, 10, 22 come out as 10, 22, 22 with the last two in name order.
    return sortedBy(std::move(transfers),
                    [](const Ykandele& row) { return std::pair(row.pkood, Alphabetical(row.pnimi, row.enimi)); });
}

/// Withheld from a net that did not cover it, so that no file passes it on; the sheet names it, as the file's notice.
void nameDeductionsLeftOut(Report& report, const std::vector<Ykandele>& leftOut)
{
    // Every row is listed here whatever its sign, so the heading can go first, but an empty list
    // has to be turned away before it.
    if (leftOut.empty())
        return;
    report.text("Negatiivse netopalga tõttu jäeti ülekannetest välja kinnipidamised:");
    for (const Ykandele& row : leftOut)
        report.text(row.nimi.trimmed() + "  " + row.summa.toString(2, u','));
}

} // namespace

Report vm_pank(Company& company, const Vmleht& sheet, std::vector<Ykandele> transfers,
               const std::vector<Ykandele>& deductionsLeftOut)
{
    Report report("vm_pank", "Palkade ülekande leht", company);
    addSheetHead(report, sheet);
    const std::vector<Ykandele> paid = addTransfers(report, byBank(std::move(transfers)));
    nameDeductionsLeftOut(report, deductionsLeftOut);
    report.signatures({company.settings<Yparms>().y_ylemus, "Raamatupidaja"});
    report.exports(paid);
    return report;
}

namespace {

void addCashLines(Report& report, const std::vector<Ykandele>& payments)
{
    Table<Ykandele> table;
    table.rowNumber("Jrk");
    table.column("Nimi", &Ykandele::nimi).field("nimi");
    table.column("Summa", &Ykandele::summa).field("palk_sum").sum();
    table.blank("Saaja allkiri", 30);
    table.boxed();
    // Nobody signs for a net below zero, nor does the cash desk pay it: it stays out of the rows and the totals.
    const auto paid = filtered(payments, [](const Ykandele& row) { return row.summa >= 0; });
    report.add(table, paid);
    // Zero amounts stay in: of 300, 0 and -20 the table gets the first two, the words spell out
    // 300, and -20 is named below.
    report.text("Summa sõnadega: " + sum_sona(sum(paid, &Ykandele::summa)));
    nameNegativeNets(report, payments, "Negatiivse summa tõttu jäeti väljamaksulehelt välja:");
}

void signCashSheet(Report& report, Company& company)
{
    report.signatures({company.settings<Yparms>().y_ylemus, "Raamatupidaja", "Kassapidaja"});
}

} // namespace

// Adds neither a head nor an order of its own: the rows are printed as `payments` brings them.
void addCashSheet(Report& report, Company& company, const std::vector<Ykandele>& payments)
{
    addCashLines(report, payments);
    signCashSheet(report, company);
}

Report vm_kassa(Company& company, const Vmleht& sheet, std::vector<Ykandele> payments,
                const std::vector<Ykandele>& payeeTransfers, const std::vector<Ykandele>& deductionsLeftOut)
{
    Report report("vm_kassa", "Väljamaksuleht", company);
    addSheetHead(report, sheet);
    // Sorted by name alone, as these rows are not grouped by `pkood`.
    addCashLines(report,
                 sortedBy(std::move(payments), [](const Ykandele& row) { return Alphabetical(row.pnimi, row.enimi); }));
    if (!payeeTransfers.empty()) {
        report.text("Kinnipidamiste saajatele kantakse panka:");
        // Goes between the cash lines and the signatures, which is why `vm_kassa` calls the two
        // helpers itself and not `addCashSheet`.
        addTransfers(report, byBank(payeeTransfers));
    }
    nameDeductionsLeftOut(report, deductionsLeftOut);
    signCashSheet(report, company);
    return report;
}

// Works on the `Payout` in memory, so the card can preview figures that are not yet saved.
Report maksud(Company& company, const QString& title, const Payout& payout)
{
    struct Line {
        QString name;
        Number earlier;
        Number now;
    };
    const Vmaks amounts = payout.amounts();
    // The fields come as pointers to members, so that one list of them reads both `payout.earlier`
    // and `amounts`.
    const auto addLines = [&](Report& report, const QString& heading,
                              const std::vector<std::pair<QString, Number Vmaks::*>>& fields) {
        std::vector<Line> lines;
        // A line is dropped only when both figures are zero: 100 earlier and -100 now is kept,
        // though its total is 0.
        for (const auto& [name, field] : fields)
            if (!(payout.earlier.*field).isZero() || !(amounts.*field).isZero())
                lines.push_back({name, payout.earlier.*field, amounts.*field});
        Table<Line> table;
        table.column(heading, &Line::name).width(40);
        table.column("Kuu varasemad väljamaksed", &Line::earlier);
        table.column("See väljamaks", &Line::now);
        table.column("Kuus kokku", [](const Line& line) { return line.earlier + line.now; });
        report.add(table, lines);
    };
    const auto names = keyedBy(company.installation().shipped<Tululiik>(), &Tululiik::tulukood);
    std::vector<std::pair<QString, Number Vmaks::*>> income;
    income.reserve(incomeTypes.size());
    for (const auto& [code, field] : incomeTypes)
        income.emplace_back(code + ("  " + lookUp(names, code).lyhinimi), field);

    Report report("maksud", "Väljamakse maksuarvestus", company);
    report.text(title.simplified());
    addLines(report, "Tululiik", income);
    addLines(report, "Maksud",
             {{"Sotsiaalmaksuga maksustatav", &Vmaks::smms},
              {"Sotsiaalmaks", &Vmaks::sotsmaks},
              {"Töötuskindlustusmakse", &Vmaks::tk_summa},
              {"Kogumispensioni makse", &Vmaks::kp_summa},
              {"Kinnipidamised enne tulumaksu", &Vmaks::ennetm},
              {"Tulumaksuga maksustatav", &Vmaks::tmms},
              {"Tulumaks", &Vmaks::tulumaks}});
    report.fields({{"Maksuvaba summa kuus:", amounts.mvaba, printing::money},
                   {"Ümardus:", amounts.ymar, printing::money},
                   {"Väljamaks:", amounts.net(), printing::money}});
    return report;
}

} // namespace tolvik::payout
