#include "widgets/file_dialogs.h"

#include "widgets/messages.h"
#include "widgets/window.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

namespace tolvik::widgets {
namespace {

QString ask(QFileDialog& dialog, const QString& button)
{
    dialog.setLabelText(QFileDialog::Accept, button);
    // Qt's own size and column widths clip the sizes and dates of the files.
    dialog.resize(dialog.sizeHint().expandedTo({760, 480}));
    if (auto* files = dialog.findChild<QTreeView*>()) {
        files->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        files->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        // The kind of file is named in English only; the filter below says it already.
        files->setColumnHidden(2, true);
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
