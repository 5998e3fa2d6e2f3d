// make_tables DATA OUT: writes the schema file and the shipped tables into OUT.
//
// DATA/NAME.tsv holds the table NAME: a line of field names, then a line for each row, with tabs between the cells.
// A logical cell is T or F; a cell "@FILE" stands for the text of DATA/FILE.

#include "base/error.h"
#include "records/schema.h"
#include "storage/file.h"

#include <QDir>

#include <iostream>

using namespace tolvik;

namespace {

QString textOf(const QString& path)
{
    return QString::fromUtf8(storage::readFile(path));
}

Value cellValue(const storage::Column& column, const QString& cell, const QDir& data)
{
    if (column.type == 'L')
        return cell == u"T";
    if (column.type == 'C' && cell.size() > column.width)
        throw Error(Fault::Overflow, "too long for " + column.name + ": " + cell);
    return cell.startsWith(u'@') ? textOf(data.filePath(cell.mid(1))) : cell;
}

storage::Dbf readTable(const storage::Declaration& table, const QDir& data)
{
    storage::Dbf dbf(table.columns);
    const QStringList lines = textOf(data.filePath(table.name + ".tsv")).split(u'\n', Qt::SkipEmptyParts);
    const QStringList names = lines.value(0).split(u'\t');
    for (const QString& line : lines.mid(1)) {
        const int recno = dbf.append();
        for (int index = 0; const QString& cell : line.split(u'\t')) {
            const int column = dbf.column(names.value(index++));
            dbf.setValue(recno, column, cellValue(dbf.columns().at(column), cell, data));
        }
    }
    return dbf;
}

} // namespace

int main(int argc, char** argv)
try {
    if (argc != 3)
        return 2;
    const QDir data(argv[1]);
    const QDir out(argv[2]);
    for (const storage::Declaration* table : shippedTables())
        if (data.exists(table->name + ".tsv"))
            readTable(*table, data).write(out.filePath(table->file()));
    schemaTable().write(out.filePath(schemaFile));
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
