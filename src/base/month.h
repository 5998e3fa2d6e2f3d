#pragma once

#include <QDate>
#include <QString>

#include <compare>
#include <iosfwd>

namespace tolvik::inline base {

/// A month code `kuunr`: year × 100 + month. The empty month has the code 0 and sorts first.
class Month {
public:
    constexpr Month() = default;
    constexpr explicit Month(int code) : code_(code) {}
    constexpr Month(int year, int month) : code_(year * 100 + month) {}
    /// Empty for an empty date.
    static Month of(QDate date) { return date.isValid() ? Month(date.year(), date.month()) : Month(); }

    constexpr int code() const { return code_; }
    constexpr int year() const { return code_ / 100; }
    constexpr int month() const { return code_ % 100; }
    constexpr bool isEmpty() const { return code_ == 0; }
    /// "200402"; no text for the empty month.
    QString text() const { return isEmpty() ? QString() : QString::number(code_); }
    /// "Veebruar"
    QString name() const;
    /// "Veebruar 2004"
    QString title() const;

    QDate firstDay() const { return {year(), month(), 1}; }
    QDate lastDay() const { return {year(), month(), days()}; }
    /// `paevikuus`, `paevkuus`: the number of calendar days.
    int days() const { return firstDay().daysInMonth(); }
    bool contains(QDate date) const { return date.isValid() && of(date) == *this; }

    /// `sumkuud`: the month `months` later.
    Month operator+(int months) const;
    Month operator-(int months) const { return *this + -months; }
    /// How many months this lies after `other`.
    int operator-(Month other) const { return (year() - other.year()) * 12 + month() - other.month(); }
    Month& operator++() { return *this = *this + 1; }
    auto operator<=>(const Month&) const = default;

private:
    int code_ = 0;
};

std::ostream& operator<<(std::ostream& out, Month month);

enum class NameForm { Nominative, Omas };

/// A month's name padded to nine characters, in the nominative or the genitive; one blank outside 1 to 12.
QString eestikuu(int month, NameForm form = NameForm::Nominative);
/// The first day of the date's month.
QDate algkp(QDate date);
/// " 5. märts 2004"
QString e_kuupaev(QDate date);
/// "05.03.2004"; no text for an empty date.
QString dateText(QDate date);

} // namespace tolvik::inline base
