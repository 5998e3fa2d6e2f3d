/*
 * Checks when money in the open month blocks removing or ending a contract, deleting a person or
 * merging two numbers, and which rows go or stay when nothing blocks it. The tests call the
 * register functions directly, without screens. They share a fixture whose interim payout of 1500
 * already blocks the delete, so a test that needs a free path zeroes or clears it first. Refusals
 * are compared by their text, and filesOf() before with changedSince() after shows that a refused
 * call left the company's files alone.
 */
#include "company/settings.h"
#include "records/tables.h"
#include "registers/contracts.h"
#include "registers/paid.h"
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
        // February's wage, paid and declared in February.
        company.table<Vmaks>().append({.ik = ik,
                                       .kuunr = Month(200402),
                                       .vmaks = Month(200402),
                                       .summa = 2717,
                                       .tulumaks = 527,
                                       .sotsmaks = 690});
        // Number 1 lies in January and number 2 in the active month, so a test can tell by number
        // which month's rows were taken. The first pair spells out its type because the list's
        // element type is deduced from it.
        for (const auto& [id, month] : {std::pair(1, Month(200401)), {2, company.month()}}) {
            company.table<Puhkused>().append({.id = id, .ik = ik, .vmakskuu = month});
            company.table<Hleht>().append({.ik = ik,
                                           .hl_nr = QString::number(id),
                                           .eskp = month.firstDay(),
                                           .viimkp = month.firstDay().addDays(3)});
        }
    }
    Leping contract() { return company.table<Leping>().lookUp(&Leping::ik, ik); }

    // Members are initialised before the constructor body runs, so the employee and the contract
    // exist by the time the body ends the contract and adds rows under this number.
    const int ik = tools::addEmployee(company, "Kask", "Kai", 8000);
};

TEST_F(LeaverTest, AContractWithAPaidInterimPayoutIsNotDeletedAndOnlyTheMonthsUnpaidRowsGoWithIt)
{
    EXPECT_EQ(lep_del(company, contract()), QString(paidRefusal) + "7, 15.03.2004, 1500,00");
    EXPECT_EQ(std::tuple(company.table<Leping>().count(), company.table<Avanss>().count(),
                         company.table<Vmaks>().lookUp(&Vmaks::ik, ik).tulumaks),
              std::tuple(1, 1, 527));

    // With the amount at 0 nothing was paid, so the row no longer blocks the delete. It still
    // belongs to the active month and has to go with the contract.
    company.table<Avanss>().modifyAll([](Avanss& row) { row.summa = 0; });
    // This payout of 900 has money in it but lies in February, 200403 - 1 = 200402, so it neither
    // blocks the delete nor goes with it.
    company.table<Avanss>().append({.ik = ik, .lehe_nr = "2", .kuunr = company.month() - 1, .summa = 900});
    EXPECT_EQ(lep_del(company, contract()), Refusal());
    EXPECT_EQ(company.table<Leping>().count(), 0);
    EXPECT_THAT(company.table<Avanss>().all(), ElementsAre(testing::Field(&Avanss::lehe_nr, "2")));
    EXPECT_THAT(company.table<Puhkused>().all(), ElementsAre(testing::Field(&Puhkused::id, 1)));
    EXPECT_THAT(company.table<Hleht>().all(), ElementsAre(testing::Field(&Hleht::hl_nr, "1")));
    EXPECT_THAT(company.table<Vmaks>().all(), ElementsAre(testing::Field(&Vmaks::summa, 2717)));
}

TEST_F(LeaverTest, APersonWhomADeductionNamesAsRecipientIsNotDeleted)
{
    const int recipient = tools::addEmployee(company, "Saar", "Mari", 0);
    // addEmployee() also creates a contract, and a person under contract is refused for that
    // reason. Without it the refusal can come from the deduction alone.
    company.table<Leping>().removeWhere(&Leping::ik, recipient);
    company.table<Kinnip>().append({.id = 1, .ik = ik, .kellele = recipient, .kpsumma = 200, .k_peetud = 200});
    EXPECT_EQ(kustuisi(company, recipient), "Ei saa kustutada isikut, kellele on määratud kinnipidamine");
    company.table<Kinnip>().modifyAll([](Kinnip& row) { row.makstud = 200; });
    EXPECT_EQ(kustuisi(company, recipient), "Ei saa kustutada isikut, kellel on väljamakstud kinnipidamine");
    EXPECT_EQ(std::pair(company.table<Kinnip>().count(), company.table<Ik>().count()), std::pair(1, 2));
}

// In either model, whatever of the open months has been paid, sent or declared keeps the contract, the person and
// the person's number; each refusal names it and leaves every byte of the folder as it was.
TEST_F(LeaverTest, WhatWasPaidSentOrDeclaredInTheOpenMonthsHoldsTheContractThePersonAndTheMerge)
{
    // Gross 2000 less income tax 146 is 1854, the sum that the sheet refusals below print as
    // 1854,00. The 660 does not reduce it.
    const Vmaks wage{.ik = ik, .summa = 2000, .tulumaks = 146, .sotsmaks = 660};
    // Takes the accrual month, the payment month and the sheet, in that order. Sheet 0 puts the
    // wage on no sheet; another number has to match the id of a Vmleht row that the case adds.
    const auto paidIn = [&](Month accrual, Month payment, int sheet) {
        Vmaks row = wage;
        std::tie(row.kuunr, row.vmaks, row.lehe_id) = std::tuple(accrual, payment, sheet);
        return row;
    };
    struct Case {
        const char* what;
        std::function<void()> add;
        QString refusal;
    };
    const std::vector<Case> cases{
        {"a calculation with its net, which a bank file carries",
         [&] {
             // The wage row is for payment in April. The refusal names March's calculated net,
             // palk_sum, and not that row's 2000 less 146.
             company.table<Tariif>().modifyAll([](Tariif& row) { row.palk_sum = 1814; });
             company.table<Vmaks>().append(paidIn(Month(200403), Month(200404), 0));
         },
         "Ei saa kustutada, sest isikule on jooksvas kuus arvutatud palk: Märts 2004, väljamaksta 1814,00"},
        {"February's calculated wage, paid in March",
         [&] { company.table<Vmaks>().append(paidIn(Month(200402), Month(200403), 0)); },
         "Ei saa kustutada, sest isiku väljamakse kuulub deklareerimisele: arvestuskuu Veebruar 2004, väljamakse kuu "
         "Märts 2004, bruto 2000,00, tulumaks 146,00"},
        {"February's wage on a sheet of March",
         [&] {
             // The same wage as in the case before, but on a sheet: now the sheet's name, date and
             // net are named instead of the gross and tax.
             company.table<Vmleht>().append({.id = 5, .nimi = "12-A", .kuupaev = {2004, 3, 15}});
             company.table<Vmaks>().append(paidIn(Month(200402), Month(200403), 5));
         },
         QString(paidRefusal) + "12-A, 15.03.2004, 1854,00"},
        {"February's wage on a sheet dated in March, which went to the archive with February",
         [&] {
             // This sheet is in February's archive and not in the active table, so lehe_id 6 leads
             // to it only if the archive is searched as well.
             company.archive<Vmleht>().append({Vmleht{.id = 6, .nimi = "2-K", .kuupaev = {2004, 3, 5}}, Month(200402)});
             company.table<Vmaks>().append(paidIn(Month(200402), Month(200403), 6));
         },
         QString(paidRefusal) + "2-K, 05.03.2004, 1854,00"},
        {"a wage on a sheet without a number",
         [&] {
             company.table<Vmleht>().append({.id = 5, .kuupaev = {2004, 3, 15}});
             company.table<Vmaks>().append(paidIn(Month(200403), Month(200403), 5));
         },
         QString(paidRefusal) + "15.03.2004, 1854,00"},
        {"an interim payout", [&] { company.table<Avanss>().modifyAll([](Avanss& row) { row.summa = 1500; }); },
         QString(paidRefusal) + "7, 15.03.2004, 1500,00"},
        {"an interim payout of nothing, sent to the bank",
         [&] { company.table<Avanss>().modifyAll([](Avanss& row) { row.saadetud = true; }); },
         QString(paidRefusal) + "7, 15.03.2004, 0,00"},
        {"a wage that a bank file carried, recalculated to nothing since",
         [&] { company.save(SentToBank{.kuu = "200403", .isikud = " 2 " + QString::number(ik)}); },
         "Ei saa kustutada, sest isiku palk on jooksvas kuus panka saadetud: Märts 2004"},
        {"a deduction that a bank file passed on, its wage recalculated to nothing since",
         [&] {
             // The deduction's own row has no paid amount, so it does not show that money left.
             // The bank record below is what blocks, and it names the deduction by id 31, as text
             // after a space.
             company.table<Kinnip>().append({.id = 31, .ik = ik, .kellele = 16, .kpsumma = 350});
             company.save(SentToBank{.kuu = "200403", .kinnip = " 31"});
         },
         "Ei saa kustutada, sest isiku kinnipidamine on jooksvas kuus panka saadetud: Märts 2004"},
        {"the tax that the person bears on deductions received, which no payee shares the number of",
         [&] {
             // No Kellele row has the leaver's number here, so the tax of 312 counts as the
             // leaver's own. The last test adds such a row, and there a similar tax row blocks
             // nobody.
             company.table<Vmaks>().append({.ik = ik,
                                            .kuunr = Month(200402),
                                            .vmaks = Month(200403),
                                            .tulumaks = 312,
                                            .tulu04 = 1200,
                                            .kellelt = 99});
         },
         "Ei saa kustutada, sest isiku väljamakse kuulub deklareerimisele: arvestuskuu Veebruar 2004, väljamakse kuu "
         "Märts 2004, bruto 0,00, tulumaks 312,00"},
        {"a daily allowance paid in cash",
         [&] {
             company.table<Komand>().append({.ik = ik, .arv_kom = 450, .maks_kom = 300, .maks_kp = {2004, 3, 10}});
         },
         "Ei saa kustutada, sest isikule on jooksvas kuus välja makstud päevaraha: 10.03.2004, 300,00"},
    };
    const int leaver = 40;
    company.archive<Ik>().append({Ik{.ik = leaver, .pnimi = "Lepp"}, Month(200401)});
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // The fixture's 1500 would block on its own and hide what the case adds. The case about an
        // interim payout sets the amount again itself.
        company.table<Avanss>().modifyAll([](Avanss& row) { row.summa = 0; });
        each.add();
        // Taken after add(), so the case's own rows do not count as changes.
        auto before = filesOf(company);
        EXPECT_EQ(lep_del(company, contract()).text, each.refusal);
        EXPECT_EQ(ikchange(company, ik, leaver).text, "Isikuid ei saa ühendada. " + each.refusal);
        EXPECT_THAT(changedSince(company, before), IsEmpty());

        // A contract alone makes kustuisi() refuse, so it is taken away for this check and put
        // back after it. The snapshot is renewed because the removal itself changes files.
        const Leping kept = contract();
        company.table<Leping>().remove(kept);
        before = filesOf(company);
        EXPECT_EQ(kustuisi(company, ik).text, each.refusal);
        EXPECT_THAT(changedSince(company, before), IsEmpty());

        company.table<Leping>().append(kept);
        // The rounds share one company, so what add() brought in is undone by hand. A new case
        // that writes to another table needs its clearing here, or its leftovers can answer for
        // the next case.
        company.table<Vmleht>().clear();
        company.table<Vmaks>().removeWhere(&Vmaks::lehe_id, 0);
        company.table<Vmaks>().removeWhere(&Vmaks::lehe_id, 5);
        company.table<Vmaks>().removeWhere(&Vmaks::lehe_id, 6);
        company.archive<Vmleht>().clear();
        company.table<Avanss>().modifyAll([](Avanss& row) { row.saadetud = false; });
        company.table<Tariif>().modifyAll([](Tariif& row) { row.palk_sum = 0; });
        company.table<Komand>().clear();
        company.table<Kinnip>().clear();
        company.save(SentToBank{});
    }
}

// A contract that ends before the active month leaves that month's pays and deductions to the sort, which takes a
// leaver's: so it cannot end so while the month holds a calculated wage.
TEST_F(LeaverTest, AContractCannotEndBeforeTheActiveMonthWhileThatMonthHoldsACalculatedWage)
{
    company.table<Leping>().modifyAll([](Leping& contract) { contract.lopp = {}; });
    const Leping opened = contract();
    Leping ended = opened;
    ended.lopp = {2004, 2, 29};
    struct Case {
        const char* what;
        Tariif calculation;
        QString refusal;
    };
    // A calculated wage blocks even when nothing is left to pay: with atd set, gross 2600 and net
    // 0 are refused with "väljamaksta 0,00". The same 2600 without atd is an estimate and lets the
    // contract end.
    const std::vector<Case> cases{
        {"a net",
         {.atd = true, .brutopalk = 2600, .palk_sum = 1814},
         "Leping ei saa lõppeda enne jooksvat kuud, sest isikule on jooksvas kuus arvutatud palk: Märts 2004, "
         "väljamaksta 1814,00"},
        {"a gross that deductions take whole",
         {.atd = true, .brutopalk = 2600},
         "Leping ei saa lõppeda enne jooksvat kuud, sest isikule on jooksvas kuus arvutatud palk: Märts 2004, "
         "väljamaksta 0,00"},
        {"an estimate not yet calculated", {.brutopalk = 2600}, ""},
        {"nothing", {}, ""},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // An earlier round may have stored the ended contract, so the open one is written back
        // over whatever is there now.
        company.table<Leping>().save(opened, contract());
        company.table<Tariif>().modifyAll([&](Tariif& row) {
            std::tie(row.atd, row.brutopalk, row.palk_sum) =
                std::tuple(each.calculation.atd, each.calculation.brutopalk, each.calculation.palk_sum);
        });
        const auto before = filesOf(company);
        const SavedContract saved = saveContract(company, ended, contract(), false);
        EXPECT_EQ(saved.refusal.text, each.refusal);
        if (saved.refusal) {
            EXPECT_THAT(changedSince(company, before), IsEmpty());
        }
        EXPECT_EQ(contract().lopp, saved.refusal ? opened.lopp : ended.lopp);
    }
    // An end within the active month, or a contract that had ended already, is the month's own business.
    company.table<Tariif>().modifyAll([](Tariif& row) { row.palk_sum = 1814; });
    // The last case went through, so the stored contract ends in February at this point. This save
    // moves the end to 31 March while 1814 is calculated.
    Leping inMarch = contract();
    inMarch.lopp = {2004, 3, 31};
    EXPECT_EQ(saveContract(company, inMarch, contract(), false).refusal, Refusal());
    Leping renamed = ended;
    renamed.doknr = "12";
    // The February end is stored first, so the save that follows changes the document number and
    // not the end.
    company.table<Leping>().save(ended, contract());
    EXPECT_EQ(saveContract(company, renamed, contract(), false).refusal, Refusal());
}

// The card stores the corrected code before it merges, so the refusal comes after a write.
TEST_F(LeaverTest, AMergeThatIsRefusedAfterThePersonWasWrittenKeepsNothing)
{
    company.archive<Ik>().append({Ik{.ik = 40, .isikukood = 38001010040, .pnimi = "Lepp"}, Month(200401)});
    const PersonFile opened = personFile(company, ik);
    PersonFile edited = opened;
    edited.person.isikukood = 38001010040;
    const auto before = filesOf(company);
    // The last argument is the number to merge into. The fixture's payout of 1500 then refuses the
    // merge.
    const SavedPerson saved = savePerson(company, edited, opened, 40);
    EXPECT_EQ(saved.refusal.text, "Isikuid ei saa ühendada. " + QString(paidRefusal) + "7, 15.03.2004, 1500,00");
    // A refused save gives 0 and not the person's number.
    EXPECT_EQ(saved.ik, 0);
    EXPECT_THAT(changedSince(company, before), IsEmpty());
}

// The bank's record of a closed month names the wages that went by the person's number, as that month's archive does:
// a merge moves both, so that going back there and sending again still asks first.
TEST_F(LeaverTest, AMergeMovesTheBanksRecordOfOtherMonthsWithTheArchive)
{
    // The fixture's payout would refuse the merge.
    company.table<Avanss>().clear();
    company.archive<Ik>().append({Ik{.ik = 40, .isikukood = 38001010040, .pnimi = "Lepp"}, Month(200401)});
    company.save(SentToBank{.kuu = "200402", .isikud = " 2 " + QString::number(ik)});
    const PersonFile opened = personFile(company, ik);
    PersonFile edited = opened;
    edited.person.isikukood = 38001010040;
    ASSERT_EQ(savePerson(company, edited, opened, 40).refusal, Refusal());
    EXPECT_EQ(SentToBank::numbersIn(company.settings<SentToBank>().of(Month(200402)).isikud), (std::set<int>{2, 40}));
    // The record was kept for 200402, so the active month has none.
    EXPECT_EQ(company.settings<SentToBank>().of(company.month()).isikud, "");
}

// What lies in closed months stays behind, and what nobody was paid in the active month goes with the person.
TEST_F(LeaverTest, APersonWithRowsOfClosedMonthsOrUnpaidOnesIsDeleted)
{
    company.table<Avanss>().modifyAll([](Avanss& row) { row.summa = 0; });
    // Both the amount and the sent mark would block in the active month; in February neither does.
    company.table<Avanss>().append({.ik = ik, .lehe_nr = "2", .kuunr = Month(200402), .summa = 900, .saadetud = true});
    company.table<Vmaks>().append({.ik = ik, .kuunr = company.month(), .vmaks = company.month()});
    // An allowance accrued but not yet paid is nobody's money yet.
    company.table<Komand>().append({.ik = ik, .arv_kom = 450});
    // A payee of the register of payees that shares the person's number bears tax on what another person withheld:
    // that row is the payee's, holds nobody and stays.
    const Vmaks payeesTax{
        .ik = ik, .kuunr = company.month(), .vmaks = company.month(), .tulumaks = 520, .tulu04 = 2000, .kellelt = 99};
    company.table<Vmaks>().append(payeesTax);
    company.table<Kellele>().append({.kellele = ik, .nimi = "Kohtutäitur Kask"});
    // What a bank file carried in a closed month is that month's.
    company.save(SentToBank{.kuu = "200402", .isikud = " " + QString::number(ik)});
    // A person under contract is refused, so the contract goes first.
    company.table<Leping>().clear();
    EXPECT_EQ(kustuisi(company, ik), Refusal());
    // The 0 for Hleht covers January's row as well, which lep_del() leaves in place.
    EXPECT_EQ(std::tuple(company.table<Ik>().count(), company.table<Tariif>().count(), company.table<Hleht>().count()),
              std::tuple(0, 0, 0));
    EXPECT_THAT(company.table<Vmaks>().all(),
                ElementsAre(testing::Field(&Vmaks::summa, 2717), testing::Field(&Vmaks::kellelt, 99)));
}

} // namespace
} // namespace tolvik::registers
