/*
 * Ties the widgets of a window to the form's values. A keystroke goes through Field::edited into
 * the bound variable, and refresh carries the variable back into the widget; finish checks the
 * field before the focus leaves it or a checking button acts. Between entry and a passed check,
 * onEntry_ keeps the old value for undoing and comparing, pending_ guards it from refresh, and
 * typed_ keeps refresh from rewriting what is being typed.
 */
#include "widgets/control.h"

#include "company/entry_checks.h"
#include "widgets/desktop.h"
#include "widgets/editors.h"

#include <QKeyEvent>
#include <QPushButton>

namespace tolvik::widgets {

Control& Control::enabledWhen(Condition condition)
{
    enabled_ = std::move(condition);
    return *this;
}

Control& Control::visibleWhen(Condition condition)
{
    visible_ = std::move(condition);
    return *this;
}

Control& Control::tip(const QString& text)
{
    widget_->setToolTip(text);
    return *this;
}

void Control::focus()
{
    window_.moveFocus(this);
}

bool Control::hasFocus() const
{
    return window_.hasFocus(*this);
}

void Control::refresh()
{
    for (QWidget* part : {widget_, label_}) {
        if (part && enabled_)
            part->setEnabled(enabled_());
        if (part && visible_)
            part->setHidden(!visible_());
    }
}

Field::Field(Host& window, Editor* editor, Binding binding, Mask mask)
    : Control(window, editor->widget()), editor_(editor), binding_(std::move(binding)), mask_(mask)
{
    editor_->edited = [this] { edited(); };
    if (!binding_.set)
        readOnly();
}

// The flag must be one of this field's own mask_, since the whole mask goes to the editor.
Field& Field::with(bool& flag)
{
    flag = true;
    editor_->setMask(mask_);
    return *this;
}

Field& Field::decimals(int count)
{
    mask_.display.decimals = count;
    editor_->setMask(mask_);
    return *this;
}

Field& Field::width(int characters)
{
    mask_.width = characters;
    editor_->setMask(mask_);
    return *this;
}

Field& Field::room(int characters)
{
    mask_.room = characters;
    editor_->setMask(mask_);
    return *this;
}

Field& Field::labelled(std::function<QString()> text)
{
    labelText_ = std::move(text);
    return *this;
}

Field& Field::readOnly()
{
    return editableWhen([] { return false; });
}

Field& Field::editableWhen(Condition condition)
{
    editable_ = std::move(condition);
    return *this;
}

Field& Field::enabledWhen(Condition condition)
{
    Control::enabledWhen(std::move(condition));
    return *this;
}

Field& Field::visibleWhen(Condition condition)
{
    Control::visibleWhen(std::move(condition));
    return *this;
}

Field& Field::choices(const Choices& choices)
{
    choices_ = choices;
    editor_->setChoices(choices_, clearable_);
    return *this;
}

Field& Field::enableOption(int place, bool enabled)
{
    widget_->findChildren<QAbstractButton*>().at(place - 1)->setEnabled(enabled);
    return *this;
}

Field& Field::required()
{
    // The editor learns of this along with the items, so they are sent again; required and choices
    // may thus come in either order.
    clearable_ = false;
    return choices(choices_);
}

Field& Field::onChange(Action action)
{
    onChange_ = std::move(action);
    return *this;
}

Field& Field::onType(Action action)
{
    onType_ = std::move(action);
    return *this;
}

void Field::refresh()
{
    const bool editable = !editable_ || editable_();
    if (editable_ && editable && !enabled_)
        widget_->setEnabled(true);
    Control::refresh();
    editor_->setShownOnly(!editable);
    if (labelText_)
        label_->setProperty("text", labelText_());
    const Value value = binding_.get();
    // What the form itself puts into the field is no change of the user's, to be reported or undone.
    if (!pending_)
        onEntry_ = value;
    // While the variable still holds what the last keystroke left, the text stays as typed: "12,"
    // stored as 12, say, must not be rewritten under the cursor. An empty typed_ equals no value,
    // so the field then follows the variable.
    if (typed_ != value) {
        typed_.reset();
        editor_->display(value);
    }
}

void Field::enter()
{
    onEntry_ = binding_.get();
    pending_ = false;
}

bool Field::takeKey(QKeyEvent& event)
{
    const bool stays = staysOnTab_ && (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab);
    if (stays)
        window_.finishField();
    return stays;
}

bool Field::wantsKey(int key) const
{
    return editor_->wantsKey(key);
}

void Field::edited()
{
    // A click or an access letter can get here while another field is still unchecked.
    const std::optional<Value> value = editor_->value();
    if (!binding_.set || !window_.claimFocus(this))
        return window_.refresh();
    window_.act([&] {
        const Value before = binding_.get();
        pending_ = true;
        // Input that makes no value is not stored, but the field still counts as changed, and
        // finish refuses to let it go.
        if (value)
            binding_.set(*value);
        if (!editor_->changesAtOnce())
            typed_ = binding_.get();
        if (onType_)
            onType_();
        if (onChange_ && editor_->changesAtOnce() && binding_.get() != before)
            onChange_();
    });
}

bool Field::finish()
{
    if (!editor_->value()) {
        // As `valekuupaev` says it: the fields stand below the screen's `User` and the message dialogs.
        refuseEntry(wrongDate);
        return false;
    }
    const Leave verdict = onLeave_ ? onLeave_(onEntry_) : Leave::Allow;
    typed_.reset();
    // After 5 is overtyped with 7, an undo puts 5 back but still keeps the focus here. pending_
    // stays set, so that the next refresh does not take a refused value for the one at entry.
    if (verdict == Leave::Undo)
        binding_.set(onEntry_);
    if (verdict != Leave::Allow)
        return false;
    // Compared with the value at entry, so going from 5 to 7 and back to 5 reports nothing.
    if (onChange_ && !editor_->changesAtOnce() && binding_.get() != onEntry_)
        onChange_();
    // The passed value becomes the new start, else a second check without leaving the field would
    // report the same change again.
    enter();
    return true;
}

Button::Button(Host& window, const QString& caption, Action action)
    : Control(window, new QPushButton(caption)), action_(std::move(action))
{
    auto* button = static_cast<QPushButton*>(widget_);
    button->setAutoDefault(false);
    // A click leaves the focus in the field, which `press` then checks.
    button->setFocusPolicy(Qt::TabFocus);
    if (caption == u"...")
        button->setFixedWidth(32);
    QObject::connect(button, &QPushButton::clicked, [this] { press(); });
}

Button& Button::key(const QString& key)
{
    window_.bindKey(key, [this] { press(); });
    // The key becomes the tip unless one has been set before.
    widget_->setToolTip(widget_->toolTip().isEmpty() ? key : widget_->toolTip());
    return *this;
}

Button& Button::unchecked()
{
    checksField_ = false;
    return *this;
}

Button& Button::caption(const QString& text)
{
    static_cast<QPushButton*>(widget_)->setText(text);
    return *this;
}

void Button::press()
{
    // The field is checked first, because its handlers may change what the button's state depends
    // on; that state is asked only afterwards. Asking it also stops a key bound to a hidden or
    // disabled button.
    if ((!checksField_ || window_.finishField()) && widget_->isEnabled() && widget_->isVisible())
        window_.act(action_);
}

bool Button::takeKey(QKeyEvent& event)
{
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    if (enter)
        press();
    return enter;
}

} // namespace tolvik::widgets
