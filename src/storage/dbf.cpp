/*
 * Keeps a whole DBF table as the bytes of its file and reads and changes fields in place, with
 * long texts in a second buffer for the memo file. Both constructors go through readHeader, which
 * derives columns, offsets and the blank record from the header, so a table built in memory meets
 * the same checks as one read from disk. Values leave through value and enter through setValue,
 * which insists on the exact width of the column. Records count from 1, and a change of their
 * number goes through setCount, which renews the header's count and the end mark.
 */
#include "storage/dbf.h"

#include "base/clock.h"
#include "base/error.h"
#include "storage/file.h"

#include <QFileInfo>
#include <QtEndian>

#include <cstring>

namespace tolvik::storage {
namespace {

constexpr int entrySize = 32; // of the header's first block and of each column's description
constexpr char endOfColumns = 0x0d;
constexpr char endOfFile = 0x1a;
constexpr int backlinkSize = 263;
constexpr int memoHeaderSize = 512;
constexpr int memoBlockSize = 64;

template <class Whole>
QByteArray littleEndian(Whole value)
{
    QByteArray bytes(sizeof value, 0);
    qToLittleEndian(value, bytes.data());
    return bytes;
}

bool isBinary(const Column& column)
{
    return !QByteArrayView("CNFDLM").contains(column.type) || (column.type == 'M' && column.width == 4);
}

bool hasFittingWidth(const Column& column)
{
    switch (column.type) {
    case 'D':
    case 'T':
        return column.width == 8;
    case 'I':
        return column.width == 4;
    case 'M':
        return column.width == 4 || column.width == 10;
    case 'N':
    case 'F':
        return column.width > column.decimals && column.decimals <= 18;
    default:
        return column.width > 0;
    }
}

// Turns a column into one of a simpler type. Eleven places take the longest 32-bit number,
// -2147483648; a moment loses its time of day, and a memo becomes text that is cut at 254
// characters.
Column plain(const Column& column)
{
    switch (column.type) {
    case 'I':
        return {column.name, 'N', 11};
    case 'T':
        return {column.name, 'D', 8};
    case 'M':
        return {column.name, 'C', 254};
    default:
        return column;
    }
}

// Other marks fall to Windows-1252, among them the 0x03 that the constructor writes unless the
// format is PlainDos.
const CodePage& codePageOf(uchar mark)
{
    switch (mark) {
    case 0x01:
        return CodePage::dos437();
    case 0x02:
        return CodePage::dos850();
    case 0xcc:
        return CodePage::windows1257();
    default:
        return CodePage::windows1252();
    }
}

QByteArrayView withoutPadding(QByteArrayView field)
{
    while (!field.isEmpty() && (field.back() == ' ' || field.back() == '\0'))
        field.chop(1);
    return field;
}

std::optional<Number> decodeNumber(QByteArrayView field)
{
    field = withoutPadding(field);
    if (const auto number = Number::parse(std::string_view(field.data(), field.size())))
        return number;
    // Other programs fill a field that overflowed with asterisks or an exponent; the value is lost.
    if (field.isEmpty() || field.contains('*') || field.contains("E+") || field.trimmed() == ".")
        return Number();
    return std::nullopt;
}

// 20240229 splits into 2024, 2 and 29. Blanks give 0 and so an invalid date.
QDate decodeDate(QByteArrayView field)
{
    const int digits = field.toInt();
    return digits > 0 ? QDate(digits / 10000, digits / 100 % 100, digits % 100) : QDate();
}

// The field holds a Julian day and the milliseconds since midnight. Eight spaces have to be tested
// apart, since as a number they would be a day far above zero.
QDateTime decodeMoment(QByteArrayView field)
{
    const auto day = qFromLittleEndian<qint32>(field.data());
    const auto time = QTime::fromMSecsSinceStartOfDay(qFromLittleEndian<qint32>(field.data() + 4));
    return day <= 0 || field == "        " ? QDateTime() : QDateTime(QDate::fromJulianDay(day), time);
}

QByteArray emptyMemoFile()
{
    QByteArray bytes(memoHeaderSize, 0);
    qToBigEndian<quint32>(memoHeaderSize / memoBlockSize, bytes.data());
    qToBigEndian<quint16>(memoBlockSize, bytes.data() + 6);
    return bytes;
}

bool hasMemo(const std::vector<Column>& columns)
{
    return std::ranges::count(columns, 'M', &Column::type) > 0;
}

} // namespace

Dbf::Dbf(std::vector<Column> columns, Format format, QString file) : file_(std::move(file)), bytes_(entrySize, 0)
{
    const bool full = format == Format::Full;
    if (!full)
        std::ranges::transform(columns, columns.begin(), plain);
    // Byte 0 of a record is its deletion mark, so fields begin at 1.
    qint32 offset = 1;
    for (const Column& column : columns) {
        bytes_ += column.name.toUpper().toLatin1().left(10).leftJustified(11, 0) + column.type;
        bytes_ += littleEndian(offset) + char(column.width) + char(column.decimals) + QByteArray(14, 0);
        offset += column.width;
    }
    bytes_ += endOfColumns + QByteArray(full ? backlinkSize : 0, 0);
    bytes_[0] = full ? 0x30 : 0x03;
    // The size is known only now: two columns give 32 + 64 + 1 = 97 bytes, or 360 with the zero
    // bytes that the full format adds.
    qToLittleEndian<quint16>(bytes_.size(), bytes_.data() + 8);
    qToLittleEndian<quint16>(offset, bytes_.data() + 10);
    bytes_[28] = hasMemo(columns) ? 0x02 : 0x00;
    bytes_[29] = format == Format::PlainDos ? 0x02 : 0x03;
    readHeader();
    clear();
}

Dbf::Dbf(QByteArray bytes, const std::function<QByteArray()>& memo, QString file)
    : file_(std::move(file)), bytes_(std::move(bytes))
{
    readHeader();
    if (!hasMemo(columns_))
        return;
    try {
        memo_ = memo();
    } catch (const Error& error) {
        if (error.fault() != Fault::FileNotFound)
            throw;
    }
    // A memo file that was not found has left memo_ empty and is reported here too. A block size
    // of zero is refused because storeMemo divides by it.
    if (memo_.size() < memoHeaderSize || qFromBigEndian<quint16>(memo_.constData() + 6) == 0)
        throw Error(Fault::MemoDamaged, "Mälufail puudub või on rikutud.", memoFileOf(file_));
}

Dbf Dbf::read(const QString& path)
{
    return {readFile(path), [&] { return readFile(resolve(".", memoFileOf(path))); }, path};
}

void Dbf::write(const QString& path) const
{
    // The memo goes first, so that a failure in between leaves no newly stored pointer without its
    // text.
    if (!memo_.isEmpty())
        writeFile(memoFileOf(path), memo_);
    writeFile(path, bytes_);
}

void Dbf::readHeader()
{
    if (bytes_.size() <= entrySize || !QByteArrayView("\x03\x30\x31\xf5").contains(bytes_.at(0)))
        damaged();
    const char* header = bytes_.constData();
    count_ = qFromLittleEndian<qint32>(header + 4);
    headerSize_ = qFromLittleEndian<quint16>(header + 8);
    recordSize_ = qFromLittleEndian<quint16>(header + 10);
    codePage_ = &codePageOf(header[29]);
    if (count_ < 0 || headerSize_ <= entrySize || headerSize_ + qint64(count_) * recordSize_ > bytes_.size())
        damaged();

    blankRecord_ = " ";
    for (int at = entrySize; header[at] != endOfColumns; at += entrySize) {
        // The next entry must start inside the header, which keeps the read of header[at] within
        // the checked bytes even when the end mark is missing.
        if (at + entrySize >= headerSize_)
            damaged();
        const char* entry = header + at;
        Column column{QString::fromLatin1(entry, qstrnlen(entry, 10)).toLower(), entry[11], uchar(entry[16])};
        if (column.type == 'N' || column.type == 'F')
            column.decimals = uchar(entry[17]);
        if (column.name.isEmpty() || !hasFittingWidth(column))
            damaged();
        // The blank record as built so far gives the offset: columns of widths 10 and 8 start at 1
        // and 11, and the record has 19 bytes.
        offsets_.push_back(static_cast<int>(blankRecord_.size()));
        blankRecord_ += QByteArray(column.width, isBinary(column) ? '\0' : ' ');
        columns_.push_back(column);
    }
    if (columns_.empty() || blankRecord_.size() != recordSize_)
        damaged();
}

// Gives -1 for an unknown name; value answers that with an empty value, while field and setValue
// throw.
int Dbf::column(const QString& name) const
{
    for (size_t index = 0; index < columns_.size(); ++index)
        if (columns_[index].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(index);
    return -1;
}

std::vector<int> Dbf::liveRecords() const
{
    std::vector<int> records;
    records.reserve(count_);
    for (int recno = 1; recno <= count_; ++recno)
        if (!isDeleted(recno))
            records.push_back(recno);
    return records;
}

// The view begins with the deletion mark and points into bytes_, so it must not be kept across an
// append.
QByteArrayView Dbf::record(int recno) const
{
    if (recno < 1 || recno > count_)
        throw Error(Fault::RecordOutOfRange, QString("Kirjet %1 ei ole.").arg(recno), file_);
    return {bytes_.constData() + offsetOf(recno), recordSize_};
}

QByteArrayView Dbf::field(int recno, int column) const
{
    return record(recno).sliced(offsets_.at(column), columns_[column].width);
}

char* Dbf::place(int recno, int column)
{
    // The offset is taken first because data() may detach the bytes into a new buffer, where the
    // old address would be wrong.
    const qsizetype offset = field(recno, column).data() - bytes_.constData();
    return bytes_.data() + offset;
}

Value Dbf::value(int recno, int column) const
{
    if (column < 0)
        return {};
    const QByteArrayView stored = field(recno, column);
    switch (columns_[column].type) {
    case 'C':
        return codePage_->decode(withoutPadding(stored));
    case 'N':
    case 'F':
        if (const auto number = decodeNumber(stored))
            return *number;
        damaged();
    case 'I':
        return qFromLittleEndian<qint32>(stored.data());
    case 'L':
        return QByteArrayView("TtYy").contains(stored.front());
    case 'D':
        return decodeDate(stored);
    case 'T':
        return decodeMoment(stored);
    case 'M':
        return memoText(stored);
    default:
        return {};
    }
}

QString Dbf::memoText(QByteArrayView pointer) const
{
    // Four bytes are a binary pointer, other widths hold digits. With blocks of 64 bytes, block 8
    // gives a start of 520, behind the block's 8-byte head, whose last four bytes hold the length.
    const qint64 block = pointer.size() == 4 ? qFromLittleEndian<quint32>(pointer.data()) : pointer.toLongLong();
    if (block == 0)
        return {};
    const qint64 start = block * qFromBigEndian<quint16>(memo_.constData() + 6) + 8;
    if (start >= memoHeaderSize && start <= memo_.size())
        if (const qint64 size = qFromBigEndian<quint32>(memo_.constData() + start - 4); start + size <= memo_.size())
            return codePage_->decode({memo_.constData() + start, size});
    throw Error(Fault::MemoDamaged, "Mälufail puudub või on rikutud.", memoFileOf(file_));
}

// Appends the text as a new block and returns the pointer for the field; a text that it replaces
// stays behind in memo_ until clear.
QByteArray Dbf::storeMemo(const QString& text, int pointerWidth)
{
    if (text.isEmpty())
        return {pointerWidth, pointerWidth == 4 ? '\0' : ' '};
    const int blockSize = qFromBigEndian<quint16>(memo_.constData() + 6);
    // Pads to a full block and returns the number of the next: with blocks of 64, 525 bytes grow
    // to 576, which is block 9. The outer remainder adds nothing when the size already fits.
    const auto fillBlock = [&] {
        memo_.append((blockSize - memo_.size() % blockSize) % blockSize, '\0');
        return static_cast<quint32>(memo_.size() / blockSize);
    };
    const quint32 block = fillBlock();
    QByteArray head(8, 0);
    head[3] = 1; // a text, not a picture
    qToBigEndian<quint32>(text.size(), head.data() + 4);
    memo_ += head + codePage_->encode(text);
    const quint32 nextFree = fillBlock();
    qToBigEndian(nextFree, memo_.data());
    return pointerWidth == 4 ? littleEndian(block) : QByteArray::number(block).rightJustified(pointerWidth);
}

QByteArray Dbf::encode(const Column& column, const Value& value)
{
    switch (column.type) {
    case 'C':
        // Text is cut to the width without complaint; a number or another value turned into text
        // must fit whole.
        if (!value.is<QString>() && value.as<QString>().size() > column.width)
            doesNotFit(column, value);
        return codePage_->encode(value.as<QString>()).leftJustified(column.width, ' ', true);
    case 'N':
    case 'F':
        return value.as<Number>().toString(column.decimals).toLatin1().rightJustified(column.width);
    case 'I':
        return littleEndian<qint32>(value.as<Number>().rounded().toInt());
    case 'L':
        return value.as<bool>() ? "T" : "F";
    case 'D': {
        const auto date = value.as<QDate>();
        // 29 February 2024 becomes 20240229; an invalid date becomes blanks, which decodeDate
        // takes back as invalid.
        const int digits = date.year() * 10000 + date.month() * 100 + date.day();
        return date.isValid() ? QByteArray::number(digits).rightJustified(8, '0') : QByteArray(8, ' ');
    }
    case 'T': {
        const auto moment = value.as<QDateTime>();
        return littleEndian<qint32>(moment.isValid() ? moment.date().toJulianDay() : 0) +
               littleEndian<qint32>(moment.time().msecsSinceStartOfDay());
    }
    case 'M':
        return storeMemo(value.as<QString>(), column.width);
    default:
        doesNotFit(column, value);
    }
}

void Dbf::setValue(int recno, int column, const Value& value)
{
    const Column& target = columns_.at(column);
    // Storing an equal text again would only add another block to the memo.
    if (target.type == 'M' && this->value(recno, column) == value)
        return;
    const QByteArray encoded = encode(target, value);
    // Checked before the record is touched, so a refused value leaves its bytes as they were.
    if (encoded.size() != target.width)
        doesNotFit(target, value);
    std::memcpy(place(recno, column), encoded.constData(), target.width);
}

void Dbf::setDeleted(int recno, bool deleted)
{
    place(recno, 0)[-1] = deleted ? '*' : ' ';
}

int Dbf::append()
{
    // Drops the end mark, which setCount puts back behind the new record.
    bytes_.truncate(offsetOf(count_ + 1));
    bytes_ += blankRecord_;
    setCount(count_ + 1);
    return count_;
}

int Dbf::append(const std::vector<Value>& values)
{
    const int recno = append();
    for (size_t column = 0; column < values.size(); ++column)
        setValue(recno, static_cast<int>(column), values[column]);
    return recno;
}

void Dbf::appendFrom(const Dbf& source, const std::vector<int>& records)
{
    struct Pair {
        int from;
        int to;
        bool sameBytes;
    };
    std::vector<Pair> pairs;
    // Columns pair by name; those missing in the source stay blank. Memo pointers cannot be copied
    // as bytes, since they lead into the source's own memo, and texts in another code page need
    // converting.
    for (int to = 0; to < std::ssize(columns_); ++to)
        if (const int from = source.column(columns_[to].name); from >= 0)
            pairs.push_back(
                {from, to,
                 source.columns_[from] == columns_[to] && columns_[to].type != 'M' && source.codePage_ == codePage_});

    for (const int original : records) {
        const int copy = append();
        for (const auto& [from, to, sameBytes] : pairs) {
            if (sameBytes) {
                std::memcpy(place(copy, to), source.field(original, from).data(), columns_[to].width);
                continue;
            }
            const Value carried = source.value(original, from);
            if (carried.isEmpty())
                continue;
            setValue(copy, to, carried);
            // encode may cut text silently, so the stored value is read back and compared. An
            // empty result is no loss when the text was a number or a number went into a number
            // field, where rounding may leave nothing.
            const Value kept = value(copy, to);
            const bool cut =
                carried.is<QString>() && kept.is<QString>() && kept.as<QString>().size() < carried.as<QString>().size();
            const bool lost = kept.isEmpty() && (carried.is<QString>() ? !Number::parse(carried.as<QString>())
                                                                       : !carried.is<Number>() || !kept.is<Number>());
            if (cut || lost)
                doesNotFit(columns_[to], carried);
        }
    }
}

void Dbf::pack()
{
    int kept = 0;
    char* bytes = bytes_.data();
    // Records move down in ascending order, so none is overwritten before its turn: with 2 of 4
    // deleted, 3 goes to 2 and 4 to 3. memmove allows source and target to be the same place.
    for (const int recno : liveRecords())
        std::memmove(bytes + offsetOf(++kept), bytes + offsetOf(recno), recordSize_);
    setCount(kept);
}

void Dbf::clear()
{
    setCount(0);
    if (hasMemo(columns_))
        memo_ = emptyMemoFile();
}

void Dbf::setCount(int count)
{
    // Growth by one record keeps the date unless it is the first; other calls stamp today's, with
    // the year counted from 1900, so 2024 is stored as 124.
    if (count <= 1 || count != count_ + 1) {
        const QDate day = today();
        bytes_[1] = char(day.year() - 1900);
        bytes_[2] = char(day.month());
        bytes_[3] = char(day.day());
    }
    count_ = count;
    bytes_.truncate(offsetOf(count + 1));
    bytes_ += endOfFile;
    qToLittleEndian<qint32>(count, bytes_.data() + 4);
}

void Dbf::damaged() const
{
    throw Error(Fault::TableDamaged, "Andmebaas on rikutud.", file_);
}

DoesNotFit::DoesNotFit(const QString& file, const Column& column, QString value, std::source_location where)
    : Error(Fault::Overflow,
            QString("Väärtus %1 ei mahu väljale %2.%3.").arg(value, QFileInfo(file).baseName(), column.name), file,
            where),
      table_(QFileInfo(file).baseName()), column_(column), value_(std::move(value))
{
}

void Dbf::doesNotFit(const Column& column, const Value& value) const
{
    throw DoesNotFit(file_, column, value.as<QString>());
}

QString memoFileOf(const QString& tableFile)
{
    // The memo lies beside its table: wages.dbf gives wages.fpt, and a name without a suffix gets
    // one.
    const QString suffix = QFileInfo(tableFile).suffix();
    return (suffix.isEmpty() ? tableFile + '.' : tableFile.chopped(suffix.size())) + "fpt";
}

} // namespace tolvik::storage
