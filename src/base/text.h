#pragma once

#include "base/number.h"

#include <QCollator>
#include <QString>

namespace tolvik::inline base {

/// Padded or cut to exactly `width` characters, the text at the left.
QString padRight(const QString& text, int width, QChar fill = u' ');
/// Padded to at least `width` characters, the text at the right. Never cut: that would change a number.
QString padLeft(const QString& text, int width, QChar fill = u' ');
QString trimRight(QString text);
QString trimLeft(QString text);
inline bool isBlank(const QString& text)
{
    return QStringView(text).trimmed().isEmpty();
}

/// A sort key that follows the Estonian alphabet, whatever the case.
class Alphabetical {
public:
    explicit Alphabetical(const QString& text);
    /// By surname, then first name.
    Alphabetical(const QString& surname, const QString& firstName);

    std::weak_ordering operator<=>(const Alphabetical& other) const { return key_.compare(other.key_) <=> 0; }
    bool operator==(const Alphabetical& other) const { return key_.compare(other.key_) == 0; }

private:
    QCollatorSortKey key_;
};

/// A name with the surname first: "Mari Liis Saar" gives "Saar Mari Liis". A name with a comma stays as it is.
QString pernim(const QString& name);
/// An amount in words, without its sign: "kaks krooni ja 50 senti".
QString sum_sona(const Number& amount);

} // namespace tolvik::inline base
