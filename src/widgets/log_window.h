#pragma once

#include <QString>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QWidget;

namespace tolvik::widgets {

/// `progress`: the log of a long run, newest line on top. It shows for as long as it lives.
class LogWindow {
public:
    LogWindow();
    ~LogWindow();
    Q_DISABLE_COPY_MOVE(LogWindow)

    void add(const QString& line);

private:
    std::unique_ptr<QWidget> window_;
    QPlainTextEdit* log_;
    QLabel* current_;
};

} // namespace tolvik::widgets
