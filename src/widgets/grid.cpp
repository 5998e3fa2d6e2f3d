#include "widgets/grid.h"

#include "company/entry_checks.h"
#include "widgets/editors.h"
#include "widgets/grid_view.h"
#include "widgets/messages.h"
#include "widgets/window.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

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

} // namespace

GridBase::GridBase(Window& window, std::function<int()> count)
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
        // As `valekuupaev` says it: the fields stand below the screen's `User`, which opens windows of its own.
        teade2(wrongDate);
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
    if (editor_ || !isTyping(event) || window_.keys_.contains(key))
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
