#pragma once

#include "base/refusal.h"
#include "base/value.h"

#include <QStringList>

#include <map>
#include <vector>

namespace tolvik::storage {

// A card opens a record, the user edits it for a while, and the card saves it. Several copies work at once, so the
// save writes only what the card changed, measured against what it opened, onto the record as it is stored now,
// re-read inside the save's transaction. Where another copy changed the same field since, or removed the record,
// the save is refused and stores nothing: the user reopens the card and sees what the other copy stored.

/// A record seen as its named values: a table row's fields or a settings file's values, each once.
using NamedValues = std::vector<std::pair<QString, Value>>;

/// How a refusal calls the record and its fields: in the card's own words where it has them.
struct Naming {
    QString record;
    /// By field name; a field without one is named as it is stored.
    std::map<QString, QString> labels;
};

/// What a card's save writes onto the stored record.
struct Edit {
    /// The fields that the card changed and the stored record does not already hold so, with the card's values.
    NamedValues changes;
    /// The fields that another copy changed too since the card opened the record, to another value than the card's.
    QStringList clashes;
};

/// Compares the three states of one record field by field; all three list the same fields in the same order.
Edit editOf(const NamedValues& edited, const NamedValues& opened, const NamedValues& stored);

/// The one refusal of a save whose record another copy changed in `fields` since the card opened it.
Refusal changedMeanwhile(const Naming& naming, const QStringList& fields);
/// The one refusal of a save whose record another copy removed since the card opened it.
Refusal removedMeanwhile(const Naming& naming);

/// A row that a card saved: as it is stored now, or as the card opened it when the save was refused.
template <class Row>
struct Saved {
    Row row;
    Refusal refusal;
};

} // namespace tolvik::storage
