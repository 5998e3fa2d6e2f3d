/*
 * Fills one calculated month with consistent figures for two employees and checks that the reports
 * built on it agree to the kroon. The constructor writes the calculated rows by hand instead of
 * running the calculation, so each expected total can be traced back to them. A test then changes
 * or adds a few rows and calls the report functions, which read the tables anew at each call.
 * Statements, account shares, municipal taxes and yearly incomes are compared as short texts or
 * sums. A changed figure in the constructor therefore moves expectations in nearly every test
 * below.
 */
#include "company/posting_accounts.h"
#include "printing/plain_text.h"
#include "records/tables.h"
#include "reports/layouts/analyses.h"
#include "reports/pay_analysis.h"
#include "support/support.h"

namespace tolvik::reports {
namespace {

/// Two calculated namesakes. The first is paid to a bank, has a vacation and pays maintenance to the second, who is
/// taxed on it; the second has a bonus.
class AccrualSummaryTest : public RuleTest {
protected:
    AccrualSummaryTest() : RuleTest(false)
    {
        // The rows below refer to the two by the numbers 1 and 2, so the order of these calls
        // decides who is the first and who the second.
        tools::addEmployee(company, "Saar", "Mari", 8000);
        tools::addEmployee(company, "Saar", "Mari", 4000);
        // The rows that follow must be the sole calculated ones, or the totals would count
        // somebody twice.
        company.table<Tariif>().clear();
        // The first has 3000 of vacation pay, of which 2000 falls in this month and is part of the
        // 8000. The other 1000 is paid ahead, so the accrued pay is 9000 and the social tax 33 %
        // of that, 2970. The second has 4000 of base pay and a bonus of 1000, with a social tax of
        // 1650.
        add<Tariif>({{.ik = 1,
                      .kuunr = march,
                      .pohitund = 100,
                      .brutopalk = 8000,
                      .puhkus = 2000,
                      .p_tulum = 300,
                      .puhk_vm = 3000,
                      .puhk_tm = 300,
                      .palk_sum = 6000,
                      .tulumaks = 2000,
                      .sotsmaks = 2970,
                      .kinnip = 1000},
                     {.ik = 2,
                      .kuunr = march,
                      .pohitund = 184,
                      .brutopalk = 5000,
                      .tasud = 1000,
                      .palk_sum = 4100,
                      .tulumaks = 900,
                      .sotsmaks = 1650}});
        add<Tliik>({{.id = 1, .liik = "Preemia", .brutosse = true, .sotsmaks = true}});
        add<Tasud>({{.ik = 2, .liik = 1, .summa = 1000, .kuunr = march}});
        add<Konto>({{.konto = "2400", .nimi = "Elatised"}, {.konto = "4100", .nimi = "Palgakulu"}});
        add<Kpliik>({{.kpkood = 1, .kpnimi = "Alimendid", .konto = "2400"}});
        // Being withheld before tax, the 1000 is taxed at its recipient instead: 26 % of it is
        // 260, which leaves 740 to hand over.
        add<Kinnip>({{.ik = 1, .kpkood = 1, .kellele = 2, .kpsumma = 1000, .enne_tm = true}});
        add<MkLinn>({{{}, "795", "Tartu"}, {{}, "784", "Tallinn"}});
        // With both contracts on one account, the reports by account have a single row that bears
        // the whole pay, unless a test splits them.
        company.table<Leping>().modifyAll([](Leping& contract) { contract.konto = "4100"; });
        // The bank account sends the first one's 6000 to the transfers. The second has none and
        // stays with the 4100 paid in cash.
        company.table<Kaader>().modifyWhere(&Kaader::ik, 1, [](Kaader& details) {
            details.pkonto = 221001;
            details.mk_linn = "795";
        });
        // This mark makes the recipient liable for tax on the maintenance; without it the 260 is
        // not withheld.
        company.table<Kaader>().modifyWhere(&Kaader::ik, 2, [](Kaader& details) { details.kptulum = true; });
    }

    // Row has to be named at the call, since a braced list of designated initialisers gives the
    // compiler nothing to deduce it from.
    template <class Row>
    void add(const std::vector<Row>& rows)
    {
        for (const Row& row : rows)
            company.table<Row>().append(row);
    }

    // Initialised from the base's company before the constructor's body runs, which already uses
    // it for the calculated rows.
    const Month march = company.month();
};

TEST_F(AccrualSummaryTest, TheStatementHasTotalsFirstAndTheTaxOnMaintenanceApart)
{
    // Neither of these may show in the list: the 7 ended on the last day of February, and the 9 is
    // from the second, whose calculated row has nothing withheld.
    add<Kinnip>({{.ik = 1, .kpkood = 1, .kpsumma = 7, .lopp = {2004, 2, 29}}, {.ik = 2, .kpkood = 1, .kpsumma = 9}});
    QStringList lines;
    // Withheld and paid amounts are added so that one figure per line can be compared. Lines
    // numbered 0 are the totals: income tax is 2000 + 900 = 2900, and maintenance is split into
    // 740 and 260.
    for (const Kinisik& line : deductionStatement(company))
        lines << QString("%1 %2 %3").arg(line.ik).arg(line.kinnil, (line.kinnip + line.valjam).toShortString());
    EXPECT_THAT(lines, ElementsAre("0  4100", "0 ALIMENDID 740", "0 Alimendid - tulumaks 260", "0 TULUMAKS 2900",
                                   "0 ÜLEKANNE HOIUSELE 6000", "1  0", "1 ÜLEKANNE HOIUSELE 6000", "1 TULUMAKS 2000",
                                   "1 ALIMENDID 1000", "2  4100", "2 TULUMAKS 900"));
    // A type that the register lacks gives no result at all, which differs from a known type with
    // an empty list.
    EXPECT_FALSE(deductionsOfType(company, 2));
}

TEST_F(AccrualSummaryTest, TheRecipientsTaxIsWhatTheCalculationWithholds)
{
    struct Case {
        const char* type;
        DeductionKind kind;
        bool beforeTax;
        bool isRecipientTaxed;
        int tax;
    };
    // The statement takes the recipients' tax apart only from a type that is named as maintenance.
    for (const Case& given : {Case{"Alimendid", DeductionKind::Maintenance, true, true, 260},
                              Case{"Elatis", DeductionKind::Maintenance, true, true, 0},
                              Case{"Elatis", DeductionKind::Maintenance, true, false, 0},
                              Case{"Alimendid", DeductionKind::Other, false, true, 0}}) {
        SCOPED_TRACE(testing::Message() << given.type << given.beforeTax << given.isRecipientTaxed);
        // Every case sets all the fields that it depends on, because the tables keep what the case
        // before it wrote.
        company.table<Kpliik>().modifyAll([&](Kpliik& type) {
            type.kpnimi = given.type;
            type.ktyyp = given.kind;
        });
        company.table<Kinnip>().modifyAll([&](Kinnip& deduction) { deduction.enne_tm = given.beforeTax; });
        company.table<Kaader>().modifyWhere(&Kaader::ik, 2,
                                            [&](Kaader& details) { details.kptulum = given.isRecipientTaxed; });
        const auto statement = deductionStatement(company);
        // Picks the total line with exactly this text. The upper-case name is the type's own
        // total, the mixed-case one its tax, so the comparison must stay sensitive to case.
        const auto total = [&](const QString& text) {
            return sum(statement,
                       [&](const Kinisik& line) { return line.isTotal() && line.kinnil == text ? line.kinnip : 0; });
        };
        EXPECT_EQ(total("Alimendid - tulumaks"), given.tax);
        // What the statement splits off must be missing from the type's total: 1000 - 260 = 740,
        // or the full 1000 when nothing is split off.
        EXPECT_EQ(total(QString(given.type).toUpper()), 1000 - given.tax);
        const int withheld = given.beforeTax && given.isRecipientTaxed ? 260 : 0;
        EXPECT_EQ(payrollSummary(company).maintenanceTax, withheld);
        EXPECT_EQ(sum(deductionsByAccount(company), &Kinkont::alim_tmaks), withheld);
    }
}

TEST_F(AccrualSummaryTest, ADeductionCountsInTheMonthsThatTheCalculationWithholdsItIn)
{
    add<Kpliik>({{.kpkood = 3, .kpnimi = "Laen", .konto = "2400"}});
    // From the middle of this month to the end of the year, and from the next month on.
    add<Kinnip>({{.ik = 1, .kpkood = 3, .kpsumma = 11, .algus = {2004, 3, 15}, .lopp = {2004, 12, 31}},
                 {.ik = 1, .kpkood = 3, .kpsumma = 13, .algus = {2004, 4, 1}}});
    const auto statement = deductionStatement(company);
    EXPECT_EQ(
        sum(statement, [](const Kinisik& line) { return line.isTotal() && line.kinnil == u"LAEN" ? line.kinnip : 0; }),
        11);
    EXPECT_THAT(*deductionsOfType(company, 3), SizeIs(1));
    // Transfers, income tax and deductions, the last being 1000 + 11. The recipient's tax of 260
    // stands in a field of its own and does not enter this sum.
    EXPECT_EQ(sum(deductionsByAccount(company), &Kinkont::summa), 6000 + 2900 + 1011);
}

TEST_F(AccrualSummaryTest, AccountsBearEveryPayOnce)
{
    // Pay is 9000 + 5000, social tax 2970 + 1650 and hours 100 + 184. The last row has it all
    // because both contracts name the same account.
    for (const FundShare& share : {wageFund(company).back(), payByAccount(company).back()}) {
        EXPECT_EQ(share.summa, 14000);
        EXPECT_EQ(share.sotsmaks, 4620);
        EXPECT_EQ(share.tunde, 284);
    }
    // The bonus was added without a social tax; after the two reports its row holds 33 % of 1000.
    EXPECT_EQ(company.table<Tasud>().at(1).sotsmaks, 330);

    // What was withheld by a type that names no account, or by one that is unknown, goes to the settings' account.
    KSeaded settings;
    settings[Posting::OtherDeductions].konto = "2400";
    settings.save(company.folder());
    add<Kpliik>({{.kpkood = 4, .kpnimi = "Laen"}});
    // Type 9 is not in the register and type 4 has no account. Both land on 2400 beside the
    // maintenance: 1000 + 5 + 7 = 1012.
    add<Kinnip>({{.ik = 1, .kpkood = 9, .kpsumma = 5}, {.ik = 1, .kpkood = 4, .kpsumma = 7}});
    QStringList lines;
    for (const Kinkont& line : deductionsByAccount(company))
        lines << line.nimi + ' ' + (line.summa + line.alim_tmaks).toShortString();
    EXPECT_THAT(lines,
                ElementsAre("Ülekanded hoiustele 6000", "Tulumaks 2900", "Elatised 1012", "Kinnipidamise tulum. 260"));
    // The unknown type is named to the user, once; the known type without an account passes in
    // silence.
    EXPECT_THAT(user.heard, ElementsAre("  9 - tundmatu kinnipidamise liik"));
}

TEST_F(AccrualSummaryTest, APayCountsOnceWhetherOrNotItIsInTheGrossOrTaxed)
{
    // Type 2 is in the gross but bears no social tax, type 3 is the reverse.
    add<Tliik>({{.id = 2, .brutosse = true}, {.id = 3, .sotsmaks = true}});
    add<Tasud>({{.ik = 2, .liik = 2, .summa = 500}, {.ik = 2, .liik = 3, .summa = 200}});
    // Keeps the calculated row in step with the new pays: the gross grows by 500, the other pays
    // by 500 + 200, and the social tax by 33 % of the 200 that is taxed.
    company.table<Tariif>().modifyWhere(&Tariif::ik, 2, [](Tariif& pay) {
        pay.brutopalk += 500;
        pay.tasud += 700;
        pay.sotsvaba = pay.sotsvaba2 = 500;
        pay.polebrutos = 200;
        pay.sotsmaks += 66;
    });
    for (const FundShare& share : {wageFund(company).back(), payByAccount(company).back()}) {
        // 14000 + 500 + 200. A report that took the gross and the pays together would count the
        // 500 twice.
        EXPECT_EQ(share.summa, 14700);
        EXPECT_EQ(share.sotsmaks, 4686);
    }
}

TEST_F(AccrualSummaryTest, APayThatTheMonthDoesNotCountIsNotItsPay)
{
    // A pay of the first two months of the year, and one of somebody whom the month does not calculate.
    add<Tasud>({{.ik = 2, .liik = 1, .summa = 300, .algus = {2004, 1, 1}, .lopp = {2004, 2, 29}, .kuunr = march},
                {.ik = 9, .liik = 1, .summa = 400, .kuunr = march}});
    EXPECT_EQ(sum(payByAccount(company), &FundShare::summa), 14000);
    EXPECT_EQ(sum(payByAccount(company), &FundShare::sotsmaks), 4620);
    // The vacation pay of 3000 and the bonus of 1000; neither the 300 nor the 400 is added.
    EXPECT_EQ(sum(analyseAccruedPay(company, false), &Amgruaru::summa), 3000 + 1000);
}

TEST_F(AccrualSummaryTest, APersonMissingFromTheRegisterIsNotPrintedAmongTheTotals)
{
    // Has a calculated row but no entry in the register of persons, so the layout must print the
    // number in place of a name.
    add<Tariif>({{.ik = 77, .kuunr = march, .tulumaks = 5}});
    const QString text = printing::plainText(deductionStatementLayout(company, deductionStatement(company)));
    EXPECT_THAT(text.simplified(), Has("Isik 77 TULUMAKS 5,00"));
}

TEST_F(AccrualSummaryTest, SixtyAccountsTakeTwoPagesAndTheLastTakesTheRounding)
{
    // Without calculated rows the base pay and the bonus drop out, and what is left is the
    // piecework added below: 60 × 101 = 6060.
    company.table<Tariif>().clear();
    for (int kind = 1; kind <= 60; ++kind) {
        const QString code = QString::number(3000 + kind);
        add<Konto>({{.konto = code, .nimi = "Tükitöö"}});
        add<Tykiliik>({{.tykikood = kind, .konto = code}});
        add<Tykitasu>({{.ik = 1, .tykikood = kind, .summa = 101}});
    }
    const QStringList pages = wageFundText(company, wageFund(company)).split(u'\f');
    ASSERT_THAT(pages, SizeIs(2));
    EXPECT_EQ(pages[0].count("Tükitöö"), 44);
    // Each line's tax is 33 % of 101, rounded to 33. The page has 44 lines: 44 × 101 = 4444 and 44
    // × 33 = 1452.
    EXPECT_THAT(pages[0].simplified(), Has("KOKKU sellel lehel 4444,00 1452,00 5896,00"));
    EXPECT_EQ(pages[1].count("Tükitöö"), 16);
    // The tax on the whole is 33 % of 6060, rounded to 2000, while sixty lines of 33 give 1980.
    // The last line takes the missing 20, hence 53.
    EXPECT_THAT(pages[1].simplified(), Has("3060 Tükitöö 101,00 53,00 154,00"));
    EXPECT_THAT(pages[1].simplified(), Has("KOKKU 6060,00 2000,00 8060,00"));
}

TEST_F(AccrualSummaryTest, TheWageFundGoesByTheContractsDepartmentAndCutsNoName)
{
    add<Konto>({{.konto = "4300", .nimi = "Töötuskindlustusmakse kulu ja muu"}});
    // One account with two departments must give two rows, sorted by department and not by person.
    company.table<Leping>().modifyAll([](Leping& contract) {
        contract.konto = "4300";
        contract.osakond = contract.ik == 1 ? "TSEHH" : "KONTOR";
    });
    const QStringList lines = wageFundText(company, wageFund(company)).split(u'\n');
    const QString head = lines.filter("Brutopalk").front();
    EXPECT_THAT(lines.filter("Töötuskindlustusmakse kulu ja muu"),
                ElementsAre(Has("4300    KONTOR  Töötuskindlustusmakse kulu ja muu    5000,00"),
                            Has("4300    TSEHH   Töötuskindlustusmakse kulu ja muu    9000,00")));
    const QString line = lines.filter("TSEHH").front();
    // Each heading ends a blank before the end of its column, and the name's starts it.
    EXPECT_EQ(line.indexOf("9000,00") + 7, head.indexOf("Brutopalk") + 10);
    EXPECT_EQ(line.indexOf("Töötuskindlustusmakse"), head.indexOf("Nimetus"));
}

// A large staff's fund runs to millions of kroons: every figure keeps a blank before it and ends under the end of its
// heading.
TEST_F(AccrualSummaryTest, MillionsKeepTheWageFundsColumnsApart)
{
    // The totals follow from the first one's new figures: 3999000 + 1000 paid ahead + 5000 =
    // 4005000, and 1320000 + 1650 = 1321650.
    company.table<Tariif>().modifyWhere(
        &Tariif::ik, 1, [](Tariif& pay) { std::tie(pay.brutopalk, pay.sotsmaks) = std::tuple(3999000, 1320000); });
    const QStringList lines = wageFundText(company, wageFund(company)).split(u'\n');
    const QString head = lines.filter("Brutopalk").front();
    for (const QString& line :
         {lines.filter("Palgakulu").front(), lines.filter(QRegularExpression("^KOKKU")).front()}) {
        // Drops the words before the figures: KOKKU alone, or the account and its one-word name.
        // Figures that ran together would leave fewer than four parts.
        const QStringList figures = line.simplified().split(u' ').mid(line.startsWith("KOKKU") ? 1 : 2);
        ASSERT_THAT(figures, SizeIs(4)) << line.toStdString();
        EXPECT_EQ(line.indexOf(figures[0]) + figures[0].size(), head.indexOf("Brutopalk") + 10);
        EXPECT_EQ(line.indexOf(figures[3]) + figures[3].size(), head.indexOf("Tunnid") + 6);
        // The last column has no blank after it, so a line that grew past its heading would be
        // longer.
        EXPECT_EQ(line.size(), head.size());
    }
    EXPECT_THAT(lines.filter(QRegularExpression("^KOKKU")).front().simplified(),
                Has("KOKKU 4005000,00 1321650,00 5326650,00 284,00"));
}

TEST_F(AccrualSummaryTest, PayKeepsItsAccountWhenTheChartLacksItOrTheContractNamesNone)
{
    KSeaded settings;
    // The name given here differs from the chart's on purpose: the expected row shows the chart's,
    // Palgakulu.
    settings[Posting::WageCost] = {"Palga kulu", "4100", "KONTOR"};
    settings.save(company.folder());
    // 4999 is not in the chart, so its row has an empty name but keeps its 9000. The empty account
    // falls back to the 4100 of the settings, and the department of the settings stands on both
    // rows.
    company.table<Leping>().modifyAll([](Leping& contract) { contract.konto = contract.ik == 1 ? "4999" : ""; });
    for (const auto& shares : {wageFund(company), payByAccount(company)}) {
        QStringList lines;
        for (const FundShare& share : shares)
            if (share.summa > 0)
                lines
                    << QString("%1|%2|%3|%4").arg(share.konto, share.osakond, share.nimi, share.summa.toShortString());
        EXPECT_THAT(lines, ElementsAre("4100|KONTOR|Palgakulu|5000", "4999|KONTOR||9000"));
    }
}

TEST_F(AccrualSummaryTest, ThePayrollSummaryEndsInTheMoneyNeeded)
{
    // The base for the employer's unemployment insurance, 0.5 % of which is 25.
    company.table<Tariif>().modifyWhere(&Tariif::ik, 2, [](Tariif& pay) { pay.tk_alsum = 5000; });
    const QString text = printing::plainText(payrollSummaryLayout(company, payrollSummary(company))).simplified();
    // The labour cost is 14000 + 4620 + 25 = 18645. Transfers are 6000 to the bank, 2900 of income
    // tax, 1000 of maintenance and 4645 of employer's taxes, 14545 together. With the 4100 in cash
    // they come to the same 18645, so the two halves of the summary must meet.
    for (const char* line :
         {"järgmiste kuude puhkuseraha 1000,00", "ARVESTATUD KOKKU 14000,00", "alimentidelt -260,00",
          "10. VÄLJAMAKS KOKKU 4100,00", "12.a.Töötuskindlustusmakse (tööandja) 25,00", "TÖÖJÕUKULUD KOKKU 18645,00",
          "ÜLEKANDERAHA MAKSED KOKKU 14545,00", "RAHAVAJADUS KOKKU 18645,00"})
        EXPECT_THAT(text, Has(line));
}

TEST_F(AccrualSummaryTest, TheTaxOnVacationPayCountsOnce)
{
    const auto taxes = taxByMunicipality(company);
    ASSERT_THAT(taxes, SizeIs(1));
    // The 300 on vacation pay is already within the 2000; adding it again would give 2300.
    EXPECT_EQ(taxes[0].tulumaks, 2000);
    // The second has no municipality yet, so their 900 is reported to the user and left out of the
    // list.
    EXPECT_THAT(user.heard, ElementsAre(Has("Tundmatu linna/valla kood")));
    EXPECT_EQ(yearIncomes(company, 2004)->front().maks, 2000);
}

TEST_F(AccrualSummaryTest, TheTaxWithheldForARecipientIsTheirMunicipalitys)
{
    company.table<Kaader>().modifyWhere(&Kaader::ik, 2, [](Kaader& details) { details.mk_linn = "784"; });
    QStringList taxes;
    for (const MunicipalTax& tax : taxByMunicipality(company))
        taxes << tax.nimi + ' ' + tax.tulumaks.toShortString();
    // What the second earns and what is withheld for the maintenance that they get.
    EXPECT_THAT(taxes, ElementsAre("Tallinn 1160", "Tartu 2000"));

    // A payee of the register of payees has no municipality: its tax is named and left out, never put to a person
    // who was given its number.
    add<Kellele>({{.kellele = 3, .nimi = "Kohtutäitur Kask", .tulum = true}});
    add<Kinnip>({{.ik = 1, .kpkood = 1, .kellele = 3, .kpsumma = 500, .enne_tm = true}});
    add<Ik>({{.ik = 3, .pnimi = "Uus", .enimi = "Olev"}});
    add<Kaader>({{.ik = 3, .mk_linn = "784"}});
    // Both lists start empty so that the expectations below see the second run alone.
    user.heard.clear();
    taxes.clear();
    for (const MunicipalTax& tax : taxByMunicipality(company))
        taxes << tax.nimi + ' ' + tax.tulumaks.toShortString();
    EXPECT_THAT(taxes, ElementsAre("Tallinn 1160", "Tartu 2000"));
    EXPECT_THAT(user.heard, ElementsAre(Has("Kohtutäitur Kask")));
}

TEST_F(AccrualSummaryTest, AYearHasItsClosedMonthsBenefitsAndRecipients)
{
    for (const Month month : {Month(200312), Month(200401), Month(200402)}) {
        // December 2003 is there to be left out: the year 2004 may take January and February, 100
        // of pay, 10 of tax and 5 withheld from each.
        add<Archived<Tariif>>({{{.ik = 1, .kuunr = month, .brutopalk = 100, .tulumaks = 10}}});
        add<Archived<Kinnip>>({{{.ik = 1, .kpkood = 1, .kellele = 2, .kpsumma = 5, .enne_tm = true}, month}});
    }
    // A month keeps a deduction that has ended, which it did not withhold.
    add<Archived<Kinnip>>(
        {{{.ik = 1, .kpkood = 1, .kellele = 2, .kpsumma = 70, .enne_tm = true, .lopp = {2003, 12, 31}},
          Month(200401)}});
    // This table has to be created before a row can be added to it.
    company.table<Srarhiiv>().create();
    add<Srarhiiv>({{.ik = 1, .kuunr = Month(200402), .summa = 50}});

    // 8000 of the open month, 2 × 100 of the closed ones and the benefit of 50.
    EXPECT_EQ(yearIncomes(company, 2004)->front().bruto, 8250);
    const auto statement = incomeStatement(company, 1, 2004);
    ASSERT_THAT(statement->ennetm, SizeIs(1));
    // 2000 + 2 × 10 of tax, and 1000 + 2 × 5 withheld before tax. The 70 is absent because it
    // ended before the month that keeps it.
    EXPECT_EQ(statement->maks, 2020);
    EXPECT_EQ(statement->ennetm[0].summa, 1010);
    EXPECT_EQ(statement->ennetm[0].kellele, "Mari Saar");
    EXPECT_FALSE(incomeStatement(company, 2, 2003));

    // The recipient is the one whom the deduction is paid to: a payee of the number, unless a person of it is marked
    // as one who receives deductions.
    company.table<Kellele>().append({.kellele = 2, .nimi = "Kohtutäitur Kask", .aadress = "Tartu"});
    EXPECT_EQ(incomeStatement(company, 1, 2004)->ennetm[0].kellele, "Kohtutäitur Kask");
    EXPECT_EQ(incomeStatement(company, 1, 2004)->ennetm[0].keladdr, "Tartu");
    company.table<Kaader>().modifyWhere(&Kaader::ik, 2, [](Kaader& details) {
        std::tie(details.saab_kp, details.kaadress) = std::tuple(true, "Pärnu");
    });
    EXPECT_EQ(incomeStatement(company, 1, 2004)->ennetm[0].kellele, "Mari Saar");
    EXPECT_EQ(incomeStatement(company, 1, 2004)->ennetm[0].keladdr, "Pärnu");
}

TEST_F(AccrualSummaryTest, AYearsIncomeHasNoDailyAllowance)
{
    // The gross of both months includes the daily allowance: 130 with 30 of it, and 8020 with 20.
    // Taking it off leaves 100 + 8000 = 8100 in both reports.
    add<Archived<Tariif>>({{{.ik = 1, .kuunr = Month(200401), .brutopalk = 130}}});
    add<Archived<Komand>>({{{.ik = 1, .arv_kom = 30}, Month(200401)}});
    company.table<Tariif>().modifyWhere(&Tariif::ik, 1, [](Tariif& row) { row.brutopalk += 20; });
    add<Komand>({{.ik = 1, .arv_kom = 20, .maks_kom = 20}});
    EXPECT_EQ(yearIncomes(company, 2004)->front().bruto, 8100);
    EXPECT_EQ(incomeStatement(company, 1, 2004)->bruto, 8100);
}

TEST_F(AccrualSummaryTest, DeclaredLinesAreSummedByMonthWithinTheRange)
{
    add<Fdsdl1>({{.nimi = "Saar", .tulumaks = "1"}});
    // The amounts are texts, padded with blanks or not, and must be read as numbers to be added:
    // 20 + 300 = 320.
    add<Archived<Fdsdl1>>(
        {{{.nimi = "Saar", .tulumaks = "  20"}, march - 1}, {{.nimi = "Aas", .tulumaks = "300"}, march - 1}});
    // Both ends of the range count. January has no lines and gives no row, and the 1 of March
    // stays outside.
    const auto lines = declaredLines(company, march - 2, march - 1, DeclaredView::MonthTotals);
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_EQ(lines[0].tulumaks, 320);
    // A person declared in two months keeps a line for each, so there are two for February and one
    // for March.
    EXPECT_THAT(declaredLines(company, march - 1, march, DeclaredView::ByPerson), SizeIs(3));
}

} // namespace

} // namespace tolvik::reports
