#include "widgets/log_window.h"

#include "widgets/window_stack.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tolvik::widgets {
namespace {

QWidget* mainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(widget))
            return widget;
    return nullptr;
}

/// The log covers the window that started the run, which has had the keys back since the last message of the run:
/// once the run has ended, the log takes them, so that Enter or Esc closes it and shows that window again.
void takeKeys(QWidget* log)
{
    log->raise();
    log->activateWindow();
}

/// Stands over the window that started the run, where "Tagasi" can be reached while that one waits, and moves to the
/// window left on top when that one closes, so that the log can still be read and closed: over the main window, a
/// window that is still open would hold it out of reach.
class LogDialog : public QDialog {
public:
    LogDialog(QWidget* parent, const QPushButton* back)
        : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), back_(back)
    {
        follow(parent);
    }

    /// Esc closes it only once "Tagasi" may. The window below gets the keys back, as from a window of the kit.
    void reject() override
    {
        if (!back_->isEnabled())
            return;
        QWidget* const below = parentWidget();
        QDialog::reject();
        if (below)
            below->activateWindow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Hide) {
            watched->removeEventFilter(this);
            QWidget* const below = windowBelow(parentWidget());
            const QRect place = geometry();
            setParent(below ? below : mainWindow(), windowFlags());
            setGeometry(place);
            show();
            follow(parentWidget());
            // After the closing window has handed the keys back to the one below it.
            if (back_->isEnabled())
                QTimer::singleShot(0, this, [this] { takeKeys(this); });
        }
        return false;
    }

private:
    void follow(QWidget* parent)
    {
        if (parent && parent != mainWindow())
            parent->installEventFilter(this);
    }

    const QPushButton* back_;
};

} // namespace

LogWindow::LogWindow() : log_(new QPlainTextEdit), current_(new QLabel), back_(new QPushButton("&Tagasi"))
{
    QWidget* const below = topWindow();
    auto* dialog = new LogDialog(below ? below : mainWindow(), back_);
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
    takeKeys(window_);
    back_->setFocus();
}

} // namespace tolvik::widgets
