#pragma once

#include "widgets/entry.h"
#include "widgets/host.h"

class QKeyEvent;
class QWidget;

namespace tolvik::widgets {

class Editor;

/// Anything that stands in a window. Its conditions are asked again after everything that the user does.
class Control {
public:
    Control(Host& window, QWidget* widget) : window_(window), widget_(widget) {}
    virtual ~Control() = default;
    Q_DISABLE_COPY_MOVE(Control)

    Control& enabledWhen(Condition condition);
    Control& visibleWhen(Condition condition);
    Control& tip(const QString& text);
    /// Takes the focus, without checking the field that has it.
    void focus();
    bool hasFocus() const;
    QWidget* widget() const { return widget_; }

protected:
    friend class Panel;
    friend class Window;

    /// Brings the widget in line with the form's values.
    virtual void refresh();
    /// The focus has arrived.
    virtual void enter() {}
    /// The focus wants to leave; false keeps it here.
    virtual bool finish() { return true; }
    /// Sees a key before the window does; true when it has used it.
    virtual bool takeKey(QKeyEvent&) { return false; }
    virtual bool wantsKey(int /*key*/) const { return false; }

    Host& window_;
    QWidget* widget_;
    /// Shares the widget's state: its label.
    QWidget* label_ = nullptr;
    Condition enabled_;

private:
    Condition visible_;
};

/// A value that the form holds, shown and edited. The variable follows every keystroke, and the field follows the
/// variable when the form changes it.
class Field : public Control {
public:
    struct Binding {
        std::function<Value()> get;
        /// Absent for a value that is only shown.
        std::function<void(const Value&)> set;

        template <class T>
        static Binding to(T& variable)
        {
            return {[&variable] { return Value(variable); },
                    [&variable](const Value& value) { variable = value.as<T>(); }};
        }
    };

    Field(Host& window, Editor* editor, Binding binding, Mask mask = {});

    Field& upperCase() { return with(mask_.upperCase); }
    Field& digitsOnly() { return with(mask_.digitsOnly); }
    Field& password() { return with(mask_.password); }
    Field& blankZero() { return with(mask_.display.blankZero); }
    /// A whole number may be negative too; a `Number` always may.
    Field& allowNegative() { return with(mask_.negative); }
    Field& decimals(int count);
    /// Of a shown value, in characters.
    Field& width(int characters);
    /// Makes the box as wide as one for so many characters, to line it up with others. A text's box may be narrower
    /// than its length, and then scrolls.
    Field& room(int characters);
    /// A label that changes with the form's values.
    Field& labelled(std::function<QString()> text);
    Field& readOnly();
    Field& editableWhen(Condition condition);
    Field& enabledWhen(Condition condition);
    Field& visibleWhen(Condition condition);
    /// Replaces the items of a drop-down list.
    Field& choices(const Choices& choices);
    /// Greys or frees one of a group of radio buttons; `place` counts from 1.
    Field& enableOption(int place, bool enabled);
    /// Delete does not clear this drop-down list.
    Field& required();
    /// Tab checks the field but does not leave it; Enter does.
    Field& staysOnTab() { return staysOnTab_ = true, *this; }

    /// Runs whenever the field is left, and before any button or key of the window acts. It may take the `Value` that
    /// the field had when it was entered, and may return a `Leave`.
    template <class Check>
    Field& onLeave(Check check)
    {
        onLeave_ = [check](const Value& old) { return verdictOf(check, old); };
        return *this;
    }
    /// Runs when the user has changed the value: at once for ticks and choices, else when the field is left.
    Field& onChange(Action action);
    /// Runs after every keystroke.
    Field& onType(Action action);

private:
    Field& with(bool& flag);
    void refresh() override;
    void enter() override;
    bool finish() override;
    bool takeKey(QKeyEvent& event) override;
    bool wantsKey(int key) const override;
    void edited();

    Editor* editor_;
    Binding binding_;
    Mask mask_;
    Choices choices_;
    bool clearable_ = true;
    bool staysOnTab_ = false;
    Condition editable_;
    std::function<QString()> labelText_;
    std::function<Leave(const Value&)> onLeave_;
    Action onChange_;
    Action onType_;
    Value onEntry_;
    /// The user has changed the value, and no check has passed it yet.
    bool pending_ = false;
    /// What the variable held after the last keystroke, while the field shows what was typed.
    std::optional<Value> typed_;
};

class Button : public Control {
public:
    Button(Host& window, const QString& caption, Action action);

    /// A key that presses it, such as "F3".
    Button& key(const QString& key);
    /// Acts without checking the field that has the focus, as "Katkestada" does.
    Button& unchecked();
    Button& caption(const QString& text);
    /// Does nothing while the button is disabled.
    void press();

private:
    bool takeKey(QKeyEvent& event) override;

    Action action_;
    bool checksField_ = true;
};

} // namespace tolvik::widgets
