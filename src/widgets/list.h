#pragma once

#include "widgets/window.h"

#include <set>

class QLabel;

namespace tolvik::widgets {

/// The keys of the quick-key toolbar, in its order.
enum class QuickKey { Print, Back, F5, Add, F6, Delete, Edit, Save };

/// A window with the quick-key toolbar `palganupud` at its left and the key list in its status line. Esc and F10
/// close it.
class Browser : public Window {
public:
    explicit Browser(const QString& title);

    /// Enables the key and its button. F5 and F6 need a caption.
    void onQuickKey(QuickKey key, Action action, const QString& caption = {});
    /// Buttons with these captions below the list, in place of the toolbar. The keys stay.
    void withButtons(const QString& add, const QString& edit, const QString& remove, const QString& print = {});
    /// A text of the form's own in place of the key list.
    void setStatusLine(const QString& text) { statusLine_ = text; }
    /// For a window that has nothing to save: F10 still closes it, but the toolbar does not offer saving.
    void withoutSaving() { saves_ = false; }
    /// While a card of the list is open: only these keys in the toolbar and the key list, or neither when none.
    Guard showOnly(std::initializer_list<QuickKey> keys);

protected:
    void prepare() override;

private:
    struct Entry {
        Action action;
        QString caption;
    };

    void addToolbar();
    void showKeys(const std::set<QuickKey>& keys);

    std::map<QuickKey, Entry> entries_;
    QWidget* toolbar_ = nullptr;
    std::map<QuickKey, QWidget*> toolButtons_;
    QLabel* statusLabel_ = nullptr;
    std::vector<std::pair<QuickKey, QString>> buttons_;
    QString statusLine_;
    bool saves_ = true;
    bool prepared_ = false;
};

/// A browser over rows that it reads anew after every action, staying on the same row where it can.
/// Actions that need a row get a copy of the current one, and do nothing while the list is empty.
template <class Row>
class List : public Browser {
public:
    using RowAction = std::function<void(const Row&)>;

    List(const QString& title, std::function<std::vector<Row>()> load)
        : Browser(title), load_(std::move(load)), rows_(load_()), above_(row()), grid_(Panel::grid(rows_))
    {
        grid_.showRows(16);
        grid_.focus();
    }

    template <class Get>
    ColumnOf<Row> column(const QString& heading, Get get)
    {
        return grid_.column(heading, get);
    }
    /// A row of controls above the list.
    Panel& above() { return above_; }
    Grid<Row>& grid() { return grid_; }
    const std::vector<Row>& rows() const { return rows_; }

    /// Ctrl+N. The action may `select` the new row.
    void onAdd(Action action) { onQuickKey(QuickKey::Add, reloading(std::move(action))); }
    /// F8, Enter and a double click; `whenEmpty` runs instead while there are no rows.
    void onEdit(RowAction action, Action whenEmpty = {})
    {
        const Action edit = withCurrent(std::move(action), std::move(whenEmpty));
        onQuickKey(QuickKey::Edit, edit);
        grid_.onActivate([edit](Row&) { edit(); });
        grid_.onEnterWhenEmpty(edit);
    }
    /// Ctrl+T
    void onDelete(RowAction action) { onQuickKey(QuickKey::Delete, withCurrent(std::move(action))); }
    /// F3
    void onPrint(Action action) { onQuickKey(QuickKey::Print, std::move(action)); }
    void onF5(const QString& caption, Action action)
    {
        onQuickKey(QuickKey::F5, reloading(std::move(action)), caption);
    }
    void onF6(const QString& caption, Action action)
    {
        onQuickKey(QuickKey::F6, reloading(std::move(action)), caption);
    }

    /// Reads the rows anew and goes to the first one that passes the test.
    void select(const std::function<bool(const Row&)>& test)
    {
        reload();
        grid_.select(test);
    }
    void select(const storage::Record& stored) requires std::derived_from<Row, storage::Record>
    {
        select([&](const Row& row) { return row.recno == stored.recno; });
    }
    void reload()
    {
        const std::optional<Row> former = grid_.current() ? std::optional(*grid_.current()) : std::nullopt;
        rows_ = load_();
        if constexpr (std::derived_from<Row, storage::Record>)
            grid_.select([&](const Row& row) { return former && row.recno == former->recno; });
    }
    /// For a further key or button that works on the current row.
    Action withCurrent(RowAction action, Action whenEmpty = {})
    {
        return reloading([this, action = std::move(action), whenEmpty = std::move(whenEmpty)] {
            if (grid_.current())
                action(Row(*grid_.current()));
            else if (whenEmpty)
                whenEmpty();
        });
    }

private:
    Action reloading(Action action)
    {
        return [this, action = std::move(action)] {
            guarded(action);
            reload();
        };
    }

    std::function<std::vector<Row>()> load_;
    std::vector<Row> rows_;
    Panel& above_;
    Grid<Row>& grid_;
};

} // namespace tolvik::widgets
