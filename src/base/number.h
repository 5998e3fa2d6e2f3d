#pragma once

#include <QString>

#include <compare>
#include <concepts>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string_view>

namespace tolvik::inline base {

/// An exact fraction: every amount, rate and quantity. Nothing is rounded until `rounded` is called or the value is
/// stored, and halves then round away from zero. Overflow and division by zero throw `Error`.
class Number {
public:
    constexpr Number() = default;
    template <std::integral Whole>
    constexpr Number(Whole whole) : top_(whole)
    {
    }

    /// Reads "-12.50" or "12,5"; blanks around it are allowed.
    static std::optional<Number> parse(std::string_view text);
    static std::optional<Number> parse(const QString& text);

    Number rounded(int decimals = 0) const;
    /// Cut towards zero.
    Number truncated(int decimals = 0) const;
    Number abs() const { return top_ < 0 ? -*this : *this; }
    bool isZero() const { return top_ == 0; }
    /// `rate` percent of this.
    Number percent(const Number& rate) const { return *this * rate / 100; }

    /// The whole part.
    qint64 toInt64() const;
    int toInt() const;
    /// Rounded to exactly `decimals` places, without grouping.
    QString toString(int decimals, QChar point = u'.') const;
    /// With as many places as it needs, six at most.
    QString toShortString(QChar point = u'.') const;

    Number operator-() const;
    Number& operator+=(const Number& other);
    Number& operator-=(const Number& other) { return *this += -other; }
    Number& operator*=(const Number& other);
    Number& operator/=(const Number& other);

    friend Number operator+(Number a, const Number& b) { return a += b; }
    friend Number operator-(Number a, const Number& b) { return a -= b; }
    friend Number operator*(Number a, const Number& b) { return a *= b; }
    friend Number operator/(Number a, const Number& b) { return a /= b; }
    friend bool operator==(const Number& a, const Number& b) { return std::is_eq(a.compare(b)); }
    friend std::strong_ordering operator<=>(const Number& a, const Number& b) { return a.compare(b); }

private:
    constexpr Number(__int128 top, __int128 bottom) : top_(top), bottom_(bottom) {}
    std::strong_ordering compare(const Number& other) const;

    // Not kept in lowest terms: sums of cents then need no common divisor.
    __int128 top_ = 0;
    __int128 bottom_ = 1;
};

/// An exact literal: `0.05_n`.
Number operator""_n(const char* digits);

std::ostream& operator<<(std::ostream& out, const Number& number);

/// `sum(pays, &Tasud::summa)`
template <class Rows, class Amount = std::identity>
Number sum(Rows&& rows, Amount amount = {})
{
    Number total;
    for (const auto& row : rows)
        total += std::invoke(amount, row);
    return total;
}

} // namespace tolvik::inline base
