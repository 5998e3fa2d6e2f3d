#pragma once

#include "base/value.h"

#include <deque>
#include <functional>

namespace tolvik::printing {

/// One column of a report table. Its width follows from its content.
class Column {
public:
    Column& decimals(int count) { return set(display_.decimals, count); }
    Column& blankZero() { return set(display_.blankZero, true); }
    /// Summed under each group and under the table.
    Column& sum() { return set(summed_, true); }
    /// Neighbouring columns with the same text share a heading above their own.
    Column& under(const QString& heading) { return set(upperHeading_, heading); }
    /// Room for at least so many characters, as for a signature.
    Column& width(int characters) { return set(minimumWidth_, characters); }
    Column& alignRight() { return set(alignRight_, true); }
    /// Its field name in an export.
    Column& field(const QString& name) { return set(field_, name); }

private:
    friend class TableLayout;
    friend class TableWriter;

    template <class T>
    Column& set(T& property, const T& value)
    {
        property = value;
        return *this;
    }

    QString heading_;
    QString upperHeading_;
    QString field_;
    /// Empty for the row number.
    std::function<Value(const void* row)> value_;
    Display display_;
    int minimumWidth_ = 0;
    bool summed_ = false;
    bool alignRight_ = false;
};

/// The part of `Table` that needs no row type.
class TableLayout {
public:
    /// Counts the rows from 1.
    Column& rowNumber(const QString& heading);
    /// An empty column to write into by hand.
    Column& blank(const QString& heading, int characters);
    /// The caption of the last line, which a table with summed columns has. No caption, no line.
    void total(const QString& caption) { totalCaption_ = caption; }
    /// Starts a new page after so many rows; with a caption, each page ends in its own sums.
    void rowsPerSheet(int rows, const QString& sheetTotalCaption = {});
    /// Lines around every cell, as on an official form.
    void boxed() { boxed_ = true; }

protected:
    using Text = std::function<QString(const void* row)>;

    struct Group {
        std::function<Value(const void* row)> key;
        Text title;
        Text totalCaption;
        bool newPage;
    };

    Column& add(const QString& heading, std::function<Value(const void*)> value, int decimals, bool alignRight);

    std::vector<Group> groups_;

private:
    friend class TableWriter;

    std::deque<Column> columns_;
    QString totalCaption_ = "Kokku";
    QString sheetTotalCaption_;
    int rowsPerSheet_ = 0;
    bool boxed_ = false;
};

/// The bands of a report over rows of one type: headings, groups, detail lines and sums.
template <class Row>
class Table : public TableLayout {
public:
    struct Grouping {
        /// Above the group; none when absent.
        std::function<QString(const Row&)> title;
        /// Of the group's sums; no sums when absent.
        std::function<QString(const Row&)> total;
        bool newPage = false;
    };

    /// `get` is a member pointer or a function of the row. Numbers align right, a `Number` with two decimals.
    template <class Get>
    Column& column(const QString& heading, Get get)
    {
        using T = std::decay_t<std::invoke_result_t<Get, const Row&>>;
        constexpr bool isAmount = std::same_as<T, Number> || std::same_as<T, Value>;
        return add(heading, erased<Value>(get), isAmount ? 2 : 0, isAmount || std::same_as<T, int>);
    }
    /// A new group starts wherever the key changes, so the rows come sorted. The first call is the outer level.
    template <class Key>
    void groupBy(Key key, const Grouping& grouping)
    {
        groups_.push_back({erased<Value>(key), grouping.title ? erased<QString>(grouping.title) : Text(),
                           grouping.total ? erased<QString>(grouping.total) : Text(), grouping.newPage});
    }

private:
    template <class Result, class Get>
    static std::function<Result(const void*)> erased(Get get)
    {
        return [get](const void* row) { return Result(std::invoke(get, *static_cast<const Row*>(row))); };
    }
};

} // namespace tolvik::printing
