/*
 * Renders small reports and tables and reads the results back. Reports are checked as plain text
 * and, through pdftotext, as PDF pages; table exports are read by Python libraries or compared
 * byte by byte. The fixture's helpers write each output into the test company's folder so that an
 * outside program can open it.
 */
#include "printing/exports.h"
#include "printing/pages.h"
#include "printing/plain_text.h"
#include "support/support.h"

namespace tolvik::printing {
namespace {

struct Pay {
    QString department;
    QString name;
    Number amount;
};

Report payReport(const std::vector<Pay>& pays, int rowsPerSheet = 0)
{
    Report report("tasud", "Tasud", {"Kask OÜ", "Märts 2004"});
    Table<Pay> table;
    table.column("Töötaja nimi", &Pay::name);
    // A zero amount prints as blank but still counts as a row, as Kask does in the first test.
    table.column("Summa", &Pay::amount).sum().blankZero();
    table.groupBy(&Pay::department,
                  {.title = &Pay::department, .total = [](const Pay& pay) { return pay.department + " kokku"; }});
    table.rowsPerSheet(rowsPerSheet, "Lehel");
    report.add(table, pays);
    return report;
}

class ReportTest : public RuleTest {
protected:
    QString saved(const QString& name, const QByteArray& bytes)
    {
        storage::writeFile(company.folder().pathOf(name), bytes);
        return company.folder().pathOf(name);
    }
    QStringList pdfPages(const Report& report)
    {
        // The -layout option keeps columns side by side, the final dash sends the text to standard
        // output, and a form feed ends each page there.
        return outputOf("pdftotext", {"-layout", saved("r.pdf", Pages(report).pdf()), "-"}).split(u'\f');
    }
};

TEST_F(ReportTest, SumsGroupsSheetsAndTheWhole)
{
    const QString text =
        plainText(payReport({{"A", "Õun", 1.5_n}, {"A", "Kask", 0}, {"A", "Saar", 2}, {"B", "Tamm", 10}}, 2));
    // Two rows fill a sheet, so its totals are 1.50 + 0 and 2 + 10, while department A's 3.50 runs
    // across the break. Dashes and spacing are dropped from a copy, because the next check needs
    // the form feed.
    EXPECT_THAT(
        QString(text).remove(u'-').simplified(),
        Has("A Õun 1,50 Kask Lehel 1,50 Saar 2,00 A kokku 3,50 B Tamm 10,00 B kokku 10,00 Lehel 12,00 Kokku 13,50"));
    EXPECT_EQ(text.count(u'\f'), 1);
    EXPECT_THAT(plainText(payReport({})), Has("Andmed puuduvad."));
}

TEST_F(ReportTest, EveryPageHasItsHeadAndNothingIsClipped)
{
    std::vector<Pay> pays(120, {"A", "õäöüšž", 1});
    // Sixty words in one name force it to wrap; finding all sixty on the last page shows that none
    // was cut off.
    pays.back().name = QString("pikk ").repeated(60) + "lõpp";
    const QStringList pages = pdfPages(payReport(pays));
    // Stops the test on a wrong page count, since the checks below number the pages out of 3 and
    // read the last one.
    ASSERT_THAT(pages, SizeIs(3));
    for (int number = 1; const QString& page : pages)
        EXPECT_THAT(page.simplified(),
                    testing::AllOf(Has("Kask OÜ Märts 2004"), Has("Töötaja nimi Summa"), Has("õäöüšž 1,00"),
                                   Has(QString("Lehekülg %1 / 3").arg(number++))));
    EXPECT_EQ(pages.last().count("pikk"), 60);
    EXPECT_THAT(pages.last().simplified(), Has("Kokku 120,00"));
}

TEST_F(ReportTest, OutsideProgramsReadTheExports)
{
    storage::Dbf table({{"id", 'I', 4}, {"nimi", 'C', 5}, {"arve", 'N', 16}, {"summa", 'N', 7, 2}, {"paev", 'D', 8}});
    for (int id = 1; id <= 2000; ++id)
        table.append({id, "Õšž", 9999999999999999, -12.5_n, QDate(2004, 3, 5)});

    // Row 2000 is the last, as row 0 holds the headings. xlrd returns numeric cells as floats, so
    // the sixteen digits printed without ".0" come from a text cell; a double would round them to
    // 10000000000000000. The date is the day serial 38051.
    EXPECT_EQ(python("import xlrd\nb = xlrd.open_workbook(sys.argv[1]); s = b.sheet_by_index(0)\n"
                     "print(b.biff_version, s.nrows, s.cell_value(0, 1), *s.row_values(2000))",
                     {saved("a.xls", exportExcel(table))}),
              "50 2001 nimi 2000.0 Õšž 9999999999999999 -12.5 38051.0");
    EXPECT_EQ(python("import dbfread\nt = dbfread.DBF(sys.argv[1])\nprint(t.header.dbversion, *list(t)[-1].values())",
                     {saved("a.dbf", exportDbf(table))}),
              "3 2000 Õšž 9999999999999999 -12.5 2004-03-05");
    // The id takes 11 characters and the other fields their declared widths, with no separators.
    // The escapes are Õšž in Windows-1252, one byte per letter.
    EXPECT_TRUE(exportFixedWidth(table).startsWith("          1\xd5\x9a\x9e  9999999999999999 -12.5020040305\r\n"));
    EXPECT_TRUE(exportCommaText(table).startsWith("1,\"\xd5\x9a\x9e\",9999999999999999,-12.50,20040305\r\n"));

    // A comma and quotation marks inside the text must come back from the csv reader as part of
    // one field.
    storage::Dbf names({{"nimi", 'C', 20}, {"summa", 'N', 7, 2}});
    names.append({"Kask, Liisa", 1});
    names.append({"Pood \"Mari\"", 2});
    EXPECT_EQ(python("import csv\nfor row in csv.reader(open(sys.argv[1], encoding='cp1252', newline='')): "
                     "print('|'.join(row))",
                     {saved("a.txt", exportCommaText(names))}),
              "Kask, Liisa|1.00\nPood \"Mari\"|2.00");
}

} // namespace
} // namespace tolvik::printing
