/*
 * Gathers what the engine needs for one person's calculation and writes back what it returns. A
 * Run reads the month's shared data once, when it is made; preview builds the inputs, calculates
 * and checks the result against what has already left the company, and store and refresh build on
 * preview and write only a result that is not refused. The lookups stay as they were read, except
 * the journal, which rewrite keeps in step with the table. recalculate wraps a Run for one person
 * in its own transaction.
 */
#include "accrual/run.h"

#include "accrual/deductions.h"
#include "accrual/pay_sums.h"
#include "company/income_tax.h"
#include "months/rates.h"
#include "registers/recipients.h"

namespace tolvik::accrual {
namespace {

// Files each journal row under the person whose calculation wrote it: a row with ik 7 and kellelt
// 3 belongs to 3, one with ik 7 and kellelt 0 to 7 itself. rewrite relies on this to remove all
// the rows of one calculation and none of another's.
std::map<int, std::vector<Vmaks>> journalByAuthor(Company& company, Month month, std::optional<int> only)
{
    const auto table = company.table<Vmaks>();
    std::vector<Vmaks> rows = only ? table.where(&Vmaks::ik, *only) : table.where(&Vmaks::kuunr, month);
    if (only) {
        // Rows that others' calculations wrote for this person go out, and those that this
        // person's calculation wrote for others come in. As the first set keeps only kellelt 0 and
        // the second has kellelt set, no row is taken twice.
        std::erase_if(rows, [](const Vmaks& row) { return row.kellelt != 0; });
        std::ranges::move(table.where(&Vmaks::kellelt, *only), std::back_inserter(rows));
        std::erase_if(rows, [&](const Vmaks& row) { return row.kuunr != month; });
    }
    return groupedBy(std::move(rows), [](const Vmaks& row) { return row.kellelt != 0 ? row.kellelt : row.ik; });
}

} // namespace

Month payoutMonth(const Tariif& row, const Yparms& settings)
{
    const Month next = row.kuunr + 1;
    // An empty vmaks leaves the choice to the company's setting. A filled one means the next month
    // only if it is exactly that month; with any other value the accrual month holds.
    return (row.vmaks.isEmpty() ? settings.y_jargkuu : row.vmaks == next) ? next : row.kuunr;
}

Tulumax recipientScale(Company& company, const Tariif& row, const Yparms& settings)
{
    return months::ratesOrLast(company, payoutMonth(row, settings));
}

Number recipientsTax(Company& company, const Tariif& row, const Number& amount)
{
    return incomeTax(recipientScale(company, row, company.settings<Yparms>()), amount);
}

// With `only`, the lookups hold that one person, so the run must not be used for another: the
// other's old journal rows would not be found, and rewrite would add the new ones beside them.
Run::Run(Company& company, Month month, Stopwatch& stopwatch, std::optional<int> only)
    : company_(company), month_(month), stopwatch_(stopwatch), settings_(company.settings<Yparms>()), types_(company),
      rates_(months::ratesOf(company, month)), nextRates_(months::ratesOf(company, month + 1)),
      deductionTypes_(keyedBy(company.table<Kpliik>().all(), &Kpliik::kpkood)),
      vacations_(monthByPerson<Puhkused>(company, &Puhkused::vmakskuu, month, only)),
      carried_(monthByPerson<Archived<Tariif>>(company, &Tariif::vmaks, month, only)),
      paidInMonth_(monthByPerson<Vmaks>(company, &Vmaks::vmaks, month, only)),
      journal_(journalByAuthor(company, month, only)),
      left_(only ? std::map<int, registers::LeftTheCompany>{{*only, registers::leftTheCompany(company, *only)}}
                 : registers::leftTheCompany(company))
{
    stopwatch_.ended(Phase::Start);
}

Inputs Run::inputsOf(const Tariif& row, const Leping& contract) const
{
    const auto personnel = company_.table<Kaader>();
    const Kaader person = personnel.lookUp(&Kaader::ik, row.ik);
    const Month paidIn = payoutMonth(row, settings_);
    // The run has rates for its own month and the next one, the two that payoutMonth can give for
    // a row of this month. If the next month has no rates yet, the accrual month's rates stand in
    // below, while the payout month itself stays as it is.
    const Tulumax& payoutRates = paidIn == month_ ? rates_ : nextRates_;
    const bool hasPayoutRates = payoutRates.recno != 0;
    Inputs inputs{.row = row,
                  .contract = contract,
                  .hasBankAccount = person.pkonto != 0,
                  .accrual = MonthTerms::of(month_, rates_, person),
                  .payout = MonthTerms::of(paidIn, hasPayoutRates ? payoutRates : rates_, person),
                  .leastSocialTaxBase = rates_.smkmaar,
                  .recipientScale = recipientScale(company_, row, settings_),
                  .kroonix = {settings_.y_ymar},
                  .additionalLeaveIncomeType = settings_.y_lpuhktl,
                  .compensationIncomeType = settings_.y_pktl,
                  .vacations = lookUp(vacations_, row.ik),
                  .payouts = company_.table<Avanss>().where(&Avanss::ik, row.ik),
                  .allowances = company_.table<Komand>().where(&Komand::ik, row.ik)};

    // The inputs hold addresses of the pay type and its kind, not copies, so they are for use only
    // while the run lives. The kind is tested first, as in tasusum.
    for (const Tasud& pay : company_.table<Tasud>().where(&Tasud::ik, row.ik))
        if (const Ttyyp& kind = types_.kindOf(pay.liik); kind.recno != 0 && countsIn(month_, pay, types_[pay.liik]))
            inputs.pays.push_back({pay, &types_[pay.liik], &kind});
    for (const Kinnip& deduction : company_.table<Kinnip>().where(&Kinnip::ik, row.ik))
        if (isInForce(deduction, month_))
            inputs.deductions.push_back({deduction, &lookUp(deductionTypes_, deduction.kpkood),
                                         registers::recipientOf(company_, deduction.kellele).taxed});
    // Only the first carried row is used here, and roundCarriedTaxes rounds that same one.
    if (const auto& carried = lookUp(carried_, row.ik); !carried.empty())
        inputs.carried = carried.front();
    // Counts what is paid in this month but was accrued for another: in a run for May, a row of
    // April paid in May adds its amount, a row of May adds nothing.
    for (const Vmaks& entry : lookUp(paidInMonth_, row.ik))
        inputs.paidForEarlierMonths += entry.kuunr != month_ ? entry.summa : 0;
    stopwatch_.ended(Phase::PayQuery);
    return inputs;
}

void Run::rewrite(const Tariif& row, const Leping& contract, const Calculation& result)
{
    for (const Tasud& pay : result.pays)
        company_.table<Tasud>().update(pay);
    for (const Kinnip& deduction : result.deductions)
        company_.table<Kinnip>().update(deduction);
    if (result.lastInterimPayout)
        company_.table<Avanss>().update(*result.lastInterimPayout);

    // The list is emptied as its rows are removed and then filled with the rows as appended. A
    // second calculation of the same person in this run therefore removes what the first one
    // wrote, instead of doubling it.
    std::vector<Vmaks>& written = journal_[row.ik];
    company_.table<Vmaks>().remove(std::exchange(written, {}));
    // The person's own rows say what tax-free amount the calculation applied, as the declaration fills them in: a
    // row rewritten after the declaration would else declare none.
    const bool usesMinimum = contract.usesTaxFreeMinimum();
    for (Vmaks entry : result.journal) {
        if (entry.kellelt == 0)
            std::tie(entry.mvaba, entry.ontr) = std::tuple(result.row.ar_mvaba, usesMinimum);
        written.push_back(company_.table<Vmaks>().append(entry));
    }
}

void Run::roundCarriedTaxes(int ik)
{
    // Changes the archived row only; the copy in carried_ keeps the figures as they were read.
    if (const auto& carried = lookUp(carried_, ik); !carried.empty())
        company_.archive<Tariif>().modify({carried.front()}, [](Tariif& row) {
            for (const auto figure : taxFigures)
                row.*figure = (row.*figure).rounded();
        });
}

// Compares the result with the rows still in the tables, so it has to run before rewrite and
// before the row is updated; afterwards both sides would be equal and no change would show. A wage
// counts by palk_sum, and a deduction by kpsumma, if its id is among those that have left.
Refusal Run::changesWhatLeft(const Calculation& result) const
{
    const int ik = result.row.ik;
    const registers::LeftTheCompany& left = lookUp(left_, ik);
    if (!left.anything())
        return {};
    if (left.wageLeft() && result.row.palk_sum != company_.table<Tariif>().lookUp(&Tariif::ik, ik).palk_sum)
        return registers::wageLeftRefusal(company_, ik, left);
    for (const Kinnip& changed : result.deductions)
        if (const Kinnip stored = company_.table<Kinnip>().lookUp(&Kinnip::id, changed.id);
            left.deductions.contains(changed.id) && changed.kpsumma != stored.kpsumma)
            return registers::deductionLeftRefusal(company_, stored, left);
    return {};
}

Calculation Run::preview(const Tariif& row, const Leping& contract)
{
    Calculation result = calculate(inputsOf(row, contract), stopwatch_);
    // A calculation that the engine has refused is not compared with the stored rows at all.
    if (!result.isRefused())
        result.changesWhatLeft = changesWhatLeft(result);
    return result;
}

Calculation Run::store(const Tariif& row, const Leping& contract)
{
    Calculation result = preview(row, contract);
    if (!result.isRefused()) {
        // This order is needed only in that both steps follow preview, which has compared the
        // result with the old rows.
        rewrite(row, contract, result);
        company_.table<Tariif>().update(result.row);
        roundCarriedTaxes(row.ik);
    }
    stopwatch_.ended(Phase::Storing);
    return result;
}

// Pays, deductions, the last interim payout and the journal are rewritten as in store, but the
// carried taxes in the archive are not rounded.
Calculation Run::refresh(const Tariif& row, const Leping& contract)
{
    Calculation result = preview(row, contract);
    if (!result.isRefused())
        rewrite(row, contract, result);
    stopwatch_.ended(Phase::Storing);
    return result;
}

Calculation recalculate(Company& company, const Tariif& row)
{
    Stopwatch stopwatch;
    Calculation result = company.transact([&] {
        // The row is read again by its record number, so the calculation starts from what is
        // stored and not from the caller's copy, which supplies only the month, the person and the
        // record number.
        return Run(company, row.kuunr, stopwatch, row.ik)
            .refresh(company.table<Tariif>().at(row.recno), company.table<Leping>().lookUp(&Leping::ik, row.ik));
    });
    if (!result.isRefused())
        stopwatch.writeLog(company);
    return result;
}

} // namespace tolvik::accrual
