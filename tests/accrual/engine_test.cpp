/*
 * Checks the monthly wage calculation by exact amounts: the tests change the tables of a small
 * company, run the calculation, and read back the row of pay, the journal and the returned slip.
 * The month calculated is March 2004 and the wage is paid in April unless a test moves it, so one
 * calculation can touch the tax of two months. Interim payouts are entered beforehand as a net;
 * the calculation declares them in March and takes them off what is left to pay. Refusals and
 * failed writes are held to leave nothing half stored.
 */
#include "accrual/allowances.h"
#include "accrual/calculation_table.h"
#include "accrual/interim.h"
#include "accrual/tax_breakdown.h"
#include "months/tax_free.h"
#include "records/tables.h"
#include "storage/file.h"
#include "support/support.h"

namespace tolvik::accrual {
namespace {

constexpr Month march(200403);

/// One person with a salary of 8000, who pays pension and has 1400 tax-free.
class EngineTest : public RuleTest {
protected:
    EngineTest() : RuleTest(false) { tools::addEmployee(company, "Kuusk", "Kai", 8000); }

    // The argument's type picks the table, so an Archived<Tariif> goes to another table than the
    // month's own Tariif rows.
    template <class Row>
    void add(const Row& row)
    {
        company.table<Row>().append(row);
    }
    // Returns a copy as stored at the call; call it again after a calculation, since a copy kept
    // from before shows the old amounts.
    Tariif row() { return company.table<Tariif>().at(1); }
    // Brings the wage's payment forward from April, so that it shares March's tax-free amount and
    // March's row of the journal with any interim payout.
    void payInMarch()
    {
        company.table<Tariif>().modifyAll([](Tariif& row) { row.vmaks = march; });
    }

    // Calculates everybody and then this person once more, so the amounts tested are those of a
    // repeated run: a journal row or a deduction counted twice would show.
    Calculation calculated()
    {
        arvkoik(company);
        return recalculate(company, row());
    }

    // Enters a net for person 1 on a sheet of 15 March. The row returned carries the gross as
    // well, which here means before income tax only; the calculation adds the two contributions
    // later.
    Avanss payAhead(const QString& number, const Number& net)
    {
        const InterimSheet sheet{InterimKind::Interim, number, {2004, 3, 15}};
        makeSheet(company, sheet, {1});
        return summa_va(company, rowsOn(company, sheet).front(), net).row;
    }

    // One text per journal row in table order: the month, then the chosen fields. An empty list of
    // fields leaves just the months, which is enough to count rows.
    QStringList journal(std::initializer_list<Number Vmaks::*> fields)
    {
        QStringList rows;
        for (const Vmaks& entry : company.table<Vmaks>().all()) {
            rows << entry.vmaks.text();
            for (const auto field : fields)
                rows.back() += ' ' + (entry.*field).toShortString();
        }
        return rows;
    }
};

/// The bytes of every table of the company.
std::map<QString, QByteArray> tables(Company& company)
{
    // Keyed by file name, so comparing two such maps also notices a file that was added or
    // removed.
    std::map<QString, QByteArray> files;
    for (const QFileInfo& file : QDir(company.folder().pathOf(".")).entryInfoList({"*.dbf", "*.fpt"}, QDir::Files))
        files[file.fileName()] = storage::readFile(file.filePath());
    return files;
}

QStringList texts(const std::vector<SlipLine>& lines)
{
    QStringList texts;
    for (const SlipLine& line : lines)
        texts << line.name + ' ' + line.amount.toShortString();
    return texts;
}

TEST_F(EngineTest, AnInterimPayoutIsDeclaredInItsOwnMonthAndOnlyOnce)
{
    // A net of 2000 comes from 2280: less 23 and 46 of contributions it is 2211, and (2211 - 1400)
    // x 26 % = 211 of tax. April declares the other 5720, with a tax-free 1400 of its own: (5720 -
    // 57 - 114 - 1400) x 26 % = 1079.
    payAhead("1", 2000);
    const Calculation result = calculated();
    EXPECT_THAT(journal({&Vmaks::summa, &Vmaks::tulumaks, &Vmaks::sotsmaks, &Vmaks::tk_summa, &Vmaks::kp_summa,
                         &Vmaks::tulu01}),
                ElementsAre("200403 0 211 752 23 46 2280", "200404 5720 1079 1888 57 114 5720"));
    // The slip shows both months' tax as one sum, 211 + 1079 = 1290.
    EXPECT_THAT(texts(result.withheld), ElementsAre("Töötuskindlustus 80", "Kogumispension 160", "Tulumaks 1290",
                                                    "Vahepealne väljamakse 2000"));
    EXPECT_EQ(result.vmsumma, 4470);
    EXPECT_THAT(taxBreakdown(company, result),
                testing::IsSupersetOf<QString>(
                    {"01 -    2280,00    Märts     2004",
                     "         Kokku     752,00   2280,00    211,00   2211,00     23,00   2280,00     46,00"}));
}

TEST_F(EngineTest, APayoutInTheMonthIsTaxedTogetherWithAllElseThatTheMonthPaid)
{
    // February's wage was also paid in March, so its 7760 after contributions and its tax of 1654
    // count towards March's total.
    Archived<Tariif> february;
    february.ik = 1;
    february.vmaks = march;
    february.tmmsosa = 7760;
    february.tmosa = 1654;
    add(february);
    payInMarch();
    payAhead("1", 1000);
    // (7760 + 7760 - 1400) x 26 % = 3671, of which February's pay has borne 1654.
    EXPECT_EQ(calculated().mvaljasum, 7760 - 2017 - 1000);
    EXPECT_THAT(journal({&Vmaks::summa, &Vmaks::tulumaks, &Vmaks::tmms}), ElementsAre("200403 8000 2017 8000"));
    EXPECT_EQ(row().palk_vm, 8000);
}

TEST_F(EngineTest, AdditionalLeavePaidAheadIsDeclaredOnceWithItsTax)
{
    add(Puhkused{.ik = 1, .liik = VacationKind::Additional, .paevi = 0, .tasu = 2000, .vmakskuu = march});
    // The leave bears income tax but no contributions: (2000 - 1400) x 26 % = 156, which leaves
    // the 1844 paid.
    add(Avanss{.ik = 1,
               .liik = InterimKind::AdditionalLeave,
               .vmaks = march.lastDay(),
               .kuunr = march,
               .summa = 1844,
               .bruto = 2000});
    calculated();
    EXPECT_THAT(journal({&Vmaks::tulu14, &Vmaks::tulumaks}), ElementsAre("200403 2000 156", "200404 0 1654"));
    // With the wage in March as well, one tax-free amount serves both: (2000 + 7760 - 1400) x 26 %
    // = 2174. The two journal rows must become one, with the leave still at 2000.
    payInMarch();
    arvkoik(company);
    EXPECT_THAT(journal({&Vmaks::tulu14, &Vmaks::tulumaks}), ElementsAre("200403 2000 2174"));
}

TEST_F(EngineTest, PaysAndDeductionsEnterTheirBases)
{
    const int recipient = tools::addEmployee(company, "Laps", "Liis", 0);
    company.table<Kaader>().modifyWhere(&Kaader::ik, recipient, [](Kaader& details) { details.kptulum = true; });
    add(Tliik{{}, 1, "Lisapuhkus", 5, true, true, true, "01", true, true, true});
    // This type has none of its flags set, so its 500 is paid out but stays outside the bases of
    // the deduction, the contributions and the tax.
    add(Tliik{{}, 2, "Auto", 1});
    // 12.504 % of 8000 is 1000.32, which is kept as 1000.
    add(Tasud{.ik = 1, .liik = 1, .kogus1 = 12.504_n, .protsent = true});
    add(Tasud{.ik = 1, .liik = 2, .summa = 500});
    add(Kpliik{{}, 1, "Elatis"});
    // Taken before tax: 10 % of 8000 + 1000 is 900, and the tax is (9000 - 900 - 90 - 180 - 1400)
    // x 26 % = 1672.
    add(Kinnip{.ik = 1, .kpkood = 1, .kellele = recipient, .bpprots = 10, .enne_tm = true});
    // Ended the day before March begins, so it must be missing from the slip.
    add(Kinnip{.ik = 1, .kpkood = 1, .kpsumma = 77, .lopp = {2004, 2, 29}});

    const Calculation result = calculated();
    EXPECT_THAT(texts(result.earned), ElementsAre("Põhitasu 8000", "Lisapuhkus 1000", "Auto 500"));
    EXPECT_THAT(texts(result.withheld),
                ElementsAre("Elatis 900", "Töötuskindlustus 90", "Kogumispension 180", "Tulumaks 1672"));
    EXPECT_EQ(row().palk_sum, 6658);
    EXPECT_EQ(company.table<Tasud>().at(1).summa, 1000);
    EXPECT_EQ(company.table<Kinnip>().at(1).kpsumma, 900);
    // The recipient is taxed on the 900 without a tax-free amount, 26 % being 234, and
    // recalculating them alone must still find the payer's deduction.
    recalculate(company, company.table<Tariif>().at(2));
    EXPECT_THAT(journal({&Vmaks::tulumaks, &Vmaks::tulu04, &Vmaks::ennetm}),
                ElementsAre("200404 234 900 0", "200404 1672 0 900"));
}

TEST_F(EngineTest, ARefusedCalculationWritesNothing)
{
    add(Tliik{{}, 1, "Lisapuhkus", 5, true, true, true, "01", true, true, true});
    add(Tasud{.ik = 1, .liik = 1, .kogus1 = 10, .protsent = true});
    add(Kpliik{{}, 1, "Telefon"});
    add(Kinnip{.ik = 1, .kpkood = 1, .bpprots = 1});
    const Avanss payout = payAhead("1", 2000);
    ASSERT_FALSE(calculated().isRefused());
    // Stale amounts, which a kept calculation would set right.
    company.table<Tasud>().modifyAll([](Tasud& pay) { pay.summa = 1; });
    company.table<Kinnip>().modifyAll([](Kinnip& deduction) { deduction.kpsumma = 1; });
    // A net of 9000 is more than the month's pay can cover, so each way of calculating below has
    // to refuse.
    summa_va(company, payout, 9000);

    const auto before = tables(company);
    EXPECT_THAT(arvkoik(company).refused, SizeIs(1));
    EXPECT_TRUE(recalculate(company, row()).payoutsExceedPay);
    const Calculation refused = calculatePerson(company, row());
    EXPECT_TRUE(refused.payoutsExceedPay);
    EXPECT_TRUE(tables(company) == before);
    EXPECT_EQ(company.table<Tasud>().at(1).summa, 1);
    // The breakdown shows the net of 9000 grossed up, though only that of 2000 is stored.
    EXPECT_THAT(taxBreakdown(company, refused), testing::Contains("01 -   12031,00    Märts     2004"));

    // Once the payout fits again, the same call does write: 10 % of 8000 replaces the stale 1.
    summa_va(company, payout, 2000);
    EXPECT_EQ(arvkoik(company).calculated, 1);
    EXPECT_EQ(company.table<Tasud>().at(1).summa, 800);
}

TEST_F(EngineTest, AFilledTableTaxesAsTheContractCardDoes)
{
    tools::addEmployee(company, "Sepp", "Siim", 4000);
    // Starts over on each call: old payouts are cleared and the table prepared, so the second call
    // differs only in having no rows of pay to begin with.
    const auto taxes = [&] {
        company.table<Avanss>().clear();
        prepareCalculationTable(company);
        const InterimSheet sheet{InterimKind::Interim, "1", {2004, 3, 15}};
        makeSheet(company, sheet, {2});
        const Number gross = summa_va(company, rowsOn(company, sheet).front(), 1000).row.bruto;
        arvkoik(company);
        std::vector<Number> taxes{gross};
        for (const Tariif& row : company.table<Tariif>().all(&Tariif::ik))
            taxes.push_back(row.tulumaks);
        return taxes;
    };
    // (8000 - 80 - 160 - 1400) x 26 %; what Sepp is paid in March is within March's tax-free amount.
    EXPECT_THAT(taxes(), ElementsAre(1000, 1654, 385));
    // Now the rows must be filled from the contracts, and give the same taxes. Sepp's is (4000 -
    // 40 - 80 - 1000 - 1400) x 26 % = 385.
    company.table<Tariif>().clear();
    EXPECT_THAT(taxes(), ElementsAre(1000, 1654, 385));
}

TEST_F(EngineTest, AMonthAwayLeavesNoHoursButTheLeastSocialTax)
{
    company.table<Kalender>().modifyAll([](Kalender& month) { month.normtund = 181; });
    company.table<Leping>().modifyAll([](Leping& contract) { contract.osaline = true; });
    add(Hjaotus{.ik = 1, .algus = march.firstDay(), .kalpaevi = 16, .toopaevi = 23});
    // 700 x 0.5 x 0.33 = 115.50, stored below as 116.
    EXPECT_EQ(calculated().sm_arvutus, "( = 700 * 0.500 * 0.33 ) ");
    EXPECT_EQ(row().pohi_p, 0);
    EXPECT_EQ(row().sotsmaks, 116);
    // A month without hours still counts as calculated.
    EXPECT_TRUE(row().atd);
}

TEST_F(EngineTest, AllowancePaidBeyondWhatIsOwedCannotComeOutOfATransfer)
{
    company.table<Kaader>().modifyAll([](Kaader& details) { details.pkonto = 1; });
    calculated();
    // Paid 400 against 300 owed leaves 100 to recover. Saving it also marks the person
    // uncalculated, which is why the next run takes them up.
    const Komand allowance = saveAllowance(company, {.ik = 1, .arv_kom = 300, .maks_kom = 400}, {}).row;
    EXPECT_THAT(arvkoik(company, Whom::Uncalculated).refused, SizeIs(1));
    EXPECT_FALSE(row().atd);
    // The refusal keeps the wage of the earlier calculation.
    EXPECT_EQ(row().brutopalk, 8000);
    deleteAllowances(company, {allowance});
    EXPECT_EQ(arvkoik(company, Whom::Uncalculated).calculated, 1);
    // Nobody is left uncalculated, so a second run finds no work.
    EXPECT_EQ(arvkoik(company, Whom::Uncalculated).calculated, 0);
}

TEST_F(EngineTest, ANetIsGrossedUpWithTheMonthsOtherPayouts)
{
    // With nothing tax-free, 1351 less 26 %, rounded to 351, is 1000. The tax is in whole kroons,
    // so the 40 cents of the third net pass straight into its gross.
    for (const auto& [taxFree, net, gross] :
         {std::tuple{0, 1000_n, 1351_n}, {500, 1000, 1176}, {0, 1000.40_n, 1351.40_n}}) {
        company.table<Tariif>().modifyAll([&](Tariif& row) { row.ar_mvaba = taxFree; });
        EXPECT_EQ(payAhead("1", net).bruto, gross);
    }
    company.table<Tariif>().modifyAll([](Tariif& row) { row.ar_mvaba = 500; });
    add(Avanss{.ik = 1, .lehe_nr = "2", .vmaks = march.lastDay(), .summa = 2000, .bruto = 2500});
    // The other payout has used up the 500 and borne 500 of tax: (2500 + 1378 - 500) x 26 % = 878,
    // less 500 leaves 378 on this one.
    EXPECT_EQ(payAhead("1", 1000).bruto, 1378);
}

// A calculation's rows of the journal say what tax-free amount it applied, as the declaration fills them in, however
// often they are rewritten: paid within the month and paid in the next.
TEST_F(EngineTest, TheJournalKeepsTheTaxFreeAmountThatWasApplied)
{
    const auto taxFree = [&](const std::vector<Vmaks>& rows) {
        QStringList each;
        for (const Vmaks& row : rows)
            each << row.vmaks.text() + ' ' + row.mvaba.toShortString() + (row.ontr ? " X" : "");
        return each;
    };
    payAhead("1", 2000);
    for (const bool nextMonth : {false, true}) {
        SCOPED_TRACE(nextMonth);
        if (!nextMonth)
            payInMarch();
        arvkoik(company);
        const QStringList declared = taxFree(months::paidWithTaxFree(company));
        // An empty list would let the comparisons below pass without testing anything.
        ASSERT_THAT(declared, Not(IsEmpty()));
        months::mvaba2vm(company);
        // Both ways of calculating rewrite the journal rows after the tax-free amounts were filled
        // in, and must put the same amounts back.
        arvkoik(company);
        recalculate(company, row());
        EXPECT_THAT(taxFree(company.table<Vmaks>().where(&Vmaks::vmaks, march)), declared);
        EXPECT_THAT(taxFree(company.table<Vmaks>().all()), testing::Each(Has(" 1400 X")));
    }
}

TEST_F(EngineTest, AFailedWriteLeavesEverybodyCalculatedOrNobody)
{
    tools::addEmployee(company, "Mänd", "Mati", 5000);
    // Moves the failure one write further on each pass, until a run has no such write left to
    // fail.
    for (int nth = 1; failAtWrite(nth, Failure::Once, [&] { arvkoik(company); }); ++nth) {
        const auto done = company.table<Tariif>().where(&Tariif::atd, true).size();
        // Of two people, one calculated alone would mean that a failed run kept part of its work;
        // the journal must agree, with a row for each person calculated.
        EXPECT_NE(done, 1U);
        EXPECT_THAT(journal({}), SizeIs(done));
    }
    EXPECT_EQ(storage::Dbf::read(company.folder().pathOf("ajad.dbf")).count(), 10);
}

} // namespace

} // namespace tolvik::accrual
