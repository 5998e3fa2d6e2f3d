#pragma once

#include "base/value.h"

#include <functional>
#include <vector>

/// What cards and grids say about a value that can be typed or chosen.
namespace tolvik::widgets {

/// The verdict of a check on leaving a field or cell.
enum class Leave {
    Allow,
    /// The focus stays, with what was typed.
    Stay,
    /// The focus stays, and the old value comes back.
    Undo
};

struct Mask {
    enum class Kind { Text, Number, Date };

    Kind kind = Kind::Text;
    /// Characters of a text; digits before the point of a number.
    int width = 20;
    Display display = {};
    bool negative = false;
    bool upperCase = false;
    bool digitsOnly = false;
    bool password = false;
    /// Room for so many characters, where that is more than `width` needs; a text's box may have less, and scrolls.
    int room = 0;
};

/// An item of a drop-down list. The closed list shows the first of its columns.
struct Choice {
    Value value;
    QStringList columns;

    Choice(Value value, const QString& text) : value(std::move(value)), columns(text) {}
    Choice(Value value, QStringList columns) : value(std::move(value)), columns(std::move(columns)) {}
};
using Choices = std::vector<Choice>;

/// `choicesOf(groups, &Amgrupp::amgrupp, &Amgrupp::grupinimi, &Amgrupp::amgrupp)`: the value, then the columns.
template <class Row, class Get, class... Columns>
Choices choicesOf(const std::vector<Row>& rows, Get value, Columns... columns)
{
    Choices choices;
    for (const Row& row : rows)
        choices.emplace_back(std::invoke(value, row), QStringList{Value(std::invoke(columns, row)).as<QString>()...});
    return choices;
}

/// Calls a check that may or may not want the old value, and may or may not give a verdict.
template <class Check, class... Arguments>
Leave verdictOf(const Check& check, const Value& old, Arguments&... arguments)
{
    const auto call = [&] {
        if constexpr (std::invocable<Check, Arguments&..., const Value&>)
            return check(arguments..., old);
        else
            return check(arguments...);
    };
    if constexpr (std::is_void_v<decltype(call())>)
        return call(), Leave::Allow;
    else
        return call();
}

} // namespace tolvik::widgets
