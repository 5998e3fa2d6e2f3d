#include "updater/download_window.h"

#include "updater/ftp.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tolvik::updater {

/// A reply may hold a long run without blanks, such as an address, which no line would break: the run gets places to
/// break at, unseen.
QString breakable(const QString& text)
{
    constexpr qsizetype longestRun = 40;
    QString broken;
    qsizetype run = 0;
    for (const QChar letter : text) {
        run = letter.isSpace() ? 0 : run + 1;
        if (run > longestRun) {
            broken += QChar(0x200B);
            run = 1;
        }
        broken += letter;
    }
    return broken;
}

DownloadWindow::DownloadWindow() : QDialog(nullptr, Qt::WindowStaysOnTopHint), bar_(new QProgressBar)
{
    setWindowTitle("Solvanta");
    auto* cancel = new QPushButton("Katkesta");
    // The window may come up by itself at the start, where a stray Enter must not end the download.
    cancel->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Programmi uuendamine... Palun oota..."));
    layout->addWidget(bar_);
    layout->addWidget(cancel, 0, Qt::AlignRight);
    bar_->setValue(0);
    setFixedSize(sizeHint().expandedTo({297, 97}));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    QTimer::singleShot(300, this, [this] { download(); });
}

void DownloadWindow::reject()
{
    cancelled_ = true;
    if (transferring_)
        return;
    QFile::remove(besideProgram("end.ini"));
    QDialog::reject();
}

bool DownloadWindow::showProgress(qint64 received, qint64 total)
{
    if (received > 0) {
        bar_->setMaximum(static_cast<int>(std::min<qint64>(total, INT_MAX)));
        bar_->setValue(static_cast<int>(std::min<qint64>(received, INT_MAX)));
    }
    QApplication::processEvents();
    return !cancelled_;
}

void DownloadWindow::showError(const QString& text)
{
    // The text is the server's, and must not be taken for markup. Qt's own button would read "OK": this program has
    // no translation of Qt's texts.
    QMessageBox box(QMessageBox::Critical, "Solvanta uuendus", breakable(text), QMessageBox::NoButton, this);
    box.setTextFormat(Qt::PlainText);
    box.addButton("Tagasi", QMessageBox::AcceptRole);
    box.exec();
}

void DownloadWindow::download()
{
    if (cancelled_)
        return;
    transferring_ = true;
    const Outcome outcome =
        fetch("vkt.zip", [this](qint64 received, qint64 total) { return showProgress(received, total); });
    transferring_ = false;
    if (outcome.kind == Outcome::Kind::NotConnected && !cancelled_)
        showError(outcome.error);
    else
        reject();
}

} // namespace tolvik::updater
