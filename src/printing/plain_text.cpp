/*
 * Renders a report as lines of characters, with form feeds only where the report itself demands a
 * page. A first pass over all lines settles the column widths of each block, and a second writes
 * the lines with them, so every cell is known to fit before it is padded. A finished text skips
 * both and comes back unchanged.
 */
#include "printing/plain_text.h"

#include <numeric>

namespace tolvik::printing {
namespace {

using Role = Line::Role;
using Widths = std::vector<int>;

constexpr int gutter = 2;
constexpr int textWidth = 78;

QString oneLine(QString text)
{
    // One character for one, so the text keeps the length that measure() counted.
    return text.replace(u'\n', u' ');
}

int spanWidth(const Widths& widths, size_t first, int span)
{
    // Gutters lie only between the columns: 10, 8 and 6 make 24 + 2 * 2 = 28.
    return std::accumulate(widths.begin() + first, widths.begin() + first + span, gutter * (span - 1));
}

std::vector<Widths> measure(const Report& report)
{
    std::vector<Widths> blocks;
    for (const Block& block : report.blocks())
        blocks.push_back(block.kind == Block::Kind::Text ? Widths{textWidth} : block.minimumWidths);
    // Single cells first, so that a cell over several columns widens them only when it must.
    for (const bool spanning : {false, true})
        for (const Line& line : report.lines())
            for (size_t column = 0; const Cell& cell : line.cells) {
                Widths& widths = blocks[line.block];
                const int lack = static_cast<int>(cell.text.size()) - spanWidth(widths, column, cell.span);
                column += cell.span;
                // The last column of the span takes the whole lack: 16 characters over columns of
                // 5 and 6, which make 13 with their gutter, widen the second to 9.
                if (lack > 0 && spanning == (cell.span > 1))
                    widths[column - 1] += lack;
            }
    return blocks;
}

QString lineText(const Line& line, const Widths& widths)
{
    QString text;
    for (size_t column = 0; const Cell& cell : line.cells) {
        const int width = spanWidth(widths, column, cell.span);
        const qsizetype room = width - cell.text.size();
        const qsizetype indent = cell.align == Align::Right ? room : cell.align == Align::Centre ? room / 2 : 0;
        text += (QString(indent, u' ') + oneLine(cell.text)).leftJustified(width + gutter);
        column += cell.span;
    }
    return trimRight(text);
}

} // namespace

QString plainText(const Report& report)
{
    if (report.finishedText())
        return *report.finishedText();
    const Letterhead& head = report.head();
    QStringList out{trimRight(head.company + "   " + head.period + "   " + head.stamp), report.title(), ""};
    const std::vector<Widths> widths = measure(report);
    const std::vector<Line>& lines = report.lines();
    for (size_t index = 0; index < lines.size(); ++index) {
        const Line& line = lines[index];
        const Widths& columns = widths[line.block];
        const QString rule(spanWidth(columns, 0, static_cast<int>(columns.size())), u'-');
        if (line.startsPage)
            out << "\f";
        // 28 dots and 4 spaces make 32, a signature column of 30 with its gutter, so the dots
        // stand above their captions as long as no caption is longer than 30.
        if (report.blocks()[line.block].kind == Block::Kind::Signatures)
            out << "" << QString(28, u'.').append("    ").repeated(std::ssize(line.cells)).trimmed();
        if (line.role == Role::Rule || line.role == Role::Subtotal || line.role == Role::Total)
            out << rule;
        if (line.role != Role::Rule)
            out << lineText(line, columns);
        // Only the last heading row is underlined. Another line must follow column headings, or
        // at() throws; TableWriter adds one even for a table without rows.
        if (line.role == Role::ColumnHeadings && lines.at(index + 1).role != Role::ColumnHeadings)
            out << rule;
    }
    return out.join("\r\n") + "\r\n";
}

} // namespace tolvik::printing
