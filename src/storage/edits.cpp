/*
 * Decides what a save may write by comparing three states of a record, and words the two refusals
 * that such a save can end in. It changes nothing itself: the caller passes the states in and acts
 * on the answer.
 */
#include "storage/edits.h"

namespace tolvik::storage {
namespace {

// A text padded to its field is the same text.
bool same(const Value& one, const Value& other)
{
    if (one.is<QString>() && other.is<QString>()) {
        const auto trimmed = [](const QString& text) {
            qsizetype end = text.size();
            while (end > 0 && text[end - 1] == u' ')
                --end;
            return QStringView(text).first(end);
        };
        return trimmed(one.as<QString>()) == trimmed(other.as<QString>());
    }
    return one == other;
}

QString labelOf(const Naming& naming, const QString& field)
{
    const auto label = naming.labels.find(field);
    QString text = label != naming.labels.end() ? label->second : field;
    // A card's label may end as it stands before an entry field: "Summa: " becomes "Summa" inside
    // the sentence.
    while (text.endsWith(u':') || text.endsWith(u' '))
        text.chop(1);
    return text;
}

} // namespace

Edit editOf(const NamedValues& edited, const NamedValues& opened, const NamedValues& stored)
{
    Edit edit;
    for (size_t field = 0; field < edited.size(); ++field) {
        const auto& [name, value] = edited[field];
        // Fields pair up by position, the name coming from `edited`; `at` throws if another list
        // is shorter.
        const Value& was = opened.at(field).second;
        const Value& now = stored.at(field).second;
        // Opened as 5 and edited to 7: a stored 7 needs no write, a stored 5 makes a change, a
        // stored 6 a clash. A field that the card left alone is skipped whatever is stored now.
        if (same(value, was) || same(value, now))
            continue;
        if (same(now, was))
            edit.changes.emplace_back(name, value);
        else
            edit.clashes << name;
    }
    return edit;
}

Refusal changedMeanwhile(const Naming& naming, const QStringList& fields)
{
    QStringList labels;
    for (const QString& field : fields)
        labels << labelOf(naming, field);
    return QString("Teine kasutaja on vahepeal muutnud sedasama: %1 (%2). Midagi ei salvestatud; avage see uuesti "
                   "ja vaadake, mis nüüd kehtib.")
        .arg(naming.record.trimmed(), labels.join(", "));
}

Refusal removedMeanwhile(const Naming& naming)
{
    return QString("Teine kasutaja on vahepeal kustutanud: %1. Midagi ei salvestatud.").arg(naming.record.trimmed());
}

} // namespace tolvik::storage
