#include "widgets/log_window.h"

#include "widgets/window.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvik::widgets {
namespace {

/// Esc closes it only once "Tagasi" may.
class LogDialog : public QDialog {
public:
    LogDialog(QWidget* parent, const QPushButton* back)
        : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), back_(back)
    {
    }

    void reject() override
    {
        if (back_->isEnabled())
            QDialog::reject();
    }

private:
    const QPushButton* back_;
};

/// The main window, even before it shows: the log outlives the window that started the run, and would go with it.
QWidget* below()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(widget))
            return widget;
    return topWindow();
}

} // namespace

LogWindow::LogWindow() : log_(new QPlainTextEdit), current_(new QLabel), back_(new QPushButton("&Tagasi"))
{
    auto* dialog = new LogDialog(below(), back_);
    window_ = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName("log");
    dialog->setWindowTitle(" ");
    log_->setReadOnly(true);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(log_, 1);
    layout->addWidget(current_);
    layout->addWidget(back_, 0, Qt::AlignHCenter);
    back_->setEnabled(false);
    back_->setAutoDefault(false);
    QObject::connect(back_, &QPushButton::clicked, dialog, &QDialog::close);
    dialog->setMinimumSize(360, 320);
    dialog->resize(dialog->minimumSize());
    dialog->show();
}

LogWindow::~LogWindow()
{
    ok();
}

void LogWindow::add(const QString& line)
{
    if (!window_)
        return;
    current_->setText(line);
    log_->moveCursor(QTextCursor::Start);
    log_->insertPlainText(line + '\n');
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void LogWindow::ok()
{
    if (!window_)
        return;
    back_->setEnabled(true);
    back_->setDefault(true);
    back_->setFocus();
}

} // namespace tolvik::widgets
