/*
 * Builds the widgets in which a value is typed or chosen and puts them behind `Editor`, so that
 * callers need none of their Qt types. `setMask` or `setChoices` gives an editor its form,
 * `display` puts a value in and `value` reads the present one back. A change by the user calls
 * `edited`; a change through `display` does not, so a caller that displays a value does not hear
 * itself. Date fields read their text through `parseDate`, which leaves the value absent while the
 * date is unfinished.
 */
#include "widgets/editors.h"

#include "base/text.h"
#include "printing/typeface.h"
#include "widgets/decimal.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>

namespace tolvik::widgets {
namespace {

using Kind = Mask::Kind;

// Lets a keystroke into a line editor or turns it away. It answers Acceptable or Invalid and no
// third state, so the pattern must also take half-typed text such as "-" or "12,"; what the text
// is worth is settled later, in `LineEditor::value`.
class MaskValidator : public QValidator {
public:
    MaskValidator(const Mask& mask, QObject* parent) : QValidator(parent), mask_(mask)
    {
        const int decimals = mask.display.decimals;
        const QString fraction = decimals > 0 ? QString("([.,]\\d{0,%1})?").arg(decimals) : "";
        // A number of width 5 with 2 decimals that may be negative gives
        // `-?\d{0,5}([.,]\d{0,2})?`: "-12345,67" passes, a sixth digit before the point or a third
        // after it does not. With no decimals the separator is refused too.
        const QString pattern =
            mask.kind == Kind::Date ? "[\\d.]{0,10}"
            : mask.kind == Kind::Number
                ? QString("%1\\d{0,%2}%3").arg(mask.negative ? "-?" : "").arg(mask.width).arg(fraction)
                : QString("%1{0,%2}").arg(mask.digitsOnly ? "\\d" : ".").arg(mask.width);
        pattern_.setPattern(QRegularExpression::anchoredPattern(pattern));
    }

    State validate(QString& text, int&) const override
    {
        if (mask_.upperCase)
            text = text.toUpper();
        // Comma and point both become the decimal point in use, so either key serves. `text` is a
        // reference: the field takes over what is written here.
        if (mask_.kind == Kind::Number)
            text.replace(u',', decimalPoint()).replace(u'.', decimalPoint());
        if (mask_.kind == Kind::Date)
            text.replace(u',', u'.'); // the number pad's separator
        return pattern_.match(text).hasMatch() ? Acceptable : Invalid;
    }

private:
    Mask mask_;
    QRegularExpression pattern_;
};

// One line for a text, number or date, as the mask says. It listens to `textEdited`, which
// `setText` does not emit, so `display` reports no edit.
class LineEditor : public QLineEdit, public Editor {
public:
    explicit LineEditor(const Mask& mask)
    {
        setContextMenuPolicy(Qt::NoContextMenu);
        LineEditor::setMask(mask);
        connect(this, &QLineEdit::textEdited, [this] { edited(); });
    }

    QWidget* widget() override { return this; }
    bool changesAtOnce() const override { return false; }

    // An unfinished date such as "5.3" gives no value, while an empty date field gives the empty
    // date. A number field has a value at any time: text that `Number::parse` cannot read counts
    // as 0.
    std::optional<Value> value() const override
    {
        if (mask_.kind == Kind::Date)
            return parseDate(text());
        return mask_.kind == Kind::Number ? Value(Number::parse(text()).value_or(0)) : Value(trimRight(text()));
    }

    void display(const Value& value) override
    {
        const Value plain = mask_.kind == Kind::Number ? value.as<Number>() : value;
        const QString shown = trimRight(mask_.display(plain, decimalPoint()));
        // Setting the same text again would move the cursor and drop the selection.
        if (shown == text())
            return;
        setText(shown);
        setCursorPosition(0);
        if (hasFocus())
            selectAll();
        updateGeometry();
    }

    void setMask(const Mask& mask) override
    {
        mask_ = mask;
        // `setValidator` takes no ownership, so the validator needs this parent. `mask_` is set
        // before, because `isWide` below reads it.
        setValidator(new MaskValidator(mask, this));
        setAlignment(mask.kind == Kind::Number ? Qt::AlignRight : Qt::AlignLeft);
        setEchoMode(mask.password ? Password : Normal);
        setSizePolicy(isWide() ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    void setShownOnly(bool shownOnly) override
    {
        if (shownOnly == isReadOnly())
            return;
        setReadOnly(shownOnly);
        setFocusPolicy(shownOnly ? Qt::NoFocus : Qt::StrongFocus);
        setProperty("shownOnly", shownOnly);
        style()->polish(this);
    }

    // With digits 8 pixels wide, a text of width 20 gets 20 * 9 + 24 = 204 pixels, and a number of
    // width 8 with 2 decimals gets 10 * 8 + 24 = 104. A read-only field grows with its text, up to
    // 70 digits, which is why `display` calls `updateGeometry`.
    QSize sizeHint() const override
    {
        const int digit = fontMetrics().horizontalAdvance(u'0');
        const int decimals = std::max(mask_.display.decimals, 0);
        const int room = mask_.kind == Kind::Text
                             ? std::min(mask_.room > 0 ? mask_.room : mask_.width, 36) * (digit + 1)
                             : std::max(mask_.width + decimals, mask_.room) * digit;
        const int needed = isReadOnly() ? std::min(fontMetrics().horizontalAdvance(text()), 70 * digit) : 0;
        return {std::max(room, needed) + 3 * digit, QLineEdit::sizeHint().height()};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    bool isWide() const { return mask_.kind == Kind::Text && mask_.width >= 20; }

    Mask mask_;
};

class MemoEditor : public QPlainTextEdit, public Editor {
public:
    MemoEditor(int lines, bool fixedPitch) : lines_(lines)
    {
        setContextMenuPolicy(Qt::NoContextMenu);
        setTabChangesFocus(true);
        if (fixedPitch) {
            setFont(QFont(printing::Typeface::fixedPitch().font(1).families(), 9));
            setLineWrapMode(NoWrap);
        }
        connect(this, &QPlainTextEdit::textChanged, [this] { edited(); });
    }

    QWidget* widget() override { return this; }
    bool changesAtOnce() const override { return false; }
    // While it can be edited it keeps every key from the window; read-only it still keeps Up and
    // Down, which scroll it.
    bool wantsKey(int key) const override { return !isReadOnly() || key == Qt::Key_Up || key == Qt::Key_Down; }
    std::optional<Value> value() const override { return toPlainText(); }
    void setShownOnly(bool shownOnly) override { setReadOnly(shownOnly); }
    QSize sizeHint() const override
    {
        return {82 * fontMetrics().averageCharWidth(), (lines_ + 1) * fontMetrics().lineSpacing()};
    }

    void display(const Value& value) override
    {
        // `setPlainText` emits `textChanged` just as typing does, so signals are held back.
        // Carriage returns go because `toPlainText` has none: a stored text with them would differ
        // from the shown one at each call and be set anew, losing the cursor.
        const QSignalBlocker quiet(this);
        if (const QString text = value.as<QString>().remove(u'\r'); text != toPlainText())
            setPlainText(text);
    }

private:
    int lines_;
};

class CheckBox : public QCheckBox, public Editor {
public:
    explicit CheckBox(const QString& caption) : QCheckBox(caption)
    {
        connect(this, &QCheckBox::clicked, [this] { edited(); });
    }

    QWidget* widget() override { return this; }
    std::optional<Value> value() const override { return isChecked(); }
    void display(const Value& value) override { setChecked(value.as<bool>()); }
};

// Radio buttons numbered from 1 in the order of the captions. The number is the button's id in the
// group and the editor's value; with none chosen the id is -1 and the value 0.
class Options : public QWidget, public Editor {
public:
    Options(const QStringList& captions, bool sideBySide)
    {
        auto* layout = new QBoxLayout(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
        layout->setContentsMargins({});
        for (int place = 1; const QString& caption : captions) {
            auto* button = new QRadioButton(caption);
            layout->addWidget(button);
            group_.addButton(button, place++);
        }
        if (sideBySide)
            layout->addStretch();
        setFocusPolicy(Qt::StrongFocus);
        setFocusProxy(group_.button(1));
        connect(&group_, &QButtonGroup::idClicked, [this] { edited(); });
    }

    QWidget* widget() override { return this; }
    bool wantsKey(int key) const override { return key == Qt::Key_Up || key == Qt::Key_Down; }
    std::optional<Value> value() const override { return std::max(group_.checkedId(), 0); }

    void display(const Value& value) override
    {
        if (QAbstractButton* button = group_.button(value.as<int>())) {
            button->setChecked(true);
            setFocusProxy(button);
        }
    }

private:
    QButtonGroup group_;
};

// Offers the choices as a table, one row for each in the same order. A row number is thus also an
// index into `choices()`, on which `DropDown` relies.
class ChoiceModel : public QAbstractTableModel {
public:
    const Choices& choices() const { return choices_; }
    void setChoices(const Choices& choices)
    {
        beginResetModel();
        choices_ = choices;
        endResetModel();
    }

    int rowCount(const QModelIndex& = {}) const override { return static_cast<int>(choices_.size()); }
    int columnCount(const QModelIndex& = {}) const override
    {
        return choices_.empty() ? 1 : static_cast<int>(choices_.back().columns.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return choices_[index.row()].columns.value(index.column());
    }

private:
    Choices choices_;
};

// A list to choose from that can also hold a value it does not offer. With a row chosen, the value
// is that row's; with the index at -1 it is `unlisted_`. Code that sets the index to -1 must
// therefore mind what `unlisted_` holds.
class DropDown : public QComboBox, public Editor {
public:
    DropDown()
    {
        model_->setParent(this);
        setModel(model_);
        setView(table_);
        table_->horizontalHeader()->hide();
        table_->horizontalHeader()->setStretchLastSection(true);
        table_->verticalHeader()->hide();
        table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 7);
        table_->setSelectionBehavior(QAbstractItemView::SelectRows);
        table_->setShowGrid(false);
        setStyleSheet("QComboBox { combobox-popup: 0; }");
        setMaxVisibleItems(16);
        setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
        setFocusPolicy(Qt::StrongFocus);
        connect(this, &QComboBox::activated, [this] { edited(); });
    }

    QWidget* widget() override { return this; }
    bool wantsKey(int key) const override { return key == Qt::Key_Up || key == Qt::Key_Down; }
    std::optional<Value> value() const override
    {
        return currentIndex() < 0 ? unlisted_ : model_->choices()[currentIndex()].value;
    }

    void display(const Value& value) override
    {
        const Choices& choices = model_->choices();
        unlisted_ = value;
        // Of two choices with equal values the chosen one stays; the search below would jump to
        // the first.
        if (currentIndex() >= 0 && choices[currentIndex()].value == value)
            return;
        // The value 7 in a list of 1, 2 and 3 sets the index to -1, and `value` gives 7 back from
        // `unlisted_`.
        const auto found = std::ranges::find(choices, value, &Choice::value);
        setCurrentIndex(found == choices.end() ? -1 : static_cast<int>(found - choices.begin()));
    }

    // Leaves no row chosen, so `value` falls back on `unlisted_`: the last value displayed, or
    // nothing after a clearing. The value has to be displayed again to find its row in the new
    // list.
    void setChoices(const Choices& choices, bool clearable) override
    {
        clearable_ = clearable;
        model_->setChoices(choices);
        setCurrentIndex(-1);
        qsizetype longest = 10;
        for (const Choice& choice : choices)
            longest = std::max(longest, choice.columns.value(0).size());
        // The longest first column sets the width: 30 characters ask for 25, and 50 would ask for
        // 41 but get 34.
        setMinimumContentsLength(static_cast<int>(std::min<qsizetype>(longest * 5 / 6, 34)));
    }

    void showPopup() override
    {
        // A stretched last column would count spare width as its own, and `length` would not tell
        // what the contents need. Stretching returns afterwards, so that the column fills the
        // popup.
        table_->horizontalHeader()->setStretchLastSection(false);
        table_->resizeColumnsToContents();
        table_->setMinimumWidth(table_->horizontalHeader()->length() + 24);
        table_->horizontalHeader()->setStretchLastSection(true);
        QComboBox::showPopup();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (clearable_ && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace))
            return clearChoice();
        const QString text = event->text();
        const bool printable = !text.isEmpty() && text.front().isPrint() &&
                               !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        const bool goingOn = typing_.isValid() && typing_.elapsed() < QApplication::keyboardInputInterval();
        // A name is found as it is typed, blanks included; the combo box would open its list at the first blank
        // and take the rest of the name there.
        if (printable && (text != u" " || goingOn))
            return searchFor(goingOn ? typed_ + text : text, goingOn);
        // Shift, Ctrl, Alt and the lock keys lie within this range and leave the search going, so
        // a capital inside a name does not begin a new one. Another key ends it, and a blank typed
        // next goes to the combo box.
        if (event->key() < Qt::Key_Shift || event->key() > Qt::Key_ScrollLock)
            typing_.invalidate();
        QComboBox::keyPressEvent(event);
    }
    void contextMenuEvent(QContextMenuEvent*) override
    {
        if (clearable_)
            clearChoice();
    }
    // Scrolling past a list must not change what it holds.
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }

private:
    /// The first choice from the current one on that begins with what was typed; a new search starts after it, so
    /// that typing the same letter again goes on to the next one.
    void searchFor(const QString& typed, bool goingOn)
    {
        typed_ = typed;
        typing_.start();
        const Choices& choices = model_->choices();
        const int count = static_cast<int>(choices.size());
        // With rows "Aken", "Alus" and "Arve" and the first chosen, "a" starts at row 1 and finds
        // "Alus"; "r" soon after makes "ar", starts at row 1 again and reaches "Arve". The
        // remainder wraps round to the top; with an empty list the loop does not run, so nothing
        // is divided by 0.
        const int from = std::max(currentIndex(), 0) + (goingOn || currentIndex() < 0 ? 0 : 1);
        for (int step = 0; step < count; ++step)
            if (const int row = (from + step) % count;
                choices[row].columns.value(0).startsWith(typed, Qt::CaseInsensitive)) {
                if (row != currentIndex()) {
                    setCurrentIndex(row);
                    // `setCurrentIndex` does not emit `activated`, so the edit is reported here.
                    edited();
                }
                return;
            }
    }

    void clearChoice()
    {
        // Without this, `value` would bring the stored value back once the index is -1.
        unlisted_ = {};
        setCurrentIndex(-1);
        edited();
    }

    ChoiceModel* model_ = new ChoiceModel;
    QTableView* table_ = new QTableView;
    /// A stored value that the list does not offer stays until the user chooses another.
    Value unlisted_;
    bool clearable_ = true;
    /// What has been typed so far, and the time since its last letter.
    QString typed_;
    QElapsedTimer typing_;
};

} // namespace

// For the editors that have no read-only state of their own: check box, options and drop-down. It
// works one way; false does not enable the widget again.
void Editor::setShownOnly(bool shownOnly)
{
    if (shownOnly)
        widget()->setEnabled(false);
}

Editor* makeLineEditor(const Mask& mask)
{
    return new LineEditor(mask);
}

Editor* makeMemoEditor(int lines, bool fixedPitch)
{
    return new MemoEditor(lines, fixedPitch);
}

Editor* makeCheckBox(const QString& caption)
{
    return new CheckBox(caption);
}

Editor* makeOptions(const QStringList& captions, bool sideBySide)
{
    return new Options(captions, sideBySide);
}

Editor* makeDropDown()
{
    return new DropDown;
}

std::optional<QDate> parseDate(const QString& text)
{
    if (isBlank(QString(text).remove(u'.')))
        return QDate();
    // The branch reset `(?|` gives both forms the same group numbers, so day, month and year are
    // 1, 2 and 3 with dots or without.
    static const QRegularExpression form(R"(^(?|(\d\d?)\.(\d\d?)\.|(\d\d)(\d\d))(\d\d|[12]\d\d\d)$)");
    const auto parts = form.match(text);
    const int year = parts.captured(3).toInt();
    // Two-digit years below 60 fall in the 2000s: 59 is 2059, 60 is 1960. If the text did not
    // match, the parts are empty and read as 0, and month 0 makes the date invalid, just as
    // 31.02.04 is.
    const QDate date(year >= 100 ? year : year + (year < 60 ? 2000 : 1900), parts.captured(2).toInt(),
                     parts.captured(1).toInt());
    return date.isValid() ? std::optional(date) : std::nullopt;
}

} // namespace tolvik::widgets
