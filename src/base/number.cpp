/*
 * Calculates with exact fractions of two 128-bit integers. The denominator stays positive
 * throughout, so the numerator alone carries the sign. The operators multiply and add through
 * times() and plus(), which throw on overflow instead of wrapping. Equal values may have different
 * denominators, which compare() allows for.
 */
#include "base/number.h"

#include "base/error.h"

#include <numeric>
#include <ostream>
#include <utility>

namespace tolvik::inline base {
namespace {

using Wide = __int128;
// Numbers of 36 digits stay below the 128-bit limit of about 1.7 × 10^38, so parse() can gather
// them without overflow checks.
constexpr int maxDigits = 36;

[[noreturn]] void overflow()
{
    throw Error(Fault::Overflow, "Arv on liiga suur.");
}

Wide times(Wide a, Wide b)
{
    Wide product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        overflow();
    return product;
}

Wide plus(Wide a, Wide b)
{
    Wide total = 0;
    if (__builtin_add_overflow(a, b, &total))
        overflow();
    return total;
}

Wide magnitude(Wide value)
{
    // Goes through times() because the most negative value has no positive counterpart.
    return value < 0 ? times(value, -1) : value;
}

Wide commonDivisor(Wide a, Wide b)
{
    a = magnitude(a);
    // When both values fit into 64 bits, the machine-word gcd spares the slower wide divisions.
    if (((a | b) >> 64) == 0)
        return std::gcd(static_cast<quint64>(a), static_cast<quint64>(b));
    while (b != 0)
        a = std::exchange(b, a % b);
    return a;
}

Wide powerOfTen(int exponent)
{
    Wide power = 1;
    while (exponent-- > 0)
        power = times(power, 10);
    return power;
}

} // namespace

std::optional<Number> Number::parse(std::string_view text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    const bool negative = text.front() == '-';
    if (negative || text.front() == '+')
        text.remove_prefix(1);

    // Digits gather in a machine word, which is much quicker than the wide one.
    constexpr int wordDigits = 18;
    Wide top = 0;
    quint64 word = 0;
    int inWord = 0;
    int digits = 0;
    int decimals = 0;
    bool inFraction = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9' && ++digits <= maxDigits) {
            word = word * 10 + (c - '0');
            decimals += inFraction ? 1 : 0;
            if (++inWord == wordDigits) {
                top = top * powerOfTen(wordDigits) + word;
                word = 0;
                inWord = 0;
            }
        } else if ((c != '.' && c != ',') || std::exchange(inFraction, true)) {
            // Reached by a foreign character, by the 37th digit, and by a second separator, for
            // which exchange() returns the true left by the first.
            return std::nullopt;
        }
    }
    if (digits == 0)
        return std::nullopt;
    // The denominator records the decimals as typed: "12.50" becomes 1250/100.
    const Number number(top * powerOfTen(inWord) + word, powerOfTen(decimals));
    return negative ? -number : number;
}

std::optional<Number> Number::parse(const QString& text)
{
    return parse(std::string_view(text.toStdString()));
}

Number Number::rounded(int decimals) const
{
    const Wide scale = powerOfTen(decimals);
    if (scale == bottom_)
        return *this;
    // Working on the magnitude sends halves away from zero for both signs: -125/1000 to two places
    // scales to 12500, which gives 12 units and rest 500, so the result is -13/100. Comparing with
    // `bottom_ - rest` avoids doubling the rest, which could overflow.
    const Wide scaled = times(magnitude(top_), scale);
    const Wide rest = scaled % bottom_;
    const Wide units = scaled / bottom_ + (rest >= bottom_ - rest ? 1 : 0);
    return {top_ < 0 ? -units : units, scale};
}

Number Number::truncated(int decimals) const
{
    const Wide scale = powerOfTen(decimals);
    return {times(top_, scale) / bottom_, scale};
}

qint64 Number::toInt64() const
{
    const Wide whole = bottom_ == 1 ? top_ : top_ / bottom_;
    // A value beyond 64 bits changes in the cast and so betrays itself.
    if (whole != static_cast<qint64>(whole))
        overflow();
    return static_cast<qint64>(whole);
}

int Number::toInt() const
{
    const qint64 whole = toInt64();
    if (!std::in_range<int>(whole))
        overflow();
    return static_cast<int>(whole);
}

QString Number::toString(int decimals, QChar point) const
{
    const Wide units = rounded(decimals).top_;
    QString text;
    Wide rest = magnitude(units);
    // Digits gather from the last to the first and are reversed at the end. Running up to
    // `decimals` supplies the leading zeros: 5 units at two places gather as "50.0" and become
    // "0.05".
    for (int place = 0; rest != 0 || place <= decimals; ++place, rest /= 10) {
        if (place == decimals && decimals > 0)
            text += point;
        text += QLatin1Char(static_cast<char>('0' + rest % 10));
    }
    // Tests the rounded units, so -0.001 at two places prints "0.00" without a sign.
    if (units < 0)
        text += u'-';
    std::reverse(text.begin(), text.end());
    return text;
}

QString Number::toShortString(QChar point) const
{
    int decimals = 0;
    // A third never equals its rounded value, so the limit of six ends the search.
    while (decimals < 6 && rounded(decimals) != *this)
        ++decimals;
    return toString(decimals, point);
}

Number Number::operator-() const
{
    return {times(top_, -1), bottom_};
}

Number& Number::operator+=(const Number& other)
{
    if (bottom_ == other.bottom_) {
        top_ = plus(top_, other.top_);
        return *this;
    }
    // Uses the least common denominator to keep the products small: 1/100 + 1/8 share 4, which
    // gives (2 + 25)/200.
    const Wide shared = commonDivisor(bottom_, other.bottom_);
    return *this = {plus(times(top_, other.bottom_ / shared), times(other.top_, bottom_ / shared)),
                    times(bottom_, other.bottom_ / shared)};
}

Number& Number::operator*=(const Number& other)
{
    const Wide top = times(top_, other.top_);
    const Wide bottom = times(bottom_, other.bottom_);
    // Reducing here keeps denominators from growing with each further product.
    const Wide shared = commonDivisor(top, bottom);
    return *this = {top / shared, bottom / shared};
}

Number& Number::operator/=(const Number& other)
{
    if (other.isZero())
        throw Error(Fault::DivisionByZero, "Nulliga jagamine.");
    // Multiplies by the reciprocal, moving the sign to its numerator: dividing by -5/2 multiplies
    // by -2/5.
    return *this *= Number(other.top_ < 0 ? -other.bottom_ : other.bottom_, magnitude(other.top_));
}

std::strong_ordering Number::compare(const Number& other) const
{
    if (bottom_ == other.bottom_)
        return top_ <=> other.top_;
    // Cross-multiplying keeps the order only because both denominators are positive.
    return times(top_, other.bottom_) <=> times(other.top_, bottom_);
}

Number operator""_n(const char* digits)
{
    // A literal that parse() rejects, such as 1e3_n, throws std::bad_optional_access.
    return Number::parse(std::string_view(digits)).value();
}

std::ostream& operator<<(std::ostream& out, const Number& number)
{
    return out << number.toShortString().toStdString();
}

} // namespace tolvik::inline base
