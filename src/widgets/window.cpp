/*
 * Runs modal windows whose fields are moved through by keyboard, and the entry card built on them.
 * An application-wide event filter hands each key of the open window to `handleKey`, which offers
 * it to the current control, then to the bound keys, and last uses it to move the focus. Actions
 * go through `act`, which catches faults and refreshes all controls. `current_` is the window's
 * own idea of the focus and can lag behind Qt's until `followFocus` catches up. `closed_` and
 * `finishing_` keep late events and nested checks from acting on a window that is closing or a
 * field that is being checked.
 */
#include "widgets/window.h"

#include "widgets/banners.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>

namespace tolvik::widgets {
namespace {

// Gives the same integer form that `bindKey` stores. The Enter of the number pad becomes Return
// and the keypad flag is dropped, so Ctrl with either Enter finds the one binding; the other
// modifiers stay.
int keyCode(const QKeyEvent& event)
{
    const int key = event.key() == Qt::Key_Enter ? Qt::Key_Return : event.key();
    return key | (event.modifiers() & ~Qt::KeypadModifier).toInt();
}

// Asks for visibility relative to the window, so the answer also holds before the window itself is
// shown.
bool canFocus(const QWidget* widget)
{
    return widget->isEnabled() && widget->isVisibleTo(widget->window()) && (widget->focusPolicy() & Qt::TabFocus) != 0;
}

} // namespace

class Window::Dialog : public QDialog {
public:
    Dialog()
    {
        layout->setContentsMargins(14, 14, 14, 12);
        layout->setSpacing(10);
        layout->addWidget(body, 0, 1);
        layout->addWidget(footer, 1, 1);
        layout->setRowStretch(0, 1);
        layout->setColumnStretch(1, 1);
    }

    // The close box arrives here. While the program is ending its own action is passed over, and
    // `escape` then cancels at once. `cancel` ends with `done`, not `reject`, which would lead
    // back here.
    void reject() override { owner->onCloseBox_ && !isEnding() ? owner->act(owner->onCloseBox_) : owner->escape(); }

    Window* owner = nullptr;
    QGridLayout* layout = new QGridLayout(this);
    QWidget* body = new QWidget;
    QWidget* footer = new QWidget;

protected:
    // Qt frames a focused list, tick or option only once a Tab has moved the focus, and forgets that when the window
    // is activated. Users start here from the keyboard, so the field that has the focus is framed from the start,
    // not only a line with its cursor.
    bool event(QEvent* event) override
    {
        // The timer lets Qt finish the activation first; an attribute set right now would be
        // cleared again.
        if (event->type() == QEvent::WindowActivate)
            QTimer::singleShot(0, this, [this] {
                setAttribute(Qt::WA_KeyboardFocusChange);
                if (QWidget* focused = focusWidget())
                    focused->update();
            });
        return QDialog::event(event);
    }

    // Installed on the whole application, so it sees the events of every window. True swallows the
    // key; false lets the focused widget have it as usual.
    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !target->isWidgetType() ||
            static_cast<QWidget*>(target)->window() != this)
            return false;
        // Once for each key, not again on its way up through the parents.
        return target == (focusWidget() ? focusWidget() : this) && owner->handleKey(*static_cast<QKeyEvent*>(event));
    }
    // QDialog would close on Esc and press a default button on Return by itself, past the checks
    // in `handleKey`.
    void keyPressEvent(QKeyEvent* event) override { event->ignore(); }

    // Qt places a window for the size that it has when it is shown; one that grows then, as a preview does with its
    // pages, moves back onto the screen, so that none of it lies out of reach.
    void resizeEvent(QResizeEvent* event) override
    {
        QDialog::resizeEvent(event);
        if (!isVisible())
            return;
        const QRect screen = this->screen()->availableGeometry();
        const QRect frame = frameGeometry();
        // `right()` is the last pixel inside, hence the 1. On a screen from 0 to 1919, a frame 600
        // wide at 1500 moves to 1920 - 600 = 1320. The `max` below lets the top left corner win
        // when the frame is larger than the screen.
        const int right = std::min(frame.x(), screen.right() + 1 - frame.width());
        const int down = std::min(frame.y(), screen.bottom() + 1 - frame.height());
        if (const QPoint place(std::max(right, screen.x()), std::max(down, screen.y())); place != frame.topLeft())
            move(pos() + place - frame.topLeft());
    }
};

Window::Window(const QString& title) : Window(new Dialog, title) {}

// The dialog comes in as a raw pointer because the `Panel` base needs its body before the member
// `dialog_` exists to own it.
Window::Window(Dialog* dialog, const QString& title)
    : Panel(this, dialog->body, Flow::Down), dialog_(dialog), footer_(this, dialog->footer, Flow::Across)
{
    dialog_->owner = this;
    footer_.stretch();
    setTitle(title);
}

// Left to the order of the members, `controls_` would be destroyed before `dialog_`, which is
// declared first and so goes last.
Window::~Window()
{
    // The widgets go first: their last signals still reach the controls.
    dialog_.reset();
}

QDialog& Window::dialog() const
{
    return *dialog_;
}

void Window::setTitle(const QString& title)
{
    dialog_->setWindowTitle(title);
}

void Window::frame(QWidget* side, QWidget* bottom)
{
    dialog_->layout->addWidget(side, 0, 0, 2, 1);
    dialog_->layout->addWidget(bottom, 2, 0, 1, 2);
}

// An ending program is reported by `Abandoned`, before opening as well as after closing, so a
// caller never takes it for a cancelled window.
bool Window::run()
{
    if (isEnding())
        throw Abandoned();
    // Must come before the refresh below: `Card` adds its buttons here, and they are to start in
    // the right state too.
    prepare();
    close();
    for (const auto& panel : panels_)
        panel->close();
    dialog_->footer->setVisible(footer_.next_ > 1);
    closed_ = false;
    for (const auto& control : controls_)
        control->refresh();

    // Asked before this window is stacked, or it would be named as its own parent.
    QWidget* const below = topWindow();
    dialog_->setParent(below, Qt::Dialog);
    // A title 300 pixels wide asks for a width of at least 460; the height of 0 leaves that of the
    // size hint.
    constexpr int titleBarButtons = 160;
    const QSize wholeTitle(dialog_->fontMetrics().horizontalAdvance(dialog_->windowTitle()) + titleBarButtons, 0);
    dialog_->resize(
        dialog_->sizeHint().expandedTo(wholeTitle).boundedTo(dialog_->screen()->availableSize() - QSize(16, 48)));
    const Guard banners = hideBanners();
    Guard stacked = stackWindow(dialog_.get());
    qApp->installEventFilter(dialog_.get());
    // Queued, since a check may open a window, and Qt is still in the middle of moving the focus.
    const auto watch = QObject::connect(
        qApp, &QApplication::focusChanged, dialog_.get(), [this] { followFocus(); }, Qt::QueuedConnection);
    // Runs also when something throws. The window leaves the stack before the one below is
    // activated, and it gives up its parent, which would otherwise delete a dialog that `dialog_`
    // owns.
    const Guard leave([&] {
        QObject::disconnect(watch);
        qApp->removeEventFilter(dialog_.get());
        stacked = Guard();
        dialog_->setParent(nullptr, Qt::Dialog);
        if (below)
            below->activateWindow();
    });

    // A control that was asked for before opening waits in `current_`. It is cleared so that no
    // field counts as entered yet; with none waiting, `moveFocus` takes the first that can have
    // the focus.
    Control* const first = std::exchange(current_, nullptr);
    moveFocus(first);
    // Fires once `exec` has started its event loop.
    if (onOpen_)
        QTimer::singleShot(0, dialog_.get(), [this] { act(onOpen_); });
    const bool accepted = dialog_->exec() == QDialog::Accepted;
    closed_ = true;
    if (isEnding())
        throw Abandoned();
    return accepted;
}

// `closed_` is set first, so the refresh that follows the running action and any late key leave
// the window alone.
void Window::accept()
{
    closed_ = true;
    dialog_->done(QDialog::Accepted);
}

void Window::cancel()
{
    closed_ = true;
    dialog_->done(QDialog::Rejected);
}

void Window::escape()
{
    if (onEscape_ && !isEnding())
        act(onEscape_);
    else
        cancel();
}

Button& Window::footerButton(const QString& caption, Action action)
{
    return footer_.button(caption, std::move(action));
}

Button& Window::closeButton(const QString& caption)
{
    return footerButton(caption, [this] { escape(); }).unchecked();
}

// Takes the first chord of the sequence; binding the same key again replaces its action.
void Window::bindKey(const QString& key, Action action)
{
    keys_[QKeySequence(key)[0].toCombined()] = std::move(action);
}

void Window::onKey(const QString& key, Action action)
{
    bindKey(key, [this, action = std::move(action)] {
        if (finishField())
            act(action);
    });
}

// Returns true when the key is used up, which includes every key that comes after closing. A bound
// key goes before Esc, so Esc can be bound as well, and `onOtherKey_` goes before the focus moves,
// so it also gets Tab and the arrows.
bool Window::handleKey(QKeyEvent& event)
{
    if (closed_)
        return true;
    // The focus signal is queued, so a click just before this key may not have reached `current_`
    // yet.
    followFocus();
    bool taken = false;
    // A key that fails in the control counts as used and does nothing further.
    if (current_ && (!guarded([&] { taken = current_->takeKey(event); }) || taken))
        return true;

    const int key = keyCode(event);
    const bool tab = event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab;
    const bool onButton = dynamic_cast<Button*>(current_) != nullptr;
    // Shift+Tab arrives as `Key_Backtab`: it counts as `tab` but not as `forward`, and so steps
    // back. Left and Right move the focus from buttons alone, since a line needs them for its
    // cursor.
    const bool forward =
        key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Down || (onButton && key == Qt::Key_Right);
    const bool back = key == Qt::Key_Up || (onButton && key == Qt::Key_Left);
    // Pressing Shift or Caps Lock by itself is not taken for an other key.
    const bool modifier = event.key() >= Qt::Key_Shift && event.key() <= Qt::Key_ScrollLock;
    if (const auto bound = keys_.find(key); bound != keys_.end())
        bound->second();
    else if (key == Qt::Key_Escape)
        escape();
    else if (onOtherKey_ && !modifier)
        act(onOtherKey_);
    else if (tab || ((forward || back) && !(current_ && current_->wantsKey(key))))
        step(forward);
    else
        return false;
    return true;
}

void Window::act(const Action& action)
{
    guarded(action);
    refresh();
}

// If the action has disabled or hidden the current field, the focus moves on from it. During a
// check this waits, because `finishField` still compares `current_`.
void Window::refresh()
{
    if (closed_ || isEnding())
        return;
    guarded([this] {
        for (const auto& control : controls_)
            control->refresh();
    });
    if (!finishing_ && (!current_ || !canFocus(current_->widget())))
        moveFocus(current_);
}

// A check may open a window or refresh, which can lead back here; `finishing_` answers such a
// nested call with true. `allowed` stays false when the check throws. The focus returns to the
// field only if the check has not sent it elsewhere, and a window closed by the check gives false,
// so no action follows.
bool Window::finishField()
{
    if (!current_ || finishing_)
        return true;
    Control* const left = current_;
    bool allowed = false;
    finishing_ = true;
    act([&] { allowed = left->finish(); });
    finishing_ = false;
    if (!allowed && !closed_ && current_ == left) {
        left->widget()->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(left->widget()))
            line->selectAll();
    }
    return allowed && !closed_;
}

// Controls come in the order they were added, except that the footer's buttons go last even if
// they were added before the fields.
std::vector<Control*> Window::tabOrder() const
{
    std::vector<Control*> order;
    order.reserve(controls_.size());
    for (const auto& control : controls_)
        order.push_back(control.get());
    std::ranges::stable_partition(order,
                                  [this](Control* control) { return control->widget()->parent() != dialog_->footer; });
    return order;
}

// Climbs the parents, since the focus may be on a child inside a control's widget.
Control* Window::controlOf(const QWidget* widget) const
{
    for (; widget; widget = widget->parentWidget())
        for (const auto& control : controls_)
            if (control->widget() == widget)
                return control.get();
    return nullptr;
}

void Window::step(bool forward)
{
    Control* const from = current_;
    // The check may have sent the focus somewhere itself.
    if (!finishField() || current_ != from)
        return;
    std::vector<Control*> order = tabOrder();
    if (!forward)
        std::ranges::reverse(order);
    // With A, B, C, D and B current, the order becomes C, D, A, B: the search wraps round and
    // tries B itself last.
    if (const auto here = std::ranges::find(order, from); here != order.end())
        std::ranges::rotate(order, here + 1);
    if (const auto next = std::ranges::find_if(order, canFocus, &Control::widget); next != order.end())
        moveFocus(*next);
}

/// To the control, or to the first one after it that can take the focus.
void Window::moveFocus(Control* control)
{
    // Before opening, the wish is only remembered for `run`. A stacked dialog passes although
    // `exec` has not shown it yet.
    if (control && !dialog_->isVisible() && !isStacked(dialog_.get())) {
        current_ = control;
        return;
    }
    // Its enabled state may be out of date, and `canFocus` is about to judge it.
    if (control)
        control->refresh();
    std::vector<Control*> order = tabOrder();
    const auto here = std::ranges::find(order, control);
    // When a page has gone, its successor is entered at the top.
    if (here != order.end() && control->widget()->parentWidget()->isVisibleTo(dialog_.get()))
        std::ranges::rotate(order, here);
    const auto next = std::ranges::find_if(order, canFocus, &Control::widget);
    current_ = next == order.end() ? nullptr : *next;
    if (!current_)
        return;
    current_->enter();
    current_->widget()->setFocus(Qt::TabFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(current_->widget()))
        line->selectAll();
}

// False leaves `current_` on the old field, whose check has refused.
bool Window::claimFocus(Control* control)
{
    if (control == current_)
        return true;
    if (!finishField())
        return false;
    current_ = control;
    control->enter();
    // Leaves the focus where it is when it already lies inside the control.
    if (!control->widget()->isAncestorOf(dialog_->focusWidget()))
        control->widget()->setFocus();
    return true;
}

/// Catches up with a focus that the mouse or an access letter has moved.
void Window::followFocus()
{
    // While another window is on top, a change of focus is not the user leaving a field here.
    if (closed_ || finishing_ || topWindow() != dialog_.get())
        return;
    if (Control* const clicked = controlOf(dialog_->focusWidget()); clicked && canFocus(clicked->widget()))
        claimFocus(clicked);
}

Card::Card(const QString& title, QString save, QString cancel)
    : Window(title), saveCaption_(std::move(save)), cancelCaption_(std::move(cancel))
{
}

// The buttons are added last, so that they stand to the right of the form's own.
void Card::prepare()
{
    // `run` may be called again on the same card, and the buttons are to be added once.
    if (std::exchange(prepared_, true))
        return;
    const auto save = [this] {
        if (!onSave_ || onSave_())
            accept();
    };
    Button& button = footerButton(saveCaption_, save);
    button.enabledWhen([this] { return !saveWhen_ || saveWhen_(); });
    for (const QString& key : saveKeys_)
        button.key(key);
    closeButton(cancelCaption_);
}

} // namespace tolvik::widgets
