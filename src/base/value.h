#pragma once

#include "base/month.h"
#include "base/number.h"

#include <QDateTime>

#include <variant>

namespace tolvik::inline base {

/// A field's value where its type is known only at run time: generic table work, settings, grid and report cells.
/// Whole numbers and codes are held as numbers.
class Value {
public:
    Value() = default;
    Value(QString text) : held_(std::move(text)) {}
    Value(const char* text) : held_(QString(text)) {}
    Value(const Number& number) : held_(number) {}
    Value(Month month) : held_(month) {}
    Value(QDate date) : held_(date) {}
    Value(const QDateTime& moment) : held_(moment) {}
    template <class T>
    requires std::integral<T> || std::is_enum_v<T> Value(T plain)
    {
        if constexpr (std::same_as<T, bool>)
            held_ = plain;
        else
            held_ = Number(static_cast<qint64>(plain));
    }

    template <class T>
    bool is() const
    {
        return std::holds_alternative<T>(held_);
    }
    /// Nothing, a blank text, 0, false or an empty date.
    bool isEmpty() const;

    /// The value as a `T`. Texts, numbers and months convert into each other; any other mismatch gives `T()`.
    template <class T>
    T as() const
    {
        if constexpr (std::same_as<T, Value>)
            return *this;
        else if constexpr (std::same_as<T, QString>)
            return text();
        else if constexpr (std::same_as<T, Number>)
            return number();
        else if constexpr (std::same_as<T, Month>)
            return Month(number().toInt());
        else if constexpr (std::same_as<T, QDate>)
            return is<QDateTime>() ? std::get<QDateTime>(held_).date() : is<T>() ? std::get<T>(held_) : T();
        else if constexpr (std::same_as<T, bool> || std::same_as<T, QDateTime>)
            return is<T>() ? std::get<T>(held_) : T();
        else
            return static_cast<T>(number().toInt64());
    }

    bool operator==(const Value& other) const;

private:
    QString text() const;
    Number number() const;

    std::variant<std::monostate, QString, Number, Month, QDate, QDateTime, bool> held_;
};

/// How a value is written for the user.
struct Display {
    /// Of a number; -1 shows as many as it needs.
    int decimals = -1;
    bool blankZero = false;

    QString operator()(const Value& value, QChar point) const;
};

} // namespace tolvik::inline base
