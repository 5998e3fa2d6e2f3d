/*
 * Collects a document as blocks and lines for the renderers. Methods that add content open a block
 * and append lines to it, while a demand for a new page waits for the next line. Keeping lines
 * together is only marked here and carried out when the pages are made. A finished text is held
 * twice, as it stands and as fixed-pitch lines.
 */
#include "printing/report.h"

#include "printing/plain_text.h"

namespace tolvik::printing {

using Kind = Block::Kind;
using Role = Line::Role;

Letterhead Letterhead::of(Company& company)
{
    const auto settings = company.settings<Yparms>();
    return {company.name(), company.month().title(), settings.y_arukuup ? now().toString("dd.MM.yyyy HH:mm") : "",
            settings.y_koma ? u',' : u'.'};
}

Report::Report(QString name, const QString& title, Letterhead head)
    : name_(std::move(name)), title_(title.trimmed()), head_(std::move(head))
{
}

Report Report::ofText(QString name, const QString& text)
{
    Report report(std::move(name), {}, Letterhead());
    report.finishedText_ = text;
    report.fixedPitch(text);
    return report;
}

void Report::beginBlock(Kind kind, std::vector<int> minimumWidths)
{
    blocks_.push_back({kind, std::move(minimumWidths)});
}

Line& Report::addLine(Role role, std::vector<Cell> cells)
{
    // Needs an open block, as the line takes the index of the last one. The line also uses up a
    // waiting page demand. The returned reference holds only until another line is added.
    return lines_.emplace_back(Line{blocks_.size() - 1, role, std::move(cells), std::exchange(startsPage_, false)});
}

void Report::heading(const QString& text, Align align)
{
    beginBlock(Kind::Text);
    addLine(Role::Heading, {{.text = text, .align = align, .bold = true}}).keepWithNext = true;
}

void Report::text(const QString& text, Align align)
{
    beginBlock(Kind::Text);
    addLine(Role::Plain, {{text, align}});
}

void Report::boldText(const QString& text, Align align)
{
    beginBlock(Kind::Text);
    addLine(Role::Plain, {{.text = text, .align = align, .bold = true}});
}

void Report::fields(const std::vector<Field>& fields, int across)
{
    beginBlock(Kind::Fields, std::vector<int>(2 * static_cast<size_t>(across)));
    for (size_t index = 0; index < fields.size(); ++index) {
        // `across` must be at least 1. Five fields with two across give lines of two, two and one
        // pair.
        if (index % across == 0)
            addLine(Role::Plain, {});
        const auto& [label, value, display] = fields[index];
        const Align align = value.is<Number>() ? Align::Right : Align::Left;
        lines_.back().cells.push_back({label});
        lines_.back().cells.push_back({.text = display(value, head_.decimalPoint), .align = align, .bold = true});
    }
}

void Report::signatures(const QStringList& captions)
{
    // Keeps the signatures from standing alone on a new page.
    if (!lines_.empty())
        lines_.back().keepWithNext = true;
    std::vector<Cell> cells;
    for (const QString& caption : captions)
        cells.push_back({caption});
    // At least two columns, so that a single signature takes half the width and not all of it.
    beginBlock(Kind::Signatures, std::vector<int>(std::max<size_t>(cells.size(), 2), 30));
    addLine(Role::Plain, std::move(cells));
}

void Report::fixedPitch(const QString& text)
{
    beginBlock(Kind::FixedPitch);
    const QStringList pages = QString(text).remove(u'\r').split(u'\f');
    for (qsizetype page = 0; page < pages.size(); ++page) {
        // A form feed at the very end thus adds no empty page. The first page is kept even when
        // blank.
        if (page > 0 && isBlank(pages[page]))
            continue;
        if (page > 0)
            newPage();
        // The line end that closes a page would otherwise count as one more, empty line.
        for (const QString& line : pages[page].chopped(pages[page].endsWith(u'\n') ? 1 : 0).split(u'\n'))
            addLine(Role::Plain, {{trimRight(line)}});
    }
}

void Report::gap()
{
    text({});
}

void Report::rule()
{
    beginBlock(Kind::Text);
    addLine(Role::Rule, {});
}

void Report::together(const std::function<void()>& write)
{
    const size_t first = lines_.size();
    write();
    // The last line stays unmarked, or whatever is written next would be tied to it as well.
    for (size_t line = first; line + 1 < lines_.size(); ++line)
        lines_[line].keepWithNext = true;
}

storage::Dbf Report::data() const
{
    if (data_)
        return data_();
    storage::Dbf lines({{"rida", 'C', 254}});
    for (const QString& line : plainText(*this).split("\r\n"))
        lines.append({line});
    return lines;
}

} // namespace tolvik::printing
