#include "widgets/grid.h"

#include "company/entry_checks.h"
#include "widgets/desktop.h"
#include "widgets/editors.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

#include <numeric>

namespace tolvik::widgets {
namespace {

constexpr int sampledRows = 300;
constexpr int widestColumn = 320;

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isTyping(const QKeyEvent& event)
{
    const auto held = event.modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    // Both together are AltGr.
    return !event.text().isEmpty() && event.text().front().isPrint() && held != Qt::ControlModifier &&
           held != Qt::AltModifier;
}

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

// The Qt side of a grid. It only paints and reports clicks; `GridBase` decides.

class GridBase::Model : public QAbstractTableModel {
public:
    Model(const GridBase& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}

    /// Takes notice of rows that the form has added or removed.
    void sync();
    int rowCount(const QModelIndex& = {}) const override { return rows_; }
    int columnCount(const QModelIndex& = {}) const override { return columns_; }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QVariant cellData(int row, int column, int role) const;

    const GridBase& grid_;
    int rows_ = 0;
    int columns_ = 0;
};

class GridBase::View : public QTableView {
public:
    View();

    QSize sizeHint() const override;
    void placeEditor();
    /// Shares the spare width out among the text columns.
    void spread();

    GridBase* grid = nullptr;
    std::vector<int> naturalWidths;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void report(QMouseEvent* event, bool twice);
};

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
    const auto barred = [&] { return declared.editable && !grid_.canEdit(row, column); };
    switch (role) {
    case Qt::DisplayRole:
        return grid_.textOf(row, column);
    case Qt::CheckStateRole:
        return !grid_.isTick(row, column) ? QVariant() : declared.get(row).as<bool>() ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return alignmentOf(declared);
    case Qt::ForegroundRole:
        return barred() || (declared.greyWhen && declared.greyWhen(row)) ? QColor(0x7a828e) : QVariant();
    case Qt::BackgroundRole:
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

QSize GridBase::View::sizeHint() const
{
    const int width =
        std::accumulate(naturalWidths.begin(), naturalWidths.end(), verticalScrollBar()->sizeHint().width());
    const int heading = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->sizeHint().height();
    return {std::max(width, 240) + 4, heading + grid->shownRows_ * verticalHeader()->defaultSectionSize() + 4};
}

void GridBase::View::spread()
{
    const auto stretches = [&](size_t column) { return isText(grid->columns_[column]) && naturalWidths[column] > 70; };
    const int natural = std::accumulate(naturalWidths.begin(), naturalWidths.end(), 0);
    int stretching = 0;
    for (size_t column = 0; column < naturalWidths.size(); ++column)
        stretching += stretches(column) ? naturalWidths[column] : 0;
    // Texts give up a third of their room before the grid starts to scroll sideways.
    const int spare = std::max(viewport()->width() - natural, -stretching / 3);
    for (size_t column = 0; column < naturalWidths.size(); ++column) {
        const int own = naturalWidths[column];
        const int share = stretching == 0 ? spare * own / natural : stretches(column) ? spare * own / stretching : 0;
        setColumnWidth(static_cast<int>(column), own + share - (share < 0 ? 1 : 0));
    }
    placeEditor();
}

void GridBase::View::placeEditor()
{
    if (grid->editor_)
        grid->editor_->widget()->setGeometry(visualRect(currentIndex()));
}

void GridBase::View::report(QMouseEvent* event, bool twice)
{
    if (event->button() == Qt::RightButton && grid->onRightClick_ && grid->window_.finishField())
        grid->window_.act(grid->onRightClick_);
    else if (const QModelIndex index = indexAt(event->pos()); index.isValid() && event->button() == Qt::LeftButton)
        grid->clicked(index.row(), index.column(), twice);
}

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
    event->ignore();
}

void GridBase::View::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (!grid->hasEntry() || !hasFocus() || !currentIndex().isValid())
        return;
    QPainter painter(viewport());
    painter.setPen(QPen(QColor(0x2f6db5), 2));
    painter.drawRect(visualRect(currentIndex()).adjusted(1, 1, -1, -1));
}

void GridBase::View::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    spread();
    scrollTo(currentIndex());
}

void GridBase::View::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    placeEditor();
}

GridBase::GridBase(Host& window, std::function<int()> count)
    : Control(window, new View), count_(std::move(count)), view_(static_cast<View*>(widget_)),
      model_(new Model(*this, view_))
{
    view_->grid = this;
    view_->setModel(model_);
}

GridBase::~GridBase() = default;

int GridBase::currentIndex() const
{
    return std::min(row_, count_() - 1);
}

void GridBase::setCurrentIndex(int row)
{
    setCurrentCell(row, column_);
}

void GridBase::setCurrentCell(int row, int column)
{
    if (row != row_ || column != column_) {
        closeEditor();
        onEntry_.reset();
    }
    row_ = std::max(row, 0);
    column_ = std::clamp(column, 0, std::max(static_cast<int>(columns_.size()) - 1, 0));
}

void GridBase::onHeadingClick(const int& sorted, std::function<void(int)> action)
{
    sorted_ = &sorted;
    view_->horizontalHeader()->setSectionsClickable(true);
    QObject::connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, [this, action](int column) {
        // An open entry must reach its row before the rows change places.
        if (window_.finishField())
            window_.act([&] { action(column); });
    });
}

QString GridBase::textOf(int row, int column) const
{
    const GridColumn& declared = columns_[column];
    if (declared.text)
        return declared.text(row);
    const Value value = declared.get(row);
    if (!declared.choices)
        return value.is<bool>() ? QString() : declared.mask.display(value, decimalPoint());
    const auto chosen = std::ranges::find(*declared.choices, value, &Choice::value);
    return chosen != declared.choices->end() ? chosen->columns.value(0) : value.isEmpty() ? "" : value.as<QString>();
}

bool GridBase::hasEntry() const
{
    return std::ranges::any_of(columns_, &GridColumn::editable);
}

bool GridBase::canEdit(int row, int column) const
{
    const GridColumn& declared = columns_[column];
    return row >= 0 && declared.editable && (!declared.editableWhen || declared.editableWhen(row));
}

bool GridBase::isTick(int row, int column) const
{
    return columns_[column].get(row).is<bool>();
}

void GridBase::fitColumns()
{
    const QFontMetrics metrics = view_->fontMetrics();
    const int digit = metrics.horizontalAdvance(u'0');
    const int rows = count_();
    view_->naturalWidths.resize(columns_.size());
    bool widened = false;
    for (int index = 0; const GridColumn& column : columns_) {
        const bool isAmount = column.mask.display.decimals > 0;
        const bool isWords = column.choices || (column.editable && column.set && column.mask.width > 12);
        const int characters = std::max(column.minimumWidth, isWords                                            ? 16
                                                             : isAmount || column.mask.kind == Mask::Kind::Date ? 9
                                                                                                                : 2);
        int width = std::max(characters * digit, metrics.size(0, column.heading).width());
        for (int row = 0; row < rows; row += 1 + rows / sampledRows)
            width = std::max(width, std::min(metrics.horizontalAdvance(textOf(row, index)), widestColumn));
        int& natural = view_->naturalWidths[index++];
        widened |= width + 2 * digit + 4 > natural;
        natural = std::max(natural, width + 2 * digit + 4);
    }
    if (!widened)
        return;
    view_->horizontalHeader()->setHidden(std::ranges::all_of(columns_, &QString::isEmpty, &GridColumn::heading));
    view_->updateGeometry();
    view_->spread();
}

void GridBase::refresh()
{
    Control::refresh();
    const bool resized = model_->rowCount() != count_();
    model_->sync();
    if (!std::exchange(fitted_, true) || resized || count_() < sampledRows / 3)
        fitColumns();
    setCurrentIndex(currentIndex());
    if (const QModelIndex cell = model_->index(currentIndex(), column_); cell != view_->currentIndex()) {
        view_->setCurrentIndex(cell);
        view_->scrollTo(cell);
    }
    view_->viewport()->update();
    view_->horizontalHeader()->viewport()->update();
}

void GridBase::enter()
{
    if (canEdit(currentIndex(), column_))
        return;
    for (int column = 0; column < std::ssize(columns_); ++column)
        if (canEdit(currentIndex(), column)) {
            setCurrentCell(row_, column);
            return refresh();
        }
}

bool GridBase::wantsKey(int key) const
{
    return key == Qt::Key_Up || key == Qt::Key_Down;
}

bool GridBase::store(const Value& value)
{
    const int row = row_;
    const GridColumn& column = columns_[column_];
    const Value old = onEntry_.value_or(column.get(row));
    onEntry_ = old;
    column.set(row, value);
    const Leave verdict = column.onLeave ? column.onLeave(row, old) : Leave::Allow;
    if (verdict == Leave::Stay && editor_)
        return false;
    onEntry_.reset();
    closeEditor();
    if (verdict != Leave::Allow)
        column.set(row, old);
    else if (column.onChange && row < count_() && column.get(row) != old)
        column.onChange(row);
    return verdict == Leave::Allow;
}

bool GridBase::finish()
{
    if (!editor_)
        return true;
    const std::optional<Value> value = editor_->value();
    if (!value)
        // As `valekuupaev` says it: the fields stand below the screen's `User` and the message dialogs.
        refuseEntry(wrongDate);
    if (value && store(*value))
        return true;
    if (auto* line = editor_ ? qobject_cast<QLineEdit*>(editor_->widget()) : nullptr)
        line->selectAll();
    return false;
}

void GridBase::openEditor()
{
    const GridColumn& column = columns_[column_];
    editor_ = column.choices ? makeDropDown() : makeLineEditor(column.mask);
    if (column.choices)
        editor_->setChoices(*column.choices, true);
    editor_->display(column.get(row_));
    QWidget* widget = editor_->widget();
    widget->setParent(view_->viewport());
    view_->placeEditor();
    widget->show();
    view_->setFocusProxy(widget);
    widget->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        line->selectAll();
}

void GridBase::closeEditor()
{
    if (!editor_)
        return;
    QWidget* widget = std::exchange(editor_, nullptr)->widget();
    view_->setFocusProxy(nullptr);
    if (view_->window()->focusWidget() == widget)
        view_->setFocus();
    widget->hide();
    widget->deleteLater();
}

/// What Space or a click does in the current cell.
void GridBase::operate()
{
    const GridColumn& column = columns_[column_];
    if (column.onPress)
        return window_.act([&] { column.onPress(row_); });
    if (isTick(row_, column_))
        return window_.act([&] { store(!column.get(row_).as<bool>()); });
    if (!editor_)
        openEditor();
    if (auto* list = qobject_cast<QComboBox*>(editor_->widget()))
        list->showPopup();
}

bool GridBase::moveTo(int row, int column)
{
    if (!window_.finishField())
        return false;
    window_.act([&] {
        if (row >= count_() && row == currentIndex() + 1 && onPastEnd_)
            onPastEnd_();
        const std::pair before(currentIndex(), column_);
        setCurrentCell(std::min(row, count_() - 1), column);
        if (onMove_ && before != std::pair(currentIndex(), column_))
            onMove_();
    });
    return true;
}

/// To the next or the former cell to type in; false when there is none, and the focus is to leave the grid.
bool GridBase::moveOn(bool forward)
{
    if (!window_.finishField())
        return true;
    const int width = static_cast<int>(columns_.size());
    const int step = forward ? 1 : -1;
    for (int cell = currentIndex() * width + column_ + step; cell >= 0; cell += step) {
        if (cell >= count_() * width && onPastEnd_)
            window_.act(onPastEnd_);
        if (cell >= count_() * width)
            break;
        if (canEdit(cell / width, cell % width) && !columns_[cell % width].onPress)
            return moveTo(cell / width, cell % width), true;
    }
    return false;
}

bool GridBase::navigate(QKeyEvent& event)
{
    const int page = std::max(1, view_->viewport()->height() / view_->verticalHeader()->defaultSectionSize() - 1);
    const int row = currentIndex();
    switch (event.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (editor_ && editor_->wantsKey(event.key()))
            return false;
        return moveTo(row + (event.key() == Qt::Key_Down ? 1 : -1), column_), true;
    case Qt::Key_PageUp:
        return moveTo(row - page, column_), true;
    case Qt::Key_PageDown:
        return moveTo(std::min(row + page, count_() - 1), column_), true;
    case Qt::Key_Home:
    case Qt::Key_End:
        return !editor_ && (moveTo(event.key() == Qt::Key_Home ? 0 : count_() - 1, column_), true);
    case Qt::Key_Left:
    case Qt::Key_Right:
        return !editor_ && (moveTo(row, column_ + (event.key() == Qt::Key_Right ? 1 : -1)), true);
    default:
        return false;
    }
}

bool GridBase::startEntry(QKeyEvent& event)
{
    const int key = event.key();
    if (key == Qt::Key_Space || key == Qt::Key_F2 || key == Qt::Key_F4)
        return operate(), true;
    const bool erasing = key == Qt::Key_Delete || key == Qt::Key_Backspace;
    if (columns_[column_].onPress || isTick(row_, column_) || !(erasing || isTyping(event)))
        return false;
    openEditor();
    QCoreApplication::sendEvent(editor_->widget(), &event);
    return true;
}

bool GridBase::takeKey(QKeyEvent& event)
{
    const int key = event.key();
    const bool editable = canEdit(currentIndex(), column_);
    if (key == Qt::Key_Escape && editor_) {
        if (const auto old = std::exchange(onEntry_, {}))
            columns_[column_].set(row_, *old);
        closeEditor();
        return window_.refresh(), true;
    }
    if (isEnter(key) && onEnterWhenEmpty_ && currentIndex() < 0)
        return window_.act(onEnterWhenEmpty_), true;
    if (isEnter(key) && onActivate_ && currentIndex() >= 0 && !editable)
        return window_.act(onActivate_), true;
    if (isEnter(key) && editable && columns_[column_].onPress)
        return operate(), true;
    // Tab leaves a grid of ticks at once; it would take long through a list of all persons.
    const bool tab = (key == Qt::Key_Tab || key == Qt::Key_Backtab) && !(event.modifiers() & Qt::ControlModifier);
    if (isEnter(key) || (tab && editable && !isTick(row_, column_)))
        return hasEntry() && moveOn(key != Qt::Key_Backtab);
    if (navigate(event) || (editable && !editor_ && startEntry(event)))
        return true;
    if (editor_ || !isTyping(event) || window_.bindsKey(key))
        return false;
    return search(event.text()), true;
}

/// Typing goes to the first row that has a text with that beginning.
void GridBase::search(const QString& letters)
{
    const qint64 moment = QDateTime::currentMSecsSinceEpoch();
    const bool fresh = moment - std::exchange(soughtAt_, moment) > 1000;
    sought_ = fresh ? letters : sought_ + letters;
    for (int column = 0; column < std::ssize(columns_); ++column)
        for (int row = 0; row < count_(); ++row)
            if (textOf(row, column).startsWith(sought_, Qt::CaseInsensitive)) {
                moveTo(row, column_);
                return;
            }
}

void GridBase::clicked(int row, int column, bool twice)
{
    guarded([&] {
        const bool again = row == currentIndex() && column == column_;
        if (!window_.claimFocus(this) || !moveTo(row, column) || row != currentIndex())
            return;
        if (!canEdit(row, column)) {
            if (twice && onActivate_)
                window_.act(onActivate_);
        } else if (again || columns_[column].onPress || isTick(row, column)) {
            operate();
        }
    });
}

} // namespace tolvik::widgets
