#pragma once

#include <functional>
#include <memory>

class QString;

namespace tolvik::widgets {

class Control;
class Panel;

using Action = std::function<void()>;
using Condition = std::function<bool()>;

/// The window that a control stands in, as its controls and panels see it. `Window` is the one host; knowing it only
/// by this, the controls stand below the window that is made of them.
class Host {
public:
    /// Checks the field or cell that has the focus, as if it were left; false when it keeps the focus.
    virtual bool finishField() = 0;
    /// Shows the variables anew.
    virtual void refresh() = 0;
    /// Runs an action under the error handler, then refreshes.
    virtual void act(const Action& action) = 0;
    /// A key such as "Ctrl+Tab" that runs the action wherever the focus is.
    virtual void bindKey(const QString& key, Action action) = 0;
    virtual bool bindsKey(int key) const = 0;
    virtual bool hasFocus(const Control& control) const = 0;
    /// To the control, or to the first one after it that can take the focus.
    virtual void moveFocus(Control* control) = 0;
    /// Moves the focus to a control if the one that has it lets it go.
    virtual bool claimFocus(Control* control) = 0;
    /// Takes over a control that a panel has placed; its place in the window's tab order is the order of adoption.
    virtual void keep(std::unique_ptr<Control> control) = 0;
    /// Takes over a panel that is nested in another one or in pages.
    virtual Panel& keep(std::unique_ptr<Panel> panel) = 0;

    Host(const Host&) = delete;
    Host(Host&&) = delete;
    Host& operator=(const Host&) = delete;
    Host& operator=(Host&&) = delete;

protected:
    Host() = default;
    ~Host() = default;
};

} // namespace tolvik::widgets
