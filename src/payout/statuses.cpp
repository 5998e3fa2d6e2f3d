/*
 * Compares what persons are owed with what payouts have paid them and stores the outcome on
 * persons and payout sheets. Data runs one way: payout items give the paid totals on their
 * sources, those totals give a person's status, and persons' statuses give a sheet's. A status is
 * therefore no fresher than the totals below it. Statuses are combined with std::min, so the order
 * of the PayoutStatus values is part of the rule.
 */
#include "payout/statuses.h"

#include "registers/persons.h"

namespace tolvik::payout {

PayoutStatus payoutStatus(const Accruals& accruals)
{
    PayoutStatus worst = PayoutStatus::Paid;
    // Each item is compared by itself: 20 too much on one does not offset 20 too little on
    // another, and the result is then Overpaid.
    const auto compare = [&](const Number& owed, const Number& paid) {
        worst = std::min(worst, owed < paid   ? PayoutStatus::Overpaid
                                : owed > paid ? PayoutStatus::Unpaid
                                              : PayoutStatus::Paid);
    };
    compare(accruals.basePay.brutopalk, accruals.basePay.makstud);
    for (const Tasud& pay : accruals.pays)
        compare(pay.summa, pay.makstud);
    for (const Kinnip& deduction : accruals.received)
        compare(deduction.kpsumma, deduction.makstud);
    // Negated, because withholding too little leaves the person with too much: 50 to withhold and
    // 0 withheld compares -50 with 0, which gives Overpaid.
    for (const Kinnip& deduction : accruals.withheld)
        compare(-deduction.kpsumma, -deduction.k_peetud);
    for (const Puhkused& vacation : accruals.vacations)
        compare(vacation.tasu, vacation.makstud);
    return worst;
}

void settleStatus(const Books& books, int ik)
{
    registers::setPayoutStatus(books.company(), ik, payoutStatus(books.accrualsOf(ik)));
}

namespace {

/// A sheet that another copy has open gets its status when the sheets are next listed.
void setSheetStatus(Company& company, const Vmleht& sheet, PayoutStatus status)
{
    if (sheet.c_tun == status && trimRight(sheet.c_tsym) == trimRight(symbolOf(status)))
        return;
    if (const Guard lock = company.table<Vmleht>().tryLock(sheet))
        company.table<Vmleht>().modify({sheet}, [&](Vmleht& row) {
            row.c_tun = status;
            row.c_tsym = symbolOf(status);
        });
}

// Gathers the worst status per sheet while going through the persons, and writes the sheets
// afterwards. Other persons on those sheets are not looked at, so a known sheet status can get
// worse here but not better: an Unpaid sheet whose persons are now Paid stays Unpaid until
// teec_tun.
void recompute(Company& company, const std::vector<Ik>& persons)
{
    if (persons.empty())
        return;
    company.transact([&] {
        const Books books(company);
        const auto payouts = keyedBy(company.table<Vmaks>().where(&Vmaks::kuunr, company.month()), &Vmaks::id);
        std::map<int, PayoutStatus> worstOnSheet;
        for (const Ik& person : persons) {
            // A person whose row cannot be locked is skipped, sheets included; one marked Unknown
            // keeps the mark for the next teec3.
            if (!company.table<Ik>().tryLock(person))
                continue;
            company.user().progress("Väljamaksete kontroll: " + QString::number(person.recno));
            // From the amounts as stored: whatever changes a base recomputes what follows from it there.
            const PayoutStatus status = payoutStatus(books.accrualsOf(person.ik));
            registers::setPayoutStatus(company, person.ik, status);
            for (const Vmdet& item : company.table<Vmdet>().where(&Vmdet::ik, person.ik)) {
                PayoutStatus& worst =
                    worstOnSheet.try_emplace(lookUp(payouts, item.vm_id).lehe_id, status).first->second;
                worst = std::min(worst, status);
            }
        }
        for (const auto& [id, worst] : worstOnSheet)
            for (const Vmleht& sheet : company.table<Vmleht>().where(&Vmleht::id, id))
                if (sheet.c_tun == PayoutStatus::Unknown || sheet.c_tun > worst)
                    setSheetStatus(company, sheet, worst);
    });
}

} // namespace

QString symbolOf(PayoutStatus status)
{
    return status == PayoutStatus::Overpaid ? "? " : status == PayoutStatus::Unpaid ? "O " : "  ";
}

void settlePaid(Company& company, const Vmdet& item)
{
    const auto items = company.table<Vmdet>();
    const bool ofPerson = item.tyyp == ItemKind::BasePay;
    // The kind has to be filtered too: a_id refers to Tasud, Puhkused or Kinnip depending on it,
    // and both deduction kinds refer to Kinnip.
    const Number paid = sum(filtered(ofPerson ? items.where(&Vmdet::ik, item.ik) : items.where(&Vmdet::a_id, item.a_id),
                                     [&](const Vmdet& other) { return other.tyyp == item.tyyp; }),
                            &Vmdet::brsumma);
    const auto settle = [&](auto& row) { row.makstud = paid; };
    switch (item.tyyp) {
    case ItemKind::BasePay:
        return company.table<Pohip>().modifyWhere(&Pohip::ik, item.ik, settle);
    case ItemKind::Pay:
        return company.table<Tasud>().modifyWhere(&Tasud::id, item.a_id, settle);
    case ItemKind::VacationPay:
        return company.table<Puhkused>().modifyWhere(&Puhkused::id, item.a_id, settle);
    case ItemKind::DeductionReceived:
        return company.table<Kinnip>().modifyWhere(&Kinnip::id, item.a_id, settle);
    case ItemKind::DeductionWithheld:
        // Items of a withheld deduction are negative, k_peetud is positive: items of -30 and -20
        // store 50.
        return company.table<Kinnip>().modifyWhere(&Kinnip::id, item.a_id, [&](Kinnip& row) { row.k_peetud = -paid; });
    case ItemKind::None:
        return;
    }
}

void vm_check(Company& company)
{
    company.transact([&] {
        std::map<std::pair<ItemKind, int>, Number> paid;
        for (const Vmdet& item : company.table<Vmdet>().all())
            paid[{item.tyyp, item.tyyp == ItemKind::BasePay ? item.ik : item.a_id}] += item.brsumma;

        // Looking up a key that has no items inserts an empty Number, so a row whose items are all
        // gone does not keep its old total.
        company.table<Pohip>().modifyAll([&](Pohip& row) { row.makstud = paid[{ItemKind::BasePay, row.ik}]; });
        company.table<Tasud>().modifyAll([&](Tasud& row) { row.makstud = paid[{ItemKind::Pay, row.id}]; });
        company.table<Puhkused>().modifyWhere(&Puhkused::vmakskuu, company.month(), [&](Puhkused& row) {
            row.makstud = paid[{ItemKind::VacationPay, row.id}];
        });
        // Both totals of a deduction come from items of the same row id, told apart by kind; where
        // kellele is 0, makstud is left alone.
        company.table<Kinnip>().modifyAll([&](Kinnip& row) {
            row.k_peetud = -paid[{ItemKind::DeductionWithheld, row.id}];
            if (row.kellele != 0)
                row.makstud = paid[{ItemKind::DeductionReceived, row.id}];
        });
    });
}

void teec3(Company& company)
{
    recompute(company, company.table<Ik>().where(&Ik::c_tun, PayoutStatus::Unknown));
}

void teec2(Company& company)
{
    recompute(company, company.table<Ik>().all());
}

// Starts each sheet from Paid and looks at all its payouts, so it can also improve a status, which
// recompute does not. A sheet without payouts, or with none but Unknown persons, becomes Paid.
void teec_tun(Company& company)
{
    company.transact([&] {
        const registers::Persons persons(company);
        for (const Vmleht& sheet : company.table<Vmleht>().all()) {
            PayoutStatus worst = PayoutStatus::Paid;
            for (const Vmaks& payout : company.table<Vmaks>().where(&Vmaks::lehe_id, sheet.id))
                if (persons[payout.ik].c_tun != PayoutStatus::Unknown)
                    worst = std::min(worst, persons[payout.ik].c_tun);
            setSheetStatus(company, sheet, worst);
        }
    });
}

bool vmcontr(Company& company)
{
    // Has to come first: the lookups below search for Overpaid and Unpaid, and a person still
    // marked Unknown matches neither.
    teec3(company);
    const auto persons = company.table<Ik>();
    const bool open =
        persons.contains(&Ik::c_tun, PayoutStatus::Overpaid) || persons.contains(&Ik::c_tun, PayoutStatus::Unpaid);
    if (open)
        company.user().warn("Mõnel isikul on selles kuus väljamaksmata tasusid", "HOIATUS!");
    return open;
}

} // namespace tolvik::payout
