/*
 * Checks the absence rules against whole company folders: the pay base, vacations, compensations,
 * sick sheets, month shares, taxes and the liability for unused days. A typical test seeds
 * calendar months and archived pay, fills a draft, recalculates it, saves it and reads the tables
 * back, because one save also touches the contract's entitlement date, the shares and the taxes of
 * other vacations. Seeding has to come first, since a draft works from what is stored when it is
 * calculated. The refusal tests compare the bytes of the folder before and after, so that a
 * half-done save shows up even where no table is looked at.
 */
#include "absence/days.h"
#include "absence/liability.h"
#include "absence/manual_split.h"
#include "payout/payout.h"
#include "payout/sheets.h"
#include "records/accrual.h"
#include "records/payout.h"
#include "records/pays.h"
#include "registers/persons.h"
#include "sample/generator.h"
#include "support/books_check.h"
#include "support/support.h"

namespace tolvik::absence {
namespace {

// Gives each test its own company with one employee on a salary of 8000, added when the member
// below is initialised, which is after the base class has built the company. Tests that never call
// activate() run in the month the base class opens.
class AbsenceTest : public RuleTest {
protected:
    // Makes one past month count as earned: a calendar row with its full number of days and an
    // archived pay row. Nothing checks for a month that is already there, so a second call for the
    // same month would leave two rows of each.
    void earn(Month month, const Number& income)
    {
        company.table<Kalender>().append({.kuunr = month, .kalendr = month.days(), .vma = true});
        storage::Archived<Pohip> row;
        row.kuunr = month;
        row.ik = ik;
        row.brutopalk = income;
        company.archive<Pohip>().append(row);
    }
    // Opens another month by clearing the active mark on each calendar row before appending the
    // new one, which leaves exactly one active. The company holds the active month apart from the
    // table, so without readActiveMonth() it would go on with the former one.
    void activate(Month month)
    {
        company.table<Kalender>().modifyAll([](Kalender& row) { row.aktiiv = false; });
        company.table<Kalender>().append({.kuunr = month, .aktiiv = true, .vma = true});
        company.readActiveMonth();
    }
    // Reads the date from the stored contract at each call, so it shows what a save or a delete
    // has written and not what a draft holds.
    QDate entitlement() { return company.table<Leping>().lookUp(&Leping::ik, ik).puhkdate; }

    int ik = tools::addEmployee(company, "Saar", "Mari", 8000);
};

TEST(AbsenceDays, MonthsAreCountedWithARestOfFifteenDays)
{
    // The rest is the difference of the dates: 29 - 15 = 14 days add nothing, 30 - 15 = 15 days
    // add a month. From 31 January the first month ends on 28 February, so 14 March leaves 14 days
    // and 15 March leaves 15.
    EXPECT_EQ(kuudearv({2003, 1, 15}, {2003, 1, 29}), 0);
    EXPECT_EQ(kuudearv({2003, 1, 15}, {2003, 1, 30}), 1);
    EXPECT_EQ(kuudearv({2003, 1, 31}, {2003, 3, 14}), 1);
    EXPECT_EQ(kuudearv({2003, 1, 31}, {2003, 3, 15}), 2);
    // An end before the start counts backwards: one month back is 10 February, and the nine
    // further days to 1 February are too few for another.
    EXPECT_EQ(kuudearv({2003, 3, 10}, {2003, 2, 1}), -1);
    // Both dates are weekdays, a Thursday and Good Friday, so only the holiday can make the answer
    // false. Good Friday moves with Easter, which a list of fixed dates would not give.
    EXPECT_FALSE(ontp({2005, 2, 24}));
    EXPECT_FALSE(ontp({2026, 4, 3}));
    // Whit Sunday, 49 days after Easter on 5 April 2026.
    EXPECT_TRUE(onrp({2026, 5, 24}));
    EXPECT_EQ(referenceMonth({2003, 4, 2}, false), Month(200304));
    EXPECT_EQ(entitlementAfter({2003, 6, 1}, {.algus = {2004, 3, 1}, .paevi = 28}, 28), QDate(2004, 6, 2));
}

TEST_F(AbsenceTest, TheBaseEndsBeforeTheLastButOneWorkingDay)
{
    // Six equal months, September 2002 to February 2003. March gets no pay: 2 April 2003 is a
    // Wednesday, the last but one working day before it is 31 March, and the base ends with the
    // month before that one.
    for (Month month(200209); month < Month(200303); ++month)
        earn(month, 8850);
    activate(Month(200303));
    const Puhkused vacation = addRegularVacation(company, ik, {2003, 4, 2}, 10);
    std::vector<int> days;
    for (const BaseMonth& month : baseOf(vacation))
        days.push_back(month.kal);
    // Calendar days less public holidays: December has 31 - 2 = 29, January 31 - 1 = 30 and
    // February 28 - 1 = 27.
    EXPECT_THAT(days, ElementsAre(30, 31, 30, 29, 30, 27));
    EXPECT_EQ(vacation.kuu1, Month(200209));
    // 6 * 8850 = 53100 over 177 days is exactly 300 a day, and ten days make 3000.
    EXPECT_EQ(vacation.ptasu, 300);
    EXPECT_EQ(vacation.tasu, 3000);

    addSickSheet(company, ik, "1", {2002, 10, 10}, {2002, 10, 14});
    // Sick days leave the divisor as well: October keeps 31 - 5 = 26. The base is computed afresh
    // here, because the vacation row above still holds what it was saved with.
    EXPECT_EQ(eelkuud(company, vacation, Month(200303), {})[1].kal, 26);
}

TEST_F(AbsenceTest, HolidaysLengthenAVacation)
{
    // Seven days from 29 December would end on 4 January, but New Year's Day is not counted as a
    // vacation day, which pushes the end to the 5th.
    const Puhkused vacation = addRegularVacation(company, ik, {2003, 12, 29}, 7);
    EXPECT_EQ(vacation.lopp, QDate(2004, 1, 5));
    const Shares shares = company.table<Pjaotus>().all();
    ASSERT_THAT(shares, SizeIs(2));
    // The shares are cut at the month's end: three days in December, then five dates in January of
    // which one is the holiday. The two working days there are Friday the 2nd and Monday the 5th.
    EXPECT_EQ(std::tuple(shares[0].ppaevi, shares[1].ppaevi, shares[1].rpyh, shares[1].tpaevi), std::tuple(3, 4, 1, 2));
}

TEST_F(AbsenceTest, TheHolidaysOfLaterYearsCountAsWell)
{
    activate(Month(202603));
    const Puhkused vacation = addRegularVacation(company, ik, {2026, 3, 25}, 10);
    EXPECT_EQ(vacation.lopp, QDate(2026, 4, 4)) << "Good Friday lengthens it";
    EXPECT_EQ(vacation.rpyhad, 1);
    const int other = tools::addEmployee(company, "Kask", "Liisa", 6000);
    const Hleht sheet = addSickSheet(company, other, "1", {2026, 4, 1}, {2026, 4, 10}).value();
    const Hjaotus part = partsOf(company, sheet).at(0);
    // Of 1 to 10 April 2026 the working days are the 1st, the 2nd and the 6th to the 10th, seven
    // in all. The two holidays are Good Friday and Easter Sunday; the second falls on a weekend
    // and still counts as a holiday.
    EXPECT_EQ(std::pair(part.toopaevi, part.rpyh), std::pair(7, 2));

    // July to December 2005 at 9000 each: 54000 over 184 - 4 = 180 days gives the 300 expected
    // below. Unlike December 2002 in the test of the base, this December loses the 24th too.
    for (Month month(200507); month < Month(200601); ++month)
        earn(month, 9000);
    activate(Month(200601));
    const Puhkused winter = addRegularVacation(company, ik, {2006, 1, 9}, 5);
    EXPECT_EQ(winter.kuu1, Month(200507));
    EXPECT_EQ(sum(baseOf(winter), &BaseMonth::kal), 184 - 4) << "20.08 and 24.-26.12 are no days of the base";
    EXPECT_EQ(winter.ptasu, 300);
}

TEST_F(AbsenceTest, TheEntitlementMovesOnceAndAPaidVacationStays)
{
    company.table<Leping>().modifyAll([](Leping& row) { row.puhkdate = {2002, 6, 1}; });
    const Puhkused vacation = addRegularVacation(company, ik, {2003, 6, 2}, 28);
    // The draft is opened while nothing is paid, and the payment is written to the table behind
    // its back. Saving it must neither be refused nor move the date by a second year: 365 days
    // from 01.06.2002 lead to 01.06.2003 once.
    const VacationDraft reopened(company, vacation);
    company.table<Puhkused>().modifyAll([](Puhkused& row) { row.makstud = 100; });
    EXPECT_EQ(saveVacation(company, reopened).pa_str,
              "Puhkus on arvestatud 365 päeva eest ajavahemikul 01.06.2002 kuni 31.05.2003");
    EXPECT_EQ(entitlement(), QDate(2003, 6, 1));
    // deleteVacation() answers with a text when it refuses and with an empty one when it has
    // deleted. Any paid amount is enough for a refusal, here 100 of the whole pay.
    EXPECT_NE(deleteVacation(company, vacation.id), "");

    // With the payment taken away the delete goes through and has to undo all that the save did:
    // the entitlement returns to 01.06.2002 and no month share is left behind.
    company.table<Puhkused>().modifyAll([](Puhkused& row) { row.makstud = 0; });
    EXPECT_EQ(deleteVacation(company, vacation.id), "");
    EXPECT_EQ(entitlement(), QDate(2002, 6, 1));
    EXPECT_TRUE(company.table<Pjaotus>().isEmpty());
}

TEST_F(AbsenceTest, SavingVacationsAgainInAnyOrderMovesNothing)
{
    // Remembers for each vacation how many days of entitlement it used up and the sentence naming
    // its period, as the first save gave them. Later saves are compared with these by position.
    std::vector<std::pair<int, QString>> first;
    for (const auto& [start, days] : {std::pair(QDate(2004, 3, 8), 14), {QDate(2004, 3, 29), 5}, {{2004, 4, 12}, 3}}) {
        VacationDraft draft(company, ik, VacationKind::Regular);
        draft.row.algus = start;
        draft.row.paevi = days;
        draft.recalculate();
        const SavedVacation saved = saveVacation(company, draft);
        first.emplace_back(saved.row.mpe, saved.pa_str);
    }
    // The employee's entitlement starts on 01.01.2004. Counting 184 days from there ends on
    // 02.07.2004, because the leap day of that year lies within them.
    EXPECT_EQ(first.front(), std::pair(184, QString("Puhkus on arvestatud 184 päeva eest ajavahemikul 01.01.2004 "
                                                    "kuni 02.07.2004")));
    const QDate moved = entitlement();
    // Reading by id puts the rows in the order they were saved, so index i here and in `first`
    // mean the same vacation.
    const std::vector<Puhkused> vacations = company.table<Puhkused>().all(&Puhkused::id);
    // Last, first, middle and first again: a save that simply added its days to the contract's
    // date would drift at once, and one that took the current date as its start would name another
    // period.
    for (const size_t index : {2, 0, 1, 0}) {
        const SavedVacation again = saveVacation(company, VacationDraft(company, vacations.at(index)));
        EXPECT_EQ(std::pair(again.row.mpe, again.pa_str), first.at(index)) << index;
        EXPECT_EQ(entitlement(), moved);
    }
    EXPECT_EQ(deleteVacation(company, vacations.at(1).id), "");
    // Deleting the middle vacation gives back just the days it had used. The first one does not
    // depend on it, so saving that again still names the same period.
    EXPECT_EQ(entitlement(), moved.addDays(-first.at(1).first));
    EXPECT_EQ(saveVacation(company, VacationDraft(company, vacations.at(0))).pa_str, first.at(0).second);
}

TEST_F(AbsenceTest, DeletingAnEarlierVacationWalksTheLaterOnesAfresh)
{
    company.table<Leping>().modifyAll([](Leping& row) { row.puhkdate = {2003, 8, 1}; });
    // The second skips 29.02.2004; once the first is gone, its 131 days from 01.08.2003 end on 09.12.2003.
    const Puhkused earlier = addRegularVacation(company, ik, {2004, 3, 8}, 10);
    const Puhkused later = addRegularVacation(company, ik, {2004, 3, 29}, 10);
    ASSERT_EQ(std::pair(earlier.mpe, later.mpe), std::pair(131, 132));
    EXPECT_EQ(deleteVacation(company, earlier.id), "");
    // 131 days from 01.08.2003 end on 09.12.2003, so the entitlement starts again on the 10th.
    // Only taking the first vacation's 131 days off would have kept the 132 of the second, with a
    // leap day it no longer reaches.
    EXPECT_EQ(entitlement(), QDate(2003, 12, 10));
    EXPECT_EQ(company.table<Puhkused>().lookUp(&Puhkused::id, later.id).mpe, 131);
}

TEST_F(AbsenceTest, ChangingOrDeletingAnEarlierVacationWalksTheLaterOnesAfresh)
{
    company.table<Leping>().modifyAll([](Leping& row) { row.puhkdate = {2003, 8, 1}; });
    // 131 days each: the first ends its period on 10.12.2003, the second skips 29.02.2004.
    const Puhkused earlier = addRegularVacation(company, ik, {2004, 3, 8}, 10);
    const Puhkused later = addRegularVacation(company, ik, {2004, 3, 29}, 10);
    ASSERT_EQ(std::pair(earlier.mpe, later.mpe), std::pair(131, 132));
    // Shortened to 5 days, the first ends on 04.10.2003, and the second no longer reaches 29 February.
    VacationDraft shorter(company, earlier);
    shorter.row.paevi = 5;
    shorter.recalculate();
    EXPECT_EQ(saveVacation(company, shorter).row.mpe, 65);
    // The later vacation is changed by the save of the earlier one, without being saved itself.
    // Its period now starts on 05.10.2003, and 131 days from there end on 12.02.2004, before the
    // leap day.
    EXPECT_EQ(company.table<Puhkused>().lookUp(&Puhkused::id, later.id).mpe, 131);
    EXPECT_EQ(entitlement(), QDate(2003, 8, 1).addDays(65 + 131));
    EXPECT_EQ(deleteVacation(company, earlier.id), "");
    EXPECT_EQ(entitlement(), QDate(2003, 12, 10));
    EXPECT_EQ(company.table<Puhkused>().lookUp(&Puhkused::id, later.id).mpe, 131);
    // The row is read again first, since the earlier saves have changed it in the table. Saving it
    // unchanged must confirm the period that the delete worked out for it.
    const SavedVacation again =
        saveVacation(company, VacationDraft(company, company.table<Puhkused>().lookUp(&Puhkused::id, later.id)));
    EXPECT_EQ(again.pa_str, "Puhkus on arvestatud 131 päeva eest ajavahemikul 01.08.2003 kuni 09.12.2003");
    EXPECT_EQ(entitlement(), QDate(2003, 12, 10));
    EXPECT_EQ(deleteVacation(company, later.id), "");
    EXPECT_EQ(entitlement(), QDate(2003, 8, 1));
}

TEST_F(AbsenceTest, ACompensationOfTypedDaysNamesTheDaysThatItCovers)
{
    earn(Month(200401), 9000);
    // Here the days are typed and the period follows from them, whereas compensateUntil() starts
    // from a day and works out the days. The 66 days from 01.01.2004 take in 29 February and end
    // on 06.03.2004.
    VacationDraft draft(company, ik, VacationKind::Compensation);
    draft.row.paevi = 5;
    draft.recalculate();
    EXPECT_EQ(saveVacation(company, draft).pa_str,
              "Puhkus on arvestatud 66 päeva eest ajavahemikul 01.01.2004 kuni 06.03.2004");
    EXPECT_EQ(entitlement(), QDate(2004, 3, 7));
}

TEST_F(AbsenceTest, AnOverdrawnCompensationTakesTheLastRateAndNoTaxes)
{
    earn(Month(200401), 90000);
    // An earlier vacation with a rate of 200 a day, far below what the 90000 earned in January
    // would give. It makes visible which of the two rates the compensation uses.
    company.table<Puhkused>().append({.id = 9, .ik = ik, .ptasu = 200});
    VacationDraft draft(company, ik, VacationKind::Compensation);
    draft.compensateUntil({2004, 3, 31});
    // Three months of entitlement, January to March, at 28 days a year are 7 days.
    EXPECT_EQ(draft.row.paevi, 7);
    EXPECT_GT(draft.row.tulumaks, 0);
    // Changes only the contract held by the draft, not the stored one: the entitlement now starts
    // three months after the day of the compensation, so the person has taken 7 days too many.
    draft.contract.puhkdate = {2004, 7, 1};
    draft.compensateUntil({2004, 3, 31});
    // Marks the month's pay as paid beforehand, so that the save can be seen to take that back: a
    // debt of 1400 changes what is owed.
    registers::setPayoutStatus(company, ik, PayoutStatus::Paid);
    const Puhkused saved = saveVacation(company, draft).row;
    // Seven days owed back at the last rate, 7 * 200. The net equals the gross, because nothing is
    // withheld from a negative amount.
    EXPECT_EQ(saved.tasu, -1400);
    EXPECT_EQ(netOf(saved), -1400);
    EXPECT_EQ(company.table<Ik>().lookUp(&Ik::ik, ik).c_tun, PayoutStatus::Unknown) << "the pay owes 1400 back";
    // A compensation ends the employment, so the save also writes the day it runs to as the
    // contract's end.
    EXPECT_EQ(company.table<Leping>().last()->lopp, QDate(2004, 3, 31));
}

TEST_F(AbsenceTest, AVacationIsTaxedWithTheTaxFreeAmountOfItsPayout)
{
    // This row is never stored. The terms are worked out from its person, kind and payout months
    // alone, and 245 lies below the tax-free 1400, so no income tax is left.
    const Puhkused vacation{
        .ik = ik, .liik = VacationKind::Regular, .tasu = 245, .vmakskuu = company.month(), .vmaksk1 = company.month()};
    const WithholdingTerms terms = withholdingTerms(company, vacation);
    EXPECT_EQ(terms.taxFree, 1400);
    EXPECT_EQ(withhold(vacation.tasu, vacation.liik, terms).incomeTax, 0);
}

/// The demo company, in April 2004: each person's advance has used the month's tax-free amount.
class DemoTest : public testing::Test {
protected:
    // Runs when all members below are ready, since the generator writes into the company's folder.
    DemoTest() { tools::generateCompany(company, tools::demoPlan); }

    int person(const QString& surname) { return company.table<Ik>().lookUp(&Ik::pnimi, surname).ik; }
    // addSheet() stores the sheet with a date of its own, so the wanted day has to be written
    // back. The returned copy carries the same day as the stored row, but a later moveSheet() does
    // not change that copy.
    Vmleht sheetOn(QDate day)
    {
        Vmleht sheet = payout::addSheet(company, 3);
        sheet.kuupaev = day;
        company.table<Vmleht>().update(sheet);
        return sheet;
    }
    /// Pays the person these amounts of base pay and vacation pay on the sheet, and nothing else.
    Refusal pay(const Vmleht& sheet, int ik, const Number& basePay, const Number& vacationPay = {})
    {
        payout::Payout paid = payout::Paymaster(company, sheet).open(ik);
        // Each row gets an amount, zero for the other kinds, so nothing that open() filled in is
        // paid by accident. Each vacation row gets the same amount, which suits a person with a
        // single vacation to pay.
        for (payout::PayableRow& row : paid.rows)
            row.vmax = row.tyyp == ItemKind::BasePay       ? basePay
                       : row.tyyp == ItemKind::VacationPay ? vacationPay
                                                           : Number();
        return payout::Paymaster(company, sheet).save(paid).refusal;
    }
    std::tuple<Number, Number, Number> taxesOf(int vacation)
    {
        const Puhkused row = company.table<Puhkused>().lookUp(&Puhkused::id, vacation);
        return {row.tulumaks, row.kpmakse, row.tkmakse};
    }
    /// What a payout of all that the person is owed on the sheet withholds, but for the vacation `leftOut`.
    Vmaks payoutOfAllBut(const Vmleht& sheet, int ik, int leftOut)
    {
        payout::Payout paid = payout::Paymaster(company, sheet).open(ik);
        // The kind is tested along with the id, because the ids of other kinds of pay are separate
        // and may be equal. An id of 0 matches no stored vacation, and so leaves nothing out. The
        // payout is only calculated, not saved.
        for (payout::PayableRow& row : paid.rows)
            row.vmax = row.tyyp == ItemKind::VacationPay && row.a_id == leftOut ? Number() : row.onmaxta;
        return paid.amounts();
    }
    /// What a payout of the vacation alone withholds on a new sheet at the month's end.
    Vmaks payoutOf(const Puhkused& vacation)
    {
        // Each call adds one more sheet and leaves it in the table without a payout. Dated the
        // last of April, it comes after the month's other payouts.
        const Vmleht sheet = sheetOn({2004, 4, 30});
        payout::Payout paid = payout::Paymaster(company, sheet).open(vacation.ik);
        for (payout::PayableRow& row : paid.rows)
            row.vmax = row.tyyp == ItemKind::VacationPay && row.a_id == vacation.id ? row.onmaxta : Number();
        return paid.amounts();
    }

    // The order of the members matters: each is built from those above it, and they go in reverse,
    // so the company is closed before its temporary folder is removed.
    const FixedClock clock{{2004, 4, 30}};
    const QTemporaryDir programFolder{tools::scratchPattern()};
    const QTemporaryDir folder{tools::scratchPattern()};
    tools::ScriptedUser user;
    Installation installation{programFolder.path(), user};
    Company company{installation, folder.path(), "Demo", 1};
};

TEST_F(DemoTest, AVacationBearsTheTaxThatAPayoutOfItWithholdsAfterTheMonthsPayouts)
{
    VacationDraft regular(company, person("Tamm"), VacationKind::Regular);
    regular.row.algus = {2004, 5, 10};
    regular.row.paevi = 14;
    regular.recalculate();
    VacationDraft compensation(company, person("Saar"), VacationKind::Compensation);
    compensation.compensateUntil({2004, 4, 30});
    // The advance of 1583 on the 15th has used the tax-free 1400, and withheld 32, 16 and 35.
    EXPECT_EQ(regular.maxstr, "((5719-114-57+1535-1400)*26/100)-35");
    // The advance leaves 1583 - 32 - 16 = 1535 of taxable pay, and (1535 - 1400) * 26% = 35 is
    // already withheld. The vacation's tax is the tax on both together less those 35, so the
    // tax-free amount counts once. For this one it is 690.56 - 35 before rounding.
    EXPECT_EQ(compensation.maxstr, "((2599-52-26+1535-1400)*26/100)-35");

    // The two drafts belong to different persons, so paying out the first does not disturb the
    // month of the second.
    for (const VacationDraft& draft : {regular, compensation}) {
        const Puhkused saved = saveVacation(company, draft).row;
        const Vmaks paid = payoutOf(saved);
        EXPECT_EQ(std::tuple(saved.tulumaks, saved.kpmakse, saved.tkmakse),
                  std::tuple(paid.tulumaks, paid.kp_summa, paid.tk_summa))
            << saved.ik;
        // Once it is paid with the rest of the month's pay, it bears what that payout withholds with it less what it
        // would withhold without it; saving it again moves nothing.
        const Vmleht sheet = company.table<Vmleht>().last().value();
        // Both figures are taken before payInBulk() stores anything, on the sheet that payoutOf()
        // has just added. Passing 0 leaves no vacation out.
        const Vmaks with = payoutOfAllBut(sheet, saved.ik, 0);
        const Vmaks without = payoutOfAllBut(sheet, saved.ik, saved.id);
        payout::payInBulk(company, sheet, payout::sheetLines(company, sheet, {saved.ik}), payout::Bulk::PayAll);
        const Puhkused paidRow = company.table<Puhkused>().lookUp(&Puhkused::id, saved.id);
        // The comparison below only means something if the vacation has been paid in full.
        ASSERT_EQ(paidRow.makstud, saved.tasu);
        EXPECT_EQ(std::tuple(paidRow.tulumaks, paidRow.kpmakse, paidRow.tkmakse),
                  std::tuple(with.tulumaks - without.tulumaks, with.kp_summa - without.kp_summa,
                             with.tk_summa - without.tk_summa))
            << saved.ik;
        // Opened from the paid row and saved unchanged, it must keep its share of the payout, and
        // not be taxed anew as if it still came after it.
        const Puhkused again = saveVacation(company, VacationDraft(company, paidRow)).row;
        EXPECT_EQ(again.tulumaks, paidRow.tulumaks) << saved.ik;
    }
    // What the vacation report lists: the whole tax-free amount once gave 1078 and 291.
    std::map<int, Number> listed;
    for (const ListedVacation& row :
         vacationsIn(company, {2004, 4, 1}, {2004, 5, 31}, {VacationKind::Regular, VacationKind::Compensation}))
        listed[row.ik] = row.tulumaks;
    // The figures 1078 and 291 are what the vacations would bear as the only pay of the month, for
    // instance (5719 - 114 - 57 - 1400) * 26% = 1078.
    EXPECT_EQ(std::pair(listed[person("Tamm")], listed[person("Saar")]), std::pair(Number(1442), Number(656)));
}

/// A vacation that no payout has paid yet, taxed anew by each action on a payout of its month: what it stores is what a
/// payout of it would withhold after the month's payouts as they then stand, and what the vacation report prints.
TEST_F(DemoTest, EachChangeOfTheMonthsPayoutsTaxesItsVacationsAnew)
{
    const int ik = person("Õunapuu");
    const int id = addRegularVacation(company, ik, {2004, 5, 17}, 14).id;
    // Looks the row up at each call, because the payouts below rewrite the vacation's taxes in the
    // table while no draft of it is open.
    const auto stored = [&] { return company.table<Puhkused>().lookUp(&Puhkused::id, id); };
    ASSERT_EQ(stored().tasu, 671);
    BooksCheck books(company);
    // Compares three figures after each step: what the vacation stores, what a payout of it would
    // withhold now and what the report lists. It returns the stored tax, so that the caller can
    // also check the number itself.
    const auto bears = [&](const char* step) {
        books(step);
        const Puhkused vacation = stored();
        const Vmaks paid = payoutOf(vacation);
        EXPECT_EQ(std::tuple(vacation.tulumaks, vacation.kpmakse, vacation.tkmakse),
                  std::tuple(paid.tulumaks, paid.kp_summa, paid.tk_summa))
            << step;
        const auto listed = vacationsIn(company, {2004, 4, 1}, {2004, 5, 31}, {VacationKind::Regular});
        const auto row = std::ranges::find(listed, id, &ListedVacation::id);
        // ASSERT_NE cannot be used in a lambda that returns a value, so the test for the end and
        // the access stand in one condition. The second half is skipped when the vacation is not
        // listed.
        EXPECT_TRUE(row != listed.end() && row->tulumaks == vacation.tulumaks) << step;
        return vacation.tulumaks;
    };
    const Vmleht sheet = sheetOn({2004, 4, 20});
    const auto payBasePay = [&](const Number& amount) { return pay(sheet, ik, amount); };

    EXPECT_EQ(bears("saved alone"), 0);
    ASSERT_FALSE(payBasePay(2000));
    // The pay of 2000 less 40 and 20 leaves 540 over the tax-free amount, taxed with 140. With the
    // vacation's 671 - 13 - 7 = 651 it is 1191, taxed with 310, and the vacation bears the
    // difference of 170.
    EXPECT_EQ(bears("after a payout of 2000 on the 20th"), 170);
    ASSERT_FALSE(payBasePay(1000));
    const Number afterLess = bears("after that payout was saved again at 1000");
    // A pay of 1000 leaves 970, which does not use up the 1400. Together with 651 it is 221 over,
    // and 26% of that is 57, all of it borne by the vacation.
    EXPECT_EQ(afterLess, 57);
    // In May the payout uses May's tax-free amount, so the vacation of 671 has April's 1400 to
    // itself again and bears nothing.
    ASSERT_FALSE(payout::moveSheet(company, sheet, {2004, 5, 3}).refusal);
    EXPECT_EQ(bears("after the sheet moved to May"), 0);
    ASSERT_FALSE(payout::moveSheet(company, sheet, {2004, 4, 20}).refusal);
    EXPECT_EQ(bears("after it moved back"), afterLess);
    ASSERT_FALSE(payout::removeFromSheet(company, sheet, ik).refusal);
    EXPECT_EQ(bears("after the payout was undone"), 0);
    // Pays once more, so that the sheet holds a payout when it is deleted. Deleting it has to undo
    // the payout and tax the vacation anew.
    ASSERT_FALSE(payBasePay(2000));
    ASSERT_FALSE(payout::deleteSheet(company, sheet).refusal);
    EXPECT_EQ(bears("after its sheet was deleted"), 0);
}

TEST_F(DemoTest, APaidVacationBearsWhatItsPayoutWithheldOnItWhateverTheDates)
{
    const int ik = person("Õunapuu");
    const int id = addRegularVacation(company, ik, {2004, 5, 17}, 14).id;
    // Paid first, the base pay has used the tax-free amount, though its sheet is dated after the vacation's.
    ASSERT_FALSE(pay(sheetOn({2004, 4, 28}), ik, 2000));
    const Vmleht paying = sheetOn({2004, 4, 25});
    ASSERT_FALSE(pay(paying, ik, 0, 671));
    const Vmaks paid = company.table<Vmaks>().lookUp(&Vmaks::lehe_id, paying.id);
    ASSERT_EQ(paid.tulumaks, 170);
    // The tax comes from what the paying sheet stored. Ordered by dates alone, the vacation would
    // have come first, under the tax-free amount, with no tax at all.
    EXPECT_EQ(taxesOf(id), std::tuple(paid.tulumaks, paid.kp_summa, paid.tk_summa));
}

TEST_F(DemoTest, AVacationPaidInTheNextMonthBearsWhatThatMonthsPayoutWithheldOnIt)
{
    const int ik = person("Õunapuu");
    const int id = addRegularVacation(company, ik, {2004, 5, 17}, 14).id;
    ASSERT_FALSE(pay(sheetOn({2004, 4, 20}), ik, 2000));
    ASSERT_EQ(std::get<0>(taxesOf(id)), 170) << "April's base pay has used the tax-free amount";
    // Paid on the 3rd of May, the vacation takes May's tax-free amount, which nothing has used.
    const Vmleht paying = sheetOn({2004, 5, 3});
    ASSERT_FALSE(pay(paying, ik, 0, 671));
    const Vmaks paid = company.table<Vmaks>().lookUp(&Vmaks::lehe_id, paying.id);
    // The 671 lie below May's 1400, so the 170 estimated in April must give way to what the May
    // payout really withheld.
    EXPECT_EQ(taxesOf(id), std::tuple(paid.tulumaks, paid.kp_summa, paid.tk_summa));
    const auto listed = vacationsIn(company, {2004, 4, 1}, {2004, 5, 31}, {VacationKind::Regular});
    const auto row = std::ranges::find(listed, id, &ListedVacation::id);
    ASSERT_NE(row, listed.end());
    EXPECT_EQ(row->tulumaks, paid.tulumaks);
    // Moved back into April, the payout comes after the base pay there.
    ASSERT_FALSE(payout::moveSheet(company, paying, {2004, 4, 28}).refusal);
    const Vmaks moved = company.table<Vmaks>().lookUp(&Vmaks::lehe_id, paying.id);
    // Moving the sheet recalculates its payout among April's, where the 2000 come first, and the
    // vacation follows with the same 170 as before it was paid.
    ASSERT_EQ(moved.tulumaks, 170);
    EXPECT_EQ(taxesOf(id), std::tuple(moved.tulumaks, moved.kp_summa, moved.tk_summa));
    ASSERT_FALSE(payout::moveSheet(company, paying, {2004, 5, 3}).refusal);
    EXPECT_EQ(std::get<0>(taxesOf(id)), 0);
    // Undone, the payout leaves it taxed after April's payouts again.
    ASSERT_FALSE(payout::removeFromSheet(company, paying, ik).refusal);
    EXPECT_EQ(std::get<0>(taxesOf(id)), 170);
}

TEST_F(DemoTest, AVacationPaidOnASheetSentToTheBankKeepsItsTaxes)
{
    const int ik = person("Õunapuu");
    const int id = addRegularVacation(company, ik, {2004, 5, 17}, 14).id;
    ASSERT_FALSE(pay(sheetOn({2004, 4, 10}), ik, 1000));
    const Vmleht sent = sheetOn({2004, 4, 25});
    ASSERT_FALSE(pay(sent, ik, 0, 671));
    const auto taxes = taxesOf(id);
    ASSERT_EQ(std::get<0>(taxes), 57);
    // Sets the mark on one sheet and clears it on the others, so that the next payout is still
    // allowed on an open sheet.
    company.table<Vmleht>().modifyAll([&](Vmleht& sheet) { sheet.saadetud = sheet.id == sent.id; });
    const Vmaks paid = company.table<Vmaks>().lookUp(&Vmaks::lehe_id, sent.id);
    // Taxed after this payout as well, the vacation would show 58 of what the sent one withheld.
    ASSERT_FALSE(pay(sheetOn({2004, 4, 20}), ik, 2000));
    // The new payout is dated before the sent one, and the vacation's taxes could only follow it
    // by departing from money that has already gone out. Both the payout and the vacation keep
    // their figures.
    EXPECT_EQ(company.table<Vmaks>().lookUp(&Vmaks::lehe_id, sent.id).tulumaks, paid.tulumaks);
    EXPECT_EQ(taxesOf(id), taxes);
}

TEST_F(DemoTest, ChangingOrDeletingAVacationTaxesTheOthersOfItsMonthAnew)
{
    const int ik = person("Õunapuu");
    const Puhkused first = addRegularVacation(company, ik, {2004, 5, 3}, 14);
    const Puhkused second = addRegularVacation(company, ik, {2004, 5, 24}, 20);
    ASSERT_GT(second.tulumaks, 0) << "the first has used the tax-free amount";
    const auto left = [&] { return company.table<Puhkused>().lookUp(&Puhkused::id, second.id); };
    const auto taxes = [](const Puhkused& row) { return std::tuple(row.tulumaks, row.kpmakse, row.tkmakse); };

    // Twenty days from 3 May end on 22 May, before the second vacation starts on the 24th, so the
    // longer one is not refused for an overlap. It uses more of the tax-free amount and leaves
    // less for the second.
    VacationDraft longer(company, first);
    longer.row.paevi = 20;
    longer.recalculate();
    ASSERT_GT(saveVacation(company, longer).row.tasu, first.tasu);
    const Puhkused afterLonger = left();
    EXPECT_GT(afterLonger.tulumaks, second.tulumaks);
    // What it bears is what its own save would give it now.
    EXPECT_EQ(taxes(saveVacation(company, VacationDraft(company, afterLonger)).row), taxes(afterLonger));

    // With the first one gone the second has the whole tax-free amount and bears nothing.
    // Comparing it with a trial payout as well makes sure that all three withholdings are renewed,
    // not just the income tax.
    EXPECT_EQ(deleteVacation(company, first.id), "");
    const Vmaks paid = payoutOf(left());
    EXPECT_EQ(taxes(left()), std::tuple(paid.tulumaks, paid.kp_summa, paid.tk_summa));
    EXPECT_EQ(left().tulumaks, 0);
}

/// Luik's vacation, paid alone on the bank sheet W6, which has gone to the bank: no change of its pay, days or dates is
/// stored, and saving it as it stands keeps what the sheet withheld on it.
TEST_F(DemoTest, AVacationThatASheetSentToTheBankPaidTakesNoChange)
{
    const int ik = person("Luik");
    const Puhkused vacation = addRegularVacation(company, ik, {2004, 4, 26}, 3);
    Vmleht sheet = sheetOn({2004, 4, 28});
    // The refusal quotes the sheet by name and date, so the name has to be stored before the
    // attempts.
    sheet.nimi = "W6";
    company.table<Vmleht>().update(sheet);
    ASSERT_FALSE(pay(sheet, ik, 0, vacation.tasu));
    const Puhkused paid = company.table<Puhkused>().lookUp(&Puhkused::id, vacation.id);
    company.table<Vmleht>().modifyAll([&](Vmleht& row) { row.saadetud = row.id == sheet.id; });
    // Taken after the sheet is marked as sent, so that any byte that differs later comes from the
    // refused saves.
    const FolderBytes before = filesOf(company);

    // Opens a fresh draft of the paid vacation for each attempt, so no change carries over to the
    // next one, and returns the refusal's text, which is empty when the save went through.
    const auto changed = [&](const std::function<void(VacationDraft&)>& change) {
        VacationDraft draft(company, paid);
        change(draft);
        draft.recalculate();
        return saveVacation(company, draft).refusal.text;
    };
    const QString told = "Puhkust ei saa muuta, kuna see on välja makstud lehel W6 (28.04.2004), mis on juba panka "
                         "saadetud.";
    EXPECT_EQ(changed([](VacationDraft& draft) { draft.row.paevi = 2; }), told);
    EXPECT_EQ(changed([](VacationDraft& draft) { draft.row.algus = {2004, 4, 27}; }), told);
    EXPECT_THAT(changedSince(company, before), IsEmpty());
    // Saved as it stands, after a later payout that would tax it otherwise, it keeps what W6 withheld on it.
    ASSERT_FALSE(pay(sheetOn({2004, 4, 29}), ik, 2000));
    // Changes nothing but still recalculates and saves. The draft would now come out taxed after
    // the 2000 as well, so the save has to keep the stored withholdings.
    EXPECT_EQ(changed([](VacationDraft&) {}), "");
    EXPECT_EQ(taxesOf(vacation.id), std::tuple(paid.tulumaks, paid.kpmakse, paid.tkmakse));
}

/// Õunapuu's vacation paid on one sheet with her board fee of 2000: the fee has used the tax-free amount, so the
/// vacation bears (1784 + 2000 - 76 - 18 - 1400) * 26% = 595 less (2000 - 40 - 1400) * 26% = 146, and 76 - 40 of the
/// pension, as the same money paid on two sheets stores.
TEST_F(DemoTest, AVacationPaidWithAnotherPayBearsItsShareOfThatPayout)
{
    const int ik = person("Õunapuu");
    // Runs one whole round, from the new vacation to its removal, and returns its pay and taxes.
    // One day pays everything on one sheet, two days pay the rest first and the vacation after it.
    const auto paidOn = [&](const std::vector<QDate>& days) {
        // 32 days at 55,75, the base's last month corrected by hand.
        VacationDraft draft(company, ik, VacationKind::Regular);
        draft.row.algus = {2004, 4, 26};
        draft.row.paevi = 32;
        draft.recalculate();
        // Adds to the last month whatever is missing, or takes off what is too much, for the
        // base's income to be 55,75 times its days. The daily rate is then exactly that, and 32 *
        // 55,75 = 1784. baseChanged() carries the typed income into the pay.
        draft.base.back().tulu += 55.75_n * sum(draft.base, &BaseMonth::kal) - sum(draft.base, &BaseMonth::tulu);
        draft.baseChanged();
        const Puhkused vacation = saveVacation(company, draft).row;
        const auto payAll = [&](const Vmleht& sheet, bool vacationToo, bool othersToo) {
            payout::Payout paid = payout::Paymaster(company, sheet).open(ik);
            // Each row asks just one of the two flags: the vacation's own row the first, all other
            // rows the second. A row whose flag is off is set to zero and stays owed.
            for (payout::PayableRow& row : paid.rows)
                row.vmax = (row.a_id == vacation.id && row.tyyp == ItemKind::VacationPay ? vacationToo : othersToo)
                               ? row.onmaxta
                               : Number();
            return payout::Paymaster(company, sheet).save(paid).refusal;
        };
        std::vector<Vmleht> sheets{sheetOn(days.front())};
        if (days.size() == 1) {
            EXPECT_FALSE(payAll(sheets.front(), true, true));
        } else {
            EXPECT_FALSE(payAll(sheets.front(), false, true));
            sheets.push_back(sheetOn(days.back()));
            EXPECT_FALSE(payAll(sheets.back(), true, false));
        }
        // Read before the sheets are deleted, because undoing the payouts taxes the vacation anew.
        const auto taxes = taxesOf(vacation.id);
        // Puts the company back as it was, for the next round to start alike. The sheets go first,
        // since a vacation with a payout cannot be deleted. EXPECT is used because the lambda
        // returns a value.
        for (const Vmleht& sheet : sheets)
            EXPECT_FALSE(payout::deleteSheet(company, sheet).refusal);
        EXPECT_EQ(deleteVacation(company, vacation.id), "");
        return std::pair(vacation.tasu, taxes);
    };
    const auto together = paidOn({{2004, 4, 25}});
    EXPECT_EQ(together.first, 1784);
    // The income tax is 595 - 146 = 449 and the pension 76 - 40 = 36. The 18 are 1% of 1784 and
    // belong to the vacation alone, as the fee bears none of it.
    EXPECT_EQ(together.second, std::tuple(Number(449), Number(36), Number(18)));
    EXPECT_EQ(paidOn({{2004, 4, 25}, {2004, 4, 26}}), together) << "the fee and the vacation on two sheets";
}

/// In both models and in either order, the later of a vacation and a sick sheet that share a day is refused, naming
/// the other, and stores nothing.
TEST(Absences, AVacationAndASickSheetNeverShareADay)
{
    // A new company for each model, so that neither the sheet nor the vacation of the first round
    // meets those of the second.
    for (const bool payoutModel : {true, false}) {
        tools::ScriptedUser user;
        tools::Sample sample(user, payoutModel);
        Company& company = sample.company;
        const int ik = tools::addEmployee(company, "Saar", "Mari", 8000);
        // The empty third argument stands for the row a card was opened with: there is none, so
        // this is a new sheet.
        const auto sheetOver = [&](QDate first, QDate last) {
            const Hleht sheet{.ik = ik, .hl_nr = "777001", .eskp = first, .viimkp = last};
            return saveSickSheet(company, sheet, {}, splitSickness(first, last, holidaysOf(company)));
        };
        const Puhkused vacation = addRegularVacation(company, ik, {2004, 3, 8}, 7);
        ASSERT_EQ(vacation.lopp, QDate(2004, 3, 14));
        FolderBytes before = filesOf(company);
        EXPECT_EQ(sheetOver({2004, 3, 10}, {2004, 3, 12}).refusal.text,
                  "Haigusleht kattub sama töötaja puhkusega 08.03.2004 - 14.03.2004!")
            << payoutModel;
        // Both ends count: the vacation covers 14 March, so a sheet from the 14th overlaps and one
        // from the 15th merely adjoins it.
        EXPECT_TRUE(sheetOver({2004, 3, 14}, {2004, 3, 20}).overlaps) << "the vacation's last day";
        EXPECT_THAT(changedSince(company, before), IsEmpty());
        ASSERT_FALSE(sheetOver({2004, 3, 15}, {2004, 3, 20}).refusal) << "from the day after it";

        // The other order: a vacation, new or moved, over the sheet.
        before = filesOf(company);
        VacationDraft later(company, ik, VacationKind::Regular);
        later.row.algus = {2004, 3, 18};
        later.row.paevi = 5;
        later.recalculate();
        EXPECT_EQ(saveVacation(company, later).refusal.text,
                  "Puhkus kattub sama töötaja haiguslehega nr.777001 (15.03.2004 - 20.03.2004)!")
            << payoutModel;
        // An existing vacation is checked like a new one: seven days from 12 March run to the 18th
        // and meet the sheet that starts on the 15th.
        VacationDraft moved(company, vacation);
        moved.row.algus = {2004, 3, 12};
        moved.recalculate();
        EXPECT_THAT(saveVacation(company, moved).refusal.text, Has("haiguslehega nr.777001")) << payoutModel;
        EXPECT_THAT(changedSince(company, before), IsEmpty()) << payoutModel;
    }
}

/// Two copies on one folder: a card saved after the other copy changed or deleted what it opened stores nothing, and
/// brings nothing back.
TEST_F(AbsenceTest, ACardStoresAgainstWhatItOpenedInAnotherCopysPresence)
{
    // A second company object on the same folder plays the other user, so each of the two sees on
    // disk what the other one saves.
    Company otherCopy(sample.installation, company.folder().path(), "", 1);
    const Puhkused vacation = addRegularVacation(company, ik, {2004, 3, 8}, 7);
    const Hleht sheet = addSickSheet(company, ik, "777001", {2004, 3, 22}, {2004, 3, 24}).value();
    // Both changes are prepared before the other copy acts. They carry the rows as they were
    // opened, which the saves below compare with what is stored.
    VacationDraft longer(company, vacation);
    longer.row.paevi = 9;
    longer.recalculate();
    Hleht moved = sheet;
    moved.viimkp = {2004, 3, 25};

    VacationDraft shorter(otherCopy, vacation);
    shorter.row.paevi = 5;
    shorter.recalculate();
    ASSERT_FALSE(saveVacation(otherCopy, shorter).refusal);
    deleteSickSheet(otherCopy, sheet);
    const FolderBytes before = filesOf(company);
    EXPECT_EQ(saveVacation(company, longer).refusal.text,
              "Puhkus 08.03.2004 - 14.03.2004: teine kasutaja on seda vahepeal muutnud või selle kustutanud.");
    EXPECT_EQ(saveSickSheet(company, moved, sheet, splitSheet(company, moved).value()).refusal.text,
              "Haigusleht nr.777001: teine kasutaja on seda vahepeal muutnud või selle kustutanud.");
    EXPECT_THAT(changedSince(company, before), IsEmpty());
    // The other copy's five days stand, not the nine of the refused card, and the deleted sheet
    // has come back neither as a row nor through its parts.
    EXPECT_EQ(company.table<Puhkused>().lookUp(&Puhkused::id, vacation.id).paevi, 5);
    EXPECT_TRUE(company.table<Hleht>().isEmpty() && company.table<Hjaotus>().isEmpty());

    ASSERT_EQ(deleteVacation(otherCopy, vacation.id), "");
    // A save that finds no row for its id must refuse. Treating it as a new vacation would bring
    // back what the other user deleted.
    EXPECT_TRUE(saveVacation(company, shorter).refusal) << "a deleted vacation is not added anew";
    EXPECT_TRUE(company.table<Puhkused>().isEmpty());
}

/// A compensation up to a day covers that day: the entitlement starts again on the next one.
TEST_F(AbsenceTest, ACompensationUpToADayMovesTheEntitlementToTheDayAfter)
{
    company.table<Leping>().modifyAll([](Leping& contract) {
        contract.puhkdate = {2003, 8, 1};
        contract.puhkpvi = 28;
    });
    VacationDraft draft(company, ik, VacationKind::Compensation);
    draft.compensateUntil({2004, 3, 31});
    const SavedVacation saved = saveVacation(company, draft);
    // August to March are 8 months, named as months because the period ends on a given day. The
    // move is to 1 April: starting on 31 March again would grant that day twice.
    EXPECT_EQ(saved.pa_str, "Puhkus on arvestatud 8 kuu eest ajavahemikul 01.08.2003 kuni 31.03.2004");
    EXPECT_EQ(entitlement(), QDate(2004, 4, 1));
    EXPECT_EQ(deleteVacation(company, saved.row.id), "");
    EXPECT_EQ(entitlement(), QDate(2003, 8, 1));
}

// The same employee in a company of the other pay model, where a month's pay is calculated into
// Tariif and a vacation paid ahead goes out through Avanss.
class AccrualAbsenceTest : public RuleTest {
protected:
    AccrualAbsenceTest() : RuleTest(false) {}

    int ik = tools::addEmployee(company, "Saar", "Mari", 8000);
};

TEST_F(AccrualAbsenceTest, AVacationBeforeTheCalculationTableTakesTheMonthsTaxFreeAmount)
{
    // Three answers for one unsaved vacation: the amount in the month's calculation row when there
    // is one, otherwise the month's general 1400, and nothing for a contract of the type set last,
    // even though the calculation table is still empty.
    const Puhkused vacation{.ik = ik, .vmakskuu = company.month(), .vmaksk1 = company.month()};
    company.table<Tariif>().modifyAll([](Tariif& row) { row.ar_mvaba = 500; });
    EXPECT_EQ(withholdingTerms(company, vacation).taxFree, 500);
    company.table<Tariif>().clear();
    EXPECT_EQ(withholdingTerms(company, vacation).taxFree, 1400);
    company.table<Leping>().modifyAll([](Leping& contract) { contract.tvliik = "yk"; });
    EXPECT_EQ(withholdingTerms(company, vacation).taxFree, 0);
}

TEST_F(AccrualAbsenceTest, AnInterimPayoutSentToTheBankStaysAsItWasSent)
{
    company.table<Leping>().modifyAll([](Leping& contract) {
        contract.puhk_ting = true;
        contract.puhkdate = {2001, 12, 11};
        contract.puhkpvi = 28;
    });
    // Builds the draft as a card would: a row with id 0 starts a new vacation, any other opens the
    // stored one. The hours are typed into the shares only after recalculate() has made them, and
    // split() then turns the hours into pay.
    const auto draftOf = [&](int days, bool paidAhead, const Puhkused& stored, QDate start = {2004, 3, 8}) {
        VacationDraft draft =
            stored.id == 0 ? VacationDraft(company, ik, VacationKind::Regular) : VacationDraft(company, stored);
        draft.row.algus = start;
        draft.row.paevi = days;
        draft.tee_vv = paidAhead;
        draft.recalculate();
        for (Pjaotus& share : draft.shares)
            share.ttunnid = share.tpaevi * 8;
        draft.split();
        return draft;
    };
    const Puhkused vacation = saveVacation(company, draftOf(7, true, {})).row;
    company.table<Avanss>().modifyAll([](Avanss& row) { row.saadetud = true; });
    const Avanss sent = company.table<Avanss>().last().value();
    // Without an amount in the interim payout the refusals below would prove nothing.
    ASSERT_GT(sent.summa, 0);

    const auto resaved = [&](int days, bool paidAhead) {
        return saveVacation(company, draftOf(days, paidAhead, vacation)).refusal.text;
    };
    const QString told =
        "Puhkuse väljamakse lehel Puhkused (31.03.2004, " + company.format(sent.summa) + ") on juba panka saadetud.";
    // The first save has already moved the entitlement. The bytes are taken after that, so a
    // refused save that moves it again is noticed, however often it is tried.
    ASSERT_GT(company.table<Leping>().lookUp(&Leping::ik, ik).puhkdate, QDate(2001, 12, 11));
    const FolderBytes before = filesOf(company);
    EXPECT_THAT(deleteVacation(company, vacation.id), Has(told));
    EXPECT_THAT(resaved(9, true), Has(told)) << "a longer vacation pays more";
    // Each retry moved the entitlement date once more while the vacation stayed as it was.
    EXPECT_THAT(resaved(4, true), Has(told));
    EXPECT_THAT(resaved(4, true), Has(told));
    EXPECT_THAT(resaved(7, false), Has(told)) << "an unticked payout would be dropped";
    // Same number of days and same pay, only a week later. Comparing amounts would let it through,
    // so the refusal must look at the days as well.
    const VacationDraft later = draftOf(7, true, vacation, {2004, 3, 15});
    ASSERT_EQ(later.row.tasu, vacation.tasu);
    EXPECT_THAT(saveVacation(company, later).refusal.text, Has(told)) << "other days at the same pay";
    EXPECT_THAT(changedSince(company, before), IsEmpty());
    EXPECT_EQ(company.table<Puhkused>().lookUp(&Puhkused::id, vacation.id).paevi, 7);
    const Avanss kept = company.table<Avanss>().last().value();
    EXPECT_EQ(std::tie(kept.summa, kept.bruto, kept.vmaks), std::tie(sent.summa, sent.bruto, sent.vmaks));

    // Saving exactly what was sent is allowed. Once the mark is cleared the delete works too, and
    // takes the interim payout with it.
    EXPECT_EQ(resaved(7, true), "") << "what was sent stays the same";
    company.table<Avanss>().modifyAll([](Avanss& row) { row.saadetud = false; });
    EXPECT_EQ(deleteVacation(company, vacation.id), "");
    EXPECT_TRUE(company.table<Avanss>().isEmpty());
}

TEST_F(AccrualAbsenceTest, ASplitByHandKeepsTheMonthsPayOfAPayoutSentToTheBank)
{
    company.table<Puhkused>().append(
        {.id = 4, .ik = ik, .algus = {2004, 3, 29}, .lopp = {2004, 4, 4}, .paevi = 7, .tasu = 700, .tpaevi = 5});
    const Puhkused vacation = company.table<Puhkused>().last().value();
    company.table<Avanss>().append({.id = 4, .ik = ik, .lehe_nr = "Puhkused", .vmaks = {2004, 3, 31}, .summa = 560});
    // Types the given number of days for March and leaves the rest of the seven to April, then
    // prices and saves, as the dialog would. The result is the refusal's text.
    const auto resplit = [&](int daysInMarch) {
        auto shares = typedShares(company, vacation);
        shares.at(0).ppaevi = daysInMarch;
        shares.at(1).ppaevi = 7 - daysInMarch;
        priceTypedShares(company, vacation, shares);
        return saveTypedShares(company, vacation, shares).text;
    };
    // At 700 for seven days this gives March 300 and April 400, stored while the payout is still
    // open. The same split later changes nothing and passes even after sending.
    EXPECT_EQ(resplit(3), "");
    company.table<Avanss>().modifyAll([](Avanss& row) { row.saadetud = true; });

    EXPECT_EQ(resplit(3), "") << "the same split pays the same";
    const FolderBytes before = filesOf(company);
    // A fourth day in March would raise that month's pay from 300 to 400, while the payout for
    // March has already left.
    EXPECT_EQ(resplit(4), "Puhkuse väljamakse lehel Puhkused (31.03.2004, 560,00) on juba panka saadetud. "
                          "Selle jaotust ei saa muuta.");
    EXPECT_THAT(changedSince(company, before), IsEmpty());

    company.table<Avanss>().modifyAll([](Avanss& row) { row.saadetud = false; });
    ASSERT_THAT(company.table<Tariif>().where(&Tariif::ik, ik), SizeIs(1));
    // Marks the month as calculated, so that the accepted split can be seen to clear the mark. A
    // refused one had no such effect, as the bytes above show.
    company.table<Tariif>().modifyAll([](Tariif& row) { row.atd = true; });
    EXPECT_EQ(resplit(4), "");
    EXPECT_EQ(company.table<Pjaotus>().where(&Pjaotus::id, 4).at(0).summa, 400);
    EXPECT_THAT(company.table<Tariif>().where(&Tariif::atd, true), IsEmpty()) << "the pay is calculated again";
}

TEST_F(AccrualAbsenceTest, TheWorkingDaysTypedForASickSheetHaveThePayCalculatedAgain)
{
    const auto sheet = addSickSheet(company, ik, "40417", {2004, 3, 1}, {2004, 3, 5});
    ASSERT_TRUE(sheet);
    company.table<Tariif>().modifyAll([](Tariif& row) { row.atd = true; });
    auto parts = typedParts(company, *sheet, {{{2004, 3, 1}, {2004, 3, 5}}});
    // 1 to 5 March 2004 run from Monday to Friday, so the sheet itself counts five working days.
    // The typed four must survive the save and clear the mark that the month's pay is calculated.
    parts.at(0).toopaevi = 4;
    saveTypedParts(company, *sheet, parts);
    EXPECT_EQ(partsOf(company, *sheet).at(0).toopaevi, 4);
    EXPECT_FALSE(company.table<Tariif>().lookUp(&Tariif::ik, ik).atd);
}

TEST_F(AccrualAbsenceTest, TheLiabilityRateLeavesOutTheVacationPayWhoseDaysItLeavesOut)
{
    const Month february(200402);
    company.table<Kalender>().append({.kuunr = february, .kalendr = 29});
    storage::Archived<Tariif> calculated;
    calculated.ik = ik;
    calculated.kuunr = february;
    calculated.brutopalk = 10000;
    calculated.puhkus = 5000;
    company.archive<Tariif>().append(calculated);
    // 16.02 to 1.03.2004, Independence Day among them.
    company.table<Puhkused>().append({.id = 7, .ik = ik, .liik = VacationKind::Regular, .paevi = 14});
    company.table<Pjaotus>().append({.id = 7, .ik = ik, .kuunr = february, .rpyh = 1, .ppaevi = 13, .summa = 5000});
    // February has 29 days, less the holiday and the 13 vacation days, which leaves 15. The pay
    // must lose the 5000 of those days too: 5000 / 15 = 333.33, whereas the whole 10000 would
    // double the rate.
    EXPECT_EQ(liabilities(company, {}, false).at(0).ptasu, 333.33_n) << "the salary of 15 days worked";
}

TEST_F(AccrualAbsenceTest, UntilTwoThousandTwoTheLiabilityBaseTakesTheCalendarsWorkingDaysAsTheyAre)
{
    // Moves the calendar rows that exist to December 2001, and has to come before the August row
    // is added, which it would otherwise move as well.
    company.table<Kalender>().modifyAll([](Kalender& month) { month.kuunr = Month(200112); });
    company.readActiveMonth();
    // 20.08.2001 is a Monday, which the month's working days already leave out.
    company.table<Kalender>().append({.kuunr = Month(200108), .kalendr = 31, .toopaevi = 22});
    storage::Archived<Tariif> calculated;
    calculated.ik = ik;
    calculated.kuunr = Month(200108);
    calculated.brutopalk = 4400;
    company.archive<Tariif>().append(calculated);
    // 4400 / 22 = 200 for a working day, and 5/7 of it for a calendar day is 142.86. Taking 20
    // August off once more would divide by 21.
    EXPECT_EQ(liabilities(company, {}, false).at(0).ptasu, 142.86_n) << "4400 over 22 days, times 5/7";
}

TEST_F(AbsenceTest, DeletingACompensationPutsBackTheContractsEnd)
{
    const auto end = [&] { return company.table<Leping>().lookUp(&Leping::ik, ik).lopp; };
    company.table<Leping>().modifyAll([](Leping& contract) { contract.lopp = {2004, 6, 30}; });
    VacationDraft draft(company, ik, VacationKind::Compensation);
    draft.compensateUntil({2004, 3, 31});
    const Puhkused saved = saveVacation(company, draft).row;
    EXPECT_EQ(end(), QDate(2004, 3, 31));
    // Saves the compensation a second time with an earlier day. By now the contract ends on 31
    // March, so an end remembered anew at this save would be the wrong one to restore.
    VacationDraft again(company, saved);
    again.compensateUntil({2004, 3, 25});
    saveVacation(company, again);
    EXPECT_EQ(end(), QDate(2004, 3, 25));
    EXPECT_EQ(deleteVacation(company, saved.id), "");
    // The end from before the first save comes back, not the 31 March that the first save wrote.
    EXPECT_EQ(end(), QDate(2004, 6, 30));
}

TEST(VacationPay, WithholdingsAreCumulativeAndHoursPayAShareOfTheSalary)
{
    WithholdingTerms terms{.incomeTaxRate = 26, .pensionRate = 2, .insuranceRate = 0.5_n, .taxFree = 1000};
    // The formula holds the pay less pension and insurance, the earlier taxable pay, the tax-free
    // amount and the tax already withheld. An additional vacation has neither pension nor
    // insurance taken off: (10000 - 1000) * 26% = 2340.
    EXPECT_EQ(withhold(10000, VacationKind::Regular, terms).formula, "((10000-200-50+0-1000)*26/100)-0");
    EXPECT_EQ(withhold(10000, VacationKind::Additional, terms).incomeTax, 2340);
    // With 2000 taxed before, the tax is (10000 - 250 + 2000 - 1000) * 26% = 2795 less the 260
    // already withheld, which is 2535.
    terms.taxable = 2000;
    terms.incomeTax = 260;
    EXPECT_EQ(withhold(10000, VacationKind::Regular, terms).incomeTax, 2535);

    // The first share earns 8000 * 40 / 168 = 1904.76. The second has hours but no norm for its
    // month, and must add nothing instead of dividing by zero.
    Shares shares{{.ntunnid = 168, .ttunnid = 40}, {.ttunnid = 8}};
    jaota1(shares, {.kuupalk = 8000}, {}, {});
    EXPECT_EQ(sum(shares, &Pjaotus::summa), 1904.76_n);
    // Up to this month the base counts working days: 30000 / 60 = 500, and 5/7 of that is 357.14
    // for a calendar day.
    EXPECT_EQ(dailyRate({{{}, 30000, 60}}, Month(200112)), 357.14_n);
}

TEST_F(AbsenceTest, AdjoiningSheetsShareABaseAndNumbersArePerPerson)
{
    company.table<Tariif>().append({.ik = ik, .atd = true});
    addSickSheet(company, ik, "1", {2003, 12, 20}, {2004, 1, 10});
    EXPECT_FALSE(company.table<Tariif>().lookUp(&Tariif::ik, ik).atd) << "the sick days change the month's pay";
    Hleht second = addSickSheet(company, ik, "2", {2004, 1, 11}, {2004, 1, 12}).value();
    // The second sheet starts the day after the first ends, so it takes over the base of a
    // sickness that began in December and ends with November. On its own, a start in January would
    // take December in.
    EXPECT_EQ(second.kuu6, Month(200311));
    // The same number is refused for the same person only. The next line uses it for a namesake,
    // who is a different person in spite of the equal name.
    EXPECT_FALSE(addSickSheet(company, ik, "2", {2004, 2, 2}, {2004, 2, 3}));
    const auto namesake = addSickSheet(company, tools::addEmployee(company, "Saar", "Mari", 1), "2", today(), today());
    EXPECT_THAT(sickSheets(company), SizeIs(3));

    // The parts and the row as opened are taken before the number changes, because the parts are
    // stored under the number and the person.
    const auto parts = partsOf(company, second);
    const Hleht opened = second;
    second.hl_nr = "3";
    saveSickSheet(company, second, opened, parts);
    EXPECT_THAT(partsOf(company, second), SizeIs(1));
    EXPECT_THAT(partsOf(company, namesake.value()), SizeIs(1));
    // Two parts for the first sheet, which spans December and January, and one for each of the
    // others. A part left under the former number would make it five, and a renaming by number
    // alone would take the namesake's.
    EXPECT_EQ(company.table<Hjaotus>().count(), 4);
}

TEST_F(AbsenceTest, ASickSheetMayNotShareADayWithAnotherOfThePerson)
{
    const Hleht first = addSickSheet(company, ik, "764305", {2004, 4, 8}, {2004, 4, 12}).value();
    // Another person's sheet over the same days, which must not cause a refusal or be the one it
    // names.
    addSickSheet(company, tools::addEmployee(company, "Kask", "Liisa", 6000), "1", {2004, 4, 10}, {2004, 4, 14});
    const FolderBytes before = filesOf(company);
    const Hleht overlapping{.ik = ik, .hl_nr = "888002", .eskp = {2004, 4, 10}, .viimkp = {2004, 4, 14}};
    const SavedSheet refused = saveSickSheet(company, overlapping, {},
                                             splitSickness(overlapping.eskp, overlapping.viimkp, holidaysOf(company)));
    EXPECT_EQ(refused.refusal.text, "Haigusleht kattub sama töötaja haiguslehega nr.764305 (08.04.2004 - 12.04.2004)!");
    EXPECT_THAT(changedSince(company, before), IsEmpty());

    // Moving a sheet over its own days is no overlap; lengthening one into the next is.
    Hleht moved = first;
    moved.viimkp = {2004, 4, 11};
    const SavedSheet shorter = saveSickSheet(company, moved, first, partsOf(company, first));
    EXPECT_FALSE(shorter.refusal);
    // The first sheet has been shortened to the 11th, so the next one may start on the 12th.
    const auto next = addSickSheet(company, ik, "888002", {2004, 4, 12}, {2004, 4, 14});
    ASSERT_TRUE(next) << "it continues the first from the next day";
    moved.viimkp = {2004, 4, 12};
    // The refusal returns the sheet that is in the way, and the stored end stays on the 11th. The
    // row of the last save is passed as the opened one, or the save would look like another user's
    // change.
    EXPECT_EQ(saveSickSheet(company, moved, shorter.row, partsOf(company, first)).overlapped->hl_nr, "888002");
    EXPECT_EQ(company.table<Hleht>().lookUp(&Hleht::hl_nr, "764305").viimkp, QDate(2004, 4, 11));
}

TEST_F(AbsenceTest, ASicknessBaseHasThePayOfPayoutModelMonths)
{
    const Month february(200402);
    earn(february, 6000);
    company.table<Puhkused>().append(
        {.id = 1, .ik = ik, .liik = VacationKind::Regular, .tasu = 900, .vmakskuu = february});
    company.table<Puhkused>().append(
        {.id = 2, .ik = ik, .liik = VacationKind::Additional, .tasu = 198, .vmakskuu = february});
    company.table<Pjaotus>().append({.id = 2, .ik = ik, .kuunr = february, .ppaevi = 3, .summa = 198});
    const Hleht sheet = addSickSheet(company, ik, "1", {2004, 4, 5}, {2004, 4, 9}).value();
    // The regular vacation's 900 join the 6000 earned, while the additional vacation's 198 do not.
    // Its three days go out with it: 29 - 3 = 26.
    EXPECT_EQ(sheet.tulu5, 6900);
    EXPECT_EQ(sheet.kal5, 26);
    // March has no archived pay and enters with the 8000 of the employee's salary.
    EXPECT_EQ(sheet.tulu6, 8000);
}

TEST_F(AbsenceTest, TheBasesDifferByTheirNamedTermsAlone)
{
    const Month january(200401);
    const Month february(200402);
    earn(february, 6000);
    company.table<Puhkused>().append(
        {.id = 1, .ik = ik, .liik = VacationKind::Regular, .tasu = 900, .vmakskuu = february});
    company.table<Puhkused>().append(
        {.id = 2, .ik = ik, .liik = VacationKind::Additional, .tasu = 198, .vmakskuu = february});
    company.table<Pjaotus>().append({.id = 2, .ik = ik, .kuunr = january, .ppaevi = 3, .summa = 198});
    // January has a calculated row and February only a base pay, so that one test covers months of
    // both pay models.
    storage::Archived<Tariif> calculated;
    calculated.ik = ik;
    calculated.kuunr = january;
    calculated.brutopalk = 9000;
    calculated.puhkus = 900;
    calculated.pta_puhk = 2;
    company.archive<Tariif>().append(calculated);

    const GrossTerms vacation;
    const GrossTerms sickness{.vacationPay = true, .sickPay = false};
    const auto incomes = [&](const GrossTerms& terms) {
        return std::pair(earnedIn(company, ik, january, terms).income, earnedIn(company, ik, february, terms).income);
    };
    // A vacation base leaves out vacation pay: 9000 - 900 = 8100 in January, and in February the
    // 6000 without the 900.
    EXPECT_EQ(incomes(vacation), std::pair(Number(8100), Number(6000)));
    // A sickness base keeps regular vacation pay but not the additional one. In January that means
    // taking off the share that falls there, 9000 - 198 = 8802; in February it means adding just
    // the 900.
    EXPECT_EQ(incomes(sickness), std::pair(Number(8802), Number(6900)));

    const auto days = [&](bool onlyWhenPaid, bool lessUnpaid) {
        const BaseTerms terms{
            .lessUnpaidDays = lessUnpaid, .daysOnlyWhenPaid = onlyWhenPaid, .days = [](Month) { return 30; }};
        return sum(earningsBase(company, ik, Month(200403), terms), &BaseMonth::kal);
    };
    // Six months of a fixed 30 days each. Counting only the months with pay leaves January and
    // February, 60 days, and the two unpaid days recorded in January's calculated row bring that
    // to 58.
    EXPECT_EQ(days(false, false), 180);
    EXPECT_EQ(days(true, false), 60);
    EXPECT_EQ(days(true, true), 58);
}

TEST_F(AbsenceTest, AFixedPayVacationIntoAMonthNotYetOpenTakesThatMonthsNormHours)
{
    company.table<Leping>().modifyAll([](Leping& contract) { contract.puhk_ting = true; });
    VacationDraft draft(company, ik, VacationKind::Regular);
    draft.row.algus = {2004, 3, 29};
    draft.row.paevi = 7;
    draft.recalculate();
    ASSERT_THAT(draft.shares, SizeIs(2));
    // The hours are 8 a working day: 24 for 29 to 31 March and 16 for 1 and 2 April. They are set
    // before split(), which prices each share by them.
    for (Pjaotus& share : draft.shares)
        share.ttunnid = share.tpaevi * 8;
    draft.split();
    EXPECT_EQ(draft.shares.back().ntunnid, 168) << "April 2004 has 21 working days";
    // March has 184 hours and gives 8000 * 24 / 184 = 1043. April gives 8000 * 16 / 168 = 762, its
    // norm worked out although the month is not in the calendar.
    EXPECT_EQ(draft.row.tasu, 1043 + 762);
}

TEST_F(AbsenceTest, AVacationIsTaxedOnThePayoutSheet)
{
    company.table<Leping>().modifyAll([](Leping& contract) { contract.puhk_ting = true; });
    // April is not in the calendar yet: 24 of March's 184 hours and 16 of April's 168.
    const Puhkused vacation = addRegularVacation(company, ik, {2004, 3, 29}, 7);
    EXPECT_EQ(vacation.tasu, 1043 + 762);

    Vmleht sheet = payout::addSheet(company, 1);
    sheet.kuupaev = today();
    sheet.nimi = "Kassa";
    company.table<Vmleht>().update(sheet);
    payout::payInBulk(company, sheet, payout::sheetLines(company, sheet, {ik}), payout::Bulk::PayAll);
    const Vmaks paid = company.table<Vmaks>().last().value();
    // The payout takes the salary and the vacation together, 9805. From it come 1% or 98, 2% or
    // 196, and (9805 - 98 - 196 - 1400) * 26% = 2109, rounded once on the whole amount.
    EXPECT_EQ(paid.summa, 8000 + vacation.tasu);
    EXPECT_EQ(paid.tk_summa, 98);
    EXPECT_EQ(paid.kp_summa, 196);
    EXPECT_EQ(paid.tulumaks, 2109);
    EXPECT_EQ(company.table<Puhkused>().last()->makstud, vacation.tasu);
    EXPECT_EQ(deleteVacation(company, vacation.id),
              "Puhkust ei saa kustutada, kuna see on välja makstud lehel Kassa (" + dateText(today()) + ").");
}

TEST_F(AbsenceTest, AVacationThatAPayoutHasPaidCountsOnceInTheTaxOfTheNext)
{
    company.table<Leping>().modifyAll([](Leping& contract) { contract.puhk_ting = true; });
    const auto newSheet = [&] {
        Vmleht sheet = payout::addSheet(company, 1);
        sheet.kuupaev = today();
        company.table<Vmleht>().update(sheet);
        return sheet;
    };
    const Vmleht first = newSheet();
    addRegularVacation(company, ik, {2004, 3, 8}, 5);
    // Pays the salary and the first vacation. That vacation is now part of a stored payout as well
    // as a row of its own, and the second one's tax may count it through one of them only.
    payout::payInBulk(company, first, payout::sheetLines(company, first, {ik}), payout::Bulk::PayAll);
    const Puhkused second = addRegularVacation(company, ik, {2004, 3, 22}, 5);

    payout::Payout paid = payout::Paymaster(company, newSheet()).open(ik);
    for (payout::PayableRow& row : paid.rows)
        row.vmax = row.a_id == second.id ? row.onmaxta : Number();
    // Figures for the second vacation alone on a further sheet. They are not saved, and must equal
    // what the vacation has stored since it was added.
    const Vmaks withheld = paid.amounts();
    ASSERT_GT(withheld.tulumaks, 0);
    EXPECT_EQ(std::tuple(second.tulumaks, second.kpmakse, second.tkmakse),
              std::tuple(withheld.tulumaks, withheld.kp_summa, withheld.tk_summa));
}

TEST_F(AbsenceTest, AVacationThatSpansThePeriodIsReported)
{
    // Starts before April and ends after it, so neither of its ends lies in the period asked for;
    // it has to be found by overlap.
    addRegularVacation(company, ik, {2004, 3, 25}, 45);
    EXPECT_THAT(vacationsIn(company, {2004, 4, 1}, {2004, 4, 30}, {VacationKind::Regular}), SizeIs(1));
    EXPECT_THAT(vacationsIn(company, {2004, 4, 1}, {2004, 4, 30}, {VacationKind::Additional}), IsEmpty());
}

TEST_F(AbsenceTest, LiabilityCountsOnlyMonthsWithPay)
{
    earn(Month(200402), 5600);
    const Liability row = liabilities(company, {}, false).at(0);
    // Three months of entitlement give 7 days. The rate is 5600 over February's 29 - 1 = 28 days,
    // which is 200, and so 1400 in all. Months without pay would only swell the divisor and lower
    // the rate.
    EXPECT_EQ(row.pkp, 7);
    EXPECT_EQ(row.summa, 1400);
    company.table<Leping>().modifyAll([](Leping& contract) { contract.lopp = {2004, 3, 31}; });
    EXPECT_THAT(liabilities(company, {}, true), IsEmpty());
}

TEST_F(AbsenceTest, AHolidayInAVacationOrASicknessIsTakenOffTheLiabilityBaseOnce)
{
    earn(Month(200402), 5600);
    // 20.02 to 26.02.2004: five vacation days and Independence Day among them.
    company.table<Puhkused>().append({.id = 7, .ik = ik, .liik = VacationKind::Regular, .paevi = 5});
    company.table<Pjaotus>().append({.id = 7, .ik = ik, .kuunr = Month(200402), .rpyh = 1, .ppaevi = 5, .tpaevi = 4});
    // The holiday lies in the vacation and is also one of the month's own. Taken off twice, it
    // would leave 22 days instead of 23.
    EXPECT_EQ(liabilities(company, {}, false).at(0).ptasu, 243.48_n) << "5600 over 29 - 1 - 5 days";
    // Clears the shares but leaves the vacation's row, so the vacation days of the base come from
    // the shares alone.
    company.table<Pjaotus>().clear();
    // 23.02 to 25.02.2004 sick, Independence Day among them.
    company.table<Hjaotus>().append({.ik = ik,
                                     .hl_nr = "1",
                                     .algus = {2004, 2, 23},
                                     .lopp = {2004, 2, 25},
                                     .kalpaevi = 3,
                                     .toopaevi = 2,
                                     .rpyh = 1});
    // Of three calendar days sick one is the holiday, so two more come off: 5600 / 26 = 215.38.
    EXPECT_EQ(liabilities(company, {}, false).at(0).ptasu, 215.38_n) << "5600 over 29 - 1 - 2 days";
}

TEST_F(AbsenceTest, ASplitByHandSurvivesAVacationWithoutDays)
{
    // The number of days is left at 0 with a pay of 500, so there is nothing to divide the pay by.
    // Pricing and saving must get through all the same, and one row is stored in the end.
    const Puhkused vacation{.id = 4, .ik = ik, .algus = {2004, 1, 28}, .lopp = {2004, 4, 14}, .tasu = 500};
    auto shares = typedShares(company, vacation);
    EXPECT_THAT(shares, SizeIs(3));
    priceTypedShares(company, vacation, shares);
    saveTypedShares(company, vacation, shares);
    EXPECT_THAT(company.table<Pjaotus>().where(&Pjaotus::ik, ik), SizeIs(1));
}

TEST_F(AbsenceTest, TheMonthsOfASplitByHandAddUpToTheVacationsPay)
{
    const Puhkused vacation{
        .id = 4, .ik = ik, .algus = {2004, 1, 31}, .lopp = {2004, 3, 1}, .paevi = 3, .tasu = 500, .tpaevi = 2};
    auto shares = typedShares(company, vacation);
    for (TypedShare& share : shares)
        share.ppaevi = 1;
    priceTypedShares(company, vacation, shares);
    saveTypedShares(company, vacation, shares);
    const Shares stored = company.table<Pjaotus>().where(&Pjaotus::id, 4);
    EXPECT_THAT(stored, SizeIs(3));
    // A third of 500 rounds to 166.67, and three of those would be 500.01. The middle month takes
    // 166.66, so that the stored shares add up to the vacation's pay to the cent.
    EXPECT_EQ(sum(stored, &Pjaotus::summa), 500);
    EXPECT_EQ(stored.at(1).summa, 166.66_n);
}

} // namespace

} // namespace tolvik::absence
