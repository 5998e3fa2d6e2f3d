#pragma once

#include <QDialog>

class QProgressBar;

namespace tolvik::updater {

/// The text with places to break its long runs without blanks at, which a message box would otherwise cut.
QString breakable(const QString& text);

/// The downloader's only window. It fetches `vkt.zip` once it is up, and deletes `end.ini` when it closes: that is how
/// the main program learns that it is over.
class DownloadWindow : public QDialog {
public:
    DownloadWindow();

    /// "Katkesta", Esc and the close box. A running transfer is stopped first, and its file closed.
    void reject() override;

private:
    void download();
    bool showProgress(qint64 received, qint64 total);
    void showError(const QString& text);

    QProgressBar* bar_;
    bool transferring_ = false;
    bool cancelled_ = false;
};

} // namespace tolvik::updater
