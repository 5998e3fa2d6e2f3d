/*
 * Checks how a person's tax-free amounts are saved when a second open copy of the same company has
 * moved one of them in the meantime. A field that only the other copy changed is kept, and a field
 * that both changed is refused.
 */
#include "accrual/calculation_table.h"
#include "months/rates.h"
#include "records/tables.h"
#include "support/support.h"

namespace tolvik::accrual {
namespace {

class TaxFreeCardTest : public RuleTest {
protected:
    TaxFreeCardTest() : RuleTest(false) { otherCopy.readActiveMonth(); }

    Company otherCopy{sample.installation, company.folder().path(), "", 1};
};

TEST_F(TaxFreeCardTest, APersonsCardKeepsTheMinimumThatAnotherCopysRatesCardMoved)
{
    const auto calculations = company.table<Tariif>();
    const Tariif opened = calculations.append({.ik = 1, .atd = true, .ar_mvaba = 1400, .vm_mvaba = 1400});

    std::vector rates{months::provideRates(otherCopy, otherCopy.month(), months::MissingRates::Blank)};
    rates.push_back(months::jktulum(otherCopy, rates[0]));
    std::vector edited = rates;
    edited[0].mvaba = 1700;
    ASSERT_FALSE(months::saveAccrualRates(otherCopy, edited[0], edited[1], rates[0], rates[1], false));
    ASSERT_EQ(calculations.at(1).ar_mvaba, 1700);

    // Only vm_mvaba differs from the opened row, so the stored 1700 survives although this copy
    // still holds 1400; atd is cleared.
    Tariif mine = opened;
    mine.vm_mvaba = 1000;
    EXPECT_FALSE(saveTaxFreeAmounts(company, mine, opened));
    EXPECT_EQ(std::tuple(calculations.at(1).ar_mvaba, calculations.at(1).vm_mvaba, calculations.at(1).atd),
              std::tuple(1700_n, 1000_n, false));

    // Now ar_mvaba was opened as 1400, is stored as 1700 and is wanted as 1200, so the save is
    // refused.
    mine.ar_mvaba = 1200;
    EXPECT_THAT(saveTaxFreeAmounts(company, mine, opened).text, Has("Maksuvabad summad: "));
    EXPECT_THAT(saveTaxFreeAmounts(company, mine, opened).text, Has("(Arvestuskuu)"));
    EXPECT_EQ(calculations.at(1).ar_mvaba, 1700);
}

} // namespace
} // namespace tolvik::accrual
