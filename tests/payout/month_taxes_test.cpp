/*
 * Pays persons on dated sheets, then moves, deletes, removes or saves payouts again, or changes
 * the rates, and checks how the month's taxes are shared out. The rule under test is that a
 * person's payouts of one month together bear the taxes of what the month pays, whichever of them
 * is touched. Payouts that were sent to the bank or belong to a closed month hold still, and an
 * open one carries the difference; where there is none, the change is refused. Refusals are
 * checked by comparing the company's files before and after.
 */
#include "months/rates.h"
#include "payout/accruals.h"
#include "payout/documents.h"
#include "payout/month_check.h"
#include "payout/payout.h"
#include "payout/sheets.h"
#include "payout/statuses.h"
#include "registers/persons.h"
#include "sample/generator.h"
#include "support/books_check.h"
#include "support/support.h"

namespace tolvik::payout {
namespace {

// The members are initialised before the constructor's body runs, so liis exists when the body
// uses her.
class MonthTaxesTest : public RuleTest {
protected:
    MonthTaxesTest()
    {
        // Without pension Liis bears just 1 % of insurance beside the income tax and the social
        // tax, which keeps the expected figures short.
        company.table<Kaader>().modifyWhere(&Kaader::ik, liis, [](Kaader& row) { row.kpkuup = {}; });
    }

    // Returns the saved row, and callers must use that one, because payouts are looked up by its
    // id.
    Vmleht sheetOn(QDate day, const QString& name)
    {
        Vmleht sheet = addSheet(company, static_cast<int>(SheetKind::CashWithoutAccount));
        sheet.kuupaev = day;
        sheet.nimi = name;
        return company.table<Vmleht>().save(sheet);
    }
    // Opening offers what is still payable, and an amount given replaces the first row's offer;
    // without one, everything offered is paid. The result of the save is not looked at, so a test
    // that expects a refusal works with Paymaster directly.
    Vmaks pay(const Vmleht& sheet, int ik, std::optional<Number> amount = {})
    {
        const Paymaster paymaster(company, sheet);
        Payout payout = paymaster.open(ik);
        payout.rows[0].vmax = amount.value_or(payout.rows[0].vmax);
        paymaster.save(payout);
        // A payout new to the sheet had no id when it was opened, so it is found as the last
        // record. One saved again keeps the id it had.
        return company.table<Vmaks>().lookUp(&Vmaks::id, payout.stored.id == 0 ? lastId() : payout.stored.id);
    }
    // Needs at least one payout in the journal.
    int lastId() { return company.table<Vmaks>().last()->id; }
    // Gives an empty record, whose id is 0, where the person has no payout on the sheet. Tests use
    // that id to tell that somebody was left out.
    Vmaks payoutOn(const Vmleht& sheet, int ik)
    {
        for (const Vmaks& payout : company.table<Vmaks>().where(&Vmaks::lehe_id, sheet.id))
            if (payout.ik == ik)
                return payout;
        return {};
    }
    // Reads the status as stored and does not work it out, so the tests see whether each operation
    // has renewed it.
    PayoutStatus status(int ik) { return company.table<Ik>().lookUp(&Ik::ik, ik).c_tun; }

    /// Pays 2100 of base pay and no pension: 1000 on the 20th, the rest on the 25th.
    const int liis = tools::addEmployee(company, "Lepik", "Liis", 2100);
    // Both sheets are stored for each test, before anybody is paid on them.
    const Vmleht twentieth = sheetOn({2004, 3, 20}, "20");
    const Vmleht twentyFifth = sheetOn({2004, 3, 25}, "25");
};

TEST_F(MonthTaxesTest, APayoutThatLeavesItsMonthLeavesTheRestTaxedAlone)
{
    // Three ways for a payout to leave the month. Each takes the sheet and the person, though just
    // the last needs the person, so that one loop can run them and expect the same result.
    const std::vector<std::pair<const char*, std::function<Retaxing(Company&, const Vmleht&, int)>>> ways{
        {"moved",
         [](Company& company, const Vmleht& sheet, int) {
             return moveSheet(company, sheet, {2004, 4, 3});
         }},
        {"deleted", [](Company& company, const Vmleht& sheet, int) { return deleteSheet(company, sheet); }},
        {"removed", [](Company& company, const Vmleht& sheet, int ik) { return removeFromSheet(company, sheet, ik); }}};
    for (const auto& [way, takeOut] : ways) {
        SCOPED_TRACE(way);
        // Each round makes its own sheets, since the way before may have moved or deleted the one
        // it was given.
        const Vmleht early = sheetOn({2004, 3, 20}, "20");
        const Vmleht late = sheetOn({2004, 3, 25}, "25");
        const Vmaks first = pay(early, liis, 1000);
        const Vmaks second = pay(late, liis);
        // The first 1000 stays under the tax-free amount. With the second the month pays 2100, and
        // 26 % of 2100 less 21 and 1400 is 177, which falls wholly on the payout of the 25th.
        EXPECT_EQ(std::tuple(first.tulumaks, first.tk_summa, second.tulumaks, second.tk_summa),
                  std::tuple(0, 10, 177, 11));

        const Retaxing done = takeOut(company, early, liis);
        EXPECT_EQ(done.refusal, Refusal());
        // What stays is 1100, with social tax 363 and insurance 11. After insurance it is 1089,
        // below 1400, so no income tax is left and the net rises by 177.
        EXPECT_EQ(fourTaxes(payoutOn(late, liis)), std::tuple(0, 363, 0, 11));
        // Alone in the month, the payout of the 25th falls below the tax-free amount: the person is owed its tax.
        EXPECT_EQ(retaxNotice(company, done.changed),
                  "Kuu maksud arvutati ümber. Muutusid väljamaksed:\nLepik, Liis  leht 25  "
                  "25.03.2004: neto oli 912,00, nüüd 1089,00; tulumaks oli 177,00, nüüd 0,00");
        BooksCheck{company}(way);
        // Clears the journal so that the next way starts from a month without payouts.
        for (const Vmaks& payout : company.table<Vmaks>().all())
            vm_kustut(company, payout);
    }
}

TEST_F(MonthTaxesTest, APayoutSavedAgainAtLessLeavesTheMonthBearingTheTaxesOfWhatItPays)
{
    // Taxes of 1000: social tax 330, pension 20, insurance 10, and the tax-free amount leaves no income tax. Of 1500:
    // 495, 30, 15 and 26 % of 55.
    const std::pair<int, std::tuple<Number, Number, Number, Number>> cases[]{{0, {0, 330, 20, 10}},
                                                                             {500, {14, 495, 30, 15}}};
    for (const auto& [again, monthsTaxes] : cases) {
        SCOPED_TRACE(again);
        // Each round adds another person of the same name, so the payouts are picked by ik and not
        // by name further down.
        const int ik = tools::addEmployee(company, "Õunapuu", "Ülle", 2000);
        const Vmleht late = sheetOn({2004, 3, 25}, "T6");
        const Vmleht early = sheetOn({2004, 3, 20}, "T5");
        // The payout of the 25th is made first. That of the 20th therefore brings the month to
        // 2000 and bears all of its 140 of income tax.
        pay(late, ik, 1000);
        pay(early, ik, 1000);
        BooksCheck books(company);

        const Paymaster paymaster(company, late);
        Payout payout = paymaster.open(ik);
        payout.rows[0].vmax = again;
        const Retaxing saved = paymaster.save(payout);
        books("saved again");
        const auto paid = filtered(company.table<Vmaks>().all(), [&](const Vmaks& row) { return row.ik == ik; });
        // At 500 the month owes 14, while the 20th still bears 140, so the payout saved again
        // comes to -126. At 0 there is nothing left on the 25th to carry the difference, and the
        // 20th itself has to be taxed again.
        EXPECT_EQ(fourTaxes(totalOf(paid)), monthsTaxes);
        // At 500 the save is taxed against the rest of the month, which then needs no change.
        EXPECT_EQ(retaxNotice(company, saved.changed).contains("Õunapuu, Ülle  leht T5  20.03.2004: neto oli"),
                  again == 0);
    }
}

TEST_F(MonthTaxesTest, ASaveThatWouldRetaxAPayoutSentToTheBankIsRefusedAndKeepsNothing)
{
    const int ik = tools::addEmployee(company, "Õunapuu", "Ülle", 2000);
    pay(twentyFifth, ik, 1000);
    pay(twentieth, ik, 1000);
    // The payout that bears the month's 140 of income tax is the one marked as sent.
    company.table<Vmleht>().modifyWhere(&Vmleht::id, twentieth.id, [](Vmleht& row) { row.saadetud = true; });
    const auto before = filesOf(company);
    const Paymaster paymaster(company, twentyFifth);
    Payout payout = paymaster.open(ik);
    // With nothing paid on the 25th, the sent payout would have to drop to no income tax. That
    // cannot be done any more, so the save is refused.
    payout.rows[0].vmax = 0;
    EXPECT_THAT(paymaster.save(payout).refusal.text,
                Has("panka saadetud väljamaksed:\nÕunapuu, Ülle  leht 20  20.03.2004"));
    // Nor is the sent payout itself saved again, whoever asks.
    const Paymaster onSent(company, twentieth);
    // Saved just as it was opened, with no amount changed, and refused all the same.
    EXPECT_EQ(onSent.save(onSent.open(ik)).refusal, Refusal(sheetSent));
    EXPECT_THAT(changedSince(company, before), IsEmpty());
}

TEST_F(MonthTaxesTest, ItemsThatCancelEachOtherOutStillBearTheirTaxes)
{
    // This kind of pay counts for income tax, social tax and insurance, so a document of it bears
    // the same taxes as base pay.
    company.table<Tliik>().append({.id = 9, .liik = "Staažitasu", .tulumaks = true, .sotsmaks = true, .tootus = true});
    const int tamm = tools::addEmployee(company, "Tamm", "Toomas", 0);
    const int kask = tools::addEmployee(company, "Kask", "Kai", 2000);
    saveDocument(company, "Lisad", {{.ik = tamm, .liik = 9, .summa = 214}, {.ik = kask, .liik = 9, .summa = 214}});
    // The deduction is as large as the extra pay. What the two leave to pay is 0, but the taxes
    // are still due on the 214.
    company.table<Kinnip>().append({.id = 1, .ik = tamm, .kpkood = 2, .kpsumma = 214});
    company.table<Kinnip>().append({.id = 2, .ik = kask, .kpkood = 2, .kpsumma = 214});
    BooksCheck books(company);
    // Alone in the month, and after a payout of the month that has used the tax-free amount.
    const Vmaks alone = pay(twentieth, tamm);
    books("alone");
    const Paymaster earlier(company, twentieth);
    Payout base = earlier.open(kask);
    // Pays the base pay alone on the 20th and leaves the extra pay and the deduction for the 25th.
    // This 2000 uses up the tax-free amount and bears 140 of income tax.
    base.rows[1].vmax = base.rows[2].vmax = 0;
    earlier.save(base);
    // The base pay is already paid, so its row is set to 0, and the payout holds 214 and -214.
    const Vmaks after = pay(twentyFifth, kask, 0);
    books("after");
    // 33 %, 2 % and 1 % of 214 round to 71, 4 and 2, and 214 alone is under the tax-free amount.
    EXPECT_EQ(fourTaxes(alone), std::tuple(0, 71, 4, 2));
    EXPECT_EQ(alone.summa, 0);
    // The month now pays 2214: 26 % of it less 66 of contributions and 1400 is 194, of which the
    // 20th bears 140. The 54 left, with 4 and 2, come from a payout of nothing, so the net is -60.
    EXPECT_EQ(fourTaxes(after), std::tuple(54, 71, 4, 2));
    EXPECT_EQ(after.net(), -60);
}

TEST_F(MonthTaxesTest, SavingTheSheetAgainTaxesItemsThatCancelEachOtherOut)
{
    company.table<Tliik>().append({.id = 9, .liik = "Staažitasu", .tulumaks = true, .sotsmaks = true, .tootus = true});
    const int tamm = tools::addEmployee(company, "Tamm", "Toomas", 0);
    saveDocument(company, "Lisad", {{.ik = tamm, .liik = 9, .summa = 214}});
    company.table<Kinnip>().append({.id = 1, .ik = tamm, .kpkood = 2, .kpsumma = 214});
    pay(twentieth, tamm);
    // As such a payout was once stored: its bases, but no tax and nothing to pay.
    company.table<Vmaks>().modifyWhere(&Vmaks::ik, tamm, [](Vmaks& row) {
        // Clears the results and leaves the bases as they are, so that a recomputation has
        // something to tax.
        row.sotsmaks = row.kp_summa = row.tk_summa = row.tulumaks = row.ymar = row.summa = 0;
    });
    // The lines are those of the persons already on the sheet. Recompute must not pass over a
    // payout because its sum is 0.
    payInBulk(company, twentieth, sheetLines(company, twentieth), Bulk::Recompute);
    EXPECT_EQ(fourTaxes(payoutOn(twentieth, tamm)), std::tuple(0, 71, 4, 2));
    BooksCheck{company}("saved the sheet again");
}

TEST_F(MonthTaxesTest, WhatStaysInAMonthStillTaxedRightKeepsItsFigures)
{
    // Paid out of the order of their dates; the last of them leaves.
    pay(twentyFifth, liis, 1000);
    // The month is at 1600 after this one, and the 20th bears its 48 of income tax although the
    // 25th was paid first.
    pay(twentieth, liis, 600);
    const Vmleht late = sheetOn({2004, 3, 28}, "28");
    pay(late, liis, 500);
    // Marking the 25th as sent makes it a fault of the books if removing the last payout touches
    // it.
    company.table<Vmleht>().modifyWhere(&Vmleht::id, twentyFifth.id, [](Vmleht& row) { row.saadetud = true; });
    auto before = journal(company);
    const Retaxing removed = removeFromSheet(company, late, liis);
    EXPECT_EQ(removed.refusal, Refusal());
    // The removed payout was the last one appended, so the journal without its last row is what
    // should be left. The other two still bear 48 for 1600, so neither is rewritten, even though
    // taxing them in the order of dates would share the tax out differently.
    before.pop_back();
    EXPECT_EQ(journal(company), before);
    EXPECT_THAT(removed.changed, IsEmpty());
    BooksCheck{company}("removed");
}

TEST_F(MonthTaxesTest, APayoutOfAClosedMonthKeepsTheTaxesItWasDeclaredWith)
{
    // Paid in March on a sheet of February, which the month change has archived, under the terms of its day.
    company.table<Vmaks>().append({.id = 90,
                                   .ik = liis,
                                   .lehe_id = 90,
                                   .kuunr = company.month() - 1,
                                   .vmaks = company.month(),
                                   .summa = 1500,
                                   .tulumaks = 30,
                                   .sotsmaks = 495,
                                   .smms = 1500,
                                   .tmms = 1500,
                                   .tk_alsum = 1500,
                                   .tk_summa = 15});
    // Pays 500 and then the other 1600 of the 2100. Once the 500 is removed, the month holds the
    // closed 1500 and this 1600, which are the 3100 reckoned with below.
    pay(twentieth, liis, 500);
    pay(twentyFifth, liis);
    // The removal has to tax the 25th again while it takes the 30 of the closed payout as given.
    EXPECT_EQ(removeFromSheet(company, twentieth, liis).refusal, Refusal());
    // 3100 less 31 of insurance and 1400 tax-free gives 434, of which the closed payout withheld 30.
    EXPECT_EQ(std::pair(company.table<Vmaks>().lookUp(&Vmaks::id, 90).tulumaks, payoutOn(twentyFifth, liis).tulumaks),
              std::pair(Number(30), Number(404)));
}

TEST_F(MonthTaxesTest, NewRatesAreBorneByTheOpenPayoutsOrRefusedWhereAClosedMonthsAloneBearTheMonth)
{
    // Paid in March on a sheet of February, which the month change has archived.
    company.table<Vmaks>().append({.id = 90,
                                   .ik = liis,
                                   .lehe_id = 90,
                                   .kuunr = company.month() - 1,
                                   .vmaks = company.month(),
                                   .summa = 1500,
                                   .tulumaks = 30,
                                   .sotsmaks = 495,
                                   .smms = 1500,
                                   .tmms = 1500,
                                   .tk_alsum = 1500,
                                   .tk_summa = 15});
    // The record as opened is kept beside the edited copy, as saveRates takes both.
    const Tulumax opened = months::ratesOf(company, company.month());
    Tulumax rates = opened;
    rates.tm1 = 24;
    const auto before = filesOf(company);
    // The closed payout is the only one of the month, and nothing open can take up the difference
    // between the old rates and the new.
    EXPECT_EQ(months::saveRates(company, rates, opened, true, answerToRates).refusal.text,
              "Maksumäärasid ei muudetud, sest nende isikute selle kuu väljamaksed on tehtud suletud kuus ega saa enam "
              "muutuda:\nLepik, Liis  Märts 2004");
    EXPECT_THAT(changedSince(company, before), IsEmpty());

    // A payout of the open month carries it: 24 % of 2600 less 26 of insurance and 1400 tax-free is 282.
    pay(twentieth, liis, 1100);
    // The same change as before now goes through, because the payout of the 20th can carry it.
    const months::RatesAnswer answer = months::saveRates(company, rates, opened, true, answerToRates);
    EXPECT_EQ(answer.refusal, Refusal());
    EXPECT_THAT(answer.notice, Has("Lepik, Liis  leht 20  20.03.2004"));
    // The closed payout keeps its 30, and the open one bears the rest of the month's 282.
    EXPECT_EQ(payoutOn(twentieth, liis).tulumaks, 282 - 30);
    BooksCheck{company}("rates changed");
}

TEST_F(MonthTaxesTest, WhatWouldChangeAPayoutSentToTheBankIsRefused)
{
    pay(twentieth, liis, 1000);
    pay(twentyFifth, liis);
    company.table<Vmleht>().modifyWhere(&Vmleht::id, twentyFifth.id, [](Vmleht& row) { row.saadetud = true; });
    const auto before = journal(company);
    // The six calls below are made one after another before the loop looks at any of them. Each
    // finds the books as the one before left them, so one that went through would also spoil those
    // after it.
    const auto bytes = filesOf(company);
    // The bank has been sent the payout of the 25th itself: undoing it would drop that money from the books.
    for (const Retaxing& refused :
         {removeFromSheet(company, twentieth, liis), deleteSheet(company, twentieth),
          moveSheet(company, twentieth, {2004, 4, 3}), moveSheet(company, twentyFifth, {2004, 4, 3}),
          removeFromSheet(company, twentyFifth, liis), deleteSheet(company, twentyFifth)})
        EXPECT_THAT(refused.refusal.text, Has("panka saadetud väljamaksed:\nLepik, Liis  leht 25  25.03.2004"));
    // Nor does it get another date within its month.
    EXPECT_THAT(moveSheet(company, twentyFifth, {2004, 3, 28}).refusal.text, Has("panka saadetud väljamaksed"));
    EXPECT_THAT(changedSince(company, bytes), IsEmpty());
    // Nor is more paid on it, which the bank would never be sent.
    company.table<Pohip>().modifyWhere(&Pohip::ik, liis, [](Pohip& row) { row.brutopalk = 2500; });
    user.heard.clear();
    // The raise to 2500 makes 400 more payable, so there is something to pay, and the payment
    // still has to be refused.
    payInBulk(company, twentyFifth, sheetLines(company, twentyFifth), Bulk::PayAll);
    EXPECT_THAT(user.heard, ElementsAre(sheetSent));
    // The journal is compared here and not the files, since the raise has itself written to them.
    EXPECT_EQ(journal(company), before);
    EXPECT_EQ(company.table<Vmleht>().count(), 2);
}

TEST_F(MonthTaxesTest, ABulkPaymentThatWouldRetaxAPayoutSentToTheBankKeepsNothing)
{
    pay(twentieth, liis, 1000);
    pay(twentyFifth, liis);
    company.table<Vmleht>().modifyWhere(&Vmleht::id, twentyFifth.id, [](Vmleht& row) { row.saadetud = true; });
    // Nothing is now payable on the 20th, so the sent payout of the 25th would have to bear the month's taxes alone.
    company.table<Pohip>().modifyWhere(&Pohip::ik, liis, [](Pohip& row) { row.brutopalk = 1100; });
    // Taken after the base pay is lowered, so that just the bulk payment is judged. The 1100 on
    // the 25th is now the whole wage, and the 1000 on the 20th would fall to 0.
    const auto bytes = filesOf(company);
    user.heard.clear();
    // The empty result and the one message belong together: the person is not reported as paid,
    // and the user hears which sent payout stands in the way.
    EXPECT_THAT(payInBulk(company, twentieth, sheetLines(company, twentieth), Bulk::PayAll), IsEmpty());
    EXPECT_THAT(user.heard, ElementsAre(Has("panka saadetud väljamaksed:\nLepik, Liis  leht 25  25.03.2004")));
    EXPECT_THAT(changedSince(company, bytes), IsEmpty());
}

TEST_F(MonthTaxesTest, AMovedPayoutWhoseFiguresChangeIsNamedToo)
{
    pay(twentieth, liis, 1000);
    pay(twentyFifth, liis);
    // The payout that moves is the one that changes, since it takes April's tax-free amount for
    // itself. The 1000 left in March bore no income tax before and bears none now, so it is not
    // named.
    const Retaxing moved = moveSheet(company, twentyFifth, {2004, 4, 3});
    EXPECT_EQ(retaxNotice(company, moved.changed), "Kuu maksud arvutati ümber. Muutusid väljamaksed:\nLepik, Liis  "
                                                   "leht 25  03.04.2004: neto oli 912,00, nüüd 1089,00; tulumaks oli "
                                                   "177,00, nüüd 0,00");
}

TEST_F(MonthTaxesTest, ASheetIsDeletedWholeOrNotAtAll)
{
    const int mati = tools::addEmployee(company, "Mets", "Mati", 5000);
    pay(twentieth, liis, 1000);
    pay(twentieth, mati);
    pay(twentyFifth, liis);
    // A second company opened on the same folder stands for another running copy of the program,
    // and locks taken through it are seen by the first.
    Company otherCopy(sample.installation, company.folder().path(), "", 1);
    const auto bytes = filesOf(company);
    {
        // The lock lives until the end of the block. Mati alone is in use, yet Liis's payout on
        // the same sheet has to stay as well.
        const Guard lock = registers::lockPerson(otherCopy, mati);
        EXPECT_EQ(deleteSheet(company, twentieth).refusal.text,
                  "Väljamaksulehte ei kustutatud, sest nende isikute andmed on hetkel kellegi poolt kasutusel:\nMets, "
                  "Mati - " +
                      QString(registers::personInUse));
    }
    EXPECT_THAT(changedSince(company, bytes), IsEmpty());
    // The same call succeeds once the lock is released, and the payout of the 25th is the one
    // left.
    EXPECT_EQ(deleteSheet(company, twentieth).refusal, Refusal());
    EXPECT_EQ(company.table<Vmaks>().count(), 1);
}

TEST_F(MonthTaxesTest, PayingInBulkNamesWhomItLeavesOutForAnotherCopy)
{
    const int mati = tools::addEmployee(company, "Mets", "Mati", 5000);
    Company otherCopy(sample.installation, company.folder().path(), "", 1);
    {
        const Guard lock = registers::lockPerson(otherCopy, mati);
        // Unlike deleting or moving a sheet, paying in bulk goes on without the person in use:
        // Liis is paid, and Mati is named to the user and gets no payout.
        payInBulk(company, twentieth, sheetLines(company, twentieth, {liis, mati}), Bulk::PayAll);
    }
    EXPECT_THAT(user.heard, ElementsAre("Mets, Mati - " + QString(registers::personInUse)));
    EXPECT_EQ(payoutOn(twentieth, mati).id, 0);
    EXPECT_NE(payoutOn(twentieth, liis).id, 0);
    BooksCheck{company}("paid in bulk");
}

TEST_F(MonthTaxesTest, ASheetMovesWithAllItsPayoutsOrNotAtAll)
{
    const int kai = tools::addEmployee(company, "Kask", "Kai", 8000);
    const int mati = tools::addEmployee(company, "Mets", "Mati", 5000);
    for (const int ik : {liis, kai, mati})
        pay(twentieth, ik);
    // Kai has been paid 8000, but 6000 is now payable. Moving the sheet would pay the same amount
    // again in April, and that is more than the wage allows.
    company.table<Pohip>().modifyWhere(&Pohip::ik, kai, [](Pohip& row) { row.brutopalk = 6000; });
    Company otherCopy(sample.installation, company.folder().path(), "", 1);
    const auto before = journal(company);
    const auto bytes = filesOf(company);
    {
        // While the lock is held, Mati is named straight after the heading, with Kai not before
        // him.
        const Guard lock = registers::lockPerson(otherCopy, mati);
        EXPECT_THAT(moveSheet(company, twentieth, {2004, 4, 5}).refusal.text,
                    Has("teise kuusse viia:\nMets, Mati - " + QString(registers::personInUse)));
    }
    // With the lock released, Kai's amount is what stops the move. One person who cannot be moved
    // keeps all three in March.
    EXPECT_EQ(
        moveSheet(company, twentieth, {2004, 4, 5}).refusal.text,
        "Väljamaksu kuupäeva ei muudetud, sest nende isikute väljamakseid ei saa teise kuusse viia:\nKask, Kai - " +
            QString(amountRefused));
    EXPECT_EQ(journal(company), before);
    EXPECT_THAT(changedSince(company, bytes), IsEmpty());
    // The sheet itself must keep its date too, or its payouts would lie in another month than the
    // sheet.
    EXPECT_EQ(company.table<Vmleht>().lookUp(&Vmleht::id, twentieth.id).kuupaev, QDate(2004, 3, 20));

    // Once the wage covers the 8000 again, the same move succeeds and each payout gets April as
    // its month.
    company.table<Pohip>().modifyWhere(&Pohip::ik, kai, [](Pohip& row) { row.brutopalk = 8000; });
    EXPECT_EQ(moveSheet(company, twentieth, {2004, 4, 5}).refusal, Refusal());
    EXPECT_THAT(company.table<Vmaks>().all(), Each(testing::Field(&Vmaks::vmaks, Month(200404))));
}

TEST_F(MonthTaxesTest, WhatKeepsTheAmountsKeepsAPayoutWhoseDeductionHasSinceGone)
{
    const Kinnip phone = company.table<Kinnip>().append({.id = 1, .ik = liis, .kpkood = 1, .kpsumma = 150});
    pay(twentieth, liis);
    // The payout still holds the 150 withheld, but the record that it came from is gone. Neither
    // moving nor recomputing can then work the payout out again with the same amounts, so both
    // leave it alone and say why.
    company.table<Kinnip>().remove(phone);
    const auto before = journal(company);
    EXPECT_THAT(moveSheet(company, twentieth, {2004, 4, 3}).refusal.text,
                Has("teise kuusse viia:\nLepik, Liis - " + QString(sourceGone)));
    user.heard.clear();
    payInBulk(company, twentieth, sheetLines(company, twentieth), Bulk::Recompute);
    EXPECT_THAT(user.heard, ElementsAre(Has(sourceGone)));
    EXPECT_EQ(journal(company), before);
    // The payout's detail rows still add up to the 2100 of pay less the 150.
    EXPECT_EQ(sum(company.table<Vmdet>().all(), &Vmdet::brsumma), 2100 - 150);
}

TEST_F(MonthTaxesTest, TheStatusComparesEachItemWhereverItIsSet)
{
    const int kai = tools::addEmployee(company, "Kask", "Kai", 8000);
    company.table<Kinnip>().append({.id = 1, .ik = kai, .kpkood = 2, .kpsumma = 214});
    const Paymaster paymaster(company, twentieth);
    Payout payout = paymaster.open(kai);
    // The sums agree, for 7786 is paid and 8000 less 214 is payable. The items do not: the base
    // pay lacks 214 and the deduction has not been taken. Comparing totals would give Paid, so
    // this case tells the two ways apart.
    payout.rows[0].vmax = 8000 - 214;
    payout.rows[1].vmax = 0;
    paymaster.save(payout);
    EXPECT_EQ(status(kai), PayoutStatus::Overpaid);
    // Clears what the save has set, so that the status found next was set by vmcontr. Liis has not
    // been paid yet at this point.
    company.table<Ik>().modifyAll([](Ik& person) { person.c_tun = PayoutStatus::Unknown; });
    user.heard.clear();
    EXPECT_TRUE(vmcontr(company));
    EXPECT_EQ(std::pair(status(kai), user.heard),
              std::pair(PayoutStatus::Overpaid, QStringList{"Mõnel isikul on "
                                                            "selles kuus "
                                                            "väljamaksmata tasusid"}));

    pay(twentieth, liis);
    const Books books(company);
    // A third way to set the status: ymbera recomputes one person and must come to the same kind
    // of answer as the save and vmcontr.
    EXPECT_THAT(ymbera(books, liis), IsEmpty());
    EXPECT_EQ(status(liis), PayoutStatus::Paid);
}

TEST_F(MonthTaxesTest, APercentageRecomputedForItsPayerSettlesItsRecipient)
{
    const int kai = tools::addEmployee(company, "Kask", "Kai", 8000);
    // Kai gives 10 % of his pay to Liis, 800 of 8000, so part of what she is paid depends on his
    // wage.
    company.table<Kinnip>().append({.id = 1, .ik = kai, .kpkood = 1, .kellele = liis, .bpprots = 10, .kpsumma = 800});
    pay(twentieth, liis);
    EXPECT_EQ(status(liis), PayoutStatus::Paid);
    company.table<Pohip>().modifyWhere(&Pohip::ik, kai, [](Pohip& row) { row.brutopalk = 7000; });
    // Just Kai is recomputed. His 10 % falls from 800 to 700, and Liis, who has already received
    // the 800, must be marked as overpaid in the same step.
    EXPECT_THAT(ymbera(Books(company), kai), IsEmpty());
    EXPECT_EQ(std::pair(company.table<Kinnip>().at(1).kpsumma, status(liis)),
              std::pair(Number(700), PayoutStatus::Overpaid));
}

TEST_F(MonthTaxesTest, OpeningAPayoutOnlyReads)
{
    company.table<Kinnip>().append({.id = 1, .ik = liis, .kpkood = 2, .bpprots = 10, .kpsumma = 5});
    pay(twentieth, liis, 1000);
    // Totals that drifted, and a percentage that the base pay has since changed.
    company.table<Pohip>().modifyWhere(&Pohip::ik, liis, [](Pohip& row) { row.makstud = 40; });
    // The stored 5 does not match 10 % of 2100. Opening has to offer the 210 without writing it
    // back.
    company.table<Kinnip>().modifyWhere(&Kinnip::id, 1, [](Kinnip& row) { row.kpsumma = 5; });

    // Makes a new Paymaster each time, so that nothing kept from an earlier opening can hide a
    // change, and returns what is payable and what is offered for each row.
    const auto offered = [&](const Vmleht& sheet) {
        std::vector<std::pair<Number, Number>> rows;
        for (const PayableRow& row : Paymaster(company, sheet).open(liis).rows)
            rows.emplace_back(row.onmaxta, row.vmax);
        return rows;
    };
    std::vector<std::pair<Number, Number>> first;
    // The first write would be made to fail. The false result shows that opening the payout came
    // to no write at all.
    EXPECT_FALSE(failAtWrite(1, Failure::Once, [&] { first = offered(twentyFifth); }));
    // On the other sheet 2100 less the 1000 paid leaves 1100, counted from the payouts and not
    // from the drifted 40. The deduction was taken in full on the 20th, so 0 is left of it.
    EXPECT_THAT(first, ElementsAre(std::pair(Number(1100), Number(1100)), std::pair(Number(0), Number(0))));
    // On its own sheet the payout's amounts count as still payable: 2100 may be paid, of which
    // 1000 is chosen.
    EXPECT_EQ(offered(twentieth), (std::vector<std::pair<Number, Number>>{{2100, 1000}, {-210, -210}}));
    EXPECT_EQ(offered(twentyFifth), first);

    // Putting the stored total right is the work of vm_check, which brings the 40 back to the 1000
    // really paid.
    vm_check(company);
    EXPECT_EQ(company.table<Pohip>().lookUp(&Pohip::ik, liis).makstud, 1000);
}

/// The demo company in April 2004, whose advances of the 15th have gone to the bank on the sheet 4-A.
class SentAdvanceTest : public testing::Test {
protected:
    // The person and the sheet can be looked up only here, because the members are initialised
    // before the demo company has been generated.
    SentAdvanceTest()
    {
        tools::generateCompany(company, tools::demoPlan);
        koppel = company.table<Ik>().lookUp(&Ik::pnimi, "Koppel").ik;
        advances = company.table<Vmleht>().lookUp(&Vmleht::nimi, "4-A");
    }

    Vmleht sheetOn(QDate day, const QString& name)
    {
        Vmleht sheet = addSheet(company, static_cast<int>(SheetKind::CashForAll));
        sheet.kuupaev = day;
        sheet.nimi = name;
        return company.table<Vmleht>().save(sheet);
    }
    // Pays the given base pay and sets the other rows to 0, so that neither extra pay nor a
    // deduction enters the figures. A refusal fails the test at once.
    Vmaks pay(const Vmleht& sheet, const Number& basePay)
    {
        const Paymaster paymaster(company, sheet);
        Payout payout = paymaster.open(koppel);
        for (PayableRow& row : payout.rows)
            row.vmax = row.tyyp == ItemKind::BasePay ? basePay : Number();
        EXPECT_EQ(paymaster.save(payout).refusal, Refusal());
        return onSheet(sheet);
    }
    // Looks the payout up by its sheet alone, which is enough while Koppel is the one person paid
    // on the sheets that the test adds.
    Vmaks onSheet(const Vmleht& sheet) { return company.table<Vmaks>().lookUp(&Vmaks::lehe_id, sheet.id); }
    /// The record's bytes in the journal's file.
    QByteArray recordOf(const Vmaks& payout)
    {
        QFile file(company.folder().pathOf("vmaks.dbf"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Reads two bytes, low byte first. In a DBF file the word at 8 is the length of the header
        // and the word at 10 that of a record. Records are counted from 1, so record 1 starts
        // right after the header and record 3 two lengths further on. The cast keeps a byte above
        // 127 from turning negative.
        const auto word = [&](int at) {
            return static_cast<quint8>(bytes[at]) | static_cast<quint8>(bytes[at + 1]) << 8;
        };
        return bytes.mid(word(8) + (payout.recno - 1) * word(10), word(10));
    }

    // The order of the members counts. The clock is fixed before the company is opened, and the
    // folders are made before the company and removed after it has been destroyed.
    const FixedClock clock{{2004, 4, 30}};
    const QTemporaryDir programFolder{tools::scratchPattern()};
    const QTemporaryDir folder{tools::scratchPattern()};
    tools::ScriptedUser user;
    Installation installation{programFolder.path(), user};
    Company company{installation, folder.path(), "Demo", 1};
    int koppel = 0;
    Vmleht advances;
};

TEST_F(SentAdvanceTest, APayoutSentToTheBankHoldsStillWhileAnUnsentOneCarriesTheMonth)
{
    // Keeps a copy of the advance from before the test's own payouts; its record number is what
    // finds the bytes in the file later.
    const auto sent = filtered(company.table<Vmaks>().where(&Vmaks::ik, koppel),
                               [&](const Vmaks& row) { return row.lehe_id == advances.id; });
    ASSERT_THAT(sent, SizeIs(1));
    ASSERT_TRUE(isSent(company, advances));
    const Vmleht tenth = sheetOn({2004, 4, 10}, "T10");
    const Vmleht late = sheetOn({2004, 4, 28}, "K28");
    // The 28th is paid before the tenth, so the order of payment differs from the order of dates.
    pay(late, 501);
    pay(tenth, 1000);
    BooksCheck books(company);
    // The whole record is compared byte by byte, which also shows a change in a field that the
    // test does not name.
    const QByteArray advanceBytes = recordOf(sent[0]);

    // The tenth sorts before the sent payout of the 15th, yet it is the one that is not sent that bears the month.
    const Retaxing removed = removeFromSheet(company, late, koppel);
    EXPECT_EQ(removed.refusal, Refusal());
    books("removed from K28");
    EXPECT_EQ(recordOf(sent[0]), advanceBytes);
    // With the 28th gone, the tenth bears what the month's income tax comes to beyond that of the
    // advance.
    EXPECT_EQ(onSheet(tenth).tulumaks, 252);
    EXPECT_THAT(retaxNotice(company, removed.changed), Has("Koppel"));

    // Alone, the sent payout bears the month as it was sent.
    EXPECT_EQ(removeFromSheet(company, tenth, koppel).refusal, Refusal());
    books("removed from T10");
    EXPECT_EQ(recordOf(sent[0]), advanceBytes);
}

/// In the accrual model the interim payouts of a month are taxed together as well.
class InterimPayoutTest : public RuleTest {
protected:
    // Passing false chooses the accrual model. The person has no base pay, so the document's 2000
    // is what there is to pay out.
    InterimPayoutTest() : RuleTest(false)
    {
        company.table<Tliik>().append({.id = 9, .liik = "Preemia", .tulumaks = true, .sotsmaks = true, .tootus = true});
        saveDocument(company, "Lisad", {{.ik = ik, .liik = 9, .summa = 2000}});
    }

    Retaxing pay(QDate day, const Number& amount)
    {
        // Uses the sheet of that day again if there is one, so a second call for the same day
        // opens the stored payout and does not add another.
        const auto sheets = company.table<Vmleht>().where(&Vmleht::kuupaev, day);
        Vmleht sheet = sheets.empty() ? addSheet(company, static_cast<int>(SheetKind::CashWithoutAccount)) : sheets[0];
        sheet.kuupaev = day;
        sheet = company.table<Vmleht>().save(sheet);
        const Paymaster paymaster(company, sheet);
        Payout payout = paymaster.open(ik);
        // The bonus is the first row here, as there is no base pay. The access is checked, so a
        // payout without rows stops the test.
        payout.rows.at(0).vmax = amount;
        return paymaster.save(payout);
    }

    const int ik = tools::addEmployee(company, "Õunapuu", "Ülle", 0);
};

TEST_F(InterimPayoutTest, AnInterimPayoutSavedAgainAtNothingLeavesTheOthersTaxedWithoutIt)
{
    pay({2004, 3, 25}, 1000);
    pay({2004, 3, 20}, 1000);
    BooksCheck books(company);
    // Setting the 25th to 0 leaves the 1000 of the 20th alone in the month. It had borne 140 of
    // income tax for the two together and now bears none, so its net goes from 830 to 970.
    const Retaxing saved = pay({2004, 3, 25}, 0);
    books("saved again");
    // The total runs over both payouts, so anything left behind on the one saved at 0 would show.
    EXPECT_EQ(fourTaxes(totalOf(company.table<Vmaks>().all())), std::tuple(0, 330, 20, 10));
    EXPECT_THAT(retaxNotice(company, saved.changed), Has("leht 20.03.2004: neto oli 830,00, nüüd 970,00"));
}

} // namespace
} // namespace tolvik::payout
