#include "widgets/file_dialogs.h"

#include "widgets/messages.h"
#include "widgets/window.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QTreeView>

namespace tolvik::widgets {
namespace {

QString sizeText(qint64 bytes)
{
    if (bytes < 1024)
        return QString("%1 B").arg(bytes);
    const bool mega = bytes >= 1024LL * 1024;
    const qint64 unit = mega ? 1024LL * 1024 : 1024;
    const qint64 tenths = (bytes * 10 + unit / 2) / unit;
    return QString("%1,%2 %3").arg(tenths / 10).arg(tenths % 10).arg(mega ? "MB" : "kB");
}

/// Qt's own list of files gives sizes, kinds and dates in the language of the system, and the kind of a file from a
/// database of English names; the columns after the name are written here instead.
class EstonianColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || index.column() == 0 || !files)
            return QIdentityProxyModel::data(index, role);
        const QFileInfo file = files->fileInfo(mapToSource(index));
        switch (index.column()) {
        case 1:
            return file.isDir() ? QString() : sizeText(file.size());
        case 2:
            return file.isDir()              ? QString("Kataloog")
                   : file.suffix().isEmpty() ? QString("Fail")
                                             : file.suffix().toUpper() + "-fail";
        case 3:
            return file.lastModified().toString("dd.MM.yyyy hh:mm");
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }
};

QString ask(QFileDialog& dialog, const QString& button)
{
    dialog.setLabelText(QFileDialog::Accept, button);
    // Qt's own size and column widths clip the sizes and dates of the files. A native dialog has no list of ours,
    // and speaks the language of the system.
    dialog.resize(dialog.sizeHint().expandedTo({760, 480}));
    if (auto* files = dialog.findChild<QTreeView*>()) {
        dialog.setProxyModel(new EstonianColumns(&dialog));
        files->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        files->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    const Guard banners = hideBanners();
    const bool chosen = dialog.exec() == QDialog::Accepted;
    if (isEnding())
        throw Abandoned();
    if (QWidget* below = topWindow())
        below->activateWindow();
    return chosen ? dialog.selectedFiles().value(0) : QString();
}

} // namespace

QString chooseFile(const QString& title, const QString& start, const QString& filter, const QString& button,
                   const QString& prompt)
{
    QFileDialog dialog(topWindow(), title, start, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!prompt.isEmpty())
        dialog.setLabelText(QFileDialog::FileName, prompt);
    return ask(dialog, button);
}

QString chooseFileToSave(const QString& title, const QString& start, const QString& filter)
{
    QFileDialog dialog(topWindow(), title, start, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QFileInfo(start).suffix());
    return ask(dialog, "Salvestada");
}

QString chooseFolder(const QString& title, const QString& start)
{
    QFileDialog dialog(topWindow(), title, start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return ask(dialog, "Valida");
}

} // namespace tolvik::widgets
