#pragma once

#include "widgets/control.h"

#include <deque>
#include <optional>

namespace tolvik::widgets {

/// What a grid knows of a column. Rows are given by their index.
struct GridColumn {
    QString heading;
    std::function<Value(int row)> get;
    std::function<void(int row, const Value&)> set;
    Mask mask;
    bool editable = false;
    std::function<bool(int row)> editableWhen;
    std::function<bool(int row)> greyWhen;
    std::function<Leave(int row, const Value& old)> onLeave;
    std::function<void(int row)> onChange;
    std::function<void(int row)> onPress;
    std::optional<Choices> choices;
    /// What a drop-down cell shows, when that is not to be looked up among the choices.
    std::function<QString(int row)> text;
    int minimumWidth = 0;
};

/// The part of `Grid` that needs no row type.
///
/// In an editable cell, typing or F2 starts the entry; Enter and Tab finish it and go to the next editable cell.
/// Space turns a tick, presses a button and opens a drop-down list.
class GridBase : public Control {
public:
    ~GridBase() override;

    /// -1 when there are no rows.
    int currentIndex() const;
    void setCurrentIndex(int row);
    void setCurrentCell(int row, int column);
    /// How many rows it has room for at first.
    void showRows(int count) { shownRows_ = count; }
    /// Runs when the user has moved to another cell.
    void onMove(Action action) { onMove_ = std::move(action); }
    /// Runs when the user moves past the last row; it may add one, and the grid then goes there.
    void onPastEnd(Action action) { onPastEnd_ = std::move(action); }
    void onEnterWhenEmpty(Action action) { onEnterWhenEmpty_ = std::move(action); }
    void onRightClick(Action action) { onRightClick_ = std::move(action); }
    /// A click on a heading runs the action with its column; the heading of `sorted` is bold.
    void onHeadingClick(const int& sorted, std::function<void(int column)> action);

protected:
    GridBase(Host& window, std::function<int()> count);

    std::deque<GridColumn> columns_;
    Action onActivate_;
    std::function<bool(int row)> red_;

private:
    class Model;
    class View;

    void refresh() override;
    void enter() override;
    bool finish() override;
    bool takeKey(QKeyEvent& event) override;
    bool wantsKey(int key) const override;

    QString textOf(int row, int column) const;
    bool hasEntry() const;
    bool canEdit(int row, int column) const;
    bool isTick(int row, int column) const;
    bool moveTo(int row, int column);
    bool moveOn(bool forward);
    bool navigate(QKeyEvent& event);
    bool startEntry(QKeyEvent& event);
    void openEditor();
    void closeEditor();
    void operate();
    bool store(const Value& value);
    void clicked(int row, int column, bool twice);
    void search(const QString& letters);
    void fitColumns();

    std::function<int()> count_;
    View* view_;
    Model* model_;
    Editor* editor_ = nullptr;
    int row_ = 0;
    int column_ = 0;
    int shownRows_ = 12;
    const int* sorted_ = nullptr;
    bool fitted_ = false;
    /// The value that the cell had before an entry that has not been accepted yet.
    std::optional<Value> onEntry_;
    QString sought_;
    qint64 soughtAt_ = 0;
    Action onMove_;
    Action onPastEnd_;
    Action onRightClick_;
    Action onEnterWhenEmpty_;
};

/// Declares one column of a `Grid`.
template <class Row>
class ColumnOf {
public:
    ColumnOf(GridColumn& column, std::vector<Row>& rows) : column_(&column), rows_(&rows) {}

    ColumnOf decimals(int count) { return column_->mask.display.decimals = count, *this; }
    ColumnOf blankZero() { return column_->mask.display.blankZero = true, *this; }
    ColumnOf upperCase() { return column_->mask.upperCase = true, *this; }
    ColumnOf digitsOnly() { return column_->mask.digitsOnly = true, *this; }
    /// Room for at least so many characters.
    ColumnOf width(int characters) { return column_->minimumWidth = characters, *this; }
    /// For a column of a member. `width`: the characters of a text, or the digits before a number's point.
    ColumnOf editable(int width = 8) { return column_->editable = true, column_->mask.width = width, *this; }
    /// For a column whose kind is known only at run time.
    ColumnOf masked(const Mask& mask) { return column_->mask = mask, *this; }
    /// Where an entry goes, for a column that is not a member.
    ColumnOf storedBy(std::function<void(Row&, const Value&)> store)
    {
        column_->set = [store, rows = rows_](int row, const Value& value) { store(rows->at(row), value); };
        return *this;
    }
    /// An editable drop-down cell; call again to replace the items.
    ColumnOf choices(Choices choices) { return column_->choices = std::move(choices), editable(); }
    /// What a drop-down cell shows in place of its item's text.
    template <class Get>
    ColumnOf showing(Get get)
    {
        return column_->text = byIndex(get), *this;
    }
    /// Other cells of the column are greyed and passed over.
    template <class Test>
    ColumnOf editableWhen(Test test)
    {
        return column_->editableWhen = byIndex(test), *this;
    }
    template <class Test>
    ColumnOf greyWhen(Test test)
    {
        return column_->greyWhen = byIndex(test), *this;
    }
    /// Runs when an entry in a cell is finished. Takes the row, perhaps the old `Value`; may return a `Leave`.
    template <class Check>
    ColumnOf onLeave(Check check)
    {
        column_->onLeave = [check, rows = rows_](int row, const Value& old) {
            return verdictOf(check, old, rows->at(row));
        };
        return *this;
    }
    /// Runs with the row after an accepted entry has changed a cell.
    template <class Change>
    ColumnOf onChange(Change change)
    {
        return column_->onChange = byIndex(change), *this;
    }

private:
    template <class Function>
    auto byIndex(Function function) const
    {
        return [function, rows = rows_](int row) { return std::invoke(function, rows->at(row)); };
    }

    GridColumn* column_;
    std::vector<Row>* rows_;
};

/// A table over a vector of rows that the form owns.
template <class Row>
class Grid : public GridBase {
public:
    Grid(Host& window, std::vector<Row>& rows)
        : GridBase(window, [&rows] { return static_cast<int>(rows.size()); }), rows_(rows)
    {
    }

    /// `get` is a member pointer or a function of the row. Numbers align right, a `Number` with two decimals; a `bool`
    /// is a tick.
    template <class Get>
    ColumnOf<Row> column(const QString& heading, Get get)
    {
        using T = std::decay_t<std::invoke_result_t<Get, Row&>>;
        constexpr bool isAmount = std::same_as<T, Number>;
        constexpr bool isNumber = isAmount || std::same_as<T, int> || std::same_as<T, qint64>;
        constexpr auto kind = isNumber                 ? Mask::Kind::Number
                              : std::same_as<T, QDate> ? Mask::Kind::Date
                                                       : Mask::Kind::Text;
        GridColumn& added = columns_.emplace_back(heading);
        added.mask = {kind, 8, {isAmount ? 2 : 0}, isAmount};
        added.get = [this, get](int row) { return Value(std::invoke(get, rows_.at(row))); };
        if constexpr (std::is_member_object_pointer_v<Get>)
            added.set = [this, get](int row, const Value& value) { rows_.at(row).*get = value.as<T>(); };
        return {added, rows_};
    }
    /// A column of buttons.
    ColumnOf<Row> buttons(const QString& caption, std::function<void(Row&)> press)
    {
        GridColumn& added = columns_.emplace_back();
        added.get = [caption](int) { return Value(caption); };
        added.onPress = [this, press](int row) { press(rows_.at(row)); };
        added.editable = true;
        return {added, rows_};
    }

    /// Null when there are no rows.
    Row* current() const { return currentIndex() < 0 ? nullptr : &rows_[currentIndex()]; }
    /// Goes to the first row that passes the test; false when there is none.
    template <class Test>
    bool select(Test test)
    {
        const auto found = std::ranges::find_if(rows_, test);
        if (found != rows_.end())
            setCurrentIndex(static_cast<int>(found - rows_.begin()));
        return found != rows_.end();
    }
    /// Enter or a double click on a row that has nothing to edit.
    void onActivate(std::function<void(Row&)> action)
    {
        onActivate_ = [this, action] { action(*current()); };
    }
    /// Such rows get a light red background.
    template <class Test>
    void redWhen(Test test)
    {
        red_ = [this, test](int row) { return std::invoke(test, rows_.at(row)); };
    }

private:
    std::vector<Row>& rows_;
};

} // namespace tolvik::widgets
