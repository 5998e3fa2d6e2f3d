/*
 * Turns rows, passed as untyped pointers, into report lines and into a table for export.
 * TableWriter reads all values once when it is constructed, and the printed cells, the totals and
 * the export draw on them. write() puts down the headings, walks the groups recursively and ends
 * with the totals. The export is a function with its own copies of columns and values, so it does
 * not depend on the layout or the rows still being there. Field types and names are worked out
 * only when it is called.
 */
#include "printing/table.h"

#include "printing/report.h"

namespace tolvik::printing {
namespace {

using Role = Line::Role;
using Values = std::vector<std::vector<Value>>;

/// A field name out of a heading: "Töötaja nimi" gives "tootaja_ni".
QString fieldName(const QString& heading, const std::vector<storage::Column>& taken)
{
    QString stem;
    // Decomposed, an accent is a character of its own beyond 127 and drops out, which leaves the
    // bare letter.
    for (const QChar letter : heading.simplified().toLower().normalized(QString::NormalizationForm_D))
        if (letter.unicode() < 128 && (letter.isLetterOrNumber() || letter == u' ' || letter == u'_'))
            stem += letter == u' ' ? QChar(u'_') : letter;
    // A name has to begin with a letter: "2. kvartal" gives "v2_kvartal".
    if (stem.isEmpty() || !stem.front().isLetter())
        stem.prepend(u'v');
    // A dBASE field name holds at most 10 characters.
    QString name = stem.left(10);
    // A second "Töötaja nimi" becomes "tootaja_2". Cutting at 8 leaves room for numbers of two
    // digits.
    for (int number = 2; std::ranges::count(taken, name, &storage::Column::name) > 0; ++number)
        name = stem.left(8) + QString::number(number);
    return name;
}

/// The narrowest field that holds all the values of a column.
storage::Column fieldFor(const Values& rows, size_t column, int decimals)
{
    const auto all = [&](auto test) {
        // Without rows no type can be told, so the columns of an empty table fall through to text
        // of width 1.
        return !rows.empty() && std::ranges::all_of(rows, [&](const auto& row) { return test(row[column]); });
    };
    if (all([](const Value& value) { return value.is<QDate>(); }))
        return {{}, 'D', 8};
    if (all([](const Value& value) { return value.is<bool>(); }))
        return {{}, 'L', 1};
    // Empty values do not turn a column of numbers into text.
    const bool numeric = all([](const Value& value) { return value.is<Number>() || value == Value(); });
    // The field needs a fixed number of decimals, so a negative setting becomes 4 for numbers.
    const Display display{numeric && decimals < 0 ? 4 : decimals};
    qsizetype width = numeric ? 12 : 1;
    for (const auto& row : rows)
        width = std::max(width, (numeric ? display(row[column], u'.') : row[column].as<QString>()).size());
    return {{}, numeric ? 'N' : 'C', static_cast<int>(std::min<qsizetype>(width, 254)), numeric ? display.decimals : 0};
}

} // namespace

Column& TableLayout::add(const QString& heading, std::function<Value(const void*)> value, int decimals, bool alignRight)
{
    // Adding to the end of a deque leaves references to its elements valid, so callers may hold on
    // to a column while they add more.
    Column& column = columns_.emplace_back();
    column.heading_ = heading;
    column.value_ = std::move(value);
    column.alignRight_ = alignRight;
    return column.decimals(decimals);
}

Column& TableLayout::rowNumber(const QString& heading)
{
    // Has no value function; TableWriter puts the number of the row in its place.
    return add(heading, {}, 0, true);
}

Column& TableLayout::blank(const QString& heading, int characters)
{
    const auto nothing = [](const void*) { return Value(""); };
    return add(heading, nothing, 0, false).width(characters);
}

void TableLayout::rowsPerSheet(int rows, const QString& sheetTotalCaption)
{
    rowsPerSheet_ = rows;
    sheetTotalCaption_ = sheetTotalCaption;
}

/// Turns a table layout and its rows into lines of a report.
class TableWriter {
public:
    TableWriter(Report& report, const TableLayout& table, const std::vector<const void*>& rows)
        : report_(report), table_(table), columns_(table.columns_), rows_(rows)
    {
        for (const void* row : rows) {
            std::vector<Value>& values = values_.emplace_back();
            // `values_` already contains the current row, so its size gives row numbers that start
            // at 1 and run on through groups and sheets.
            for (const Column& column : columns_)
                values.push_back(column.value_ ? column.value_(row) : Value(values_.size()));
        }
    }

    void write()
    {
        std::vector<int> widths;
        widths.reserve(columns_.size());
        for (const Column& column : columns_)
            widths.push_back(column.minimumWidth_);
        report_.beginBlock(table_.boxed_ ? Block::Kind::BoxedTable : Block::Kind::Table, widths);
        headings();
        if (rows_.empty())
            report_.addLine(Role::Plain, {{"Andmed puuduvad.", Align::Left, columnCount()}});
        else
            level(0, 0, rows_.size());
        // detail() closes a sheet only when the next one begins, so the last is closed here. With
        // 20 rows a sheet, 45 rows are summed as 0 to 20 and 20 to 40 there, and as 40 to 45 here.
        if (table_.rowsPerSheet_ > 0 && !rows_.empty())
            sums(Role::Subtotal, table_.sheetTotalCaption_, sheetStart_, rows_.size());
        // Without rows this still gives a total of zero, provided there is a caption and a summed
        // column.
        sums(Role::Total, table_.totalCaption_, 0, rows_.size());
        // Has to come last: the values are moved into the export, and the cells and sums above
        // read them.
        if (!report_.data_)
            report_.data_ = [columns = columns_, values = std::move(values_)] { return exported(columns, values); };
    }

private:
    static storage::Dbf exported(const std::deque<Column>& columns, const Values& rows)
    {
        std::vector<storage::Column> fields;
        for (const Column& column : columns) {
            // The number of fields so far is also the index of the current column, and their names
            // are the ones already taken.
            storage::Column field = fieldFor(rows, fields.size(), column.display_.decimals);
            field.name = fieldName(column.field_.isEmpty() ? column.heading_ : column.field_, fields);
            fields.push_back(field);
        }
        storage::Dbf dbf(fields);
        for (const auto& row : rows)
            dbf.append(row);
        return dbf;
    }

    int columnCount() const { return static_cast<int>(columns_.size()); }
    static Align alignOf(const Column& column) { return column.alignRight_ ? Align::Right : Align::Left; }
    Cell cell(size_t column, const Value& value, bool bold) const
    {
        return {columns_[column].display_(value, report_.head().decimalPoint), alignOf(columns_[column]), 1, bold};
    }

    void headings()
    {
        std::vector<Cell> upper;
        std::vector<Cell> lower;
        for (const Column& column : columns_) {
            // Neighbours with the same upper heading share one cell: none, A, A, none gives spans
            // of 1, 2 and 1. Empty ones are not merged.
            if (!upper.empty() && !column.upperHeading_.isEmpty() && upper.back().text == column.upperHeading_)
                ++upper.back().span;
            else
                upper.push_back({column.upperHeading_, Align::Centre, 1, true});
            lower.push_back({column.heading_, alignOf(column), 1, true});
        }
        // The upper row is left out when no column has an upper heading.
        if (std::ranges::any_of(upper, [](const Cell& cell) { return !cell.text.isEmpty(); }))
            report_.addLine(Role::ColumnHeadings, upper).keepWithNext = true;
        report_.addLine(Role::ColumnHeadings, lower).keepWithNext = true;
    }

    void level(size_t depth, size_t begin, size_t end)
    {
        if (depth == table_.groups_.size()) {
            for (size_t row = begin; row < end; ++row)
                detail(row);
            return;
        }
        const auto& group = table_.groups_[depth];
        // A group is a run of neighbouring rows with equal keys, so the rows must come in group
        // order: the keys A, A, B, A make three groups.
        for (size_t first = begin, next = begin; first < end; first = next) {
            const Value key = group.key(rows_[first]);
            while (next < end && group.key(rows_[next]) == key)
                ++next;
            // Not before the first group, which stays on the page with the title of the group
            // around it. The demand goes to the next line added, so it must precede the title.
            if (group.newPage && first > begin)
                report_.newPage();
            if (group.title)
                report_.addLine(Role::GroupTitle, {{group.title(rows_[first]), Align::Left, columnCount(), true}})
                    .keepWithNext = true;
            level(depth + 1, first, next);
            if (group.totalCaption)
                sums(Role::Subtotal, group.totalCaption(rows_[first]), first, next);
        }
    }

    void detail(size_t row)
    {
        // Sheets are counted in rows, whatever group these belong to. The exchange hands over the
        // old start for the sum and makes this row the start of the next sheet.
        if (table_.rowsPerSheet_ > 0 && row == sheetStart_ + table_.rowsPerSheet_) {
            sums(Role::Subtotal, table_.sheetTotalCaption_, std::exchange(sheetStart_, row), row);
            report_.newPage();
        }
        std::vector<Cell> cells;
        for (size_t column = 0; column < columns_.size(); ++column)
            cells.push_back(cell(column, values_[row][column], false));
        report_.addLine(Role::Plain, std::move(cells));
    }

    void sums(Role role, const QString& caption, size_t begin, size_t end)
    {
        const size_t firstSum = std::ranges::find(columns_, true, &Column::summed_) - columns_.begin();
        if (caption.isEmpty() || firstSum == columns_.size())
            return;
        std::vector<Cell> cells;
        // The caption spans the columns before the first sum. If the very first column is summed,
        // there is no place for it and it is left out.
        if (firstSum > 0)
            cells.push_back({caption, Align::Left, static_cast<int>(firstSum), true});
        for (size_t column = firstSum; column < columns_.size(); ++column) {
            // Adds up the values themselves, not the figures as displayed. Columns that are not
            // summed skip the loop and get an empty cell.
            Number total;
            for (size_t row = begin; row < end && columns_[column].summed_; ++row)
                total += values_[row][column].as<Number>();
            cells.push_back(cell(column, columns_[column].summed_ ? Value(total) : Value(), true));
        }
        // Ties the sum to the line above, so that it does not open a page by itself. There is such
        // a line, because the headings come first.
        report_.lines_.back().keepWithNext = true;
        report_.addLine(role, std::move(cells));
    }

    Report& report_;
    const TableLayout& table_;
    const std::deque<Column>& columns_;
    const std::vector<const void*>& rows_;
    Values values_;
    size_t sheetStart_ = 0;
};

void Report::addTable(const TableLayout& table, const std::vector<const void*>& rows)
{
    // The pointers in `rows` are needed only during this call.
    TableWriter(*this, table, rows).write();
}

} // namespace tolvik::printing
