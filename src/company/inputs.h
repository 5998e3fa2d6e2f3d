#pragma once

#include "base/refusal.h"
#include "company/settings.h"
#include "records/codes.h"
#include "records/months.h"
#include "records/pays.h"
#include "records/persons.h"

#include <functional>
#include <tuple>

namespace tolvik::inline company {

class Company;

/// A stored result that reads fields which other screens change.
enum Reader : unsigned {
    /// The accrual model's calculation `tariif` and its journal rows.
    Calculation = 1,
    /// The payout model's taxes of the payouts `vmaks` of the open months, with the vacations that they tax.
    PayoutTaxes = 2,
};

/// Whose stored results read a field: what the row's key names.
enum class Whose {
    /// The person of the row.
    Owner,
    /// The debtors of the deductions that go to the row's number, a person's or a payee's.
    Debtors,
    /// The persons with a pay of the pay type.
    WithPay,
    /// The persons with a deduction of the deduction type.
    WithDeduction,
    /// Everybody of the month.
    Everybody,
};

/// A field that stored results read. A save that changes it announces so to the models, which answer in the same
/// transaction: the accrual model marks the calculations not current, the payout model taxes the payouts of the open
/// months again, and either refuses, keeping nothing, where the result has left the company (a bank file carried it,
/// the cash sheet paid it, its sheet went to the bank).
template <class Row, class Field>
struct Input {
    using Source = Row;

    Field Row::*field;
    Whose whose;
    /// The results that read it, of `Reader`.
    unsigned readers;
};

template <class Row, class Field, class... Rest>
Input(Field Row::*, Rest...) -> Input<Row, Field>;

/// Every field that stored results read, by the row that holds it. A field that a result copies when it is made (a
/// payout's items copy the pay type's tax boxes and the deduction type's kind) is not here: a later change leaves
/// the copy as it was paid.
inline const auto inputs = std::tuple{
    // The person card.
    Input{&Kaader::kpkuup, Whose::Owner, Calculation | PayoutTaxes},
    Input{&Kaader::tk_lopp, Whose::Owner, Calculation | PayoutTaxes},
    // The net goes to the bank or to the cash sheet by the account.
    Input{&Kaader::pkonto, Whose::Owner, Calculation},
    Input{&Kaader::pank, Whose::Owner, Calculation},
    Input{&Mvaba::ontr, Whose::Owner, PayoutTaxes},
    // Whether the person is a recipient, and a taxed one, decides who bears the tax on what was withheld for them.
    Input{&Kaader::saab_kp, Whose::Debtors, Calculation | PayoutTaxes},
    Input{&Kaader::kptulum, Whose::Debtors, Calculation | PayoutTaxes},
    Input{&Kellele::tulum, Whose::Debtors, Calculation},
    // The pay types and the deduction types.
    Input{&Tliik::tyyp, Whose::WithPay, Calculation},
    Input{&Tliik::brutosse, Whose::WithPay, Calculation},
    Input{&Tliik::tulumaks, Whose::WithPay, Calculation},
    Input{&Tliik::tululiik, Whose::WithPay, Calculation},
    Input{&Tliik::sotsmaks, Whose::WithPay, Calculation},
    Input{&Tliik::tootus, Whose::WithPay, Calculation},
    Input{&Tliik::ravimaks, Whose::WithPay, Calculation},
    Input{&Tliik::pysiv, Whose::WithPay, Calculation},
    Input{&Kpliik::ktyyp, Whose::WithDeduction, Calculation},
    // The active month's calendar.
    Input{&Kalender::normtund, Whose::Everybody, Calculation},
    Input{&Kalender::toopaevi, Whose::Everybody, Calculation},
    Input{&Kalender::min_palk, Whose::Everybody, Calculation},
    // The general settings that the engine reads.
    Input{&Yparms::y_ymar, Whose::Everybody, Calculation},
    Input{&Yparms::y_jargkuu, Whose::Everybody, Calculation},
    Input{&Yparms::y_lpuhktl, Whose::Everybody, Calculation},
    Input{&Yparms::y_pktl, Whose::Everybody, Calculation},
};

template <class Row, class Map>
struct HasInputs;
template <class Row, class... Each>
struct HasInputs<Row, std::tuple<Each...>> : std::bool_constant<(std::same_as<typename Each::Source, Row> || ...)> {
};
/// Whether stored results read a field of the row, so that its saves must be announced.
template <class Row>
inline constexpr bool hasInputs = HasInputs<Row, std::remove_cvref_t<decltype(inputs)>>::value;

/// What a save changed of the fields above: whose results read it, which results, and the row's key.
struct InputChange {
    Whose whose = Whose::Owner;
    unsigned readers = 0;
    /// The person's, the recipient's, the pay type's or the deduction type's number; 0 for everybody.
    int key = 0;

    bool operator==(const InputChange&) const = default;
};
using InputChanges = std::vector<InputChange>;

/// The fields of the map that differ between the two copies of a row, each once for its readers.
template <class Row>
InputChanges changedInputs(const Row& edited, const Row& opened, int key)
{
    InputChanges changes;
    std::apply(
        [&](const auto&... input) {
            const auto one = [&](const auto& each) {
                if constexpr (std::same_as<typename std::decay_t<decltype(each)>::Source, Row>)
                    if (edited.*each.field != opened.*each.field) {
                        const auto same = std::ranges::find_if(
                            changes, [&](const InputChange& change) { return change.whose == each.whose; });
                        if (same == changes.end())
                            changes.push_back({each.whose, each.readers, key});
                        else
                            same->readers |= each.readers;
                    }
            };
            (one(input), ...);
        },
        inputs);
    return changes;
}

/// What the models did about a save's changes: a notice for the user once the save is stored, or why nothing may be.
struct Answer {
    QString notice;
    Refusal refusal;
};

/// How a model answers the changes of a save, within its transaction.
using InputAnswer = std::function<Answer(Company&, const InputChanges&)>;

} // namespace tolvik::inline company
