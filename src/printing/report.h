#pragma once

#include "company/company.h"
#include "printing/line.h"
#include "printing/table.h"

namespace tolvik::printing {

/// What every page says about where it comes from.
struct Letterhead {
    QString company;
    QString period;
    /// The date and time of printing, when the company wants it shown.
    QString stamp;
    QChar decimalPoint = u',';

    /// For the active month.
    static Letterhead of(Company& company);
};

/// A document, written from top to bottom. The renderer breaks it into pages and fits its tables to them.
class Report {
public:
    struct Field {
        QString label;
        Value value;
        Display display = {};
    };

    /// `name` is the layout's name. The title stands on the first page, unless it is empty.
    Report(QString name, const QString& title, Letterhead head);
    Report(QString name, const QString& title, Company& company)
        : Report(std::move(name), title, Letterhead::of(company))
    {
    }
    /// A finished text in fixed pitch, with form feeds between its pages. It is printed and saved as it stands.
    static Report ofText(QString name, const QString& text);

    void landscape() { landscape_ = true; }
    /// What the page header says in place of the active month.
    void period(const QString& text) { head_.period = text; }

    void heading(const QString& text, Align align = Align::Left);
    void text(const QString& text, Align align = Align::Left);
    void boldText(const QString& text, Align align = Align::Left);
    /// Labels with their values, `across` pairs side by side. Numbers align right; give amounts `money`.
    void fields(const std::vector<Field>& fields, int across = 1);
    /// Lines to sign on, side by side, each with its caption below.
    void signatures(const QStringList& captions);
    void fixedPitch(const QString& text);
    void gap();
    void rule();
    void newPage() { startsPage_ = !lines_.empty(); }
    /// What `write` adds stays on one page, if it fits on one.
    void together(const std::function<void()>& write);

    /// The first table of a report is also what an export writes, unless `exports` says otherwise.
    template <class Row>
    void add(const Table<Row>& table, const std::vector<Row>& rows)
    {
        std::vector<const void*> pointers;
        pointers.reserve(rows.size());
        for (const Row& row : rows)
            pointers.push_back(&row);
        addTable(table, pointers);
    }
    /// An export writes these stored rows, with all their fields.
    template <class Row>
    void exports(std::vector<Row> rows)
    {
        exports([rows = std::move(rows)] { return storage::dbfOf(rows); });
    }
    /// An export writes the table's columns of these rows; nothing is printed.
    template <class Row>
    void exports(const Table<Row>& table, const std::vector<Row>& rows)
    {
        Report aside(name_, {}, head_);
        aside.add(table, rows);
        exports(aside.data_);
    }
    void exports(std::function<storage::Dbf()> data) { data_ = std::move(data); }

    /// For a number within a sentence.
    QString format(const Number& number, int decimals = 2) const
    {
        return number.toString(decimals, head_.decimalPoint);
    }

    const QString& name() const { return name_; }
    const QString& title() const { return title_; }
    const Letterhead& head() const { return head_; }
    bool isLandscape() const { return landscape_; }
    /// The text of `ofText`; absent for a layout.
    const std::optional<QString>& finishedText() const { return finishedText_; }
    const std::vector<Block>& blocks() const { return blocks_; }
    const std::vector<Line>& lines() const { return lines_; }
    /// The table to export; the lines of the report when it has no table.
    storage::Dbf data() const;

private:
    friend class TableWriter;

    void addTable(const TableLayout& table, const std::vector<const void*>& rows);
    void beginBlock(Block::Kind kind, std::vector<int> minimumWidths = {0});
    Line& addLine(Line::Role role, std::vector<Cell> cells);

    QString name_;
    QString title_;
    Letterhead head_;
    bool landscape_ = false;
    bool startsPage_ = false;
    std::optional<QString> finishedText_;
    std::vector<Block> blocks_;
    std::vector<Line> lines_;
    std::function<storage::Dbf()> data_;
};

inline constexpr Display money{.decimals = 2};

} // namespace tolvik::printing
