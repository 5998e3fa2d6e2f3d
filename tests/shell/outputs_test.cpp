#include "accrual/calculation_table.h"
#include "bank/accrual_orders.h"
#include "bank/postings.h"
#include "bank/sheet_payment.h"
#include "bank/transfers.h"
#include "company/ids.h"
#include "database/sort.h"
#include "declarations/annexes.h"
#include "declarations/tax_return.h"
#include "payout/base_pay.h"
#include "records/tables.h"
#include "registers/contracts.h"
#include "registers/persons.h"
#include "reports/accrual_sheets.h"
#include "reports/deduction_analysis.h"
#include "reports/month_summaries.h"
#include "reports/wage_fund.h"
#include "sample/generator.h"
#include "support/books_check.h"
#include "support/support.h"

namespace tolvik::shell {
namespace {

class GeneratedCompanyTest : public testing::Test {
protected:
    GeneratedCompanyTest() { QDir(directory.path()).mkdir("firma"); }

    static void expectDeclarationAndPostingsToAgree(Company& company)
    {
        const auto paid = company.table<Vmaks>().where(&Vmaks::vmaks, company.month());
        const declarations::TaxReturn tsd = declarations::arvuta(company);
        EXPECT_GT(tsd.atulum, 10'000);
        EXPECT_EQ(tsd.atulum, sum(paid, &Vmaks::tulumaks));
        EXPECT_EQ(tsd.asots, sum(paid, &Vmaks::sotsmaks));
        EXPECT_EQ(tsd.contributions->tkmakse, sum(paid, &Vmaks::tk_summa));
        EXPECT_EQ(tsd.contributions->kpmakse, sum(paid, &Vmaks::kp_summa));
        const auto benefit = declarations::annexOfMonth<TsdL4>(company);
        ASSERT_TRUE(benefit);
        EXPECT_GT(tsd.partB.b_tulumaks, 0);
        EXPECT_EQ(tsd.partB.b_tulumaks, benefit->rida18);
        EXPECT_EQ(tsd.partB.b_sotsmaks, benefit->rida20);

        const auto postings = bank::moodusta(company);
        const auto credited = [&](const QString& account) {
            return sum(postings, [&](const bank::Kanne& line) { return line.konto == account ? line.kreedit : 0; });
        };
        // The tax on a recipient's maintenance too, which the ledger owes the tax office as the declaration does.
        const auto accrued = company.table<Vmaks>().where(&Vmaks::kuunr, company.month());
        EXPECT_EQ(credited("2320"), sum(accrued, &Vmaks::tulumaks));
        EXPECT_EQ(credited("2330"), sum(accrued, &Vmaks::sotsmaks));
        EXPECT_EQ(sum(postings, &bank::Kanne::deebet), sum(postings, &bank::Kanne::kreedit));
    }

    QTemporaryDir directory{tools::scratchPattern()};
    tools::ScriptedUser user;
    Installation installation{directory.path(), user};
};

TEST_F(GeneratedCompanyTest, APayoutMonthsBankFileDeclarationAndPostingsAgreeWithTheJournal)
{
    Company company(installation, "firma", "Näidis OÜ", 1);
    tools::generateCompany(company, {.persons = 45, .months = 3});
    expectDeclarationAndPostingsToAgree(company);

    // The generator has sent the sheet already: the file is made again when the user says so.
    user.answers = {1};
    tools::sendLastSheet(company, "palk");
    EXPECT_THAT(user.heard.back(), Has("juba varasemas failis panka saadetud"));
    Number ordered;
    for (const QByteArray& order : storage::readFile(company.folder().pathOf("palk.txt")).split('\n'))
        ordered += Number(order.mid(86, 12).trimmed().toLongLong()) / 100;
    const auto paid = company.table<Vmaks>().where(&Vmaks::lehe_id, bank::bankSheets(company).back().id);
    EXPECT_GT(ordered, 100'000);
    // A negative net cannot be ordered: the file leaves it out.
    EXPECT_THAT(filtered(paid, [](const Vmaks& row) { return row.net() < 0; }), SizeIs(1));
    EXPECT_EQ(ordered, sum(filtered(paid, [](const Vmaks& row) { return row.net() > 0; }), &Vmaks::net));
}

TEST_F(GeneratedCompanyTest, AnAccrualMonthsDeclarationAndPostingsAgreeWithTheJournal)
{
    Company company(installation, "firma", "Näidis OÜ", 1);
    tools::generateCompany(company, {.persons = 45, .months = 3, .accrualMonths = 3});
    // The month's advances are interim payouts, and some daily allowances are paid at once: both are declared in it.
    const Month month = company.month();
    EXPECT_THAT(filtered(company.table<Vmaks>().where(&Vmaks::vmaks, month),
                         [&](const Vmaks& row) { return row.kuunr == month && row.tulumaks > 0; }),
                SizeIs(testing::Gt(30)));
    EXPECT_GT(sum(company.table<Komand>().all(), &Komand::maks_kom), 0);
    EXPECT_THAT(filtered(company.table<Vmaks>().where(&Vmaks::kuunr, month),
                         [](const Vmaks& row) { return row.kellelt != 0 && row.tulumaks > 0; }),
                Not(IsEmpty()));
    expectDeclarationAndPostingsToAgree(company);
}

/// Employees' contributions, pays outside the gross, daily allowances paid at once and with the pay, persons paid in
/// cash, and departments that the chart of accounts does not name.
TEST_F(GeneratedCompanyTest, AnAccrualMonthsReportsTotalTheMoneyThatMovesAndThePayThatWasCalculated)
{
    Company company(installation, "firma", "Näidis OÜ", 1);
    tools::generateCompany(company, {.persons = 45, .accrualMonths = 1});
    const auto calculations = company.table<Tariif>().all();
    const auto allowances = company.table<Komand>().all();
    ASSERT_GT(sum(calculations, &Tariif::tk_summa) + sum(calculations, &Tariif::kp_summa), 0);
    ASSERT_GT(sum(calculations, &Tariif::polebrutos), 0);
    ASSERT_GT(sum(allowances, &Komand::maks_kom), 0);
    ASSERT_GT(sum(allowances, &Komand::arv_kom) - sum(allowances, &Komand::maks_kom), 0);

    const auto sheet = reports::payrollRows(company, {}, true).rows;
    const auto cash = reports::cashRows(company, {}).rows;
    const auto payouts = reports::netPayouts(company);
    const Number toPay = sum(sheet, &Tariif::palk_sum);
    const Number inCash = sum(cash, [&](const Tariif& row) { return payouts.at(row.ik).inCash; });
    Number ordered;
    for (const MKorr& order : bank::monthOrders(company, 1))
        ordered += order.tekst2.endsWith(" palk") ? order.summa : 0;

    const reports::PayrollSummary summary = reports::payrollSummary(company);
    EXPECT_EQ(summary.toBank, ordered);
    // The employer's unemployment insurance is a labour cost and goes to the tax office, on the base that the
    // returns of the months that pay the month declare.
    const Number insured = sum(company.table<Vmaks>().where(&Vmaks::kuunr, company.month()), &Vmaks::tk_alsum);
    EXPECT_GT(summary.employerInsurance, 0);
    EXPECT_EQ(summary.employerInsurance, insured.percent(declarations::declarationRates(company).tkm_a).rounded());
    EXPECT_EQ(summary.wagesInCash() + summary.additionalLeave, inCash);
    EXPECT_EQ(summary.toBank + inCash, toPay + sum(allowances, &Komand::arv_kom) - sum(allowances, &Komand::maks_kom));

    // The statement's line of all persons adds up to what is paid in cash.
    const auto statement = reports::deductionStatement(company);
    const auto totalOf = [&](const QString& kind) {
        return *std::ranges::find_if(
            statement, [&](const reports::Kinisik& line) { return line.isTotal() && line.kinnil == kind; });
    };
    const reports::Kinisik persons = totalOf("");
    EXPECT_EQ(totalOf("ÜLEKANNE HOIUSELE").kinnip, summary.toBank);
    EXPECT_EQ(persons.arvest - persons.kinni - summary.toBank, persons.valjam);
    EXPECT_EQ(persons.valjam, inCash);
    // Their lines list all that is withheld, paid apart or sent to the bank.
    const Number listed = persons.kinni + summary.toBank;
    EXPECT_EQ(
        sum(statement,
            [](const reports::Kinisik& line) { return line.isTotal() && !line.kinnil.isEmpty() ? line.kinnip : 0; }),
        listed);
    EXPECT_EQ(sum(reports::deductionsByAccount(company), &Kinkont::summa), listed);

    // The month's pay, from what was entered: base pay, supplements, every pay and the vacation pay.
    Number pay = sum(company.table<Tasud>().all(), &Tasud::summa);
    for (const Tariif& row : calculations)
        pay += row.pohi_p + row.tdtasu + row.puhk_vm;
    const Number socialTax = sum(calculations, &Tariif::sotsmaks);
    for (const auto& shares : {reports::wageFund(company), reports::payByAccount(company)}) {
        EXPECT_THAT(shares, SizeIs(testing::Ge(3)));
        EXPECT_EQ(sum(shares, &reports::FundShare::summa), pay);
        EXPECT_EQ(sum(shares, &reports::FundShare::sotsmaks), socialTax);
    }
}

/// Pays that their types pay from an account of their own would go apart from the wage by the orders by pay type, which
/// no menu offers: the month's orders and the wage transfer sheet, which the menus offer, each send the whole net.
TEST_F(GeneratedCompanyTest, AnAccrualMonthsBankFilesSendTheNetOnce)
{
    Company company(installation, "firma", "Näidis OÜ", 1);
    tools::generateCompany(company, {.persons = 45, .accrualMonths = 1});
    company.table<Tliik>().modifyAll([](Tliik& row) { row.arvelt = 2; });
    accrual::arvkoik(company);
    ASSERT_GT(sum(company.table<Tariif>().all(), &Tariif::ytasud), 0);
    const Number apart = sum(bank::payOrders(company), &MKorr::summa);
    ASSERT_GT(apart, 0);

    Number ordered;
    for (const MKorr& order : bank::monthOrders(company, 1))
        ordered += order.tekst2.endsWith(" palk") ? order.summa : 0;
    const auto wages =
        bank::transfers(company, company.table<Tariif>().all(), {.deductions = false, .interimPayouts = false});
    const Number toBank = reports::payrollSummary(company).toBank;
    EXPECT_EQ(ordered, toBank);
    EXPECT_EQ(sum(wages, &Ykandele::summa), toBank);
}

/// The income tax that the calculation withholds from maintenance for a recipient whose card says so.
TEST_F(GeneratedCompanyTest, AnAccrualMonthsReportsCountTheTaxWithheldForRecipients)
{
    Company company(installation, "firma", "Näidis OÜ", 1);
    tools::generateCompany(company, {.persons = 45, .accrualMonths = 1});
    const auto expectTheWithheldTax = [&] {
        const auto forRecipients = filtered(company.table<Vmaks>().where(&Vmaks::kuunr, company.month()),
                                            [](const Vmaks& row) { return row.kellelt != 0; });
        const Number tax = sum(forRecipients, &Vmaks::tulumaks);
        EXPECT_EQ(reports::payrollSummary(company).maintenanceTax, tax);
        EXPECT_EQ(sum(reports::deductionsByAccount(company), &Kinkont::alim_tmaks), tax);
        // The deduction statement takes it apart only from a type named as maintenance, which this one is not.
        const auto statement = reports::deductionStatement(company);
        const auto linesOf = [&](bool totals, const QString& text) {
            return sum(statement, [&](const reports::Kinisik& line) {
                return line.isTotal() == totals && line.kinnil == text ? line.kinnip : 0;
            });
        };
        EXPECT_EQ(linesOf(true, "ELATIS"), linesOf(false, "ELATIS"));
        EXPECT_GT(linesOf(true, "ELATIS"), 0);
        EXPECT_EQ(linesOf(true, "Alimendid - tulumaks"), 0);
        EXPECT_EQ(sum(reports::taxByMunicipality(company), &reports::MunicipalTax::tulumaks),
                  sum(company.table<Tariif>().all(), &Tariif::tulumaks) + tax);
        return tax;
    };
    EXPECT_GT(expectTheWithheldTax(), 0);
    company.table<Kaader>().modifyAll([](Kaader& details) { details.kptulum = false; });
    accrual::arvkoik(company);
    EXPECT_EQ(expectTheWithheldTax(), 0);
}

class GeneratedDeletesTest : public GeneratedCompanyTest {
protected:
    /// `books` checks the books after each person's deletes; its taxes are worked out as payouts tax a month.
    static void expectTheDeletesToKeepWhatWasPaid(Company& company, const std::function<Refusal(int)>& deleteContract,
                                                  BooksCheck* books = nullptr);
};

/// Every contract that has ended, and every person without one, is tried for a delete: whoever the open months have
/// paid or declared is refused with every byte kept, and the month's declaration still equals its journal.
void GeneratedDeletesTest::expectTheDeletesToKeepWhatWasPaid(Company& company,
                                                             const std::function<Refusal(int)>& deleteContract,
                                                             BooksCheck* books)
{
    int refused = 0;
    for (Leping contract : company.table<Leping>().all()) {
        contract.lopp = (company.month() - 1).lastDay();
        contract = company.table<Leping>().save(contract);
        auto before = filesOf(company);
        const Refusal kept = deleteContract(contract.ik);
        EXPECT_THAT(changedSince(company, before), IsEmpty());
        company.table<Leping>().remove(contract);
        before = filesOf(company);
        const Refusal stays = registers::kustuisi(company, contract.ik);
        EXPECT_THAT(changedSince(company, before), IsEmpty());
        // The payout model's contract delete has refusals of its own wording.
        EXPECT_EQ(static_cast<bool>(kept), static_cast<bool>(stays)) << stays.text.toStdString();
        company.table<Leping>().append(contract);
        if (books != nullptr)
            (*books)("the deletes of person " + std::to_string(contract.ik));
        refused += kept ? 1 : 0;
    }
    EXPECT_GT(refused, 40);
    expectDeclarationAndPostingsToAgree(company);
}

TEST_F(GeneratedDeletesTest, AnAccrualMonthDeletesNobodyWhomItPaidOrDeclared)
{
    Company company(installation, "firma", "Näidis OÜ", 1);
    tools::generateCompany(company, {.persons = 45, .months = 3, .accrualMonths = 3});
    expectTheDeletesToKeepWhatWasPaid(
        company, [&](int ik) { return registers::lep_del(company, company.table<Leping>().lookUp(&Leping::ik, ik)); });
}

TEST_F(GeneratedDeletesTest, APayoutMonthDeletesNobodyWhomItPaid)
{
    Company company(installation, "firma", "Näidis OÜ", 1);
    tools::generateCompany(company, {.persons = 45, .months = 2});
    BooksCheck books(company);
    expectTheDeletesToKeepWhatWasPaid(
        company,
        [&](int ik) {
            const QStringList refusals = payout::deleteContract(company, ik);
            return refusals.isEmpty() ? Refusal() : Refusal(refusals.front());
        },
        &books);
}

// The demo's bailiff is paid by the number that the person counter would hand out next.
TEST_F(GeneratedDeletesTest, TheDemosNextPersonTakesNoPayeesNumberBeforeTheSortOrAfterIt)
{
    Company company(installation, "firma", "Näidis OÜ", 1);
    tools::generateCompany(company, tools::demoPlan);
    int highest = 0;
    for (const Kinnip& deduction : company.table<Kinnip>().all())
        highest = std::max(highest, deduction.kellele);
    ASSERT_GT(highest, 0);
    registers::PersonFile file = registers::newPersonFile();
    file.person.isikukood = 38001010099;
    file.person.pnimi = "Uus";
    EXPECT_GT(registers::savePerson(company, file, {}).ik, highest);
    database::pysi_idx(company);
    EXPECT_GT(counter(company, "ik"), highest);
}

} // namespace

} // namespace tolvik::shell
