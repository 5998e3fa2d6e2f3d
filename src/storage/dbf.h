#pragma once

#include "base/code_page.h"
#include "base/error.h"
#include "base/value.h"

#include <optional>
#include <vector>

namespace tolvik::storage {

struct Column {
    /// Lower case, ten characters at most.
    QString name;
    /// C character, N numeric, D date, L logical, I 4-byte integer, T date and time, M memo.
    char type = 'C';
    int width = 0;
    int decimals = 0;

    bool operator==(const Column&) const = default;
};

/// A value that its column cannot hold: too wide for it, or a text where a number belongs.
class DoesNotFit : public Error {
public:
    DoesNotFit(const QString& file, const Column& column, QString value,
               std::source_location where = std::source_location::current());

    /// The table's file name without its folder and extension.
    const QString& table() const { return table_; }
    const Column& column() const { return column_; }
    const QString& value() const { return value_; }

private:
    QString table_;
    Column column_;
    QString value_;
};

/// The bytes of one dBASE table and its memo file, in memory. Records count from 1, columns from 0.
class Dbf {
public:
    enum class Format {
        /// Header 30: the company's tables.
        Full,
        /// Header 03, which every tool reads. Integer, date-time and memo columns become numbers, dates and texts.
        Plain,
        /// As `Plain`, in code page 850.
        PlainDos
    };

    /// An empty table. `file` names it in error messages.
    explicit Dbf(std::vector<Column> columns, Format format = Format::Full, QString file = {});
    /// Throws when the bytes are not a whole table. `memo` is asked for only when the table has memo columns.
    Dbf(QByteArray bytes, const std::function<QByteArray()>& memo, QString file);
    /// Reads a table that lies outside any `Folder`: a shipped one, or one to import.
    static Dbf read(const QString& path);
    /// Writes such a table, with its memo file.
    void write(const QString& path) const;

    const std::vector<Column>& columns() const { return columns_; }
    /// -1 when the table has no such column.
    int column(const QString& name) const;
    /// Deleted records included.
    int count() const { return count_; }
    bool isDeleted(int recno) const { return record(recno).front() == '*'; }
    /// The numbers of the records that are not deleted.
    std::vector<int> liveRecords() const;

    /// Texts come without trailing blanks. A column of -1 gives the empty value.
    Value value(int recno, int column) const;
    Value value(int recno, const QString& name) const { return value(recno, column(name)); }
    /// The field as it is stored.
    QByteArrayView field(int recno, int column) const;
    QByteArrayView record(int recno) const;

    /// A blank record; returns its number.
    int append();
    /// A record with these values for the first columns.
    int append(const std::vector<Value>& values);
    /// Copies records of another table, field by field by name. Throws `DoesNotFit` when a value does not fit.
    void appendFrom(const Dbf& source, const std::vector<int>& records);
    /// A text is cut to the field's width and a number rounded to its decimals; a number that is too wide throws.
    void setValue(int recno, int column, const Value& value);
    void setDeleted(int recno, bool deleted);
    /// Drops the deleted records.
    void pack();
    void clear();

    const QByteArray& bytes() const { return bytes_; }
    /// Empty when the table has no memo columns.
    const QByteArray& memoBytes() const { return memo_; }
    qint64 offsetOf(int recno) const { return headerSize_ + qint64(recno - 1) * recordSize_; }

private:
    void readHeader();
    void setCount(int count);
    char* place(int recno, int column);
    QString memoText(QByteArrayView pointer) const;
    QByteArray storeMemo(const QString& text, int pointerWidth);
    QByteArray encode(const Column& column, const Value& value);
    [[noreturn]] void damaged() const;
    [[noreturn]] void doesNotFit(const Column& column, const Value& value) const;

    QString file_;
    QByteArray bytes_;
    QByteArray memo_;
    std::vector<Column> columns_;
    std::vector<int> offsets_;
    QByteArray blankRecord_;
    const CodePage* codePage_ = nullptr;
    int headerSize_ = 0;
    int recordSize_ = 0;
    int count_ = 0;
};

/// "tasud.dbf" gives "tasud.fpt".
QString memoFileOf(const QString& tableFile);

} // namespace tolvik::storage
