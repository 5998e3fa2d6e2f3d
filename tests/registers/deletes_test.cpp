#include "records/tables.h"
#include "registers/contracts.h"
#include "registers/persons.h"
#include "support/support.h"

namespace tolvik::registers {
namespace {

/// A person who left in February, in the accrual-model March.
class LeaverTest : public RuleTest {
protected:
    LeaverTest() : RuleTest(false)
    {
        company.table<Leping>().modifyAll([](Leping& contract) { contract.lopp = {2004, 2, 29}; });
        company.table<Avanss>().append(
            {.ik = ik, .lehe_nr = "7", .vmaks = {2004, 3, 15}, .kuunr = company.month(), .summa = 1500});
        company.table<Vmaks>().append({.ik = ik,
                                       .kuunr = company.month(),
                                       .vmaks = company.month(),
                                       .summa = 2717,
                                       .tulumaks = 527,
                                       .sotsmaks = 690});
        for (const auto& [id, month] : {std::pair(1, Month(200401)), {2, company.month()}}) {
            company.table<Puhkused>().append({.id = id, .ik = ik, .vmakskuu = month});
            company.table<Hleht>().append({.ik = ik,
                                           .hl_nr = QString::number(id),
                                           .eskp = month.firstDay(),
                                           .viimkp = month.firstDay().addDays(3)});
        }
    }
    Leping contract() { return company.table<Leping>().lookUp(&Leping::ik, ik); }

    const int ik = tools::addEmployee(company, "Kask", "Kai", 8000);
};

TEST_F(LeaverTest, AContractWithAPaidInterimPayoutIsNotDeletedAndOnlyTheMonthsUnpaidRowsGoWithIt)
{
    EXPECT_EQ(lep_del(company, contract()), QString(paidRefusal) + "7, 15.03.2004, 1500,00");
    EXPECT_EQ(std::tuple(company.table<Leping>().count(), company.table<Avanss>().count(),
                         company.table<Vmaks>().lookUp(&Vmaks::ik, ik).tulumaks),
              std::tuple(1, 1, 527));

    company.table<Avanss>().modifyAll([](Avanss& row) { row.summa = 0; });
    company.table<Avanss>().append({.ik = ik, .lehe_nr = "2", .kuunr = company.month() - 1, .summa = 900});
    EXPECT_EQ(lep_del(company, contract()), "");
    EXPECT_EQ(company.table<Leping>().count(), 0);
    EXPECT_THAT(company.table<Avanss>().all(), ElementsAre(testing::Field(&Avanss::lehe_nr, "2")));
    EXPECT_THAT(company.table<Puhkused>().all(), ElementsAre(testing::Field(&Puhkused::id, 1)));
    EXPECT_THAT(company.table<Hleht>().all(), ElementsAre(testing::Field(&Hleht::hl_nr, "1")));
}

TEST_F(LeaverTest, APersonWhomADeductionNamesAsRecipientIsNotDeleted)
{
    const int recipient = tools::addEmployee(company, "Saar", "Mari", 0);
    company.table<Leping>().removeWhere(&Leping::ik, recipient);
    company.table<Kinnip>().append({.id = 1, .ik = ik, .kellele = recipient, .kpsumma = 200, .k_peetud = 200});
    EXPECT_EQ(kustuisi(company, recipient), "Ei saa kustutada isikut, kellele on määratud kinnipidamine");
    company.table<Kinnip>().modifyAll([](Kinnip& row) { row.makstud = 200; });
    EXPECT_EQ(kustuisi(company, recipient), "Ei saa kustutada isikut, kellel on väljamakstud kinnipidamine");
    EXPECT_EQ(std::pair(company.table<Kinnip>().count(), company.table<Ik>().count()), std::pair(1, 2));
}

} // namespace
} // namespace tolvik::registers
