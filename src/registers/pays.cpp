/*
 * Works out the amounts of entered pays and stores or deletes pays without altering a wage that
 * has already left the company. A pay starts in `applyType`, gets its rate from `useCurrentRate`
 * and its amount from `enteredAmount`, and is then stored by `savePay`. Saving and deleting both
 * ask `changesWhatLeft` first and then mark the person for a new calculation, inside one
 * transaction. The last two functions keep the fixed units and the standard pay kinds in order.
 */
#include "registers/pays.h"

#include "records/months.h"
#include "registers/codes.h"
#include "registers/contracts.h"
#include "registers/left.h"
#include "registers/persons.h"

namespace tolvik::registers {

// The three tables are copied here, so an object that is kept does not see types, kinds or units
// saved later.
PayTypes::PayTypes(Company& company)
    : types_(keyedBy(company.table<Tliik>().all(), &Tliik::id)),
      kinds_(keyedBy(company.table<Ttyyp>().all(), &Ttyyp::id)), units_(keyedBy(company.table<Yhik>().all(), &Yhik::id))
{
}

// At an hourly rate of 50, with `kogus3` = 8 hours and `kogus1` = 25, the pay is 25% of 400, which
// is 100. For the other percentage kinds `kogus3` plays no part.
Number percentagePay(const Tasud& pay, const Ttyyp& kind, const Number& basePay, const Number& hourlyRate)
{
    return (kind.misprots == PercentBase::HourlyRate ? hourlyRate * pay.kogus3 : basePay).percent(pay.kogus1);
}

Number enteredAmount(const Tasud& pay, const Ttyyp& kind, Rounding rounding)
{
    // The base pay is passed as 0, so a percentage of it shows 0 here, while a percentage of hours
    // uses the rate kept in `kogus2`. The caller's rounding applies only to the plain product.
    return kind.protsent ? ymar(percentagePay(pay, kind, 0, pay.kogus2))
                         : rounding(pay.kogus1 * pay.kogus2 * pay.kogus3);
}

void applyType(Tasud& pay, const PayTypes& types)
{
    const Ttyyp& kind = types.kindOf(pay.liik);
    // A factor without a unit becomes 1, which leaves the product unchanged: 10 * 50 * 1 = 500.
    // For a percentage of hours it becomes 0 instead, so that no rate or hours are made up.
    for (const Factor& factor : factors)
        pay.*factor.quantity = kind.*factor.unit != 0 ? types[pay.liik].*factor.preset : isPercentOfHours(kind) ? 0 : 1;
    pay.protsent = kind.protsent;
    // Without dates the pay counts in every month, as `countsIn` reads it.
    pay.algus = pay.lopp = {};
}

namespace {

Number hourlyRateOf(Company& company, int ik)
{
    if (company.on_vma())
        return company.table<Pohip>().lookUp(&Pohip::ik, ik).pohi_th;
    const Kalender month = company.table<Kalender>().lookUp(&Kalender::kuunr, company.month());
    // The hours on the person's own calculation row go before the month's norm, which serves only
    // where the row has none.
    const Number rowHours = company.table<Tariif>().lookUp(&Tariif::ik, ik).normtund;
    return baseHourlyRate(company.table<Leping>().lookUp(&Leping::ik, ik), month.min_palk,
                          rowHours.isZero() ? Number(month.normtund) : rowHours);
}

} // namespace

void useCurrentRate(Company& company, Tasud& pay, const Ttyyp& kind)
{
    if (!isPercentOfHours(kind))
        return;
    // The rate must be set first, because `enteredAmount` reads it from `kogus2`.
    pay.kogus2 = hourlyRateOf(company, pay.ik);
    pay.summa = enteredAmount(pay, kind, {company.settings<Yparms>().y_ymar});
}

namespace {

/// What the calculation reads of a pay.
auto figuresOf(const Tasud& pay)
{
    // The tuple holds references, so the pay must outlive it. A field missing here, such as
    // `osakond`, can still be changed after the wage has left.
    return std::tie(pay.ik, pay.liik, pay.kogus1, pay.kogus2, pay.kogus3, pay.summa, pay.protsent, pay.algus, pay.lopp);
}

/// A pay that counts in the month goes into the gross, and so into the net and the percentages withheld: once
/// those have left the company, by bank or in cash, it may not change. What does not count, or does not change, may.
Refusal changesWhatLeft(Company& company, const Tasud& before, const Tasud& after)
{
    if (figuresOf(before) == figuresOf(after))
        return {};
    const PayTypes types(company);
    // Both versions are checked because the pay may move to another person, whose wage would
    // change too. A blank pay, standing for "not there", has `ik` 0 and is skipped.
    for (const Tasud* pay : {&before, &after})
        if (pay->ik != 0 && countsIn(company.month(), *pay, types[pay->liik]))
            if (Refusal refusal = leftRefusal(company, pay->ik, leftTheCompany(company, pay->ik)))
                return refusal;
    return {};
}

} // namespace

bool countsIn(Month month, const Tasud& pay, const Tliik& type)
{
    // Only months are compared: a pay from 20.03 to 05.04 counts in the whole of March and April.
    const Month from = Month::of(pay.algus);
    const Month until = Month::of(pay.lopp);
    return type.pysiv || (from.isEmpty() && until.isEmpty()) || (from <= month && month <= until);
}

storage::Naming payNaming(Company& company, const Tasud& pay)
{
    return {.record = "tasu " + company.table<Ik>().lookUp(&Ik::ik, pay.ik).listName() + ", " +
                      company.table<Tliik>().lookUp(&Tliik::id, pay.liik).liik.trimmed(),
            .labels = {{"ik", "kellele"},
                       {"liik", "liik"},
                       {"kogus1", "Kogus 1"},
                       {"kogus2", "Kogus 2"},
                       {"kogus3", "Kogus 3"},
                       {"summa", "Summa"},
                       {"osakond", "Osakond"},
                       {"algus", "algus"},
                       {"lopp", "lõpp"}}};
}

storage::Saved<Tasud> savePay(Company& company, const Tasud& edited, const Tasud& opened)
{
    return company.transact([&]() -> storage::Saved<Tasud> {
        // The check compares with what the table holds now, not with what the card opened, since
        // another copy may have saved in between.
        const Tasud stored = edited.recno == 0 ? opened : company.table<Tasud>().at(edited.recno);
        if (Refusal refusal = changesWhatLeft(company, edited.recno == 0 ? Tasud() : stored, edited))
            return {stored, refusal};
        markChanged(company, edited.ik);
        if (edited.recno == 0)
            return {saveWithId(company, edited), {}};
        // If the pay was moved to someone else, the former person's calculation is out of date as
        // well.
        markChanged(company, stored.ik);
        // What the card does not show stays as stored.
        Tasud row = edited;
        std::tie(row.doknimi, row.kuunr, row.makstud, row.sotsmaks) =
            std::tie(stored.doknimi, stored.kuunr, stored.makstud, stored.sotsmaks);
        return company.table<Tasud>().save(row, opened, payNaming(company, opened));
    });
}

Refusal deletePay(Company& company, const Tasud& pay)
{
    return company.transact([&] {
        if (Refusal refusal = changesWhatLeft(company, pay, Tasud()))
            return refusal;
        markChanged(company, pay.ik);
        company.table<Tasud>().remove(pay);
        return Refusal();
    });
}

void chkyhik(Company& company)
{
    company.transact([&] {
        const auto units = company.table<Yhik>();
        bool mended = false;
        // The place in the list is the unit's id, which `kroonUnit` (3) and `percentUnit` (4) rely
        // on, so the order must not change.
        for (int id = 0; const QString name : {"", "tk", "tund", "kr", "%"}) {
            Yhik unit = units.find(&Yhik::id, id).value_or(Yhik{.id = id});
            ++id;
            if (unit.recno != 0 && unit.yhik.trimmed() == name)
                continue;
            unit.yhik = name;
            units.save(unit);
            mended = true;
        }
        // The counter moves past the highest id in use: 5 when only the fixed units exist, 8 when
        // there is also a unit 7.
        if (mended)
            setCounter(company, "yhik", units.all(&Yhik::id).back().id + 1);
    });
}

void refreshPayKinds(Company& company)
{
    company.transact([&] {
        const auto kinds = company.table<Ttyyp>();
        for (Ttyyp standard : company.installation().shipped<Ttyy1>()) {
            // Taking over the record number makes the save replace the kind with the same id
            // instead of adding a second one. Kinds that are not shipped stay untouched.
            standard.recno = kinds.lookUp(&Ttyyp::id, standard.id).recno;
            kinds.save(standard);
        }
    });
}

} // namespace tolvik::registers
