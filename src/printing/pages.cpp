/*
 * Lays a report out on A4 pages and paints them. The constructor does all the measuring in a fixed
 * order: page size, title, column widths and font size of each block, then the height and place of
 * every line. Painting only reads that result, so preview, printer and PDF break at the same
 * points. Placed lines point into the report, which therefore must not gain lines afterwards.
 * Widths are worked out in multiples of the font size and become points once the font size is
 * settled.
 */
#include "printing/pages.h"

#include "printing/typeface.h"

#include <QBuffer>
#include <QPdfWriter>

#include <numeric>

namespace tolvik::printing {
namespace {

using Kind = Block::Kind;
using Role = Line::Role;

// In points of 1/72 inch, so this is just under 15 mm.
constexpr qreal margin = 42;
constexpr qreal headerHeight = 22;
constexpr qreal bodySize = 9;
constexpr qreal titleSize = 14;
constexpr qreal leading = 1.25;
// In font sizes:
constexpr qreal cellPadding = 0.4;
constexpr qreal digitWidth = 0.56;
constexpr qreal narrowestText = 13;

bool isTable(Kind kind)
{
    return kind == Kind::Table || kind == Kind::BoxedTable;
}

qreal total(const std::vector<qreal>& widths)
{
    return std::accumulate(widths.begin(), widths.end(), 0.0);
}

/// What the columns of a block ask for, in font sizes.
struct Demand {
    /// So that nothing has to be broken.
    std::vector<qreal> wanted;
    /// So that only headings and long texts are broken.
    std::vector<qreal> least;
    std::vector<bool> isText;
};

/// Shares `room` out among the columns. Returns the factor by which the font must shrink to make them fit.
qreal share(const Demand& demand, Kind kind, qreal room, std::vector<qreal>& widths)
{
    const qreal wanted = total(demand.wanted);
    const qreal least = total(demand.least);
    widths = wanted <= room ? demand.wanted : demand.least;
    // Even the least widths overflow. They stay as they are and the caller shrinks the font: a
    // room of 56.8 against a least of 71 gives 0.8, so 9 points become 7.2.
    if (least >= room)
        return room / least;
    // Each column gets the same fraction of what it still lacks. With wanted 30 and 30, least 10
    // and 30 and a room of 50, the fraction is 10 / 20 and the widths become 20 and 30. The
    // divisor is positive, since least < room < wanted here.
    if (wanted > room) {
        for (size_t column = 0; column < widths.size(); ++column)
            widths[column] += (demand.wanted[column] - widths[column]) * (room - least) / (wanted - least);
        return 1;
    }
    // A single pair of label and value keeps its natural width, so that the value stays close to
    // its label.
    if (kind == Kind::Fields && widths.size() == 2)
        return 1;
    std::vector<qreal> weights;
    for (size_t column = 0; column < widths.size(); ++column)
        weights.push_back(kind == Kind::Signatures ? 1 : widths[column] * (demand.isText[column] ? 3 : 1));
    // Text columns grow three times as fast as others of their width: two columns of 10, one of
    // them text, in a room of 40 get 15 and 5 more.
    for (size_t column = 0; column < widths.size(); ++column)
        widths[column] += (room - wanted) * weights[column] / total(weights);
    return 1;
}

void drawText(QPainter& painter, const Typeface& face, qreal size, const QRectF& box, Align align, const QString& text)
{
    if (text.isEmpty())
        return;
    const qreal spare = box.width() - face.width(text) * size;
    const qreal indent = align == Align::Right ? spare : align == Align::Centre ? spare / 2 : 0;
    if (const QFont font = face.font(size); painter.font() != font)
        painter.setFont(font);
    // The painter takes the baseline, hence the 0.97 of a font size below the top. Coordinates are
    // enlarged here by the drawing scale that paint() takes back.
    painter.drawText(QPointF(box.left() + indent, box.top() + size * 0.97) * Typeface::drawingScale, text);
}

void drawRule(QPainter& painter, const QRectF& area, const QColor& colour = Qt::black)
{
    painter.fillRect(QRectF(area.topLeft() * Typeface::drawingScale, area.size() * Typeface::drawingScale), colour);
}

} // namespace

Pages::Pages(const Report& report) : report_(report), size_(QPageSize(QPageSize::A4).sizePoints())
{
    // Has to come before anything that asks for bodyWidth().
    if (report.isLandscape())
        size_.transpose();
    if (!report.title().isEmpty())
        title_ = Typeface::bold().wrap(report.title(), bodyWidth() / titleSize);
    fitColumns();
    paginate();
}

qreal Pages::bodyWidth() const
{
    return size_.width() - 2 * margin;
}

const Typeface& Pages::faceOf(const Line& line, const Cell& cell) const
{
    if (report_.blocks()[line.block].kind == Kind::FixedPitch)
        return Typeface::fixedPitch();
    return cell.bold ? Typeface::bold() : Typeface::regular();
}

void Pages::fitColumns()
{
    const auto& blocks = report_.blocks();
    std::vector<Demand> demands;
    for (const Block& block : blocks) {
        Demand& demand = demands.emplace_back();
        // 10 characters ask for 10 * 0.56 + 0.8 = 6.4 font sizes. A minimum of 0 counts as one
        // character, so no column comes out without width.
        for (const int characters : block.minimumWidths)
            demand.wanted.push_back(std::max(characters, 1) * digitWidth + 2 * cellPadding);
        demand.least = demand.wanted;
        demand.isText.resize(demand.wanted.size());
    }
    for (const Line& line : report_.lines()) {
        Demand& demand = demands[line.block];
        const Kind kind = blocks[line.block].kind;
        for (size_t next = 0; const Cell& cell : line.cells) {
            const size_t column = std::exchange(next, next + cell.span);
            // Cells over several columns ask for nothing and are wrapped to whatever width their
            // columns get. The one column of a text block takes the whole page width anyway, and
            // signatures share it equally.
            if (cell.span > 1 || kind == Kind::Text || kind == Kind::Signatures)
                continue;
            const auto [whole, word] = faceOf(line, cell).extent(cell.text);
            const bool isHeading = line.role == Role::ColumnHeadings;
            const bool isText = !isHeading && cell.align == Align::Left && kind != Kind::FixedPitch;
            // What must stay in one piece: a word in a heading, up to 13 font sizes of a
            // left-aligned text, and the whole of anything else. A text 20 wide wants 20.8 with
            // its padding, but can do with 13.8.
            const qreal unbroken = isHeading ? word : isText ? std::min(whole, narrowestText) : whole;
            demand.wanted[column] = std::max(demand.wanted[column], whole + 2 * cellPadding);
            demand.least[column] = std::max(demand.least[column], unbroken + 2 * cellPadding);
            demand.isText[column] = demand.isText[column] || isText;
        }
    }
    for (size_t index = 0; index < blocks.size(); ++index) {
        const Kind kind = blocks[index].kind;
        const qreal size = kind == Kind::FixedPitch ? 10 : bodySize;
        Columns& columns = columns_.emplace_back();
        // The room is given in sizes of the unshrunk font, while the widths are multiplied by the
        // shrunk one. That brings the sum back to the page: 71 * 7.2 makes the 511 points between
        // the margins of an upright A4.
        columns.fontSize = size * share(demands[index], kind, bodyWidth() / size, columns.widths);
        columns.padding = cellPadding * columns.fontSize;
        for (qreal& width : columns.widths)
            width *= columns.fontSize;
    }
}

qreal Pages::fontSizeOf(const Line& line) const
{
    return line.role == Role::Heading ? 11 : columns_[line.block].fontSize;
}

qreal Pages::spaceAbove(const Line& line) const
{
    const Kind kind = report_.blocks()[line.block].kind;
    if (kind == Kind::FixedPitch)
        return 0;
    // Room to sign above the rule.
    if (kind == Kind::Signatures)
        return 36;
    return line.role == Role::Heading ? 7 : line.role == Role::GroupTitle ? 6 : isTable(kind) ? 2 : 1;
}

// Both heightOf() and paintLine() go through here, so text is drawn with the very breaks it was
// measured with.
void Pages::forCells(const Line& line,
                     const std::function<void(const Cell&, qreal, qreal, const QStringList&)>& visit) const
{
    const Columns& columns = columns_[line.block];
    qreal left = margin;
    auto column = columns.widths.begin();
    for (const Cell& cell : line.cells) {
        // The spans of a line must not add up to more columns than its block has, as nothing
        // checks the iterator. With fewer, the rest of the line stays empty.
        const qreal width = std::accumulate(column, column + cell.span, 0.0);
        visit(cell, left, width, faceOf(line, cell).wrap(cell.text, (width - 2 * columns.padding) / fontSizeOf(line)));
        left += width;
        column += cell.span;
    }
}

qreal Pages::heightOf(const Line& line) const
{
    // A line without cells, such as a rule, still takes up one row.
    qsizetype rows = 1;
    forCells(line, [&](const Cell&, qreal, qreal, const QStringList& text) { rows = std::max(rows, text.size()); });
    if (report_.blocks()[line.block].kind == Kind::FixedPitch)
        return rows * fontSizeOf(line) * 1.1;
    return spaceAbove(line) + rows * fontSizeOf(line) * leading + (line.role == Role::Heading ? 4 : 1.5);
}

void Pages::paginate()
{
    const std::vector<Line>& lines = report_.lines();
    std::vector<qreal> heights;
    heights.reserve(lines.size());
    for (const Line& line : lines)
        heights.push_back(heightOf(line));
    const qreal top = margin + (report_.finishedText() ? 0 : headerHeight);
    const qreal bottom = size_.height() - margin;

    pages_.emplace_back();
    qreal y = top + (title_.isEmpty() ? 0 : title_.size() * titleSize * leading + 8);
    const auto place = [&](size_t index) {
        pages_.back().push_back({&lines[index], y, heights[index]});
        y += heights[index];
    };
    // Where the current block begins, so that its column headings can be found again after a page
    // break.
    size_t blockStart = 0;
    for (size_t index = 0; index < lines.size(); ++index) {
        const Line& line = lines[index];
        if (line.block != lines[blockStart].block) {
            const auto& blocks = report_.blocks();
            y += isTable(blocks[line.block].kind) || isTable(blocks[lines[blockStart].block].kind) ? 6 : 0;
            blockStart = index;
        }
        qreal needed = heights[index];
        // Looks ahead only where a run of kept lines begins: the whole run must fit below `y`, or
        // it moves to the next page together. Inside a run each line counts alone. The 6 is the
        // largest gap there is between blocks, so the gaps are never underestimated.
        if (index == 0 || !lines[index - 1].keepWithNext)
            for (size_t next = index + 1;
                 next < lines.size() && lines[next - 1].keepWithNext && !lines[next].startsPage; ++next)
                needed += heights[next] + (lines[next].block == lines[next - 1].block ? 0 : 6);
        // A run taller than a page cannot be kept together, so it is placed line by line.
        if (needed > bottom - top)
            needed = heights[index];
        // A page is never left empty, even if the first line demands a new page or is too tall for
        // one.
        if (!pages_.back().empty() && (line.startsPage || y + needed > bottom)) {
            pages_.emplace_back();
            y = top;
            // Stops short of `index`, so a heading line that has itself moved to the new page is
            // not placed twice.
            for (size_t heading = blockStart; heading < index && lines[heading].role == Role::ColumnHeadings; ++heading)
                place(heading);
        }
        place(index);
    }
}

void Pages::paintFrame(QPainter& painter, int page) const
{
    const Letterhead& head = report_.head();
    const qreal inset = cellPadding * bodySize;
    // drawText() uses only the left edge, the top and the width, so the box needs no height.
    QRectF box(margin + inset, margin - 6, bodyWidth() - 2 * inset, 0);
    drawText(painter, Typeface::bold(), bodySize, box, Align::Left, head.company);
    drawText(painter, Typeface::regular(), bodySize, box, Align::Right, head.period);
    drawRule(painter, {margin, margin + 8, bodyWidth(), 0.5});

    box.moveTop(margin + headerHeight - 3);
    for (const QString& line : page == 0 ? title_ : QStringList()) {
        drawText(painter, Typeface::bold(), titleSize, box, Align::Left, line);
        box.translate(0, titleSize * leading);
    }

    box.moveTop(size_.height() - margin + 8);
    // The full title stands on the first page only, so later pages carry its first line in the
    // footer.
    const QString note = (page == 0 ? head.stamp : title_.value(0) + "   " + head.stamp).trimmed();
    drawText(painter, Typeface::regular(), 7.5, box, Align::Left, note);
    drawText(painter, Typeface::regular(), 7.5, box, Align::Right,
             QString("Lehekülg %1 / %2").arg(page + 1).arg(count()));
}

void Pages::paintLine(QPainter& painter, const Placed& placed) const
{
    const auto& [line, top, height] = placed;
    const Kind kind = report_.blocks()[line->block].kind;
    const qreal padding = columns_[line->block].padding;
    const qreal size = fontSizeOf(*line);
    // Fills and rules come first, so that the text is painted over them. The role decides before
    // the kind: a total in a table gets the rule above it, but not the thin one below.
    if (line->role == Role::ColumnHeadings)
        drawRule(painter, {margin, top, bodyWidth(), height}, QColor(0xe9ecef));
    else if (line->role == Role::Rule)
        drawRule(painter, {margin, top + height / 2, bodyWidth(), 0.5}, Qt::darkGray);
    else if (line->role == Role::Subtotal || line->role == Role::Total)
        drawRule(painter, {margin, top - 0.3, bodyWidth(), line->role == Role::Total ? 1 : 0.5});
    else if (kind == Kind::Table)
        drawRule(painter, {margin, top + height - 0.3, bodyWidth(), 0.3}, QColor(0xc8ccd0));

    forCells(*line, [&, top = top, height = height, line = line](const Cell& cell, qreal left, qreal width,
                                                                 const QStringList& text) {
        QRectF box(left + padding, top + spaceAbove(*line), width - 2 * padding, 0);
        // Ends 20 points short of the column, so that neighbouring rules do not run together.
        if (kind == Kind::Signatures)
            drawRule(painter, {box.left(), box.top() - 2, box.width() - 20, 0.5});
        // The upper edge of a row falls on the lower edge of the row above, and the right edge of
        // a cell on the left edge of the next, so shared edges do not come out double.
        if (kind == Kind::BoxedTable)
            for (const QRectF& edge :
                 {QRectF(left, top - 0.4, width, 0.4), QRectF(left, top + height - 0.4, width, 0.4),
                  QRectF(left, top, 0.4, height), QRectF(left + width, top, 0.4, height)})
                drawRule(painter, edge);
        for (const QString& row : text) {
            drawText(painter, faceOf(*line, cell), size, box, cell.align, row);
            box.translate(0, size * leading);
        }
    });
}

void Pages::paint(QPainter& painter, int page) const
{
    painter.save();
    // Takes back the enlargement made in drawText() and drawRule(), so callers can work in points.
    painter.scale(1 / Typeface::drawingScale, 1 / Typeface::drawingScale);
    painter.setPen(Qt::black);
    if (!report_.finishedText())
        paintFrame(painter, page);
    for (const Placed& placed : pages_.at(page))
        paintLine(painter, placed);
    painter.restore();
}

void Pages::print(QPagedPaintDevice& device, int blankPages) const
{
    // The page has to be set up before the painter begins. The device gets no margins of its own,
    // because the layout already contains them.
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(report_.isLandscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
    device.setPageMargins(QMarginsF());
    const Error notReady(Fault::PrinterNotReady, "Printer pole trükkimiseks valmis!");
    QPainter painter;
    if (!painter.begin(&device))
        throw notReady;
    // Device units to a point. The smaller ratio makes both sides of the page fit without
    // distorting it.
    const qreal scale = std::min(device.width() / size_.width(), device.height() / size_.height());
    painter.scale(scale, scale);
    for (int page = 0; page < count() + blankPages; ++page) {
        // begin() has already opened the first page. Blank pages are asked for in the same way,
        // but nothing is painted on them.
        if (page > 0 && !device.newPage())
            throw notReady;
        if (page < count())
            paint(painter, page);
    }
    if (!painter.end())
        throw notReady;
}

QByteArray Pages::pdf() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(report_.title());
    // print() ends its painter, which completes the document in `bytes` before they are returned.
    print(writer);
    return bytes;
}

} // namespace tolvik::printing
