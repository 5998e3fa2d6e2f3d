#pragma once

#include "storage/dbf.h"

#include <utility>

// A table is declared once, as a struct whose members are its fields:
//
//     struct Osakond : Record {
//         TABLE(Osakond, "osakond", "ok_arh");
//         FIELD(osakond, Text<12>);
//     };
//
// One source file then says DEFINE_TABLE(Osakond).

namespace tolvik::storage {

/// What every stored row has.
struct Record {
    /// The row's place in its table, from 1; 0 while it is not stored.
    int recno = 0;
};

/// How generic code reaches a member of a row.
struct Member {
    std::ptrdiff_t offset;
    Value (*get)(const void* member);
    void (*set)(void* member, const Value& value);
};

struct Declaration {
    QString name;
    /// The table that keeps its other months; empty when it has none.
    QString archive;
    std::vector<Column> columns;
    /// One for each column.
    std::vector<Member> members;

    QString file() const { return name + ".dbf"; }
};

inline namespace field_types {

template <class T, char Letter, int Width, int Decimals = 0>
struct FieldType {
    using Type = T;
    static constexpr char letter = Letter;
    static constexpr int width = Width;
    static constexpr int decimals = Decimals;
};

template <int Width>
using Text = FieldType<QString, 'C', Width>;
template <int Width>
using Int = FieldType<int, 'N', Width>;
/// A long whole number, such as a bank account.
template <int Width>
using Digits = FieldType<qint64, 'N', Width>;
template <int Width, int Decimals>
using Decimal = FieldType<Number, 'N', Width, Decimals>;
using Money = Decimal<12, 2>;
using Id = FieldType<int, 'I', 4>;
using Logical = FieldType<bool, 'L', 1>;
using Date = FieldType<QDate, 'D', 8>;
using DateTime = FieldType<QDateTime, 'T', 8>;
using Memo = FieldType<QString, 'M', 4>;
using MonthText = FieldType<Month, 'C', 6>;
using MonthNumber = FieldType<Month, 'N', 6>;
template <class Enum, int Width>
using Code = FieldType<Enum, 'N', Width>;
/// An enum over `char`, stored as that letter.
template <class Enum>
using Letter = FieldType<Enum, 'C', 1>;

} // namespace field_types

template <class T>
concept LetterCode = std::is_enum_v<T> && std::same_as < std::underlying_type_t<T>,
char > ;

template <class T>
Value storedValue(const T& member)
{
    if constexpr (LetterCode<T>)
        return QString(QLatin1Char(member == T() ? ' ' : static_cast<char>(member)));
    else
        return member;
}

template <class T>
T memberValue(const Value& stored)
{
    if constexpr (LetterCode<T>)
        return stored.isEmpty() ? T() : static_cast<T>(stored.as<QString>().front().toLatin1());
    else
        return stored.as<T>();
}

template <class Row, class Owner, class T>
std::ptrdiff_t offsetOf(T Owner::*member)
{
    static const Row sample{};
    return reinterpret_cast<const char*>(&(sample.*member)) - reinterpret_cast<const char*>(&sample);
}

template <class T>
Member memberAt(std::ptrdiff_t offset)
{
    return {offset, [](const void* at) { return storedValue(*static_cast<const T*>(at)); },
            [](void* at, const Value& value) { *static_cast<T*>(at) = memberValue<T>(value); }};
}

template <class Field, class Row>
void addField(Declaration& table, const char* name, typename Field::Type Row::*member)
{
    table.columns.push_back({name, Field::letter, Field::width, Field::decimals});
    table.members.push_back(memberAt<typename Field::Type>(offsetOf<Row>(member)));
}

/// Each FIELD declares an overload for its own source line; trying the lines in turn finds them in their order.
/// The lines tried are those of this many below the TABLE; FIELD refuses to build on a line past them.
inline constexpr int longestDeclaration = 200;

template <int Number>
struct SourceLine {
};

template <class Row, int Line>
void addFieldOfLine(Declaration& table)
{
    if constexpr (requires { Row::declareField(table, SourceLine<Line>()); })
        Row::declareField(table, SourceLine<Line>());
}

template <class Row>
Declaration declare()
{
    Declaration table{Row::tableNames[0], Row::tableNames[1]};
    [&]<int... Lines>(std::integer_sequence<int, Lines...>)
    {
        (addFieldOfLine<Row, Row::firstLine + Lines>(table), ...);
    }
    (std::make_integer_sequence<int, longestDeclaration>());
    return table;
}

/// The archive twin's declaration: the same fields, and `kuunr` at `monthOffset` unless they have it.
Declaration archiveOf(const Declaration& working, std::optional<std::ptrdiff_t> monthOffset = {});

/// A row of a month archive.
template <class Row>
struct Archived : Row {
    Month kuunr;

    static const Declaration& declaration()
    {
        static const Declaration twin = archiveOf(Row::declaration(), offsetOf<Archived>(&Archived::kuunr));
        return twin;
    }
};

template <class Row>
concept HasMonth = requires(Row row)
{
    row.kuunr;
};

template <HasMonth Row>
struct Archived<Row> : Row {
    static const Declaration& declaration()
    {
        static const Declaration twin = archiveOf(Row::declaration());
        return twin;
    }
};

} // namespace tolvik::storage

#define TABLE(Row, ...)                                                                                                \
    using Self = Row;                                                                                                  \
    static constexpr int firstLine = __LINE__;                                                                         \
    static constexpr const char* tableNames[2] = {__VA_ARGS__};                                                        \
    static const ::tolvik::storage::Declaration& declaration()

#define FIELD(name, ...)                                                                                               \
    static_assert(__LINE__ - firstLine < ::tolvik::storage::longestDeclaration,                                        \
                  "FIELD is too far below its TABLE to be found: split the table or raise longestDeclaration");        \
    template <class Row = Self>                                                                                        \
    static void declareField(::tolvik::storage::Declaration& table, ::tolvik::storage::SourceLine<__LINE__>)           \
    {                                                                                                                  \
        ::tolvik::storage::addField<__VA_ARGS__, Row>(table, #name, &Row::name);                                       \
    }                                                                                                                  \
    __VA_ARGS__::Type name = {}

#define DEFINE_TABLE(Row)                                                                                              \
    const ::tolvik::storage::Declaration& Row::declaration()                                                           \
    {                                                                                                                  \
        static const auto table = ::tolvik::storage::declare<Row>();                                                   \
        return table;                                                                                                  \
    }
