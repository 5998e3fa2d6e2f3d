/*
 * Turns named values into a text file and back, one `name = literal` per line between a heading
 * and a closing count. The constructor rejects the whole content when a line or the count is
 * wrong. Arrays have no form of their own: they are ordinary values whose names carry indexes,
 * which `setArray` composes and `array` looks up.
 */
#include "storage/settings_file.h"

#include "base/error.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tolvik::storage {
namespace {

constexpr auto firstLine = "tolvik-mem 1";
constexpr auto emptyDate = "0000-00-00";

QString literal(const Value& value)
{
    if (value.is<bool>())
        return value.as<bool>() ? "true" : "false";
    if (value.is<QDate>())
        return value.isEmpty() ? emptyDate : value.as<QDate>().toString(Qt::ISODate);
    if (value.is<Number>())
        return value.as<QString>();
    // JSON escapes quotes and line breaks, so a text stays on one line. It is wrapped in an array,
    // and the outer brackets are then cut off: `["a"]` becomes `"a"`.
    const QByteArray list = QJsonDocument(QJsonArray{value.as<QString>()}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(list.mid(1).chopped(1));
}

std::optional<Value> parseLiteral(const QString& text)
{
    if (text == u"true" || text == u"false")
        return text == u"true";
    if (text.startsWith(u'"')) {
        const QJsonArray list = QJsonDocument::fromJson('[' + text.toUtf8() + ']').array();
        return list.size() == 1 ? std::optional<Value>(list.first().toString()) : std::nullopt;
    }
    if (const auto number = Number::parse(text))
        return *number;
    // The empty date does not parse as a valid one, so it is let through by its text and gives a
    // null date.
    const QDate date = QDate::fromString(text, Qt::ISODate);
    return date.isValid() || text == emptyDate ? std::optional<Value>(date) : std::nullopt;
}

// Indexes count from 0 in the code and from 1 in the file: row 0, column 1 of `a` is `a[1,2]`.
QString cellName(const QString& array, size_t row, size_t column)
{
    return QString("%1[%2,%3]").arg(array).arg(row + 1).arg(column + 1);
}

QString itemName(const QString& list, size_t row)
{
    return QString("%1[%2]").arg(list).arg(row + 1);
}

} // namespace

SettingsFile::SettingsFile(const QByteArray& content, const QString& path)
{
    const Error damaged(Fault::SettingsDamaged, "Mälumuutujate fail on rikutud.", path);
    const QStringList lines = QString::fromUtf8(content).remove(u'\r').split(u'\n', Qt::SkipEmptyParts);
    // The count shows that nothing was cut off: two values make four lines, and the last must be
    // `end 2`.
    if (!content.isValidUtf8() || lines.size() < 2 || lines.first() != firstLine ||
        lines.last() != "end " + QString::number(lines.size() - 2))
        throw damaged;
    for (const QString& line : lines.sliced(1, lines.size() - 2)) {
        // The first equals sign divides the line, so a text value may contain others.
        const qsizetype equals = line.indexOf(u'=');
        const auto value = parseLiteral(line.mid(equals + 1).trimmed());
        if (equals < 1 || !value)
            throw damaged;
        // Names are kept in lower case and `find` compares exactly, so lookups must use lower case
        // too.
        values_.emplace_back(line.left(equals).trimmed().toLower(), *value);
    }
}

QByteArray SettingsFile::content() const
{
    QStringList lines{firstLine};
    for (const auto& [name, value] : values_)
        lines << name + " = " + literal(value);
    lines << "end " + QString::number(values_.size()) << "";
    return lines.join("\r\n").toUtf8();
}

const Value* SettingsFile::find(const QString& name) const
{
    const auto found = std::ranges::find(values_, name, &std::pair<QString, Value>::first);
    return found == values_.end() ? nullptr : &found->second;
}

void SettingsFile::set(const QString& name, const Value& value)
{
    // Drops every entry of that name, then appends, so a changed value moves to the end of the
    // file.
    std::erase_if(values_, [&](const auto& named) { return named.first == name; });
    values_.emplace_back(name, value);
}

SettingsFile::Array SettingsFile::array(const QString& name) const
{
    // `rows.size()` is the index of the row sought next. A value under `a[1]` becomes its first
    // column, and cells continue from `a[1,2]`. The first row with neither form ends the array.
    for (Array rows;;) {
        std::vector<Value> row;
        if (const Value* item = find(itemName(name, rows.size())))
            row.push_back(*item);
        while (const Value* cell = find(cellName(name, rows.size(), row.size())))
            row.push_back(*cell);
        if (row.empty())
            return rows;
        rows.push_back(std::move(row));
    }
}

void SettingsFile::setArray(const QString& name, const Array& rows)
{
    // Old rows go first, so a shorter array leaves none behind. The bracket spares a plain `a` and
    // the array `ab`.
    std::erase_if(values_, [&](const auto& named) { return named.first.startsWith(name + '['); });
    for (size_t row = 0; row < rows.size(); ++row)
        for (size_t column = 0; column < rows[row].size(); ++column)
            values_.emplace_back(rows[row].size() == 1 ? itemName(name, row) : cellName(name, row, column),
                                 rows[row][column]);
}

} // namespace tolvik::storage
