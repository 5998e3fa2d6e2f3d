#pragma once

#include "widgets/desktop.h"
#include "widgets/host.h"
#include "widgets/panel.h"
#include "widgets/window_stack.h"

class QDialog;

namespace tolvik::widgets {

/// A modal window: a panel above a row of buttons. Tab, Enter and the arrows move between its fields; Esc closes it.
/// After everything that the user does, all its controls show the form's variables anew, and a fault in any of its
/// actions goes to the error window.
class Window : private Host, public Panel {
public:
    explicit Window(const QString& title);
    virtual ~Window();
    Q_DISABLE_COPY_MOVE(Window)

    /// Waits until the window closes; true when it was accepted.
    bool run();
    void accept();
    void cancel();

    /// A button at the bottom right.
    Button& footerButton(const QString& caption, Action action);
    /// The same, for the button that does what Esc does.
    Button& closeButton(const QString& caption = "&Tagasi");
    /// A key such as "Ctrl+N". The field that has the focus is checked first.
    void onKey(const QString& key, Action action);
    /// Runs when the window has appeared.
    void onOpen(Action action) { onOpen_ = std::move(action); }
    /// Replaces what Esc and the close box do. The action may call `finishField`, `accept` or `cancel`.
    void onEscape(Action action) { onEscape_ = std::move(action); }
    /// For a window whose close box does something else than Esc.
    void onCloseBox(Action action) { onCloseBox_ = std::move(action); }
    /// For every key that has no other use in the window.
    void onOtherKey(Action action) { onOtherKey_ = std::move(action); }
    void setTitle(const QString& title);

    /// Checks the field or cell that has the focus, as if it were left; false when it keeps the focus.
    bool finishField() override;
    /// Shows the variables anew in the middle of an action, as before a question.
    void refresh() override;
    /// Runs an action under the error handler, then refreshes.
    void act(const Action& action) override;
    QDialog& dialog() const;

protected:
    /// A widget at the left edge, and one at the very bottom.
    void frame(QWidget* side, QWidget* bottom);
    virtual void prepare() {}

private:
    class Dialog;

    Window(Dialog* dialog, const QString& title);
    void bindKey(const QString& key, Action action) override;
    bool bindsKey(int key) const override { return keys_.contains(key); }
    bool hasFocus(const Control& control) const override { return current_ == &control; }
    void keep(std::unique_ptr<Control> control) override { controls_.push_back(std::move(control)); }
    Panel& keep(std::unique_ptr<Panel> panel) override { return *panels_.emplace_back(std::move(panel)); }
    bool handleKey(QKeyEvent& event);
    void escape();
    std::vector<Control*> tabOrder() const;
    Control* controlOf(const QWidget* widget) const;
    void step(bool forward);
    void moveFocus(Control* control) override;
    bool claimFocus(Control* control) override;
    void followFocus();

    std::unique_ptr<Dialog> dialog_;
    Panel footer_;
    std::vector<std::unique_ptr<Panel>> panels_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::map<int, Action> keys_;
    Action onOpen_;
    Action onEscape_;
    Action onOtherKey_;
    Action onCloseBox_;
    Control* current_ = nullptr;
    bool finishing_ = false;
    bool closed_ = false;
};

/// An entry card: a window with "Salvestada" (F10, Ctrl+U) and "Katkestada" (Esc).
class Card : public Window {
public:
    explicit Card(const QString& title, QString save = "&Salvestada", QString cancel = "&Katkestada");

    /// Enables "Salvestada".
    void saveWhen(Condition condition) { saveWhen_ = std::move(condition); }
    /// What "Salvestada" does. The card stays open when it fails or returns false, so nothing typed is lost.
    template <class Save>
    void onSave(Save save)
    {
        if constexpr (std::is_void_v<decltype(save())>)
            onSave_ = [save] { return save(), true; };
        else
            onSave_ = save;
    }

    /// A further key for "Salvestada".
    void saveKey(const QString& key) { saveKeys_ << key; }

private:
    void prepare() override;

    QStringList saveKeys_{"F10", "Ctrl+U"};
    QString saveCaption_;
    QString cancelCaption_;
    Condition saveWhen_;
    std::function<bool()> onSave_;
    bool prepared_ = false;
};

} // namespace tolvik::widgets
