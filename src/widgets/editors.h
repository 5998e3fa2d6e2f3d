#pragma once

#include "widgets/entry.h"

#include <optional>

class QWidget;

/// The widgets behind fields and grid cells. Forms do not use them directly.
namespace tolvik::widgets {

/// Owned by its widget's parent.
class Editor {
public:
    virtual ~Editor() = default;

    virtual QWidget* widget() = 0;
    /// Absent while what is typed is no value yet.
    virtual std::optional<Value> value() const = 0;
    virtual void display(const Value& value) = 0;
    virtual void setMask(const Mask&) {}
    virtual void setChoices(const Choices&, bool /*clearable*/) {}
    virtual void setShownOnly(bool shownOnly);
    /// Whether a change is complete at once, as a tick is, rather than when the field is left.
    virtual bool changesAtOnce() const { return true; }
    /// Whether it has its own use for the key, so that the window does not move the focus with it.
    virtual bool wantsKey(int /*key*/) const { return false; }

    /// Called after each change by the user.
    std::function<void()> edited = [] {};
};

Editor* makeLineEditor(const Mask& mask);
Editor* makeMemoEditor(int lines, bool fixedPitch);
Editor* makeCheckBox(const QString& caption);
/// Its value is the place of the chosen option, from 1.
Editor* makeOptions(const QStringList& captions, bool sideBySide);
Editor* makeDropDown();

/// Reads "5.3.2004", "05.03.04", "05032004" and "050304". Absent when it is no date; the empty date for no text.
std::optional<QDate> parseDate(const QString& text);

} // namespace tolvik::widgets
