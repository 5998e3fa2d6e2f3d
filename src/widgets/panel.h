#pragma once

#include "widgets/control.h"
#include "widgets/grid.h"

#include <memory>

class QGridLayout;
class QTabWidget;

namespace tolvik::widgets {

class Pages;

/// A part of a window that takes controls one after another; that is also their tab order. A field is bound to a
/// variable that must outlive the window. "&" marks an access letter; an empty label takes no room.
class Panel {
public:
    Field& text(const QString& label, QString& variable, int width);
    Field& number(const QString& label, Number& variable, int digits, int decimals);
    Field& amount(const QString& label, Number& variable, int digits = 8) { return number(label, variable, digits, 2); }
    /// For `int`, `qint64` and `Month`.
    template <class Whole>
    Field& integer(const QString& label, Whole& variable, int digits)
    {
        return line(label, Field::Binding::to(variable), {Mask::Kind::Number, digits, {.decimals = 0}});
    }
    Field& date(const QString& label, QDate& variable);
    Field& check(const QString& caption, bool& variable);
    /// A drop-down list that holds the chosen item's value. Delete clears it.
    template <class T>
    Field& choice(const QString& label, T& variable, const Choices& choices)
    {
        return dropDown(label, Field::Binding::to(variable)).choices(choices);
    }
    /// Radio buttons. The variable, an `int` or an enum, holds the chosen one's place, from 1.
    template <class T>
    Field& options(const QString& label, T& variable, const QStringList& captions, bool sideBySide = false)
    {
        return radioButtons(label, Field::Binding::to(variable), captions, sideBySide);
    }
    Field& memo(QString& variable, int lines, bool fixedPitch = false);
    /// A computed value in a read-only box; a `Number` has two decimals.
    template <class Get>
    Field& shown(const QString& label, Get get)
    {
        using T = std::decay_t<decltype(get())>;
        constexpr bool isAmount = std::same_as<T, Number>;
        constexpr auto kind = isAmount || std::same_as<T, int> ? Mask::Kind::Number : Mask::Kind::Text;
        const int width = isAmount ? 8 : std::same_as<T, int> ? 3 : std::same_as<T, QString> ? 20 : 9;
        return line(label, {[get] { return Value(get()); }}, {kind, width, {isAmount ? 2 : 0}, true});
    }

    Control& note(const QString& text);
    Control& note(std::function<QString()> text);
    Control& heading(const QString& text);
    Control& heading(std::function<QString()> text);
    Button& button(const QString& caption, Action action);
    /// A button as wide as its column.
    Button& wideButton(const QString& caption, Action action);
    /// Shows the rows, which the form owns and may change at any time.
    template <class Row>
    Grid<Row>& grid(std::vector<Row>& rows)
    {
        return adopt(std::make_unique<Grid<Row>>(*window_, rows), {}, Fill::Everything);
    }
    /// A widget of the form's own; the window takes it over.
    Control& custom(QWidget* widget);

    /// Controls side by side. The first one's label stands with the labels above and below, unless `label` does.
    Panel& row(const QString& label = {});
    /// Controls one below the other; within a row, one of its columns.
    Panel& column();
    /// A column in a titled frame.
    Panel& group(const QString& title);
    /// A column whose `row(label)`s put their controls under these headings.
    Panel& matrix(const QStringList& headings);
    Pages& pages(bool withTabs = true);
    /// In a row: what follows stands at the right.
    void stretch();

    Panel& enabledWhen(Condition condition);
    Panel& visibleWhen(Condition condition);

protected:
    friend class Pages;
    friend class Window;

    enum class Flow { Down, Across, Matrix, MatrixRow };
    enum class Fill { Natural, Width, Everything };

    Panel(Host* window, QWidget* host, Flow flow);

    template <class Kind>
    Kind& adopt(std::unique_ptr<Kind> control, const QString& label, Fill fill)
    {
        Kind& added = *control;
        place(std::move(control), label, fill);
        return added;
    }

private:
    Field& line(const QString& label, Field::Binding binding, const Mask& mask);
    Field& dropDown(const QString& label, Field::Binding binding);
    Field& radioButtons(const QString& label, Field::Binding binding, const QStringList& captions, bool sideBySide);
    Field& field(const QString& label, Editor* editor, Field::Binding binding, const Mask& mask, Fill fill);
    Control& label(std::function<QString()> text, const char* style);
    Panel& nest(QWidget* host, Flow flow, const QString& label);
    void place(std::unique_ptr<Control> control, const QString& label, Fill fill);
    void put(QWidget* widget, QWidget* label, Fill fill);
    void grow();
    void close();

    Host* window_;
    Panel* parent_ = nullptr;
    Control* frame_ = nullptr;
    QGridLayout* layout_;
    Flow flow_;
    int next_ = 0;
    /// Of a row: the line that it has in its parent, and its label there.
    int line_ = 0;
    QString lineLabel_;
    QStringList headings_;
    bool grows_ = false;
    bool stretched_ = false;
};

/// Panels of which one shows at a time.
class Pages : public Control {
public:
    Pages(Panel& parent, bool withTabs);

    /// Its tab can be chosen only while `enabled` holds.
    Panel& page(const QString& title = {}, Condition enabled = {});
    /// From 0.
    void show(int index);
    int current() const;
    /// Runs after the user has chosen a tab.
    void onChange(Action action) { onChange_ = std::move(action); }

private:
    void refresh() override;
    void tabChosen(int index);

    Panel& parent_;
    QTabWidget* tabs_;
    std::vector<Condition> pageEnabled_;
    int current_ = 0;
    Action onChange_;
};

} // namespace tolvik::widgets
