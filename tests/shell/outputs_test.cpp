#include "bank/postings.h"
#include "bank/sheet_payment.h"
#include "declarations/annexes.h"
#include "declarations/tax_return.h"
#include "records/tables.h"
#include "sample/generator.h"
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
        // The accrual model declares the tax on a recipient's maintenance, but does not post it.
        const auto accrued = filtered(company.table<Vmaks>().where(&Vmaks::kuunr, company.month()),
                                      [](const Vmaks& row) { return row.kellelt == 0; });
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

    tools::sendLastSheet(company, "palk");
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
    expectDeclarationAndPostingsToAgree(company);
}

} // namespace

} // namespace tolvik::shell
