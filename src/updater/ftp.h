#pragma once

#include <QString>

#include <functional>

namespace tolvik::updater {

/// A file in the folder of the running executable, whatever the current folder is.
QString besideProgram(const QString& name);

struct Outcome {
    enum class Kind { Fetched, NotConnected, NotFetched };

    Kind kind;
    QString error;
};

/// Hears of the bytes received and the announced total; false stops the transfer.
using Progress = std::function<bool(qint64 received, qint64 total)>;

/// Brings a file of the update server, as `paigaldus.ini` names it, beside the program. A local file is replaced only
/// by a complete one.
Outcome fetch(const QString& name, const Progress& progress = {});

} // namespace tolvik::updater
