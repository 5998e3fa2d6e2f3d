/*
 * Writes a table's live rows out as file bytes: as a table in the plain format, as fixed-width
 * lines or as comma text. Each of these works on a plain copy made first, so the two text forms
 * can count its records from 1 without meeting a deleted one.
 */
#include "printing/exports.h"

namespace tolvik::printing {
namespace {

using storage::Dbf;

Dbf plainCopy(const Dbf& table)
{
    Dbf copy(table.columns(), Dbf::Format::Plain);
    for (const int recno : table.liveRecords()) {
        const int row = copy.append();
        for (int column = 0; column < std::ssize(table.columns()); ++column)
            copy.setValue(row, column, table.value(recno, column));
    }
    return copy;
}

QByteArray onOneLine(QByteArrayView text)
{
    // One space for each character, so a field keeps its width in the fixed-width lines.
    return text.toByteArray().replace('\r', ' ').replace('\n', ' ');
}

/// As spreadsheets read it back, whatever commas or quotes the text holds.
QByteArray quoted(QByteArray text)
{
    return '"' + text.replace('"', "\"\"") + '"';
}

} // namespace

QByteArray exportDbf(const Dbf& table)
{
    return plainCopy(table).bytes();
}

QByteArray exportFixedWidth(const Dbf& table)
{
    const Dbf plain = plainCopy(table);
    QByteArray file;
    // The first byte of a dBASE record is its deletion mark, not data, and is left out.
    for (int recno = 1; recno <= plain.count(); ++recno)
        file += onOneLine(plain.record(recno).sliced(1)) + "\r\n";
    return file;
}

QByteArray exportCommaText(const Dbf& table)
{
    const Dbf plain = plainCopy(table);
    QByteArray file;
    for (int recno = 1; recno <= plain.count(); ++recno) {
        QByteArrayList fields;
        for (int column = 0; column < std::ssize(plain.columns()); ++column) {
            // The padding has to go before the quotes are added, which would otherwise enclose it.
            const QByteArray field = onOneLine(plain.field(recno, column)).trimmed();
            fields << (plain.columns()[column].type == 'C' ? quoted(field) : field);
        }
        file += fields.join(',') + "\r\n";
    }
    return file;
}

} // namespace tolvik::printing
