#pragma once

#include "company/company.h"
#include "company/ids.h"
#include "records/codes.h"
#include "records/pays.h"
#include "records/references.h"

/// The registers whose rows others refer to by a code.
namespace tolvik::registers {

/// The places that hold the row's code by the references declared beside the tables, in their order.
template <class To>
QStringList placesUsing(Company& company, const To& row);

/// The same joined by ", "; no text when the code is empty or used nowhere. This is what `amgrmuut`, `osakmuut` and
/// `kontomuut` tell.
template <class To>
QString whereUsed(Company& company, const To& row)
{
    return placesUsing(company, row).join(", ");
}

/// Why the row cannot be deleted; no text when it can.
QString deletionRefusal(Company& company, const Ametid& occupation);
QString deletionRefusal(Company& company, const Amgrupp& group);
QString deletionRefusal(Company& company, const Osakond& department);
QString deletionRefusal(Company& company, const Pangad& bank);
QString deletionRefusal(Company& company, const MkLinn& municipality);
QString deletionRefusal(Company& company, const Konto& account);
/// A bank account that pays or is paid stays, or the payments would drop out of the orders without a word.
QString deletionRefusal(Company& company, const Pkontod& account);
QString deletionRefusal(Company& company, const Kpliik& type);
QString deletionRefusal(Company& company, const Tliik& type);
/// A pay kind that pay types name computes their pays.
QString deletionRefusal(Company& company, const Ttyyp& kind);
/// A person with a contract, or with a deduction already paid to them, stays.
QString deletionRefusal(Company& company, const Ik& person);
/// A payee stays while a deduction has been passed on to it or the open months declare its money, as a person
/// does; with only unpaid deductions it goes, and they keep its code.
QString deletionRefusal(Company& company, const Kellele& payee);

/// Whether another row of the register has the row's code.
template <class Row, class Code>
bool isCodeTaken(Company& company, const Row& row, Code Row::*code)
{
    return std::ranges::any_of(company.table<Row>().where(code, row.*code),
                               [&](const Row& other) { return other.recno != row.recno; });
}

/// A row as stored, or why nothing was.
template <class Row>
struct Stored {
    std::optional<Row> row;
    Refusal refusal;
};

/// Within the save's transaction, once it has written: tells the models what the save of a row changed of what their
/// stored results read, by the row's `key` (`company/inputs.h`).
template <class Row>
Answer announceSaved(Company& company, const Row& saved, const std::optional<Row>& before, int key)
{
    if constexpr (hasInputs<Row>)
        if (before)
            return company.announce(changedInputs(saved, *before, key));
    return {};
}

/// Stores the row, unless another copy has meanwhile given its code to another one.
template <class Row, class Code>
std::optional<Row> saveCoded(Company& company, const Row& edited, const Row& opened, Code Row::*code)
{
    static_assert(!hasInputs<Row>, "its save is to be announced");
    return company.transact([&]() -> std::optional<Row> {
        if (edited.*code != opened.*code && isCodeTaken(company, edited, code))
            return std::nullopt;
        return company.table<Row>().save(edited, opened);
    });
}

/// Stores a row whose code the program hands out: a new one gets the first free code. Absent, without a refusal, when
/// all are taken.
template <class Row>
Stored<Row> saveNumbered(Company& company, const Row& edited, const Row& opened, int Row::*code, int digits)
{
    return company.transact([&]() -> Stored<Row> {
        Row row = edited;
        if (row.recno == 0) {
            row.*code = gen_nkd(company.table<Row>(), code, digits);
            if (row.*code == 0)
                return {};
        }
        const auto before = row.recno == 0 ? std::nullopt : std::optional(company.table<Row>().at(row.recno));
        row = company.table<Row>().save(row, opened);
        if (Answer answer = announceSaved(company, row, before, row.*code); answer.refusal)
            return {std::nullopt, answer.refusal};
        return {row};
    });
}

/// Stores a row with an `id` that stored results read, as `saveWithId` does, and announces what it changed.
template <class Row>
Stored<Row> saveAnnounced(Company& company, const Row& edited, const Row& opened)
{
    return company.transact([&]() -> Stored<Row> {
        Row row = edited;
        if (row.recno == 0)
            row.id = getkey<Row>(company);
        const auto before = row.recno == 0 ? std::nullopt : std::optional(company.table<Row>().at(row.recno));
        row = company.table<Row>().save(row, opened);
        if (Answer answer = announceSaved(company, row, before, row.id); answer.refusal)
            return {std::nullopt, answer.refusal};
        return {row};
    });
}

/// Stores a row with an `id`, which a new one draws from its table's counter.
template <class Row>
Row saveWithId(Company& company, const Row& edited, const Row& opened = {})
{
    static_assert(!hasInputs<Row>, "its save is to be announced: saveAnnounced");
    return company.transact([&] {
        Row row = edited;
        if (row.recno == 0)
            row.id = getkey<Row>(company);
        return company.table<Row>().save(row, opened);
    });
}

/// Deletes the row unless it is in use. Returns why it is kept, or no text.
template <class Row>
QString deleteIfUnused(Company& company, const Row& row)
{
    return company.transact([&] {
        QString refusal = deletionRefusal(company, row);
        if (refusal.isEmpty())
            company.table<Row>().remove(row);
        return refusal;
    });
}

/// Above every person number and every payee's code, and not below the next person number.
int nextPayeeCode(Company& company);
struct SavedPayee {
    Kellele row;
    Refusal refusal;
};

/// Stores a payee; a new one gets the next code. Whether the payee is taxed stays while something has been withheld
/// for them before tax: the payouts withheld its tax from what they passed on, and the bank was sent the rest.
SavedPayee savePayee(Company& company, const Kellele& edited, const Kellele& opened);
/// Drops the links that lack a person or a deduction type.
void dropIncompleteLinks(Company& company);

} // namespace tolvik::registers
