#pragma once

#include "base/value.h"

#include <map>
#include <vector>

namespace tolvik::storage {

/// The named values of a settings file (`.mem`). The file is UTF-8 text, one value a line:
///
///     tolvik-mem 1
///     y_ymar = true
///     y_ylemus = "Direktor"
///     rpyh_a[1] = 2002-01-01
///     k_seaded[19,2] = 10.5
///     end 4
///
/// The last line counts the values, so that a file that lost lines is known as damaged.
class SettingsFile {
public:
    using Array = std::vector<std::vector<Value>>;

    SettingsFile() = default;
    /// Throws when the content is damaged; `path` names the file in the error.
    SettingsFile(const QByteArray& content, const QString& path);
    QByteArray content() const;

    /// Null when the file has no such value.
    const Value* find(const QString& name) const;
    void set(const QString& name, const Value& value);
    /// The rows of an array, each with its columns; a list has one column.
    Array array(const QString& name) const;
    void setArray(const QString& name, const Array& rows);

private:
    std::vector<std::pair<QString, Value>> values_;
};

} // namespace tolvik::storage
