/*
 * Drives the payout rules end to end against a temporary company: pay is opened on a sheet,
 * altered, saved, moved or undone, and the stored rows, taxes and statuses are compared with
 * figures worked out by hand. Payouts mostly go through a Paymaster, whose open() offers what is
 * still payable and whose save() stores the result; later openings depend on what earlier saves
 * left in the tables, so the order of calls within a test matters. The maintenance tests go on to
 * the declaration, the postings and the bank file. The Taxes and BasePay tests need no company and
 * call the calculations directly, one of them against a slow reference search. The last test mixes
 * random operations from two copies of the program on one folder.
 */
#include "bank/postings.h"
#include "bank/sheet_payment.h"
#include "base/clock.h"
#include "database/sort.h"
#include "declarations/lines.h"
#include "payout/base_pay.h"
#include "payout/documents.h"
#include "payout/month_check.h"
#include "payout/payout.h"
#include "payout/sheets.h"
#include "payout/statuses.h"
#include "registers/persons.h"
#include "storage/file.h"
#include "support/books_check.h"
#include "support/support.h"

#include <random>

namespace tolvik::payout {
namespace {

// Gives each test one employee, k, with a monthly pay of 8000 and two empty cash sheets dated in
// March 2004. Two sheets in one month let a test split a month's pay, and moving one to April
// takes its payout into another tax month. The Vmleht members are snapshots: after moveSheet their
// kuupaev is the old date, while their id still finds the row.
class PayoutTest : public RuleTest {
protected:
    Vmleht sheetOn(QDate day)
    {
        Vmleht sheet = addSheet(company, static_cast<int>(SheetKind::CashWithoutAccount));
        sheet.kuupaev = day;
        return company.table<Vmleht>().save(sheet);
    }
    /// Pays K on the sheet: `amount` of the first row, or what is offered.
    Vmaks pay(const Vmleht& sheet, std::optional<Number> amount = {})
    {
        // Only the first row, the base pay, takes the amount. The other rows keep what open()
        // offered, so pay(first, 3000) still pays additions and withholds deductions in full.
        const Paymaster paymaster(company, sheet);
        Payout payout = paymaster.open(k);
        payout.rows[0].vmax = amount.value_or(payout.rows[0].vmax);
        paymaster.save(payout);
        return payout.amounts();
    }
    // Compares whole units only. The taxes and nets used with it come out whole under the
    // company's rounding.
    static auto taxAndNet(const Vmaks& payout) { return std::pair(payout.tulumaks.toInt(), payout.net().toInt()); }
    // Reads the status as stored, without working it out again, so it shows whether the operation
    // before it kept the field up to date.
    PayoutStatus status() { return company.table<Ik>().lookUp(&Ik::ik, k).c_tun; }

    const int k = tools::addEmployee(company, "Kask", "Kai", 8000);
    const Vmleht first = sheetOn({2004, 3, 15});
    const Vmleht second = sheetOn({2004, 3, 31});
};

// Tax is worked out on the month's total, less what earlier payouts of that month bore. For 3000,
// pension and insurance take 90, and 26% of 3000 - 90 - 1400 is 392.6, so 393. The whole 8000
// bears 1654, which leaves 1261 to the second payout.
TEST_F(PayoutTest, TaxesAreCumulativeOverThePaymentMonth)
{
    EXPECT_EQ(taxAndNet(pay(first, 3000)), std::pair(393, 2517));
    EXPECT_EQ(status(), PayoutStatus::Unpaid);
    EXPECT_EQ(taxAndNet(pay(second)), std::pair(1261, 3589));
    EXPECT_EQ(status(), PayoutStatus::Paid);

    // In April the 5000 is alone in its month and has a tax-free 1400 of its own: 26% of 5000 -
    // 150 - 1400 is 897, and the net is 5000 - 150 - 897 = 3953.
    EXPECT_EQ(moveSheet(company, second, {2004, 4, 5}).refusal, Refusal());
    EXPECT_EQ(taxAndNet(company.table<Vmaks>().lookUp(&Vmaks::vmaks, Month(200404))), std::pair(897, 3953));
}

TEST_F(PayoutTest, UndoingMakesTheAmountPayableAgain)
{
    // 8000 gives 160 for pension (2%), 80 for insurance (1%) and 2640 of social tax (33%), which
    // does not lower the net. Income tax is 26% of 8000 - 240 - 1400, or 1653.6, rounded to 1654,
    // so the net is 6106.
    const Vmaks whole = pay(first);
    EXPECT_EQ(std::tuple(whole.tulumaks, whole.kp_summa, whole.tk_summa, whole.sotsmaks, whole.net()),
              std::tuple(1654, 160, 80, 2640, 6106));
    EXPECT_EQ(deleteSheet(company, first).refusal, Refusal());
    refreshSheets(company);
    EXPECT_EQ(status(), PayoutStatus::Unpaid);
    // The other sheet is opened on purpose: the amount must be free for any payout, not just for
    // the sheet it was deleted from.
    EXPECT_EQ(Paymaster(company, second).open(k).rows[0].vmax, 8000);
}

TEST_F(PayoutTest, MaintenanceLowersTheTaxAndIsPassedOnOnlyOnce)
{
    const int mother = tools::addEmployee(company, "Ema", "", 0);
    const int aunt = tools::addEmployee(company, "Tädi", "", 0);
    const Kinnip maintenance =
        company.table<Kinnip>().append({.id = 1, .ik = k, .kellele = mother, .kpsumma = 2000, .enne_tm = true});
    // Maintenance before tax leaves the debtor's taxable income: 26% of 8000 - 240 - 1400 - 2000
    // is 1133.6, so 1134. The net is 8000 - 240 - 1134 - 2000 = 4626.
    EXPECT_EQ(taxAndNet(pay(first)), std::pair(1134, 4626));

    payInBulk(company, first, {{.ik = mother}}, Bulk::PayAll);
    // The 2000 has already reached the mother. Naming another recipient afterwards must not offer
    // it a second time, so the aunt is offered 0.
    company.table<Kinnip>().modify({maintenance}, [&](Kinnip& row) { row.kellele = aunt; });
    EXPECT_EQ(Paymaster(company, second).open(aunt).rows.back().onmaxta, 0);
    // Recomputing the mother's payout must still find her 2000, although the deduction now names
    // the aunt.
    payInBulk(company, first, {{.ik = mother, .netosum = 2000}}, Bulk::Recompute);
    EXPECT_EQ(company.table<Vmaks>().lookUp(&Vmaks::ik, mother).net(), 2000);
}

// A payee outside the staff has no payout to bear the tax on maintenance: the debtor's payouts withhold it from what
// they pass on, the month's maintenance taxed whole, and the payee is declared with it.
TEST_F(PayoutTest, APayeeWhoBearsTheTaxIsSentMaintenanceNetOfIt)
{
    company.table<Kellele>().append({.kellele = 15,
                                     .isikukood = 47001010001,
                                     .nimi = "Kask, Mari",
                                     .tulum = true,
                                     .pank = 767,
                                     .arvenr = "221020304050"});
    company.table<Kinnip>().append({.id = 1, .ik = k, .kellele = 15, .kpsumma = 2000, .enne_tm = true});
    // Sums over the rows that name k as the debtor, whatever their month, so it follows the
    // payee's tax through each step below.
    const auto payeesTax = [&] { return sum(company.table<Vmaks>().where(&Vmaks::kellelt, k), &Vmaks::tulumaks); };
    BooksCheck books(company);
    // 25 of it first, with part of the pay: its 6.50 of tax rounds up, and the second payout bears the rest of the
    // month's 520.
    const Paymaster early(company, first);
    // The base pay comes first in the rows and the deduction last. A withheld amount is negative,
    // hence -25.
    Payout part = early.open(k);
    part.rows.front().vmax = 3000;
    part.rows.back().vmax = -25;
    early.save(part);
    EXPECT_EQ(payeesTax(), 7);
    // Pays what is left, 5000 of pay and 1975 of maintenance. The payee's tax rises from 7 to 520,
    // so this payout bears 513.
    pay(second);
    EXPECT_EQ(payeesTax(), 520);
    // Undoing the second payout must take back exactly its 513 and leave the first one's 7.
    EXPECT_EQ(deleteSheet(company, second).refusal, Refusal());
    EXPECT_EQ(payeesTax(), 7);
    books("undone");
    // The payee's row goes with the payout into the month it is paid in, and back.
    for (const QDate day : {QDate(2004, 4, 5), QDate(2004, 3, 15)}) {
        EXPECT_EQ(moveSheet(company, first, day).refusal, Refusal());
        // One row is expected after each move: a row left behind in the old month would make two
        // and declare the payee twice.
        const std::vector<Vmaks> moved = company.table<Vmaks>().where(&Vmaks::kellelt, k);
        ASSERT_THAT(moved, SizeIs(1));
        EXPECT_EQ(std::pair(moved[0].vmaks, moved[0].tulumaks), std::pair(Month::of(day), Number(7)));
        books("moved");
    }
    const Vmleht again = sheetOn({2004, 3, 31});
    pay(again);
    books("paid in two");

    // The two payouts of March share a single payee row holding the month's totals, 520 of tax on
    // 2000.
    const std::vector<Vmaks> rows = company.table<Vmaks>().where(&Vmaks::kellelt, k);
    ASSERT_THAT(rows, SizeIs(1));
    EXPECT_EQ(std::tuple(rows[0].ik, rows[0].vmaks, rows[0].tulumaks, rows[0].tulu04),
              std::tuple(15, Month(200403), Number(520), Number(2000)));
    // The debtor's own taxes are those of any maintenance before tax.
    EXPECT_EQ(sum(filtered(company.table<Vmaks>().where(&Vmaks::ik, k), &Vmaks::lehe_id), &Vmaks::tulumaks), 1134);
    // The payee is looked up by personal code in the merged lines, since declarations are made for
    // people who are not staff as well.
    const auto declared = declarations::mergeLines(declarations::workLines(company, Month(200403)));
    const auto payeesLine = std::ranges::find(declared, QString("47001010001"), &Lisa1::isikukood);
    ASSERT_NE(payeesLine, declared.end());
    EXPECT_EQ(std::pair(payeesLine->tulumaks, payeesLine->tulu04), std::pair(Number(520), Number(2000)));
    const std::vector<bank::Kanne> postings = bank::moodusta(company);
    EXPECT_EQ(sum(postings, &bank::Kanne::deebet), sum(postings, &bank::Kanne::kreedit));
    EXPECT_THAT(postings, testing::Contains(testing::Field(&bank::Kanne::kreedit, Number(520))));

    // Each sheet sends its own part net of the tax it bore, written in cents: 25 - 7 = 18.00 gives
    // 1800, and 1975 - 513 = 1462.00 gives 146200.
    for (const auto& [sheet, sent] : {std::pair(first, "1800"), std::pair(again, "146200")}) {
        const FixedClock clock(sheet.kuupaev);
        // Marks this sheet and unmarks the others, so that the file holds the payments of one
        // sheet at a time.
        company.table<Vmleht>().modifyAll([&](Vmleht& each) { each.maksta = each.id == sheet.id; });
        const bank::Outcome outcome =
            bank::sendSheets(company, {bank::SheetOutput::MassPayment, "palk", 221000111, "palk", "1"});
        ASSERT_TRUE(outcome.written) << outcome.message.toStdString();
        // simplified() reduces the padding between fields to single spaces. The space after the
        // amount ends it, so that 1800 cannot match the start of a longer number.
        EXPECT_THAT(QString::fromLatin1(storage::readFile(company.folder().pathOf("palk.txt"))).simplified(),
                    Has(QString("221020304050Kask, Mari ") + sent + " "));
    }
    books("sent");
}

// A payout dated before one whose file has gone, and paid after it, does not change what the bank sent the payee: the
// payouts that went bear the payee's tax first, and the new one bears the rise it makes.
TEST_F(PayoutTest, WhatAFileSentAPayeeStaysWhenAnEarlierDatedPayoutWithholdsMore)
{
    company.table<Kellele>().append(
        {.kellele = 15, .nimi = "Kask, Mari", .tulum = true, .pank = 767, .arvenr = "221020304050"});
    company.table<Kinnip>().append({.id = 1, .ik = k, .kellele = 15, .kpsumma = 2000, .enne_tm = true});
    BooksCheck books(company);
    // Saves a payout that withholds 25 of the maintenance and pays the given amount of base pay.
    // It returns the refusal, so that the caller can stop the test on one.
    const auto withhold25 = [&](const Vmleht& sheet, const Number& pay) {
        const Paymaster paymaster(company, sheet);
        Payout payout = paymaster.open(k);
        payout.rows.front().vmax = pay;
        payout.rows.back().vmax = -25;
        return paymaster.save(payout).refusal;
    };
    const auto send = [&](const Vmleht& sheet) {
        const FixedClock clock(sheet.kuupaev);
        company.table<Vmleht>().modifyAll([&](Vmleht& each) { each.maksta = each.id == sheet.id; });
        const bank::Outcome outcome =
            bank::sendSheets(company, {bank::SheetOutput::MassPayment, "palk", 221000111, "palk", "1"});
        EXPECT_TRUE(outcome.written) << outcome.message.toStdString();
        return QString::fromLatin1(storage::readFile(company.folder().pathOf("palk.txt"))).simplified();
    };
    // Within the tax-free amount, so that the person's own taxes do not depend on the order of the payouts.
    ASSERT_EQ(withhold25(second, 1000), Refusal());
    EXPECT_THAT(send(second), Has(QString("221020304050Kask, Mari 1800 ")));
    books("sent");
    // The two payouts now withhold 50, taxed 13 in all. The one already sent keeps its 7 and this
    // one bears the rise of 6, so 25 - 6 = 19.00 is sent. Sharing the tax by date would give this
    // one 7 and contradict the 18.00 in the first file.
    ASSERT_EQ(withhold25(first, 300), Refusal());
    books("paid before it");
    EXPECT_EQ(sum(company.table<Vmaks>().where(&Vmaks::kellelt, k), &Vmaks::tulumaks), 13);
    EXPECT_THAT(send(first), Has(QString("221020304050Kask, Mari 1900 ")));
    books("sent the other");
}

// Saving on a sheet that already holds the person's payout replaces that payout. The stored items
// must then be those of the new rows alone: an item left from the removed deduction of 500 would
// show in the sum of Vmdet.
TEST_F(PayoutTest, APayoutSavedAgainDropsTheItemOfADeletedDeduction)
{
    const Kinnip fine = company.table<Kinnip>().append({.id = 1, .ik = k, .kpsumma = 500});
    pay(first);
    company.table<Kinnip>().remove(fine);
    EXPECT_EQ(pay(first).summa, 8000);
    EXPECT_EQ(sum(company.table<Vmdet>().all(), &Vmdet::brsumma), 8000);
}

TEST_F(PayoutTest, SheetsAreListedWhileAnotherCopyHasOneOpen)
{
    pay(first, 3000);
    pay(second, 1000);
    // Clears the stored statuses, so that refreshSheets cannot get by on what the payments above
    // left there.
    company.table<Ik>().modifyAll([](Ik& person) { person.c_tun = PayoutStatus::Unknown; });
    storage::Folder otherCopy(company.folder().path());
    // A second Folder on the same path stands for the other copy. The guard must live until
    // refreshSheets has run, because the lock goes with it.
    const Guard lock = storage::Table<Vmleht>(otherCopy).tryLock(first);
    refreshSheets(company);
    EXPECT_EQ(company.table<Vmleht>().at(second.recno).c_tsym, "O");
}

// 8500 was paid before the addition fell from 500 to 300. The difference is offered as a negative
// amount, -200, on the row of the addition, which is how the next payout takes it back.
TEST_F(PayoutTest, APaidPayThatIsLoweredIsTakenBack)
{
    auto lines = saveDocument(company, "Lisad", {{.ik = k, .liik = 1, .summa = 500}}).lines;
    pay(first);
    lines[0].summa = 300;
    saveDocument(company, "Lisad", lines);
    EXPECT_EQ(status(), PayoutStatus::Overpaid);
    EXPECT_EQ(Paymaster(company, second).open(k).rows.back().vmax, -200);
}

// The pay is 10% of the base pay, so saving a lower base pay has to rework it too: 10% of 8000 is
// 800, and 10% of 6000 is 600.
TEST_F(PayoutTest, APercentagePayFollowsItsBaseWhereTheBaseChanges)
{
    company.table<Tliik>().append({.id = 9, .liik = "Staaž", .tyyp = 5});
    // A sum worked out before another copy changed the base pay is not what is stored.
    saveDocument(company, "Lisad", {{.ik = k, .liik = 9, .kogus1 = 10, .kogus2 = 1, .kogus3 = 1, .summa = 1}});
    const auto paySum = [&] { return company.table<Tasud>().lookUp(&Tasud::ik, k).summa; };
    EXPECT_EQ(paySum(), 800);
    // The pay in full, the base pay in part: only the pay falls below what was paid of it.
    pay(first, 5000);

    const Leping contract = company.table<Leping>().lookUp(&Leping::ik, k);
    Pohip lowered = company.table<Pohip>().lookUp(&Pohip::ik, k);
    // Three quarters of the normal hours bring the base pay from 8000 to 6000, still above the
    // 5000 paid of it. Only the percentage pay, now 600 against 800 paid, makes fallsBelowPaid
    // true and the person overpaid.
    lowered.pohitund = lowered.normtund * 3 / 4;
    lowered = arvuta(contract, lowered, 0, company.rounding());
    EXPECT_TRUE(fallsBelowPaid(Books(company), lowered));
    ASSERT_TRUE(saveBasePay(company, contract, contract, lowered));
    EXPECT_EQ(std::pair(paySum(), status()), std::pair(Number(600), PayoutStatus::Overpaid));
}

// The stored 500 differs on purpose from the 800 that 10% of the base pay would give. If the check
// stored pays as well as statuses, the amount would change here.
TEST_F(PayoutTest, TheStatusCheckBeforeAReportStoresTheStatusButNoPay)
{
    company.table<Tliik>().append({.id = 9, .liik = "Staaž", .tyyp = 5});
    company.table<Tasud>().append({.id = 1, .ik = k, .liik = 9, .kogus1 = 10, .summa = 500, .protsent = true});
    registers::markChanged(company, k);
    const auto before = company.table<Tasud>().all();
    EXPECT_TRUE(vmcontr(company));
    EXPECT_EQ(company.table<Tasud>().all()[0].summa, before[0].summa);
    EXPECT_EQ(status(), PayoutStatus::Unpaid);
}

TEST_F(PayoutTest, AContractIsNotDeletedFromUnderAPayout)
{
    pay(first);
    // The contract is over before the month begins, so it is the payout that is left to stand in
    // the way of the deletion.
    company.table<Leping>().modifyAll([](Leping& contract) { contract.lopp = {2004, 2, 29}; });
    EXPECT_THAT(deleteContract(company, k), SizeIs(1));
    EXPECT_EQ(company.table<Vmaks>().count(), 1);
}

// Money passed on to a recipient counts as paid for the debtor too, even before anything was
// withheld. Ending the contract before the month would leave no pay to withhold the 2000 from, so
// the save is refused and both the contract and the deduction stay as they were.
TEST_F(PayoutTest, AContractDoesNotEndFromUnderADeductionAlreadyPassedOn)
{
    const int mother = tools::addEmployee(company, "Ema", "", 0);
    company.table<Kinnip>().append({.id = 1, .ik = k, .kellele = mother, .kpsumma = 2000});
    payInBulk(company, first, {{.ik = mother}}, Bulk::PayAll);
    const Leping opened = company.table<Leping>().lookUp(&Leping::ik, k);
    Leping ended = opened;
    ended.lopp = {2004, 2, 29};
    // The mother has had the 2000 that is still to be withheld from Kai.
    EXPECT_TRUE(isPaidThisMonth(company, k));
    EXPECT_FALSE(saveBasePay(company, ended, opened, company.table<Pohip>().lookUp(&Pohip::ik, k)));
    EXPECT_EQ(std::pair(company.table<Kinnip>().count(), company.table<Leping>().at(opened.recno).lopp),
              std::pair(1, QDate()));
}

// A contract that ended before the month earns nothing in it, whatever its basis: also a contract sum, whose pay hours
// do not make, and also once the sort has seen that the open months paid its last wage.
TEST_F(PayoutTest, AContractThatEndedBeforeTheMonthLeavesNothingToPayInIt)
{
    company.table<Leping>().modifyAll([](Leping& contract) {
        contract.tasuliik = PayBasis::ContractSum;
        contract.lep_sum = 8000;
    });
    // February's wage, paid on a sheet dated in March.
    company.table<Vmaks>().append(
        {.ik = k, .lehe_id = 99, .kuunr = Month(200402), .vmaks = Month(200403), .summa = 8000});
    const Leping opened = company.table<Leping>().lookUp(&Leping::ik, k);
    Leping ended = opened;
    ended.lopp = {2004, 2, 29};
    Pohip hours = company.table<Pohip>().lookUp(&Pohip::ik, k);
    hours.pohitund = hours.toopaevi = 0;
    ASSERT_TRUE(saveBasePay(company, ended, opened, arvuta(ended, hours, 0, company.rounding())));
    database::pysi_idx(company);
    EXPECT_EQ(company.table<Pohip>().lookUp(&Pohip::ik, k).brutopalk, 0);
    EXPECT_NE(status(), PayoutStatus::Unpaid);
}

// The lines as they were opened are passed along with the changed ones. They show that the row
// existed then, so its absence now means a deletion and not a new line to add.
TEST_F(PayoutTest, ADocumentThatAnotherCopyDeletedIsNotBroughtBack)
{
    const auto opened = saveDocument(company, "Lisad", {{.ik = k, .liik = 1, .summa = 100}}).lines;
    deleteDocument(company, "Lisad");
    auto lines = opened;
    lines[0].summa = 150;
    EXPECT_THAT(saveDocument(company, "Lisad", lines, opened).refusal.text, Has("vahepeal kustutanud: tasu "));
    EXPECT_TRUE(company.table<Tasud>().isEmpty());
}

TEST_F(PayoutTest, TheNetSearchStopsAtItsFirstHitAndOverpaysOnlyWhenTold)
{
    Payout payout = Paymaster(company, first).open(k);
    // 2280 gives exactly 2000: pension 46, insurance 23, and 26% of 2280 - 69 - 1400 = 811 is 211
    // after rounding, so 2280 - 69 - 211 = 2000.
    EXPECT_TRUE(searchNet(payout.rows, 2000, payout.earlier, payout.terms));
    EXPECT_EQ(std::pair(payout.rows[0].vmax, payout.amounts().tulumaks), std::pair(Number(2280), Number(211)));

    // An advance of 7000 is more than the 6106 that the whole pay yields. Answer 2 pays only what
    // is there, and answer 1 pays the full advance. The second round pays again on the same sheet,
    // so its result replaces the first.
    company.table<Leping>().modifyAll([](Leping& contract) { contract.avanss = 7000; });
    for (const auto& [answer, net] : {std::pair(2, 6106), {1, 7000}}) {
        user.answers = {answer};
        payInBulk(company, first, sheetLines(company, first, {k}), Bulk::PayAdvances);
        EXPECT_EQ(sheetLines(company, first)[0].netosum, net);
    }
}

TEST(Taxes, EachKindCountsInItsOwnBases)
{
    const TaxTerms terms{.incomeTax = 26, .socialTax = 33, .toFiveCents = true};
    const std::vector<PayableRow> rows{
        {.tyyp = ItemKind::VacationPay, .vmax = 100, .taxes = {.income = true, .incomeType = &Vmaks::tulu14}},
        {.tyyp = ItemKind::DeductionReceived, .vmax = 59.47_n, .taxes = {.incomeType = &Vmaks::tulu04}},
        {.tyyp = ItemKind::DeductionWithheld, .vmax = -10, .taxes = {.unionRecipient = 9}}};
    const Vmaks payout = maxuar(rows, {}, terms);
    EXPECT_EQ(std::tuple(payout.sotsmaks, payout.tulumaks, payout.tulu04, payout.aymaks, payout.net(), payout.ymar),
              std::tuple(0, 26, 59.47_n, 10, 123.45_n, -0.02_n));
}

/// The search as the rule states it: each row in full until the net is reached, then down one step at a time, and
/// then in finer steps.
bool stepDown(std::vector<PayableRow>& rows, const Number& target, const TaxTerms& terms)
{
    // Works everything out again from the rows at each call, so it sees every change of vmax. Rows
    // not reached yet count with the vmax the caller left in them, 0 in the test below.
    const auto netNow = [&] { return maxuar(rows, {}, terms).net(); };
    for (PayableRow& row : rows) {
        row.vmax = row.onmaxta;
        // Even in full this row does not reach the net. It stays in full and the next row adds to
        // it.
        if (netNow() < target)
            continue;
        if (netNow() == target)
            return true;
        // The steps are 100, 10, 1, 0.1 and 0.01, and the loop ends once a step would be less than
        // a cent.
        for (Number step = 100; step * 100 >= 1;) {
            // A step larger than what is left would make the amount negative, so a finer one is
            // tried.
            if (row.vmax < step) {
                step /= 10;
                continue;
            }
            row.vmax -= step;
            if (netNow() == target)
                return true;
            // Went past the target: the step is taken back and a finer one tried, so the net
            // before each step is above the target.
            if (netNow() < target) {
                row.vmax += step;
                step /= 10;
            }
        }
        // No amount gives the net exactly. The row keeps the last amount whose net was still above
        // the target, and that counts as found.
        return true;
    }
    // All rows are in full and the net is still short, so a positive target cannot be met. The
    // rows keep their full amounts.
    return target <= 0;
}

// searchNet must agree with stepDown in its answer and in both amounts, not merely reach the same
// net, since rounding lets several amounts give one net. The terms vary the tax-free minimum, the
// rounding and a very high tax rate.
TEST(Taxes, TheNetSearchFindsWhatSteppingDownFinds)
{
    const TaxTerms terms[]{{.incomeTax = 26, .pension = 2, .insurance = 1, .basicMinimum = 1400, .ontr = true},
                           {.incomeTax = 26, .insurance = 0.5_n, .rounding = {true}},
                           {.incomeTax = 26, .pension = 2, .insurance = 1, .toFiveCents = true},
                           {.incomeTax = 90, .pension = 2, .insurance = 1}};
    // The fixed seed repeats the same amounts on each run, so a failing case can be run again.
    std::mt19937 random(7);
    const auto amount = [&](int cents) { return Number(int(random() % cents)) / 100; };
    for (const TaxTerms& term : terms) {
        for (int round = 0; round < 100; ++round) {
            const std::vector<PayableRow> start{
                {.tyyp = ItemKind::BasePay, .onmaxta = amount(2'000'000), .taxes = {true, true, true}},
                {.tyyp = ItemKind::Pay, .onmaxta = amount(300'000), .taxes = {.income = true}}};
            // Mostly a net that some amount of the first row gives, sometimes one that no amount gives.
            std::vector<PayableRow> probe = start;
            // Drawn separately from onmaxta, so it may exceed what the first row offers. The
            // search then has to go on to the second row, or fail when both together are too
            // little.
            probe[0].vmax = amount(2'000'000);
            const Number target = maxuar(probe, {}, term).net() + (round % 3 == 0 ? amount(100) : 0);

            std::vector<PayableRow> searched = start;
            std::vector<PayableRow> stepped = start;
            EXPECT_EQ(searchNet(searched, target, {}, term), stepDown(stepped, target, term));
            EXPECT_EQ(std::pair(searched[0].vmax, searched[1].vmax), std::pair(stepped[0].vmax, stepped[1].vmax))
                << term.incomeTax << ' ' << start[0].onmaxta << ' ' << target;
        }
    }
}

// The amount must lie between 0 and what is payable, both ends included, whichever of them is
// lower: -200 is accepted for -200, and -101 is refused for -100. A pay with nothing payable still
// accepts 50.
TEST(Taxes, AnAmountMustLieWithinWhatIsPayable)
{
    const std::tuple<ItemKind, int, int, bool> cases[]{{ItemKind::BasePay, 8000, 8001, false},
                                                       {ItemKind::BasePay, 8000, -1, false},
                                                       {ItemKind::Pay, -200, -200, true},
                                                       {ItemKind::Pay, 0, 50, true},
                                                       {ItemKind::DeductionWithheld, -100, -101, false},
                                                       {ItemKind::DeductionWithheld, -100, 1, false},
                                                       {ItemKind::DeductionWithheld, 50, 0, true},
                                                       {ItemKind::DeductionWithheld, 50, 51, false}};
    for (const auto& [kind, payable, amount, accepted] : cases)
        EXPECT_EQ(isAcceptable({.tyyp = kind, .onmaxta = payable, .vmax = amount}, false), accepted)
            << payable << ' ' << amount;
}

// The hours are half the normal ones. The salary gives 5001 / 2 = 2500.5, rounded to 2501, and the
// minimum wage 2480 × 1.5 / 2 = 1860. Hourly pay is 25.55 × 84 = 2146.2, rounded to 2146. A
// contract sum is neither reduced by hours nor rounded, and a contract without a basis earns 0.
TEST(BasePay, FollowsThePayBasis)
{
    const Pohip hours{.normtund = 168, .pohitund = 84};
    const std::pair<Leping, Number> cases[]{{{.tasuliik = PayBasis::Salary, .kuupalk = 5001}, 2501},
                                            {{.tasuliik = PayBasis::MinimumWageMultiple, .minp_x = 1.5_n}, 1860},
                                            {{.tasuliik = PayBasis::ContractSum, .lep_sum = 99.5_n}, 99.5_n},
                                            {{.tasuliik = PayBasis::Hourly, .tunni_t = 25.55_n}, 2146},
                                            {{}, 0}};
    for (const auto& [contract, amount] : cases)
        EXPECT_EQ(arvuta(contract, hours, 2480, {true}).brutopalk, amount);
    // Normal hours are the contract's daily hours times the month's working days, 4 × 20 = 80. The
    // shortened day takes nothing off here.
    EXPECT_EQ(openingBasePay({.lyh_tunde = 4}, {.toopaevi = 20, .lyhpaevi = 1}, false).normtund, 80);
}

TEST_F(PayoutTest, RandomPayingMovingAndUndoingByTwoCopiesKeepsThePaidTotalsAndTheMonthsTaxes)
{
    tools::addSampleStaff(company);
    // The deduction ties person 2 to person 3: paying or undoing one changes what is payable to
    // the other.
    company.table<Kinnip>().append({.id = 1, .ik = 2, .kpkood = 1, .kellele = 3, .bpprots = 10, .enne_tm = true});
    company.table<Puhkused>().append(
        {.id = 1, .ik = 2, .liik = VacationKind::Regular, .tasu = 900, .vmakskuu = company.month()});
    // A second Company on the same folder plays the other copy, so the two share the tables but
    // not what each holds in memory.
    Company other(sample.installation, company.folder().path(), "", 1);
    other.readActiveMonth();
    // Gathers the paid totals that are stored beside the pays, deductions, vacations and base
    // pays. at(1) takes a row by record number, which fits because the deduction and the vacation
    // above are the first rows of their tables.
    const auto totals = [&] {
        std::vector<Number> all{sum(company.table<Tasud>().all(), &Tasud::makstud),
                                company.table<Kinnip>().at(1).makstud, company.table<Kinnip>().at(1).k_peetud,
                                company.table<Puhkused>().at(1).makstud};
        for (const Pohip& row : company.table<Pohip>().all())
            all.push_back(row.makstud);
        return all;
    };
    // Two days in March and two in April, so that some moves change the tax month and others only
    // the date.
    const QDate days[]{{2004, 3, 10}, {2004, 3, 31}, {2004, 4, 5}, {2004, 4, 20}};
    std::mt19937 random(7);
    BooksCheck books(company);
    for (int round = 0; round < 150; ++round) {
        const bool isFirst = random() % 2 == 0;
        Company& copy = isFirst ? company : other;
        // Read again in each round through the copy that acts, because either copy may have moved
        // the sheet since.
        const Vmleht sheet = copy.table<Vmleht>().lookUp(&Vmleht::id, (isFirst ? first : second).id);
        const int ik = static_cast<int>(1 + random() % 3);
        // Of eight equal chances, two remove the person from the sheet, one moves the sheet and
        // five pay.
        if (const auto step = random() % 8; step < 2) {
            removeFromSheet(copy, sheet, ik);
        } else if (step == 2) {
            moveSheet(copy, sheet, days[random() % 4]);
        } else {
            const Paymaster paymaster(copy, sheet);
            // Each row gets a random share from 0 to 100% of what is payable, rounded, so payouts
            // range from nothing to everything and often replace an earlier one.
            Payout payout = paymaster.open(ik);
            for (PayableRow& row : payout.rows)
                row.vmax = ymar(row.onmaxta.percent(random() % 101));
            paymaster.save(payout);
        }
        // vm_check must leave the totals as they are: a difference means that some operation of
        // this round let them drift from the payouts.
        const auto kept = totals();
        vm_check(company);
        ASSERT_EQ(kept, totals()) << "round " << round;
        // Stops at the first round whose books do not agree, since later rounds would only repeat
        // the error.
        if (!books("round " + std::to_string(round)))
            return;
    }
}

} // namespace

} // namespace tolvik::payout
