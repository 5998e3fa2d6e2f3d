#pragma once

#include <QString>

/// The standard dialogs for files and folders. Each returns the chosen path, or no text when it was cancelled.
/// A `filter` reads "Pildid (*.bmp *.jpg)" and matches in any case.
namespace tolvik::widgets {

QString chooseFile(const QString& title, const QString& start, const QString& filter, const QString& button = "Valida");
QString chooseFileToSave(const QString& title, const QString& start, const QString& filter);
QString chooseFolder(const QString& title, const QString& start);

} // namespace tolvik::widgets
