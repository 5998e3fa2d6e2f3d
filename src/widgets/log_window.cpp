#include "widgets/log_window.h"

#include "widgets/window.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tolvik::widgets {

LogWindow::LogWindow()
    : window_(std::make_unique<QWidget>(topWindow(), Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)),
      log_(new QPlainTextEdit), current_(new QLabel)
{
    log_->setReadOnly(true);
    auto* layout = new QVBoxLayout(window_.get());
    layout->addWidget(log_);
    layout->addWidget(current_);
    window_->setWindowTitle(" ");
    window_->setMinimumSize(320, 300);
    window_->setAttribute(Qt::WA_ShowWithoutActivating);
    window_->show();
}

LogWindow::~LogWindow() = default;

void LogWindow::add(const QString& line)
{
    current_->setText(line);
    log_->moveCursor(QTextCursor::Start);
    log_->insertPlainText(line + '\n');
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace tolvik::widgets
