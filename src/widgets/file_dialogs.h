#pragma once

#include <QString>

/// The standard dialogs for files and folders. Each returns the chosen path, or no text when it was cancelled.
/// A `filter` reads "Pildid (*.bmp *.jpg)" and matches in any case.
namespace tolvik::widgets {

/// `prompt` replaces the label of the file name.
QString chooseFile(const QString& title, const QString& start, const QString& filter, const QString& button = "Valida",
                   const QString& prompt = {});
QString chooseFileToSave(const QString& title, const QString& start, const QString& filter);
QString chooseFolder(const QString& title, const QString& start);

} // namespace tolvik::widgets
