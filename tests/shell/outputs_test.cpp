#include "bank/postings.h.h"
#include "bank/sheet_payment.h.h"
#include "declarations/tax_return.h.h"
#include "records/tables.h.h"
#include "sample/generator.h.h"
#include "support/support.h"
#include "support/support.h.h"

namespace tolvik::shell {
namespace {

namespace {

TEST(GeneratedCompanyTest, TheBankFileTheDeclarationAndThePostingsAgreeWithTheJournal)
{
    QTemporaryDir directory(tools::scratchPattern());
    QDir(directory.path()).mkdir("firma");
    tools::ScriptedUser user;
    Installation installation(directory.path(), user);
    Company company(installation, "firma", "Näidis OÜ", 1);
    tools::generateCompany(company, {.persons = 45, .months = 3});
    const auto journal = company.table<Vmaks>();

    tools::sendLastSheet(company, "palk");
    Number ordered;
    for (const QByteArray& order : storage::readFile(company.folder().pathOf("palk.txt")).split('\n'))
        ordered += Number(order.mid(86, 12).trimmed().toLongLong()) / 100;
    EXPECT_GT(ordered, 100'000);
    EXPECT_EQ(ordered, sum(journal.where(&Vmaks::lehe_id, bank::bankSheets(company).back().id), &Vmaks::net));

    const auto paid = journal.where(&Vmaks::vmaks, company.month());
    const declarations::TaxReturn tsd = declarations::arvuta(company);
    EXPECT_EQ(tsd.atulum, sum(paid, &Vmaks::tulumaks));
    EXPECT_EQ(tsd.asots, sum(paid, &Vmaks::sotsmaks));
    EXPECT_EQ(tsd.contributions->tkmakse, sum(paid, &Vmaks::tk_summa));
    EXPECT_EQ(tsd.contributions->kpmakse, sum(paid, &Vmaks::kp_summa));

    const auto postings = bank::moodusta(company);
    EXPECT_GT(sum(postings, &bank::Kanne::deebet), sum(paid, &Vmaks::summa));
    EXPECT_EQ(sum(postings, &bank::Kanne::deebet), sum(postings, &bank::Kanne::kreedit));
}

} // namespace

} // namespace

} // namespace tolvik::shell
