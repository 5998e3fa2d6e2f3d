/*
 * Calculates one person's pay for a month from an Inputs and returns it as a Calculation, touching
 * no table. Pays and vacations build the gross and the tax bases, deductions and earlier payouts
 * are set against them, and contributions, income tax, journal rows and net follow. The phases
 * pass their results on through shared sums, so their order in run is part of the calculation: a
 * base read too early would be incomplete. When the payouts exceed the pay, the row is returned as
 * it came.
 */
#include "accrual/engine.h"

#include "accrual/gross_up.h"
#include "accrual/pay_sums.h"
#include "company/income_tax.h"
#include "months/rates.h"
#include "payout/taxes.h"

namespace tolvik::accrual {
namespace {

/// The working sums of one calculation, and its phases in their order.
class Calculator {
public:
    // The inputs are held by reference and must outlive the object. The row is a copy, which lets
    // completeRow fall back on the untouched one; sums_ refers into this object's own out_, so a
    // copied Calculator would write into the other's sums.
    explicit Calculator(const Inputs& inputs)
        : in_(inputs), out_{.accrual = inputs.accrual, .payout = inputs.payout}, row_(inputs.row),
          payouts_(inputs.payouts)
    {
    }

    Calculation run(Stopwatch& stopwatch);

private:
    void addBasePay();
    void addPay(const TypedPay& typed);
    void addVacation(const Puhkused& vacation);
    void withhold(const TypedDeduction& typed);
    void regrossLastInterimPayout();
    void countPayouts(const QString& name, std::initializer_list<InterimKind> kinds);
    void computeContributions();
    void computeIncomeTax();
    void journalPaidInMonth();
    void journalRest();
    void computeNet();
    void completeRow();

    bool isPaidLater() const { return in_.payout.month > in_.accrual.month; }
    // Counts by the month a payout is for, not the day it was made; countPayouts looks at that day
    // separately.
    bool belongsToMonth(const Avanss& payout) const { return payout.kuunr == in_.accrual.month && payout.summa > 0; }
    /// What income tax is due on, before the contributions.
    Number income() const { return sums_.mbruto + row_.puhk_vm - sums_.maksuvaba; }
    void reduceNet(std::vector<SlipLine>& list, const QString& name, const Number& amount);

    const Inputs& in_;
    Calculation out_;
    /// The sums that the calculation row keeps are gathered in it.
    Tariif row_;
    /// And the income types, `ennetm` and the trade-union fee in the person's main journal row.
    Vmaks main_;
    // A copy, because regrossLastInterimPayout replaces an element that countPayouts and
    // computeIncomeTax read afterwards.
    std::vector<Avanss> payouts_;
    /// And the rest.
    WorkingSums& sums_ = out_.sums;

    // The deduction column is these three, one after another.
    std::vector<SlipLine> beforeTax_;
    std::vector<SlipLine> afterTax_;
    std::vector<SlipLine> paidOut_;
};

// Keeps the payslip column and the total withheld in step: computeNet subtracts mkokkukinni, so a
// line pushed into a list directly is shown but does not lower the net.
void Calculator::reduceNet(std::vector<SlipLine>& list, const QString& name, const Number& amount)
{
    list.push_back({name, amount});
    out_.mkokkukinni += amount;
}

void Calculator::addBasePay()
{
    // The later phases add to these sums, and the incoming row may hold an earlier calculation's
    // figures; without the reset a recalculation would count them twice.
    for (Number Tariif::*sum : {&Tariif::tasud, &Tariif::ytasud, &Tariif::sotsvaba, &Tariif::sotsvaba2,
                                &Tariif::ravivaba, &Tariif::lapsepuhk, &Tariif::polebrutos, &Tariif::tk_alsum,
                                &Tariif::puhk_vm, &Tariif::puhk_tm, &Tariif::kinnip, &Tariif::vvkokku})
        row_.*sum = 0;

    // A base pay of nothing, as a board member's whose fee is all their pay, is no line of the payslip.
    if (!row_.pohi_p.isZero())
        out_.earned.push_back({"Põhitasu", row_.pohi_p, row_.pohitund, row_.pohi_th});
    // The supplement's rate is kept as a fraction and shown in percent: 0.05 becomes 5.
    if (row_.tdtasu > 0)
        out_.earned.push_back({.name = "Lisa% põhipalgast", .amount = row_.tdtasu, .rate = row_.td_tasu * 100});
    // Gross and percentage base start equal, as base pay 1000 with supplement 50 gives 1050 for
    // both. They part later: regular vacation pay joins al_summa but not mbruto.
    sums_.mbruto = sums_.al_summa = sum(out_.earned, &SlipLine::amount);
}

SlipLine lineOf(const TypedPay& typed, const Tariif& row)
{
    const auto& [pay, type, kind] = typed;
    const QString name = type->liik.left(20);
    // A fixed pay with a third unit multiplies its two quantities, so 3 and 8 are shown as 24;
    // otherwise the second quantity stands alone.
    if (!pay.protsent)
        return {name, pay.summa, kind->yhik3 != 0 ? pay.kogus2 * pay.kogus3 : pay.kogus2, pay.kogus1};
    const Number amount = registers::percentagePay(pay, *kind, row.pohi_p, row.pohi_th);
    return kind->misprots == PercentBase::HourlyRate ? SlipLine{name, amount, pay.kogus3}
                                                     : SlipLine{name, amount, 0, pay.kogus1};
}

void Calculator::addPay(const TypedPay& typed)
{
    SlipLine& line = out_.earned.emplace_back(lineOf(typed, row_));
    // The payslip line and the sums take the same rounded amount, so the column adds up to what is
    // taxed and paid.
    const Number amount = line.amount = in_.kroonix(line.amount);
    const Tliik& type = *typed.type;

    row_.tasud += amount;
    if (type.arvelt != 0)
        row_.ytasud += amount;
    if (type.tulumaks)
        payout::tl_liit(main_, type.tululiik, amount);
    // Counted as exempt here and taken off the social-tax base in computeContributions, which
    // starts from the whole gross.
    if (!type.sotsmaks) {
        row_.sotsvaba += amount;
        row_.sotsvaba2 += amount;
    }
    if (!type.ravimaks)
        row_.ravivaba += amount;
    if (type.tootus)
        row_.tk_alsum += amount;
    // maksuvaba corrects the gross towards taxable income. An untaxed 200 inside a gross of 1200
    // adds 200, leaving income() at 1000; a taxed 200 outside a gross of 1000 subtracts 200, and
    // income() rises to 1200.
    if (type.brutosse) {
        sums_.mbruto += amount;
        sums_.al_summa += amount;
        sums_.maksuvaba += type.tulumaks ? 0 : amount;
    } else {
        row_.polebrutos += amount;
        sums_.maksuvaba -= type.tulumaks ? amount : 0;
    }

    Tasud pay = typed.pay;
    pay.kuunr = in_.accrual.month;
    pay.summa = amount;
    if (pay.protsent && typed.kind->misprots == PercentBase::HourlyRate)
        pay.kogus2 = row_.pohi_th;
    // Hands back just the pays whose month, sum or hours differ from the input, so unchanged rows
    // are not reported as changed.
    if (pay.kuunr != typed.pay.kuunr || pay.summa != typed.pay.summa || pay.kogus2 != typed.pay.kogus2)
        out_.pays.push_back(pay);
}

void Calculator::addVacation(const Puhkused& vacation)
{
    const Number& amount = vacation.tasu;
    SlipLine& line =
        out_.earned.emplace_back(QString(), amount, vacation.paevi, vacation.paevi == 0 ? 0 : amount / vacation.paevi);
    // Vacation pay stays out of mbruto and reaches the income and social-tax bases through this
    // sum.
    row_.puhk_vm += amount;
    row_.puhk_tm += vacation.tulumaks;

    if (vacation.liik == VacationKind::Additional) {
        line.name = "Lisapuhkus";
        // Cancels the amount that puhk_vm brings into the social-tax base. Additional leave also
        // stays out of al_summa, so percentage deductions take nothing from it.
        row_.sotsvaba += amount;
        row_.lapsepuhk += amount;
        row_.ravivaba += amount;
        sums_.vacationPay += amount;
        payout::tl_liit(main_, in_.additionalLeaveIncomeType, amount);
    } else if (const bool regular = vacation.liik == VacationKind::Regular;
               regular || vacation.liik == VacationKind::Compensation) {
        line.name = regular ? "Palgaline puhkus" : "Puhk.kompensatsioon";
        sums_.al_summa += amount;
        row_.tk_alsum += amount;
        sums_.vacationPay += amount;
        // Vacation pay already paid out in the month lets the payouts exceed the gross by as much
        // before computeNet calls them too large.
        sums_.seekpuhk += vacation.vmaksk1 == in_.accrual.month ? amount : 0;
        payout::tl_liit(main_, regular ? "01" : in_.compensationIncomeType, amount);
    }
}

void Calculator::withhold(const TypedDeduction& typed)
{
    Kinnip deduction = typed.deduction;
    // Needs the finished al_summa, so pays and vacations must come first: 10 percent of 1050 is
    // 105 before rounding.
    if (!deduction.bpprots.isZero())
        deduction.kpsumma = in_.kroonix(sums_.al_summa.percent(deduction.bpprots));
    const Number& amount = deduction.kpsumma;
    if (amount != typed.deduction.kpsumma)
        out_.deductions.push_back(deduction);

    if (typed.type->ktyyp == DeductionKind::UnionFee && deduction.kellele != 0) {
        main_.aykood = deduction.kellele;
        main_.aymaks += amount;
    }
    reduceNet(deduction.enne_tm ? beforeTax_ : afterTax_, typed.type->kpnimi, amount);
    row_.kinnip += amount;
    if (!deduction.enne_tm)
        return;

    // A deduction before tax moves taxable income from payer to recipient: it lowers the payer's
    // income() by the amount.
    sums_.maksuvaba += amount;
    main_.ennetm += amount;
    // The recipient's row is taxed by the recipients' scale and names the payer in kellelt. It
    // leaves summa unset, so completeRow adds nothing for it to what was paid in the month.
    if (typed.recipientIsTaxed)
        out_.journal.push_back({.ik = deduction.kellele,
                                .kuunr = in_.accrual.month,
                                .vmaks = in_.payout.month,
                                .tulumaks = incomeTax(in_.recipientScale, amount),
                                .tmms = amount,
                                .tulu04 = amount,
                                .kellelt = row_.ik});
}

void Calculator::regrossLastInterimPayout()
{
    // Searches from the back, so the last one in the list's order is taken, and none when the
    // month has no interim payout.
    const auto last = std::find_if(payouts_.rbegin(), payouts_.rend(), [&](const Avanss& payout) {
        return payout.liik == InterimKind::Interim && belongsToMonth(payout);
    });
    // Writes the new figures both to the working copy and to the result; countPayouts must run
    // afterwards to see the changed gross.
    if (last != payouts_.rend())
        out_.lastInterimPayout = *last = regrossed(*last, in_);
}

void Calculator::countPayouts(const QString& name, std::initializer_list<InterimKind> kinds)
{
    Number net;
    for (const Avanss& payout : payouts_) {
        if (!belongsToMonth(payout) || std::ranges::count(kinds, payout.liik) == 0)
            continue;
        // What remains after contributions is net plus income tax. Gross 1000 with contributions
        // of 20 and 10 leaves 970; with 740 paid out, the tax was 230.
        const Number taxable = payout.bruto - payout.kpmakse - payout.tkmakse;
        net += payout.summa;
        sums_.brvv += payout.bruto;
        sums_.tmvv += taxable - payout.summa;
        // A payout for this month made in another one counts in the totals above, but not in the
        // sums for what was paid within the month.
        if (!in_.accrual.month.contains(payout.vmaks))
            continue;
        // Additional leave goes into its own sum because it bears no social tax; seebrvv has to
        // remain a social-tax base.
        sums_.seekuu += payout.bruto;
        (payout.liik == InterimKind::AdditionalLeave ? sums_.lp_vv : sums_.seebrvv) += payout.bruto;
        sums_.toobrvv += taxable;
        sums_.seetmvv += taxable - payout.summa;
        sums_.tk_vv += payout.tkmakse;
        sums_.kp_vv += payout.kpmakse;
    }
    if (net > 0)
        reduceNet(paidOut_, name, net);
    row_.kinnip += net;
    row_.vvkokku += net;
}

/// What was paid within the month has borne its charges at that month's rates; the rest bears the payout month's.
void Calculator::computeContributions()
{
    // With gross 1000 and vacation pay 300, of which 100 is additional leave, the base is 1000 +
    // 300 - 100 = 1200.
    sums_.sotsialla1 = row_.sotsialla = (sums_.mbruto + row_.puhk_vm - row_.sotsvaba + row_.polebrutos).rounded();
    // For a contract with osaline set, the least base is scaled by ta_prop: 700 at 0.5 is 350. A
    // base of 200 is then taxed as 350, while row_.sotsialla keeps the real 200 for the pension
    // base.
    if (const Number least = in_.leastSocialTaxBase * row_.ta_prop; in_.contract.osaline && row_.sotsialla < least) {
        sums_.sotsialla1 = least;
        out_.sm_arvutus = "( = " + in_.leastSocialTaxBase.toString(0) + " * " + row_.ta_prop.toString(3) + " * " +
                          (in_.accrual.socialTax / 100).toString(2) + " ) ";
    }
    const Number paidSocialTax = sums_.seebrvv.percent(in_.accrual.socialTax);
    // Of a base of 1000 with 400 paid ahead, at rates of 20 percent for the accrual month and 30
    // for the payout month, the tax is 180 + 80 = 260.
    out_.sotsmaks = row_.sotsmaks =
        ((sums_.sotsialla1 - sums_.seebrvv).percent(in_.payout.socialTax) + paidSocialTax).rounded();
    row_.smosa = row_.sotsmaks - paidSocialTax.rounded();
    row_.smsosa = row_.sotsialla - sums_.seebrvv;

    // Base pay and supplement never pass through addPay, so they join the income type and the
    // insurance base here.
    main_.tulu01 = (main_.tulu01 + row_.pohi_p + row_.tdtasu).rounded();
    row_.tk_alsum = (row_.tk_alsum + row_.pohi_p + row_.tdtasu).rounded();
    row_.vm_tk = row_.tk_alsum - sums_.seebrvv;
    row_.tkmakse = row_.vm_tk.percent(in_.payout.insurance).rounded();
    row_.tk_summa = sums_.tk_vv + row_.tkmakse;
    row_.kpmakse = row_.smsosa.percent(in_.payout.pension).rounded();
    row_.kp_summa = (in_.accrual.paysPension ? sums_.kp_vv : 0) + row_.kpmakse;

    // Contributions go into the list ahead of income tax, which is figured on what they leave.
    if (!row_.tk_summa.isZero())
        reduceNet(beforeTax_, "Töötuskindlustus", row_.tk_summa);
    if (!row_.kp_summa.isZero())
        reduceNet(beforeTax_, "Kogumispension", row_.kp_summa);
}

/// A payout in the accrual month is taxed together with all else that the month has paid; a later one by itself.
void Calculator::computeIncomeTax()
{
    const bool usesMinimum = in_.contract.usesTaxFreeMinimum();
    // brvv is a gross and takes the payouts' own contributions away with it. Adding tk_vv and
    // kp_vv back leaves just the rest's contributions to subtract.
    const Number restTaxable = income() - sums_.brvv - row_.tk_summa + sums_.tk_vv - row_.kp_summa + sums_.kp_vv;
    row_.tmmsosa = restTaxable.rounded();
    if (isPaidLater()) {
        row_.tmosa = tulumax1(restTaxable, usesMinimum ? row_.vm_mvaba : 0, in_.payout.incomeTax);
    } else {
        const PayoutSums earlier = paidIn(in_.accrual.month, payouts_);
        const Number own = income() - sums_.brvv - row_.tkmakse - row_.kpmakse;
        const Number taxable = in_.carried.tmmsosa + earlier.taxable() + own;
        // The tax-free minimum cannot exceed the taxable sum, so it never makes the base negative
        // by itself.
        const Number taxFree = usesMinimum ? std::min(row_.ar_mvaba, taxable) : 0;
        const Number monthTax = tulumax1(taxable.rounded(), taxFree, in_.accrual.incomeTax);
        // Tax is figured for the whole month, then reduced by what was already withheld: 160 for
        // the month less 50 from earlier payouts leaves 110. A surplus from earlier is not given
        // back, hence the floor at 0.
        row_.tmosa = std::max<Number>(monthTax - earlier.incomeTax() - in_.carried.tmosa, 0);
    }
    // The payouts' tax is included because countPayouts takes off only their net amount; net, tax
    // and contributions must together remove their gross.
    row_.tulumaks = row_.tmosa + sums_.tmvv;
    reduceNet(beforeTax_, "Tulumaks", row_.tulumaks);
}

/// When the rest is paid later, the payouts made within the month are declared for it on a row of their own.
/// Every row's income-tax base is before contributions, as a payout's is, so that a certificate sums one kind.
void Calculator::journalPaidInMonth()
{
    // When the rest is paid in the same month, journalRest declares these payouts in its single
    // row, and a second row would count them twice.
    if (!isPaidLater() || sums_.seekuu.isZero())
        return;
    out_.journal.push_back({.ik = row_.ik,
                            .kuunr = in_.accrual.month,
                            .vmaks = in_.accrual.month,
                            .tulumaks = sums_.seetmvv.rounded(),
                            .sotsmaks = sums_.seebrvv.percent(in_.accrual.socialTax).rounded(),
                            .smms = sums_.seebrvv,
                            .tmms = sums_.seekuu,
                            .tk_alsum = sums_.seebrvv,
                            .tk_summa = sums_.tk_vv.rounded(),
                            .kp_summa = sums_.seebrvv.percent(in_.accrual.pension).rounded(),
                            .tulu01 = sums_.seebrvv,
                            .tulu14 = sums_.lp_vv});
}

void Calculator::journalRest()
{
    const Number total = sums_.mbruto + row_.puhk_vm;
    // Everything was paid within the month and no tax base is left, so there is nothing more to
    // declare.
    if (total == sums_.seekuu && sums_.maksuvaba.isZero() && sums_.sotsialla1.isZero())
        return;

    Vmaks entry = main_;
    entry.ik = row_.ik;
    entry.kuunr = in_.accrual.month;
    entry.vmaks = in_.payout.month;
    // Additional leave that was paid ahead is among the month's vacations too, and must be declared once.
    entry.tulu14 = std::max(entry.tulu14, sums_.lp_vv);
    // A later row holds the rest alone. Whatever journalPaidInMonth has declared for the accrual
    // month is subtracted, including the payouts' shares of tulu01 and tulu14.
    if (isPaidLater()) {
        entry.summa = (total - sums_.seekuu).rounded();
        entry.tulumaks = row_.tmosa.rounded();
        entry.sotsmaks = (sums_.sotsialla1 - sums_.seebrvv).percent(in_.payout.socialTax).rounded();
        entry.smms = row_.smsosa;
        entry.tmms = (income() - sums_.brvv).rounded();
        entry.ennetm = entry.ennetm.rounded();
        entry.tk_alsum = row_.vm_tk;
        entry.tk_summa = row_.tkmakse;
        entry.kp_summa = row_.kpmakse;
        entry.tulu01 -= sums_.seebrvv;
        entry.tulu14 -= sums_.lp_vv;
    } else {
        // One row covers the whole month here, so the payouts made in it stay in the sums and
        // their tax is added to that of the rest.
        entry.summa = total;
        entry.tulumaks = row_.tmosa + sums_.seetmvv;
        entry.sotsmaks = sums_.sotsialla1.percent(in_.payout.socialTax).rounded();
        entry.smms = row_.sotsialla;
        entry.tmms = income();
        entry.tk_alsum = row_.tk_alsum;
        entry.tk_summa = row_.tk_summa;
        entry.kp_summa = row_.kp_summa;
    }
    out_.journal.push_back(entry);
}

/// Daily allowances enter no tax base, and what is still owed of them is paid in cash.
void Calculator::computeNet()
{
    const Number allowancePaid = sum(in_.allowances, &Komand::maks_kom);
    const Number allowance = sum(in_.allowances, &Komand::arv_kom);
    if (!allowancePaid.isZero())
        reduceNet(paidOut_, "Väljam.päevaraha", allowancePaid);
    if (!allowance.isZero())
        out_.earned.push_back({"Päevaraha", allowance});

    // From here on mbruto includes the allowance, so this must follow the taxes and journal rows,
    // which use it as a tax base.
    sums_.mbruto = in_.kroonix(sums_.mbruto + allowance);
    out_.mvaljasum = sums_.mbruto - out_.mkokkukinni + row_.polebrutos + sums_.vacationPay;
    // Allowance still owed is left out of the transfer. With a net of 950, an allowance of 50 and
    // 20 of it paid, 920 goes to the bank and 30 remains as cash.
    row_.palk_sum = out_.mvaljasum - (allowance - allowancePaid);
    // Pushed directly, not through reduceNet: the transfer is how the net is paid and must not
    // lower it.
    if (in_.hasBankAccount)
        paidOut_.push_back({"Ülekanne hoiusele", row_.palk_sum});
    const Number cash = out_.mvaljasum - (in_.hasBankAccount ? row_.palk_sum : 0);
    out_.vmsumma = in_.kroonix(cash);

    // A transfer below 0 is the pay falling short of what is withheld from it, which no bank can be sent.
    out_.payoutsExceedPay = row_.tk_alsum < sums_.seebrvv || out_.mvaljasum < 0 ||
                            sums_.mbruto.rounded() < sums_.seebrvv - sums_.seekpuhk.rounded() - 1 ||
                            (in_.hasBankAccount && row_.palk_sum < 0);
}

void Calculator::completeRow()
{
    row_.brutopalk = sums_.mbruto + row_.puhkus;
    row_.brsosa = sums_.mbruto - sums_.brvv;
    row_.p_tulum = row_.puhk_tm;
    row_.palk_vm = in_.paidForEarlierMonths;
    // Sums just the rows paid in the accrual month, so a rest that is paid later adds nothing to
    // this month's figure.
    for (const Vmaks& entry : out_.journal)
        row_.palk_vm += entry.vmaks == in_.accrual.month ? entry.summa : 0;
    row_.seetul = 0;
    row_.paleht_tr = false;
    row_.v_makstud = {};

    // Decided last, when every figure is known. Negative cash alone keeps the calculated row, but
    // either refusal clears atd.
    out_.row = out_.payoutsExceedPay ? in_.row : row_;
    if (out_.isRefused())
        out_.row.atd = false;
}

Calculation Calculator::run(Stopwatch& stopwatch)
{
    addBasePay();
    for (const TypedPay& pay : in_.pays)
        addPay(pay);
    stopwatch.ended(Phase::Pays);

    for (const Puhkused& vacation : in_.vacations)
        addVacation(vacation);
    stopwatch.ended(Phase::Vacations);

    for (const TypedDeduction& deduction : in_.deductions)
        withhold(deduction);
    stopwatch.ended(Phase::Deductions);

    regrossLastInterimPayout();
    countPayouts("Vahepealne väljamakse", {InterimKind::Interim});
    countPayouts("Puhkusetasu väljamakse", {InterimKind::VacationPay, InterimKind::AdditionalLeave});
    // Rounded once, after both countPayouts calls have added to it, because the contributions
    // subtract it from rounded bases.
    sums_.seebrvv = sums_.seebrvv.rounded();
    stopwatch.ended(Phase::Payouts);

    computeContributions();
    computeIncomeTax();
    journalPaidInMonth();
    journalRest();
    stopwatch.ended(Phase::Taxes);

    computeNet();
    completeRow();
    stopwatch.ended(Phase::Net);

    // Joined at the end because beforeTax_ still receives contributions and income tax after the
    // deductions have filled afterTax_.
    for (const auto* list : {&beforeTax_, &afterTax_, &paidOut_})
        out_.withheld.insert(out_.withheld.end(), list->begin(), list->end());
    stopwatch.ended(Phase::Output);
    // Gives the result away, so a Calculator is good for one run.
    return std::move(out_);
}

} // namespace

// Built separately for the accrual and the payout month, as rates and the person's pension duty
// may differ between them.
MonthTerms MonthTerms::of(Month month, const Tulumax& rates, const Kaader& person)
{
    const months::ContributionRates contributions = months::contributionRates(rates, person, month);
    return {.month = month,
            .incomeTax = rates.tm1,
            .socialTax = rates.smmaar,
            .insurance = contributions.insurance,
            .pension = contributions.pension,
            .paysPension = person.paysPensionIn(month)};
}

Calculation calculate(const Inputs& inputs, Stopwatch& stopwatch)
{
    return Calculator(inputs).run(stopwatch);
}

} // namespace tolvik::accrual
