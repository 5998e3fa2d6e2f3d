/*
 * Lays out the tax return TSD and its annex 1 for the company's active month. The main form prints
 * the texts of an Fdsd record, while the annex is built from the lines of the return. When a
 * return is issued on paper, the record is stored first, then the main form is shown, then the
 * annex sheets. The year of the month picks layout names and columns, and for the main form the
 * record's insurance figures count too. The annex of the older form has its own line type and
 * table, but shares the page head, title and signatures.
 */
#include "declarations/layouts/returns.h"

#include "base/version.h"

namespace tolvik::declarations {
namespace {

using printing::Report;
using printing::Table;

// Rows on the first sheet of annex 1, which also carries the totals of all sheets. annexSheets
// pads the sheet to this count with blank rows.
constexpr int firstSheetRows = 6;
// Rows on each continuation sheet. The number of sheets, the padding and the page break all use
// this value, so they stay in step.
constexpr int furtherSheetRows = 7;
constexpr auto annexTitle = "Vorm TSD lisa 1. Residendist füüsilistele isikutele tehtud väljamaksed";

// The period is the company's active month and not a value of the record, so a return has to be
// laid out while its own month is active.
void addTaxpayer(Report& report, Company& company)
{
    const auto firm = company.settings<Firma>();
    report.fields({{"Maksumaksja:", company.name()},
                   {"Registrikood:", firm.firma_regn},
                   {"Aadress:", firm.firma_addr},
                   {"Maksustamisperiood:", company.month().title()}},
                  2);
}

/// A numbered row of the return.
struct Box {
    QString number;
    QString caption;
    // Text as the record holds it; nothing is rounded or formatted on the way to the sheet.
    QString amount;
};

void addBoxes(Report& report, const QString& heading, const std::vector<Box>& boxes)
{
    Table<Box> table;
    table.column("Rida", &Box::number).width(5);
    table.column("Näitaja", &Box::caption).width(66);
    table.column("Summa kroonides", &Box::amount).width(16).alignRight();
    table.boxed();
    report.heading(heading);
    report.add(table, boxes);
}

// Rows 4 to 6 hang together on tkmakse: an empty text drops all three, while "0" counts as filled
// in and keeps them. Row 1.1 depends on the layout, which returnSheet has already chosen.
std::vector<Box> partA(const Fdsd& record, bool showsNonResidents)
{
    std::vector<Box> boxes{{"1.", "Kinnipeetud tulumaks", record.tulumaks}};
    if (showsNonResidents)
        boxes.push_back({"1.1.", "s.h. mitteresidendi tulumaks", record.mitterestm});
    boxes.push_back({"2.", "Arvestatud sotsiaalmaks", record.sotsmaks});
    boxes.push_back({"3.", "Sotsiaalmaksuga maksustatud väljamaksed", record.sotsialla});
    if (!record.tkmakse.isEmpty()) {
        boxes.push_back({"4.", "Kinnipeetud töötuskindlustusmakse", record.tkmakse});
        boxes.push_back({"5.", "Tööandja töötuskindlustusmakse", record.atkmakse});
        boxes.push_back({"6.", "Kinnipeetud kogumispensioni makse", record.kpmakse});
    }
    return boxes;
}

// All twelve rows are printed, filled or not, so the numbering of part B has no gaps.
std::vector<Box> partB(const Fdsd& record)
{
    return {{"1.1.", "Tulumaks erisoodustustelt (lisa 4 rida 18)", record.eritulumak},
            {"1.2.", "Sotsiaalmaks erisoodustustelt (lisa 4 rida 20)", record.erisotsmak},
            {"2.1.", "Tasumisele kuuluv tulumaks kuus (lisa 5 rida 2)", record.lisa5r2},
            {"2.2.", "Tasumisele kuuluv tulumaks kuus (lisa 5 rida 10)", record.lisa5r10},
            {"2.3.", "Täiendavalt tasumisele kuuluv tulumaks (lisa 5 rida 20.1)", record.lisa5r201},
            {"2.4.", "Tagastamisele kuuluv tulumaks (lisa 5 rida 20.2)", record.lisa5r202},
            {"3.1.", "Tasumisele kuuluv tulumaks (lisa 6 rida 25)", record.lisa6r25},
            {"3.2.", "Tagastamisele kuuluv tulumaks (lisa 6 rida 26)", record.lisa6r26},
            {"4.1.", "Tasumisele kuuluv tulumaks (lisa 7 rida 6)", record.lisa7r6},
            {"4.2.", "Tasumisele kuuluv tulumaks (lisa 7 rida 19)", record.lisa7r19},
            {"5.1.", "Tulumaks kokku", record.b_tulumaks},
            {"5.2.", "Sotsiaalmaks kokku", record.b_sotsmaks}};
}

/// A row of the sheets, `mdek1`. It has room for three income types besides 01; further rows take the others.
struct SheetRow : Lisa1 {
    struct Income {
        QString code;
        Number amount;
    };
    std::array<Income, 3> further;
};

// Spreads each line over as many rows as its income types need. Five non-zero types besides 01
// give two rows, three types on the first and two on the second. A line without such types still
// gives one row, and the order of the lines is kept.
std::vector<SheetRow> sheetRows(const std::vector<Lisa1>& lines)
{
    std::vector<SheetRow> rows;
    for (const Lisa1& line : lines) {
        rows.push_back({line});
        size_t slot = 0;
        // Starts at 1 because type 01 has a column of its own in sheetTable and takes no slot.
        for (size_t type = 1; type < incomeFields<Lisa1>.size(); ++type) {
            const Number& amount = line.*incomeFields<Lisa1>[type];
            if (amount.isZero())
                continue;
            // Checked before a type is written and not after, so exactly three types fill a row
            // without opening an empty second one.
            if (slot == rows.back().further.size()) {
                // The added row repeats only the person and the tax-free mark. Taxes, bases and
                // type 01 stay unset, as copying the whole line would print its amounts twice.
                rows.push_back({{.isikukood = line.isikukood, .nimi = line.nimi, .on_tr = line.on_tr}});
                slot = 0;
            }
            rows.back().further.at(slot++) = {incomeCode(type), amount};
        }
    }
    return rows;
}

Table<SheetRow> sheetTable(bool showsTaxFreeAmount)
{
    Table<SheetRow> table;
    // A column in whole kroons under a shared upper heading. Zeros are left blank, which keeps the
    // unused places of continuation and padding rows empty.
    const auto kroons = [&](const QString& above, const QString& heading, auto get) {
        table.column(heading, get).decimals(0).blankZero().width(7).under(above);
    };
    // The code is stored right-aligned; a payee's shorter registry code stands at the column's left edge too.
    table.column("Isikukood", [](const SheetRow& row) { return row.isikukood.trimmed(); }).width(11);
    table.column("Ees- ja perekonnanimi", &Lisa1::nimi).width(20);
    table.column("Arvestatud", &Lisa1::on_tr).under("Maksuvaba tulu");
    if (showsTaxFreeAmount) {
        kroons("Maksuvaba tulu", "Summa", &Lisa1::k_mvaba);
        kroons({}, "Maha- arvamised", &Lisa1::ennetm);
    }
    kroons("Sotsiaalmaks", "Alus", &Lisa1::sotsm_tulu);
    kroons("Sotsiaalmaks", "Maks", &Lisa1::sotsmaks);
    kroons({}, "Tulumaks", &Lisa1::tulumaks);
    const QString income = "Väljamaksed tululiikide kaupa";
    kroons(income, "Liik 01", &Lisa1::tulu01);
    for (size_t slot = 0; slot < SheetRow().further.size(); ++slot) {
        // `slot` is captured by value because the getter is still used after this turn of the loop
        // has ended.
        table.column("Liik", [slot](const SheetRow& row) { return row.further.at(slot).code; }).under(income);
        kroons(income, "Summa", [slot](const SheetRow& row) { return row.further.at(slot).amount; });
    }
    kroons("Töötus- kindlustus", "Alus", &Lisa1::tk_alsum);
    kroons("Töötus- kindlustus", "Makse", &Lisa1::tk_summa);
    kroons({}, "Kogumis- pension", &Lisa1::kp_summa);
    table.boxed();
    return table;
}

// Common start of the annex sheets of both forms; the caller adds the table and the signatures.
Report annexReport(const QString& name, const QString& title, Company& company)
{
    Report report(name, title, company);
    report.landscape();
    addTaxpayer(report, company);
    return report;
}

// Works from the lines of the return, not from the sheet rows: a person spread over two rows bears
// the "X" on both but is counted once here. Rounding is applied to the totals, not to the single
// lines beforehand.
void addSheetTotals(Report& report, const std::vector<Lisa1>& lines, int furtherSheets)
{
    const Lisa1 total = totalOf(lines);
    report.heading("Kõik lehed kokku");
    report.fields({{"Sotsiaalmaksuga maksustatav:", total.sotsm_tulu.rounded()},
                   {"Sotsiaalmaks:", total.sotsmaks.rounded()},
                   {"Tulumaks:", total.tulumaks.rounded()},
                   {"Töötuskindlustusmakse alus:", total.tk_alsum.rounded()},
                   {"Töötuskindlustusmakse:", total.tk_summa.rounded()},
                   {"Kogumispensioni makse:", total.kp_summa.rounded()},
                   {"Maksuvaba tuluga isikuid:", std::ranges::count(lines, "X", &Lisa1::on_tr)},
                   {"Lisalehti:", furtherSheets}});
}

// The tests run in order, and the first that holds decides. A record without insurance figures
// gives "tsd" whatever the year. With them, a month of 2002 gives "tsd1", and so does a later
// month while the number in versioon is below 2003. Otherwise 2003 gives "tsd2003" and 2005 gives
// "tsd2004".
QString returnLayout(Month month, const Fdsd& record)
{
    if (record.tkmakse.isEmpty())
        return "tsd";
    if (month.year() < 2003 || numberIn(versioon) < 2003)
        return "tsd1";
    return month.year() == 2003 ? "tsd2003" : "tsd2004";
}

const QStringList signatories{"Maksumaksja või juhi allkiri", "Koostaja allkiri"};

} // namespace

Report returnSheet(Company& company, const Fdsd& record)
{
    // The layout name also steers the content: "tsd" gets the shorter subtitle, in step with partA
    // leaving out the insurance rows, and only "tsd" and "tsd1" show the non-residents' row.
    const QString layout = returnLayout(company.month(), record);
    Report report(layout, "Maksudeklaratsioon TSD", company);
    report.text(layout == u"tsd"
                    ? "Tulu- ja sotsiaalmaksu deklaratsioon"
                    : "Tulu- ja sotsiaalmaksu, kogumispensioni makse ja töötuskindlustusmakse deklaratsioon");
    addTaxpayer(report, company);
    addBoxes(report, "A. Väljamaksed ja neilt arvestatud maksud", partA(record, layout == u"tsd" || layout == u"tsd1"));
    addBoxes(report, "B. Lisade 4, 5, 6 ja 7 alusel arvestatud maksud", partB(record));
    report.text("Kinnitan, et deklareeritud andmed on õiged.");
    // Signers and date are those of the record, whereas the e-mail address is read from the
    // present settings.
    report.fields({{"Maksumaksja/juht:", record.juht},
                   {"Kuupäev:", record.kuupaev},
                   {"Koostaja:", record.koostaja},
                   {"Telefon:", record.telefon},
                   {"Maksuamet:", record.kohalik},
                   {"E-post:", company.settings<Maksaru>().mar_epost}},
                  2);
    report.signatures(signatories);
    return report;
}

// Returns one report for the first sheet, even without lines, and a second one holding all
// continuation sheets only when the rows do not fit on the first.
std::vector<Report> annexSheets(Company& company, const std::vector<Lisa1>& lines)
{
    const bool from2004 = company.month().year() >= 2004;
    std::vector<SheetRow> rows = sheetRows(lines);
    // The size is cast before the subtraction: 4 rows give -2, which becomes 0, where unsigned
    // arithmetic would wrap round to a huge number.
    const int overflow = std::max(static_cast<int>(rows.size()) - firstSheetRows, 0);
    // Division rounded up: 20 rows overflow by 14 and need (14 + 6) / 7 = 2 sheets, while 21 rows
    // overflow by 15 and need 3.
    const int furtherSheets = (overflow + furtherSheetRows - 1) / furtherSheetRows;
    // Fills the last sheet with blank rows, 21 rows becoming 6 + 3 * 7 = 27. Nothing is cut off,
    // since the sheets cover the overflow, and there are at least six rows for the iterators below
    // even when `lines` is empty.
    rows.resize(firstSheetRows + static_cast<size_t>(furtherSheets) * furtherSheetRows);
    Table<SheetRow> table = sheetTable(from2004);

    std::vector<Report> reports{annexReport(from2004 ? "lisa1u" : "lisa1", annexTitle, company)};
    reports.back().add(table, {rows.begin(), rows.begin() + firstSheetRows});
    addSheetTotals(reports.back(), lines, furtherSheets);
    reports.back().signatures(signatories);
    if (furtherSheets > 0) {
        // Breaks the remaining rows into sheets of seven; their number is a multiple of seven
        // after the padding, so the last sheet is full too.
        table.rowsPerSheet(furtherSheetRows);
        reports.push_back(annexReport(from2004 ? "lisa1ulis" : "lisa1lis", "Vorm TSD lisa 1 lisalehed", company));
        reports.back().add(table, {rows.begin() + firstSheetRows, rows.end()});
        reports.back().signatures(signatories);
    }
    return reports;
}

// One numbered row for each line, without padding or separate continuation sheets. Income is split
// by tax rate instead of income type, and the totals are the sums of the table's own columns.
Report tsd_l1(Company& company, const std::vector<OldLine>& lines)
{
    Table<OldLine> table;
    table.rowNumber("Jrk");
    table.column("Isikukood", [](const OldLine& line) { return line.isikukood.trimmed(); });
    table.column("Ees- ja perekonnanimi", &OldLine::nimi);
    table.column("Tööraamat", &OldLine::on_tr);
    table.column("Alus", &OldLine::sotsm_tulu).under("Sotsiaalmaks").decimals(0).sum();
    table.column("Maks", &OldLine::sotsmaks).under("Sotsiaalmaks").decimals(0).sum();
    table.column("Tulumaks", &OldLine::tulumaks).decimals(0).sum();
    // The list takes its element type from the first entry, so that one has to keep std::pair
    // written out; the others are converted to it.
    for (const auto& [rate, income] : {std::pair("26%", &OldLine::tulum26),
                                       {"15%", &OldLine::tulum15},
                                       {"10%", &OldLine::tulum10},
                                       {"5%", &OldLine::tulum5}})
        table.column(rate, income).under("Väljamaksed tulumaksu määraga").width(8).decimals(0).sum();
    table.boxed();
    Report report = annexReport("tsd_l1", annexTitle, company);
    report.add(table, lines);
    report.signatures(signatories);
    return report;
}

} // namespace tolvik::declarations
