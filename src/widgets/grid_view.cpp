/*
 * Feeds a Qt table from the columns and rows of a grid, and hands mouse clicks back to the grid,
 * which decides what they do. The model keeps its own row and column counts, and `sync` has to
 * bring them up to date after the form has changed its rows or columns. Cell contents are not
 * stored: each `data` call asks the grid afresh. The view lays out the columns from
 * `naturalWidths`, and its `grid` pointer must be set before it is measured, resized or painted.
 * An open cell editor floats over the current cell, so whatever moves cells has to end in
 * `placeEditor`.
 */
#include "widgets/grid_view.h"

#include "widgets/editors.h"
#include "widgets/window.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <numeric>

namespace tolvik::widgets {
namespace {

// A column with choices counts as text whatever its mask is, as the user sees the words of the
// choice; a press column never does.
bool isText(const GridColumn& column)
{
    return !column.onPress && (column.choices || column.mask.kind == Mask::Kind::Text);
}

int alignmentOf(const GridColumn& column)
{
    const bool number = column.mask.kind == Mask::Kind::Number && !column.choices;
    return (column.onPress ? Qt::AlignHCenter : number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

} // namespace

// Qt requires counts to change between the begin and end calls, so `rows_` and `columns_` are what
// Qt has been told, not what the grid holds now. Rows are added or removed at the end: going from
// 3 to 5 announces rows 3 to 4 as new, going back announces 3 to 4 as removed. Changed contents
// with an equal count announce nothing.
void GridBase::Model::sync()
{
    if (const int columns = static_cast<int>(grid_.columns_.size()); columns != columns_) {
        beginResetModel();
        columns_ = columns;
        endResetModel();
    }
    const int rows = grid_.count_();
    if (rows > rows_) {
        beginInsertRows({}, rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    } else if (rows < rows_) {
        beginRemoveRows({}, rows, rows_ - 1);
        rows_ = rows;
        endRemoveRows();
    }
}

QVariant GridBase::Model::data(const QModelIndex& index, int role) const
{
    // The form may have removed rows since the last `sync`, so the row is checked against the live
    // count and not against `rows_`.
    if (!index.isValid() || index.row() >= grid_.count_())
        return {};
    try {
        return cellData(index.row(), index.column(), role);
    } catch (const std::exception&) {
        // No window can be opened while painting; the next action meets the same fault and reports it.
        return role == Qt::DisplayRole ? "?" : QVariant();
    }
}

QVariant GridBase::Model::cellData(int row, int column, int role) const
{
    const GridColumn& declared = grid_.columns_[column];
    // Barred means an editable column whose cell in this row refuses editing. A column that is
    // never editable is not barred and keeps its normal colours.
    const auto barred = [&] { return declared.editable && !grid_.canEdit(row, column); };
    switch (role) {
    case Qt::DisplayRole:
        return grid_.textOf(row, column);
    case Qt::CheckStateRole:
        // The value is read as a bool only after `isTick` has said yes; for other cells an empty
        // variant means that no box is drawn.
        return !grid_.isTick(row, column) ? QVariant() : declared.get(row).as<bool>() ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return alignmentOf(declared);
    case Qt::ForegroundRole:
        return barred() || (declared.greyWhen && declared.greyWhen(row)) ? QColor(0x7a828e) : QVariant();
    case Qt::BackgroundRole:
        // The red of a row goes before the colours of press columns and barred cells.
        if (grid_.red_ && grid_.red_(row))
            return QColor(255, 128, 128);
        return declared.onPress ? QColor(0xdde2e9) : barred() ? QColor(0xeceff3) : QVariant();
    default:
        return {};
    }
}

QVariant GridBase::Model::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_)
        return {};
    const GridColumn& column = grid_.columns_[section];
    if (role == Qt::FontRole && grid_.sorted_ && *grid_.sorted_ == section)
        return QFont(grid_.view_->font().families(), -1, QFont::Bold);
    return role == Qt::DisplayRole ? column.heading : role == Qt::TextAlignmentRole ? alignmentOf(column) : QVariant();
}

GridBase::View::View()
{
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 9);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setHorizontalScrollMode(ScrollPerPixel);
    setAlternatingRowColors(true);
    setWordWrap(false);
}

// Wide enough for all natural widths plus the vertical scroll bar, but at least 240, and high
// enough for `shownRows_` rows. Widths of 60, 100 and 90 with a scroll bar of 16 give 266, and 270
// with the margin of 4.
QSize GridBase::View::sizeHint() const
{
    const int width =
        std::accumulate(naturalWidths.begin(), naturalWidths.end(), verticalScrollBar()->sizeHint().width());
    const int heading = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->sizeHint().height();
    return {std::max(width, 240) + 4, heading + grid->shownRows_ * verticalHeader()->defaultSectionSize() + 4};
}

void GridBase::View::spread()
{
    // Only text columns wider than 70 take part, so that short codes keep their width.
    const auto stretches = [&](size_t column) { return isText(grid->columns_[column]) && naturalWidths[column] > 70; };
    const int natural = std::accumulate(naturalWidths.begin(), naturalWidths.end(), 0);
    int stretching = 0;
    for (size_t column = 0; column < naturalWidths.size(); ++column)
        stretching += stretches(column) ? naturalWidths[column] : 0;
    // Texts give up a third of their room before the grid starts to scroll sideways.
    const int spare = std::max(viewport()->width() - natural, -stretching / 3);
    for (size_t column = 0; column < naturalWidths.size(); ++column) {
        const int own = naturalWidths[column];
        // With natural widths of 60 for a number and 200 and 100 for texts, a viewport of 420
        // leaves 60 to spare, shared as 40 and 20. A viewport of 200 lacks 160, but the texts give
        // up only 100. Without any stretching column the spare is never negative, and all columns
        // grow in proportion.
        const int share = stretching == 0 ? spare * own / natural : stretches(column) ? spare * own / stretching : 0;
        // Integer division rounds a negative share towards zero, which would leave the columns a
        // little too wide; the extra pixel makes up for it. In the case of -100 above, the texts
        // become 133 and 66.
        setColumnWidth(static_cast<int>(column), own + share - (share < 0 ? 1 : 0));
    }
    placeEditor();
}

void GridBase::View::placeEditor()
{
    if (grid->editor_)
        grid->editor_->widget()->setGeometry(visualRect(currentIndex()));
}

// A right click acts anywhere on the grid, but only once the focused field has let go; if it does
// not, nothing happens, as the second branch wants the left button. A left click counts only on a
// cell.
void GridBase::View::report(QMouseEvent* event, bool twice)
{
    if (event->button() == Qt::RightButton && grid->onRightClick_ && grid->window_.finishField())
        grid->window_.act(grid->onRightClick_);
    else if (const QModelIndex index = indexAt(event->pos()); index.isValid() && event->button() == Qt::LeftButton)
        grid->clicked(index.row(), index.column(), twice);
}

// The base class is not called, so Qt moves neither the current cell nor the selection by itself.
// Qt sends a double click as a press first, so the grid hears of a single click before the double
// one.
void GridBase::View::mousePressEvent(QMouseEvent* event)
{
    report(event, false);
}

void GridBase::View::mouseDoubleClickEvent(QMouseEvent* event)
{
    report(event, true);
}

void GridBase::View::keyPressEvent(QKeyEvent* event)
{
    // An ignored key event goes on to the parent widget, so the table's own key navigation never
    // runs.
    event->ignore();
}

void GridBase::View::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (!grid->hasEntry() || !hasFocus() || !currentIndex().isValid())
        return;
    QPainter painter(viewport());
    painter.setPen(QPen(QColor(0x2f6db5), 2));
    // The pen is 2 wide and centred on the line; drawn one pixel further in, the frame stays
    // inside the cell.
    painter.drawRect(visualRect(currentIndex()).adjusted(1, 1, -1, -1));
}

void GridBase::View::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    spread();
    // Comes after `spread`, since the place of the current cell depends on the new widths. A lower
    // view could otherwise leave that cell out of sight.
    scrollTo(currentIndex());
}

void GridBase::View::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    placeEditor();
}

} // namespace tolvik::widgets
