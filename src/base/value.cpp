/*
 * Turns a value whose type is known only at run time into text or a number. text() and number()
 * are the base for the emptiness test and the as<T>() conversions, and Display adds the user's
 * format on top.
 */
#include "base/value.h"

#include "base/text.h"

namespace tolvik::inline base {

bool Value::isEmpty() const
{
    if (is<Number>())
        return number().isZero();
    return is<bool>() ? !as<bool>() : isBlank(text());
}

bool Value::operator==(const Value& other) const
{
    // The held types must match too: the text "1" differs from the number 1.
    return held_ == other.held_;
}

QString Value::text() const
{
    if (is<QString>())
        return std::get<QString>(held_);
    if (is<Number>())
        return number().toShortString();
    if (is<Month>())
        return std::get<Month>(held_).text();
    if (is<QDateTime>())
        return as<QDateTime>().toString("dd.MM.yyyy HH:mm:ss");
    // A bool and an unset value also end here, as an empty date, so callers handle a bool before
    // they ask for text.
    return dateText(as<QDate>());
}

Number Value::number() const
{
    if (is<Number>())
        return std::get<Number>(held_);
    if (is<Month>())
        return std::get<Month>(held_).code();
    // Text that does not parse counts as 0, as do dates and bools.
    return is<QString>() ? Number::parse(std::get<QString>(held_)).value_or(0) : 0;
}

QString Display::operator()(const Value& value, QChar point) const
{
    if (value.is<bool>())
        return value.as<bool>() ? "X" : "";
    if (!value.is<Number>())
        return value.as<QString>();
    const auto number = value.as<Number>();
    if (blankZero && number.isZero())
        return {};
    return decimals < 0 ? number.toShortString(point) : number.toString(decimals, point);
}

} // namespace tolvik::inline base
