/*
 * Turns a table into an Excel file held in memory, in layers that each wrap the one before. Values
 * become cell records, the records form a sheet, workbook records go in front of the sheet, and
 * the resulting stream is cut into sectors with a directory and an allocation table. Offsets and
 * sector numbers are computed from lengths, so the order in which the pieces are joined has to
 * match that arithmetic.
 */
#include "base/error.h"
#include "printing/exports.h"

#include <QtEndian>

// An Excel 5.0 workbook is a stream of BIFF5 records, named "Book", inside a compound file.

namespace tolvik::printing {
namespace {

using storage::Dbf;

// Row numbers and the row count are written as 16-bit words. With the heading, 65534 records make
// 65535 rows, the most that such a word can count.
constexpr int mostRows = 65535;
constexpr int sectorSize = 512;
constexpr int linksPerSector = sectorSize / 4;
constexpr qint32 freeSector = -1;
constexpr qint32 endOfChain = -2;
constexpr qint32 tableSector = -3;

enum class Record : quint16 {
    End = 0x0a,
    Font = 0x31,
    Window = 0x3d,
    CodePage = 0x42,
    ColumnInfo = 0x7d,
    Sheet = 0x85,
    Style = 0xe0,
    Dimensions = 0x200,
    Number = 0x203,
    Label = 0x204,
    Logical = 0x205,
    SheetWindow = 0x23e,
    Begin = 0x809,
};

/// The first 15 styles belong to the application.
enum Style : quint16 { General = 15, TwoDecimals, Date, StyleCount };

// The type of each argument decides how many bytes it takes, so callers cast where the width
// matters: qint32(0) adds four bytes, quint16(0) two.
template <class... Parts>
QByteArray packed(Parts... parts)
{
    QByteArray bytes((sizeof parts + ...), 0);
    char* at = bytes.data();
    ((qToLittleEndian(parts, at), at += sizeof parts), ...);
    return bytes;
}

// Values are cut to 16 bits without a check; callers have to keep them in range.
template <class... Parts>
QByteArray words(Parts... parts)
{
    return packed(static_cast<quint16>(parts)...);
}

QByteArray record(Record kind, const QByteArray& body = {})
{
    return words(kind, body.size()) + body;
}

QByteArray label(int row, int column, const QString& text)
{
    // The length written is that of the encoded bytes, so encoding has to come before the record
    // is put together.
    const QByteArray bytes = CodePage::windows1252().encode(text.left(255));
    return record(Record::Label, words(row, column, General, bytes.size()) + bytes);
}

QByteArray cell(int row, int column, const Value& value, int decimals)
{
    const auto number = [&](Style style, double content) {
        return record(Record::Number, words(row, column, style) + packed(content));
    };
    if (value.is<bool>())
        return record(Record::Logical, words(row, column, General, value.as<bool>()));
    // Dates are stored as day counts: 1 January 2000 becomes 36526. The Date style is what makes
    // such a number show as a date.
    if (const auto date = value.as<QDate>(); date.isValid())
        return number(Date, static_cast<double>(QDate(1899, 12, 30).daysTo(date)));
    // The format's floating point keeps 15 digits; a longer account number goes as a text.
    if (value.is<Number>() && value.as<Number>().abs() < 1'000'000'000'000'000)
        return number(decimals == 2 ? TwoDecimals : General, value.as<Number>().toString(decimals).toDouble());
    return value.isEmpty() ? QByteArray() : label(row, column, value.as<QString>());
}

QByteArray sheet(const Dbf& table)
{
    const std::vector<int> records = table.liveRecords();
    if (records.size() >= mostRows)
        throw Error(Fault::Overflow, "Exceli tabelisse ei mahu nii palju ridu.");
    const auto& columns = table.columns();
    const int count = static_cast<int>(columns.size());
    QByteArray bytes = record(Record::Begin, words(0x500, 0x10, 0, 0));
    for (int column = 0; column < count; ++column) {
        // The width is given in 1/256 of a character: a column of 5 is raised to 10, plus 2, and
        // written as 3072.
        const int width = std::clamp(columns[column].width, 10, 40) + 2;
        bytes += record(Record::ColumnInfo, words(column, column, width * 256, General, 0, 0));
    }
    bytes += record(Record::Dimensions, words(0, records.size() + 1, 0, count, 0));
    for (int column = 0; column < count; ++column)
        bytes += label(0, column, columns[column].name);
    // Rows are numbered without gaps, whatever the record numbers; row 0 holds the column names.
    for (int row = 1; const int recno : records) {
        for (int column = 0; column < count; ++column)
            bytes += cell(row, column, table.value(recno, column), columns[column].decimals);
        ++row;
    }
    return bytes + record(Record::SheetWindow, words(0x6b6, 0, 0, 0, 0)) + record(Record::End);
}

QByteArray book(const Dbf& table)
{
    QByteArray bytes = record(Record::Begin, words(0x500, 0x05, 0, 0)) + record(Record::CodePage, words(1252)) +
                       record(Record::Window, words(0, 0, 16000, 10000, 0x38, 0, 0, 1, 600));
    bytes += record(Record::Font, words(200, 0, 0x7fff, 400, 0, 0, 0) + "\5Arial").repeated(5);
    // Cells refer to a style by its position in this sequence, so the loop has to follow the order
    // of the Style enum.
    for (int style = 0; style < StyleCount; ++style) {
        const int format = style == TwoDecimals ? 2 : style == Date ? 14 : 0;
        bytes += record(Record::Style, words(0, format, style < General ? 0xfff5 : 1, 0x420, 0x20c0, 0, 0, 0));
    }
    // The sheet's offset has to count this very record, which contains it. The offset takes four
    // bytes whatever its value, so a trial with 0 gives the true length, 21 bytes: after 900 bytes
    // the sheet starts at 921.
    const auto rest = [](qsizetype sheetOffset) {
        return record(Record::Sheet, packed(qint32(sheetOffset), quint16(0)) + "\6Andmed") + record(Record::End);
    };
    return bytes + rest(bytes.size() + rest(0).size()) + sheet(table);
}

// Gives 128 bytes, four to a sector. The length of a name counts bytes with a closing zero, 10 for
// "Book"; a name may have at most 31 letters, since padding does not shorten it.
QByteArray directoryEntry(const QString& name, char kind, qint32 child, qint32 firstSector, qint32 size)
{
    QByteArray entry;
    for (const QChar letter : name)
        entry += words(letter.unicode());
    entry = entry.leftJustified(64, 0) + words(name.isEmpty() ? 0 : 2 * name.size() + 2) + kind + '\1';
    return (entry + packed(freeSector, freeSector, child)).leftJustified(116, 0) + packed(firstSector, size, qint32(0));
}

/// Sectors: the stream, the directory, then the allocation table.
QByteArray compoundFile(QByteArray stream)
{
    // A stream below 4096 bytes would have to go into a second, finer allocation table.
    const auto streamSectors =
        static_cast<qint32>(std::max<qsizetype>(8, (stream.size() + sectorSize - 1) / sectorSize));
    // Padded before the directory is built, which therefore records the padded size: a book of
    // 1000 bytes is entered as 4096.
    stream = stream.leftJustified(qsizetype(streamSectors) * sectorSize, 0);
    // The table also needs links for the directory and for its own sectors, hence the division by
    // 127. With 126 stream sectors, 126 + 1 + 1 fill one table sector exactly; 127 need two.
    const qint32 tableSectors = (streamSectors + linksPerSector - 1) / (linksPerSector - 1);
    // The header has room for 109 table sector numbers after its first 76 bytes, which limits the
    // stream to 13842 sectors, about 7 MB.
    constexpr int mostTableSectors = 109;
    if (tableSectors > mostTableSectors)
        throw Error(Fault::Overflow, "Exceli tabelisse ei mahu nii palju ridu.");

    QByteArray header = QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(16, 0) + words(0x3e, 3, 0xfffe, 9, 6) +
                        QByteArray(10, 0) + packed(tableSectors, streamSectors, 0, 4096, endOfChain, 0, endOfChain, 0);
    QByteArray links;
    // Each link names the sector that follows. Eight stream sectors give 1 to 7 and an end mark;
    // the second end mark is for the directory in sector 8, and the table starts at 9.
    for (qint32 sector = 1; sector < streamSectors; ++sector)
        links += packed(sector);
    links += packed(endOfChain, endOfChain);
    for (qint32 sector = 0; sector < tableSectors; ++sector) {
        header += packed(streamSectors + 1 + sector);
        links += packed(tableSector);
    }
    const QByteArray directory = directoryEntry("Root Entry", 5, 1, endOfChain, 0) +
                                 directoryEntry("Book", 2, freeSector, 0, static_cast<qint32>(stream.size())) +
                                 directoryEntry({}, 0, freeSector, 0, 0).repeated(2);
    // Filling with 0xff bytes makes each unused 32-bit entry equal to freeSector.
    return header.leftJustified(sectorSize, '\xff') + stream + directory +
           links.leftJustified(qsizetype(tableSectors) * sectorSize, '\xff');
}

} // namespace

QByteArray exportExcel(const Dbf& table)
{
    return compoundFile(book(table));
}

} // namespace tolvik::printing
