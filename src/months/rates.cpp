/*
 * Finds, proposes and stores the tax rates of months, one Tulumax row for each. A row number of 0
 * marks rates that are not in the table, and the functions here use it to choose between a stored
 * row and a copy. Both saves go through `storeRates`, which flattens the bands and compares with
 * the opened row. `saveAccrualRates` builds on `saveRates` for two months and then carries a
 * changed tax-free minimum into the calculations, all in one transaction.
 */
#include "months/rates.h"

#include "records/accrual.h"

namespace tolvik::months {
namespace {

template <class Row>
void replaceMinimum(const storage::Table<Row>& table, const std::vector<Row>& rows, Number Tariif::*field,
                    const Number& from, const Number& to)
{
    table.modify(rows, [&](Row& row) {
        // Rows with another amount were set apart from the rates and stay so: in a change from 500
        // to 700, a row with 500 gets 700 and one with 0 keeps 0.
        if (row.*field == from)
            row.*field = to;
    });
}

/// A month's rates as the card changed them against what it opened. A month that the card offered as a copy, and
/// that another copy has stored since, is the row that the card changed.
Refusal storeRates(Company& company, const Tulumax& edited, const Tulumax& opened)
{
    storage::Naming naming{.record = "Maksusüsteem " + edited.kuunr.title()};
    for (const RateField& field : rateFields)
        naming.labels[storage::Table<Tulumax>::fieldName(field.rate)] = field.label;
    Tulumax rates = flattened(edited);
    Tulumax base = opened;
    // The base gets the same number as the rates, so that the save compares them as one row. When
    // the month still has no row, both stay 0.
    if (rates.recno == 0)
        rates.recno = base.recno = ratesOf(company, rates.kuunr).recno;
    return company.table<Tulumax>().save(rates, base, naming).refusal;
}

} // namespace

Tulumax ratesOf(Company& company, Month month)
{
    return company.table<Tulumax>().lookUp(&Tulumax::kuunr, month);
}

Tulumax ratesOrLast(Company& company, Month month)
{
    const Tulumax rates = ratesOf(company, month);
    return rates.recno != 0 ? rates : company.table<Tulumax>().last().value_or(Tulumax());
}

Tulumax proposedRates(Company& company, Month month, MissingRates missing)
{
    Tulumax rates = missing == MissingRates::CopyLast ? ratesOrLast(company, month) : ratesOf(company, month);
    // The exchange sets the month and yields the one the row had. If April is asked for and
    // March's row was copied, the number is cleared, since saving would otherwise overwrite March.
    if (std::exchange(rates.kuunr, month) != month)
        rates.recno = 0;
    // A zero rate counts as not set, in a stored row as well as in a new one.
    if (rates.smmaar.isZero())
        rates.smmaar = company.settings<Sotsmaks>().sots_maks;
    return rates;
}

Tulumax provideRates(Company& company, Month month, MissingRates missing)
{
    return company.transact([&] { return company.table<Tulumax>().save(proposedRates(company, month, missing)); });
}

Tulumax nextMonthRates(Company& company, const Tulumax& rates)
{
    const Tulumax next = ratesOf(company, rates.kuunr + 1);
    if (next.recno != 0)
        return next;
    Tulumax copy = rates;
    copy.recno = 0;
    ++copy.kuunr;
    return copy;
}

Tulumax jktulum(Company& company, const Tulumax& rates)
{
    return company.transact([&] {
        const Tulumax next = nextMonthRates(company, rates);
        // `nextMonthRates` returns a copy with number 0 when the month has no row, and that copy
        // is what gets added.
        return next.recno != 0 ? next : company.table<Tulumax>().append(next);
    });
}

ContributionRates contributionRates(const Tulumax& rates, const Kaader& person, Month month)
{
    return {.pension = person.paysPensionIn(month) ? rates.kpmaar : 0,
            .insurance = person.paysInsuranceIn(month) ? rates.tkm_t : 0};
}

Tulumax flattened(Tulumax rates)
{
    rates.tm2 = rates.tm3 = rates.tm4 = rates.tm1;
    rates.tm1sum = rates.tm2sum = rates.tm3sum = 99999;
    return rates;
}

RatesAnswer saveRates(Company& company, const Tulumax& rates, const Tulumax& opened, bool typed,
                      const AnswerToRates& answer)
{
    return company.transact([&]() -> RatesAnswer {
        // Called before the store, while the table still has the old rates. With no `answer`, or
        // when it returns an empty function, a successful save ends in a blank answer.
        const std::function<RatesAnswer()> answerAfter = answer ? answer(company, rates.kuunr) : nullptr;
        if (Refusal refusal = storeRates(company, rates, opened))
            return {.refusal = refusal};
        if (typed)
            company.table<Tariif>().modifyWhere(&Tariif::atd, true, [](Tariif& row) { row.atd = false; });
        return answerAfter ? answerAfter() : RatesAnswer();
    });
}

Refusal saveAccrualRates(Company& company, const Tulumax& active, const Tulumax& next, const Tulumax& openedActive,
                         const Tulumax& openedNext, bool typed)
{
    return company.transact([&]() -> Refusal {
        // Both old minimums are read before either save, which would replace them. They come from
        // the table and not from the card, because the contracts are matched against the stored
        // amount.
        const Number oldActive = ratesOf(company, active.kuunr).mvaba;
        const Number oldNext = ratesOf(company, next.kuunr).mvaba;
        if (Refusal refusal = saveRates(company, active, openedActive, typed).refusal)
            return refusal;
        // Passes false because the first save has already cleared the `atd` marks if anything was
        // typed.
        if (Refusal refusal = saveRates(company, next, openedNext, false).refusal)
            return refusal;
        // Only a minimum that the card changed moves the contracts: an untouched one may be another copy's.
        const auto open = company.table<Tariif>();
        const auto closed = company.archive<Tariif>();
        // One month's minimum stands in two places: `ar_mvaba` of that month's calculations and
        // `vm_mvaba` of the month before. With May active, May's minimum goes to the open rows and
        // to April's archived ones; June's goes to the open rows' `vm_mvaba` and to June's
        // archived rows.
        if (active.mvaba != openedActive.mvaba) {
            replaceMinimum(open, open.all(), &Tariif::ar_mvaba, oldActive, active.mvaba);
            replaceMinimum(closed, closed.where(&Tariif::kuunr, active.kuunr - 1), &Tariif::vm_mvaba, oldActive,
                           active.mvaba);
        }
        if (next.mvaba != openedNext.mvaba) {
            replaceMinimum(open, open.all(), &Tariif::vm_mvaba, oldNext, next.mvaba);
            replaceMinimum(closed, closed.where(&Tariif::kuunr, next.kuunr), &Tariif::ar_mvaba, oldNext, next.mvaba);
        }
        return {};
    });
}

} // namespace tolvik::months
