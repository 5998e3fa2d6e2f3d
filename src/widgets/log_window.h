#pragma once

#include <QPointer>
#include <QString>

class QDialog;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tolvik::widgets {

/// `progress`: the log of a long run, newest line on top, centred over the window that started it. "Tagasi" closes it
/// once the run has ended; until then it cannot be closed. It stays after the run, and after that window, so that the
/// log can be read.
class LogWindow {
public:
    LogWindow();
    /// Ends the run as `ok` does.
    ~LogWindow();
    Q_DISABLE_COPY_MOVE(LogWindow)

    void add(const QString& line);
    /// The run has ended: the window takes the keyboard, and "Tagasi" and Esc close it.
    void ok();

private:
    QPointer<QDialog> window_;
    QPlainTextEdit* log_;
    QLabel* current_;
    QPushButton* back_;
};

} // namespace tolvik::widgets
