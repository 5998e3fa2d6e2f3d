#pragma once

#include <QSize>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace tolvik::tools {

/// Works the real windows as a user would, by caption and key. Every step returns when the program waits for the user
/// again, so nothing needs a timeout. A step that cannot be taken throws, saying what the window shows.
///
/// Captions are given without "&". Of several alike, "Summa:#2" is the second.
class Driver {
public:
    /// One or more keys: "Ctrl+N", "Down Down Return".
    void press(const QString& keys);
    /// Into whatever has the focus.
    void type(const QString& text);
    /// Goes to the field, replaces its text and leaves it with Tab.
    void fill(const QString& label, const QString& text);
    /// The item of a drop-down list that begins so.
    void choose(const QString& label, const QString& item);
    /// A button, tick, radio button or tab.
    void click(const QString& caption);
    /// Presses a button of the message that is open, and returns its text. No caption: Enter.
    QString answer(const QString& button = {});
    /// An entry of the menu bar: "Püsiandmed/Osakonnad".
    void menu(const QString& path);
    /// Answers the file or folder dialog that is open.
    void pickFile(const QString& path);
    /// Moves to the first row that contains the text, in the window's first grid or the `grid`th after it.
    void selectRow(const QString& text, int grid = 0);
    /// Lets the program's timers run until the condition holds.
    void waitUntil(const std::function<bool()>& condition);

    /// Of the window on top; empty when none is open.
    QString title();
    /// All its labels and long texts, line by line.
    QString text();
    /// What a field or drop-down list shows; "X" for a set tick or radio button.
    QString value(const QString& label);
    /// Whether it is there and can be used.
    bool isEnabled(const QString& caption);
    /// The label or caption of what has the focus.
    QString focused();
    /// The passing notice that is on the screen.
    QString notice();
    /// A grid's rows, their cells joined by "|"; a set tick is "X".
    QStringList rows(int grid = 0);
    QString currentRow(int grid = 0);
    /// The report in the open preview, as plain text with single blanks.
    QString report();
    /// Whether the program has ended itself.
    bool hasEnded();

    /// For what the steps above do not cover: runs with the window on top, and may change it.
    void with(const std::function<void(QWidget& window)>& step);

private:
    friend void drive(const std::function<void()>&, const std::function<void(Driver&)>&,
                      const std::function<void(QWidget&)>&);
    class Handover;

    explicit Driver(Handover& handover) : handover_(handover) {}
    template <class Look>
    auto look(Look look);

    Handover& handover_;
};

/// Before the application is made: an unseen screen, by default of 1024 x 768, the smallest that every window must fit.
void useOffscreenDisplay(QSize size = {1024, 768});

/// Starts `program` and works it with `script`; what the script leaves open is then closed. The script runs in a
/// thread of its own, but only ever while the program stands still, so it may read and write the company's tables.
/// `watch` sees the window on top after every step.
void drive(const std::function<void()>& program, const std::function<void(Driver&)>& script,
           const std::function<void(QWidget&)>& watch = {});

} // namespace tolvik::tools
