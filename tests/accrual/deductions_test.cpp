#include "accrual/deductions.h"
#include "accrual/forms/programs.h"
#include "accrual/pay_sums.h"
#include "company/settings.h"
#include "records/tables.h"
#include "support/support.h"

namespace tolvik::accrual {
namespace {

using DeductionTest = ScreenTest;

TEST_F(DeductionTest, APercentageIsTakenOfTheGrossAndAPassedOnOneStays)
{
    tools::addSampleStaff(company);
    const int ik = tools::addEmployee(company, "Aas", "Aino", 10000);
    company.table<Tasud>().append({.ik = ik, .liik = 1, .summa = 2000});
    company.table<Tasud>().append({.ik = ik, .liik = 4, .summa = 500});
    company.table<Puhkused>().append(
        {.ik = ik, .liik = VacationKind::Regular, .tasu = 1500, .vmakskuu = company.month()});
    company.table<Puhkused>().append(
        {.ik = ik, .liik = VacationKind::Additional, .tasu = 800, .vmakskuu = company.month()});
    open(kinni1, [&](Driver& ui) {
        ui.press("Ctrl+N");
        ui.choose("Kellelt:", "Aas");
        ui.choose("Kinnipidamise liik:", "Elatis");
        ui.click("% brotopalgast");
        ui.fill("Kinni pidada:", "10");
        ui.fill("Kehtib kuni:", "10.02.2008");
        ui.press("F10");
        EXPECT_EQ(ui.currentRow(), "Aas, Aino|Elatis|10,00|1350,00");

        company.table<Kinnip>().modifyAll([](Kinnip& row) { row.makstud = 1; });
        ui.press("Ctrl+T Y");
        EXPECT_THAT(ui.answer(), Has("sest see on saajale välja makstud"));
    });
    const Kinnip row = company.table<Kinnip>().at(1);
    EXPECT_EQ(std::pair(row.enne_tm, row.lopp), std::pair(true, QDate(2008, 2, 29)));
}

/// A deduction of 200 that a payout or the calculation has withheld, but that has not reached its recipient.
class WithheldDeductionTest : public RuleTest, public testing::WithParamInterface<bool> {
protected:
    WithheldDeductionTest() : RuleTest(GetParam())
    {
        tools::addSampleStaff(company);
        const int ik = tools::addEmployee(company, "Aas", "Aino", 10000);
        company.table<Kinnip>().append({.id = 1, .ik = ik, .kpkood = 1, .kpsumma = 200, .k_peetud = 200});
    }
};

TEST_P(WithheldDeductionTest, StaysWhileAPayoutHoldsWhatItWithheld)
{
    const bool payoutModel = GetParam();
    const Kinnip withheld = company.table<Kinnip>().at(1);
    // A payout keeps what it withheld, which would then be owed to nobody; the calculation withholds anew.
    EXPECT_EQ(deletionRefusal(company, withheld, "Elatis").contains("väljamaksest kinni peetud"), payoutModel);
    EXPECT_EQ(deleteDeduction(company, withheld), !payoutModel);
    EXPECT_EQ(company.table<Kinnip>().count(), payoutModel ? 1 : 0);
}

/// What saving the deduction with one change is refused with; empty when it is stored.
QString refusalOf(Company& company, const Kinnip& opened, const std::function<void(Kinnip&)>& change)
{
    Kinnip edited = opened;
    change(edited);
    return saveDeduction(company, edited, opened).refusal.text;
}

// What the payout withheld went to its recipient by its rule of tax, and perhaps to the bank: neither changes after;
// the amount left to withhold still does.
TEST_P(WithheldDeductionTest, KeepsItsRecipientAndTaxWhileAPayoutHoldsWhatItWithheld)
{
    const bool payoutModel = GetParam();
    company.table<Kellele>().append({.kellele = 15, .nimi = "Kohtutäitur Kask", .pank = 767, .arvenr = "221020304050"});
    company.table<Kinnip>().modifyAll([](Kinnip& row) { row.enne_tm = true; }); // maintenance, before tax
    const Kinnip withheld = company.table<Kinnip>().at(1);
    const auto before = filesOf(company);
    const auto changed = [&](const std::function<void(Kinnip&)>& change) {
        return refusalOf(company, withheld, change);
    };
    for (const auto& change : std::vector<std::function<void(Kinnip&)>>{[](Kinnip& row) { row.kellele = 15; },
                                                                        [](Kinnip& row) { row.kpkood = 2; }}) {
        const QString refusal = changed(change);
        EXPECT_EQ(refusal.contains("juba väljamaksest kinni peetud"), payoutModel) << refusal.toStdString();
        if (payoutModel) {
            EXPECT_THAT(changedSince(company, before), testing::IsEmpty());
        }
    }
    // The list of a type's deductions edits the flag itself, and is held to the same.
    Kinnip untaxed = withheld;
    untaxed.enne_tm = false;
    EXPECT_EQ(amendDeduction(company, untaxed, withheld).refusal.text.contains("juba väljamaksest kinni peetud"),
              payoutModel);
    if (payoutModel) {
        EXPECT_THAT(changedSince(company, before), testing::IsEmpty());
    }
    EXPECT_EQ(changed([](Kinnip& row) { row.kpsumma = 300; }), "");
    EXPECT_EQ(company.table<Kinnip>().at(1).kpsumma, 300);
}

// What a bank file of the month passed on went to its recipient by its rule of tax: a change would leave the books
// naming another recipient than the bank was sent, and a delete would give the money to the debtor as well.
TEST(PassedOnDeduction, KeepsItsRecipientAndTaxOnceABankFileOfTheMonthCarriedIt)
{
    tools::ScriptedUser user;
    tools::Sample sample(user, false);
    Company& company = sample.company;
    tools::addSampleStaff(company);
    company.table<Kinnip>().append({.id = 1,
                                    .ik = tools::addEmployee(company, "Aas", "Aino", 10000),
                                    .kpkood = 1,
                                    .kellele = 15,
                                    .kpsumma = 200,
                                    .enne_tm = true});
    company.table<Kellele>().append({.kellele = 15, .nimi = "Kohtutäitur Kask", .pank = 767, .arvenr = "221020304050"});
    company.transact([&] { company.save(SentToBank{company.month().text(), "", " 1"}); });
    const Kinnip passedOn = company.table<Kinnip>().at(1);
    const auto before = filesOf(company);
    const auto changed = [&](const std::function<void(Kinnip&)>& change) {
        return refusalOf(company, passedOn, change);
    };
    EXPECT_THAT(changed([](Kinnip& row) { row.kellele = 0; }), Has("panka saadetud"));
    EXPECT_THAT(changed([](Kinnip& row) { row.kpkood = 2; }), Has("panka saadetud")); // maintenance, before tax
    // Less withheld, or none, would give the debtor what the recipient was sent.
    EXPECT_THAT(changed([](Kinnip& row) { row.kpsumma = 0; }), Has("panka saadetud"));
    EXPECT_THAT(changed([](Kinnip& row) { row.bpprots = 5; }), Has("panka saadetud"));
    EXPECT_THAT(changed([&](Kinnip& row) { row.lopp = (company.month() - 1).lastDay(); }), Has("panka saadetud"));
    Kinnip untaxed = passedOn;
    untaxed.enne_tm = false;
    EXPECT_THAT(amendDeduction(company, untaxed, passedOn).refusal.text, Has("panka saadetud"));
    EXPECT_THAT(deletionRefusal(company, passedOn, "Elatis"), Has("panka saadetud"));
    EXPECT_FALSE(deleteDeduction(company, passedOn));
    EXPECT_THAT(changedSince(company, before), testing::IsEmpty());
    // An end in a later month leaves this one as it was.
    EXPECT_EQ(changed([&](Kinnip& row) { row.lopp = (company.month() + 2).lastDay(); }), "");

    // Another month's file says nothing of this one.
    company.transact([&] { company.save(SentToBank{(company.month() + 1).text(), "", " 1"}); });
    EXPECT_EQ(changed([](Kinnip& row) { row.kellele = 0; }), "");
}

INSTANTIATE_TEST_SUITE_P(Models, WithheldDeductionTest, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Payout" : "Accrual"; });

TEST(FlatTax, CutsTheCentsAndNeverGoesBelowZero)
{
    EXPECT_EQ(tulumax1(1000.75_n, 400, 26), 156);
    EXPECT_EQ(tulumax1(300, 400, 26), 0);
}

} // namespace

} // namespace tolvik::accrual
