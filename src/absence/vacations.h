#pragma once

#include "absence/vacation_draft.h"
#include "records/accrual.h"

namespace tolvik::absence {

/// A vacation or sick-leave sheet with its person.
template <class Row>
struct WithPerson : Row {
    Ik person;

    QString name() const { return person.listName(); }
};

/// The rows whose person exists, in the same order.
template <class Row>
std::vector<WithPerson<Row>> withPersons(Company& company, const std::vector<Row>& rows)
{
    const auto persons = keyedBy(company.table<Ik>().all(), &Ik::ik);
    std::vector<WithPerson<Row>> joined;
    for (const Row& row : rows)
        if (persons.contains(row.ik))
            joined.push_back({row, persons.at(row.ik)});
    return joined;
}

using ListedVacation = WithPerson<Puhkused>;

/// The vacations whose pay belongs to the active month, by name.
std::vector<ListedVacation> vacationsOfMonth(Company& company);
/// The vacations of these kinds that touch the period, and the compensations of its months, by name.
std::vector<ListedVacation> vacationsIn(Company& company, QDate first, QDate last,
                                        const std::vector<VacationKind>& kinds);
/// The name of the occupation in the person's contract.
QString occupationOf(Company& company, int ik);

/// Vacation pay is to rest on a fixed pay, which the contract does not have.
bool isContradictory(const Leping& contract);
bool hasEntitlement(const Leping& contract);
/// Where the entitlement date stands once the vacation is taken. 29 February earns no vacation.
QDate entitlementAfter(QDate from, const Puhkused& vacation, int daysAYear);

/// Another vacation of the person that shares a day with this one. A compensation takes no days off.
std::optional<Puhkused> overlapOf(Company& company, const Puhkused& vacation);
/// A vacation of the person that takes one of the days from `first` to `last` off, other than `except`.
std::optional<Puhkused> vacationOver(Company& company, int ik, QDate first, QDate last, int except = 0);
/// A sick sheet of the person that covers one of the vacation's days off.
std::optional<Hleht> sickSheetOver(Company& company, const Puhkused& vacation);

/// Why a card's save is refused when another copy has changed or deleted the row that it opened, naming the record.
Refusal changedMeanwhile(const QString& record);
/// Whether the two rows hold the same in every field.
template <class Row>
bool sameFields(const Row& one, const Row& other)
{
    const auto at = [](const Row& row, const storage::Member& member) {
        return member.get(reinterpret_cast<const char*>(&row) + member.offset);
    };
    return std::ranges::all_of(Row::declaration().members,
                               [&](const storage::Member& member) { return at(one, member) == at(other, member); });
}

struct SavedVacation {
    Puhkused row;
    /// The period of entitlement that it has used up, in words.
    QString pa_str;
    /// Why nothing was stored; empty when it was.
    Refusal refusal;
};

/// Why the vacation may not change: its interim payout has gone to the bank and `alters` finds that the change would
/// make it pay otherwise than the bank was sent. Empty when it may. `forbidden` ends the text with what may not be
/// done.
Refusal sentPayoutRefusal(Company& company, int id, const std::function<bool(const Avanss& sent)>& alters,
                          const QString& forbidden);
/// After a vacation changed: the person's pay is calculated again, and an overdrawn compensation, which is owed back,
/// is settled by the payouts too.
void markForRecalculation(Company& company, const Puhkused& vacation);

/// Stores the vacation with its shares and its interim payout, and moves the contract's entitlement date. Refuses
/// to change or drop an interim payout that has gone to the bank.
SavedVacation saveVacation(Company& company, const VacationDraft& draft);
/// Computes and stores a regular vacation of the active month. On a fixed pay, a working day has eight hours.
Puhkused addRegularVacation(Company& company, int ik, QDate start, int days);
/// Takes back all that saving did. Returns why nothing was deleted, once something of it has been paid or its interim
/// payout has gone to the bank; no text when it was deleted.
QString deleteVacation(Company& company, int id);

} // namespace tolvik::absence
