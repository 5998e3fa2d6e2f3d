/*
 * Builds a window's contents by putting controls into nested grid layouts. The methods that add a
 * control pass through adopt() and place(), which name it and make its label; put() then chooses
 * its cell, and the window keeps it. Each panel's next_ is the next free row or column, depending
 * on its flow, so the order of calls is the order on screen. nest() makes an inner panel and
 * adopts its host widget as a control of the outer one, while close() gives out the spare room
 * once everything is in.
 */
#include "widgets/panel.h"

#include "widgets/editors.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

namespace tolvik::widgets {
namespace {

QLabel* makeLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

/// Room that a note leaves on the screen for a message's mark, the window's margins and its frame.
constexpr int besideNote = 120;

class Note : public Control {
public:
    // The label starts empty; its text is first asked for in refresh(), and again at each later
    // one, so whatever the function captures must live as long as the note.
    Note(Host& window, std::function<QString()> text) : Control(window, makeLabel({})), text_(std::move(text)) {}

private:
    void refresh() override
    {
        Control::refresh();
        auto* label = static_cast<QLabel*>(widget_);
        const QString text = text_();
        label->setText(text);
        // A running text wraps where its lines are still easy to follow; one that its writer has broken into lines
        // keeps them while they fit. Either wraps within the screen, beside a message's mark and inside its frame.
        const int readable = (text.contains(u'\n') ? 95 : 72) * label->fontMetrics().averageCharWidth();
        // With characters 7 wide, a running text may take 504 and one with line breaks 665, or
        // less on a narrow screen.
        const int widest = std::min(readable, label->screen()->availableGeometry().width() - besideNote);
        if (!label->wordWrap() && label->sizeHint().width() > widest) {
            label->setWordWrap(true);
            label->setMinimumSize(widest, label->heightForWidth(widest));
        }
    }

    std::function<QString()> text_;
};

} // namespace

// Without a host there is no layout: a matrix row puts its cells straight into the layout of its
// parent.
Panel::Panel(Host* window, QWidget* host, Flow flow)
    : window_(window), layout_(host ? new QGridLayout(host) : nullptr), flow_(flow)
{
    if (!layout_)
        return;
    layout_->setHorizontalSpacing(8);
    layout_->setVerticalSpacing(6);
    if (!qobject_cast<QGroupBox*>(host))
        layout_->setContentsMargins({});
    // In a column, grid column 0 holds the labels and column 1 the controls, which get the spare
    // width.
    if (flow == Flow::Down)
        layout_->setColumnStretch(1, 1);
}

// Finds the cell for a widget and moves next_ past it. In a column next_ counts rows, in a row it
// counts grid columns with a label and its widget taking one each, and in a matrix row it counts
// the cells filled so far.
void Panel::put(QWidget* widget, QWidget* label, Fill fill)
{
    // Left alignment keeps a widget at its own width; an empty alignment lets it fill the cell.
    const Qt::Alignment natural = fill == Fill::Natural ? Qt::AlignLeft : Qt::Alignment();
    // This must come before next_ moves on, because grow() stretches the row that next_ still
    // points to.
    if (fill == Fill::Everything)
        grow();
    if (flow_ == Flow::MatrixRow) {
        // The increment comes first because column 0 of the matrix holds the row's label: the
        // first cell goes to column 1.
        parent_->layout_->addWidget(widget, line_, ++next_, natural);
    } else if (flow_ == Flow::Across) {
        // The row's first label goes where the labels of the column around it are.
        if (label && next_ == 0 && lineLabel_.isEmpty() && parent_ && parent_->flow_ == Flow::Down) {
            parent_->layout_->addWidget(label, line_, 0);
            frame_->label_ = label;
            // The row's frame was added without a label and so spans all columns. It has to be
            // taken out and put back in column 1 to make room for the label in column 0.
            parent_->layout_->removeWidget(frame_->widget());
            parent_->layout_->addWidget(frame_->widget(), line_, 1);
        } else if (label) {
            label->setContentsMargins(next_ > 0 ? 8 : 0, 0, 0, 0);
            layout_->addWidget(label, 0, next_++);
        }
        if (fill != Fill::Natural) {
            // Beside a field of factor 1, a widget that wants everything gets 100 parts of 101.
            layout_->setColumnStretch(next_, fill == Fill::Everything ? 100 : 1);
            stretched_ = true;
        }
        layout_->addWidget(widget, 0, next_++);
    } else if (label) {
        // With a label 16 high the limit is 40: a higher widget, such as a memo, has its label at
        // the top instead of halfway down.
        const bool tall = widget->sizeHint().height() > 2 * label->sizeHint().height() + 8;
        layout_->addWidget(label, next_, 0, tall ? Qt::AlignTop : Qt::Alignment());
        layout_->addWidget(widget, next_++, 1, natural);
    } else {
        layout_->addWidget(widget, next_++, 0, 1, -1, natural);
    }
}

// Lets the current row take spare height, and does the same for the line of every panel around it,
// since an inner row can grow only if the outer ones do. The grows_ marks keep close() from adding
// an empty row that would compete for that height.
void Panel::grow()
{
    if (layout_)
        layout_->setRowStretch(flow_ == Flow::Across ? 0 : next_, 1);
    for (Panel* panel = this; panel; panel = panel->parent_) {
        panel->grows_ = true;
        if (Panel* outer = panel->parent_; outer && outer->layout_)
            outer->layout_->setRowStretch(outer->flow_ == Flow::Across ? 0 : panel->line_, 1);
    }
}

// Must run after the last control is in, because the empty row or column that takes the spare room
// is placed behind it. A matrix row has neither frame nor layout, and passes through all these
// tests untouched.
void Panel::close()
{
    if (frame_ && layout_->count() == 0)
        frame_->widget()->hide();
    if (flow_ == Flow::Across && !stretched_)
        layout_->setColumnStretch(next_, 1);
    if (flow_ == Flow::Matrix)
        layout_->setColumnStretch(layout_->columnCount(), 1);
    if ((flow_ == Flow::Down || flow_ == Flow::Matrix) && !grows_)
        layout_->setRowStretch(next_, 1);
}

// Names the control for screen readers, makes its label and hands it over. The name is worked out
// before put() moves next_, which still tells whether this is the first control and which heading
// it stands under. A first control without a label takes that of its row.
void Panel::place(std::unique_ptr<Control> control, const QString& label, Fill fill)
{
    QWidget* widget = control->widget();
    QString name = label.isEmpty() && next_ == 0 ? lineLabel_ : label;
    if (flow_ == Flow::MatrixRow) {
        // A cell under the heading "Summa" in the row "Kokku" is named "Kokku Summa". A missing
        // heading counts as empty, and simplified() removes the space left over.
        name = lineLabel_ + ' ' + parent_->headings_.value(next_);
    } else if (!label.isEmpty()) {
        QLabel* caption = makeLabel(label);
        if (label.contains(u'&'))
            caption->setBuddy(widget);
        control->label_ = caption;
    }
    widget->setAccessibleName(name.remove(u'&').simplified());
    put(widget, control->label_, fill);
    window_->keep(std::move(control));
}

Field& Panel::field(const QString& label, Editor* editor, Field::Binding binding, const Mask& mask, Fill fill)
{
    return adopt(std::make_unique<Field>(*window_, editor, std::move(binding), mask), label, fill);
}

Field& Panel::line(const QString& label, Field::Binding binding, const Mask& mask)
{
    // A text mask of 20 characters or more shares in the spare width; one of 19, a number or a
    // date keeps its natural size.
    const bool wide = mask.kind == Mask::Kind::Text && mask.width >= 20;
    return field(label, makeLineEditor(mask), std::move(binding), mask, wide ? Fill::Width : Fill::Natural);
}

Field& Panel::text(const QString& label, QString& variable, int width)
{
    return line(label, Field::Binding::to(variable), {Mask::Kind::Text, width});
}

Field& Panel::number(const QString& label, Number& variable, int digits, int decimals)
{
    return line(label, Field::Binding::to(variable), {Mask::Kind::Number, digits, {decimals}, true});
}

Field& Panel::date(const QString& label, QDate& variable)
{
    return line(label, Field::Binding::to(variable), {Mask::Kind::Date, 10});
}

Field& Panel::check(const QString& caption, bool& variable)
{
    // The caption is part of the check box itself, so the label stays empty and in a column the
    // box spans the whole line.
    return field({}, makeCheckBox(caption), Field::Binding::to(variable), {}, Fill::Natural);
}

Field& Panel::dropDown(const QString& label, Field::Binding binding)
{
    return field(label, makeDropDown(), std::move(binding), {}, Fill::Width);
}

Field& Panel::radioButtons(const QString& label, Field::Binding binding, const QStringList& captions, bool sideBySide)
{
    return field(label, makeOptions(captions, sideBySide), std::move(binding), {}, Fill::Natural);
}

Field& Panel::memo(QString& variable, int lines, bool fixedPitch)
{
    return field({}, makeMemoEditor(lines, fixedPitch), Field::Binding::to(variable), {}, Fill::Everything);
}

Control& Panel::label(std::function<QString()> text, const char* style)
{
    auto note = std::make_unique<Note>(*window_, std::move(text));
    // The style is stored as the widget's object name, by which a style sheet can select it.
    note->widget()->setObjectName(style);
    return adopt(std::move(note), {}, flow_ == Flow::Down ? Fill::Width : Fill::Natural);
}

Control& Panel::note(const QString& text)
{
    return note([text] { return text; });
}

Control& Panel::note(std::function<QString()> text)
{
    return label(std::move(text), "note");
}

Control& Panel::heading(const QString& text)
{
    return heading([text] { return text; });
}

Control& Panel::heading(std::function<QString()> text)
{
    return label(std::move(text), "heading");
}

Button& Panel::button(const QString& caption, Action action)
{
    return adopt(std::make_unique<Button>(*window_, caption, std::move(action)), {}, Fill::Natural);
}

Button& Panel::wideButton(const QString& caption, Action action)
{
    return adopt(std::make_unique<Button>(*window_, caption, std::move(action)), {}, Fill::Width);
}

Control& Panel::custom(QWidget* widget)
{
    // Expanding and MinimumExpanding carry this flag, Preferred and Fixed do not. A scroll area
    // expands by default and so gets all the room.
    const bool expands = (widget->sizePolicy().verticalPolicy() & QSizePolicy::ExpandFlag) != 0;
    return adopt(std::make_unique<Control>(*window_, widget), {}, expands ? Fill::Everything : Fill::Natural);
}

Panel& Panel::nest(QWidget* host, Flow flow, const QString& label)
{
    Panel& inner = window_->keep(std::unique_ptr<Panel>(new Panel(window_, host, flow)));
    inner.parent_ = this;
    // Read before adopt() below moves next_, so that line_ is the line where the frame will stand.
    inner.line_ = next_;
    inner.lineLabel_ = label;
    if (host)
        inner.frame_ = &adopt(std::make_unique<Control>(*window_, host), label, Fill::Width);
    return inner;
}

Panel& Panel::row(const QString& label)
{
    if (flow_ != Flow::Matrix)
        return nest(new QWidget, Flow::Across, label);
    // Without a host nothing is adopted and next_ stays put, so the label added next lands on the
    // same line that the cells have just recorded.
    Panel& cells = nest(nullptr, Flow::MatrixRow, label);
    layout_->addWidget(makeLabel(label), next_++, 0);
    return cells;
}

Panel& Panel::column()
{
    return nest(new QWidget, Flow::Down, {});
}

Panel& Panel::group(const QString& title)
{
    return nest(new QGroupBox(title), Flow::Down, {});
}

Panel& Panel::matrix(const QStringList& headings)
{
    Panel& inner = nest(new QWidget, Flow::Matrix, {});
    inner.headings_ = headings;
    for (int column = 1; const QString& heading : headings)
        inner.layout_->addWidget(makeLabel(heading), 0, column++, Qt::AlignBottom);
    // Row 0 holds the headings, so the first row of cells goes to 1.
    inner.next_ = 1;
    return inner;
}

Pages& Panel::pages(bool withTabs)
{
    return adopt(std::make_unique<Pages>(*this, withTabs), {}, Fill::Everything);
}

// Turns the next column into an empty one that takes all the spare width, clearing the factors of
// those before it. After three buttons, column 3 is the gap and the next control goes to column 4.
// Marking the row as stretched stops close() from adding another gap.
void Panel::stretch()
{
    for (int column = 0; column < next_; ++column)
        layout_->setColumnStretch(column, 0);
    layout_->setColumnStretch(next_++, 1);
    stretched_ = true;
}

// Acts on the frame, so the panel must have one; a matrix row and a page have none.
Panel& Panel::enabledWhen(Condition condition)
{
    frame_->enabledWhen(std::move(condition));
    return *this;
}

Panel& Panel::visibleWhen(Condition condition)
{
    frame_->visibleWhen(std::move(condition));
    return *this;
}

Pages::Pages(Panel& parent, bool withTabs)
    : Control(*parent.window_, new QTabWidget), parent_(parent), tabs_(static_cast<QTabWidget*>(widget_))
{
    tabs_->setFocusPolicy(Qt::NoFocus);
    tabs_->tabBar()->setFocusPolicy(Qt::NoFocus);
    tabs_->tabBar()->setVisible(withTabs);
    tabs_->setUsesScrollButtons(false);
    // Document mode also serves as the mark of pages without tabs, which page() reads to leave out
    // the margins.
    tabs_->setDocumentMode(!withTabs);
    QObject::connect(tabs_, &QTabWidget::currentChanged, [this](int index) { tabChosen(index); });
    if (withTabs)
        window_.bindKey("Ctrl+Tab", [this] { tabs_->setCurrentIndex((current_ + 1) % tabs_->count()); });
}

Panel& Pages::page(const QString& title, Condition enabled)
{
    pageEnabled_.push_back(std::move(enabled));
    auto* host = new QWidget;
    Panel& page = window_.keep(std::unique_ptr<Panel>(new Panel(parent_.window_, host, Panel::Flow::Down)));
    if (!tabs_->documentMode())
        page.layout_->setContentsMargins(10, 10, 10, 10);
    // Adding the first tab changes the current index, and the signal would run tabChosen() while
    // the window is still being built.
    const QSignalBlocker quiet(tabs_);
    tabs_->addTab(host, title);
    return page;
}

// Switches without a signal, so neither tabChosen() nor the onChange action runs.
void Pages::show(int index)
{
    const QSignalBlocker quiet(tabs_);
    tabs_->setCurrentIndex(current_ = index);
}

int Pages::current() const
{
    return current_;
}

void Pages::refresh()
{
    Control::refresh();
    // A page given no condition is passed over and keeps its tab enabled.
    for (int index = 0; index < tabs_->count(); ++index)
        if (pageEnabled_[index])
            tabs_->setTabEnabled(index, pageEnabled_[index]());
}

void Pages::tabChosen(int index)
{
    // The tab widget has already switched when this runs. Going back first means that the field
    // being edited is finished on its own page, and that a refusal simply leaves the old page
    // showing.
    show(current_);
    if (!tabs_->isTabEnabled(index) || !window_.finishField())
        return;
    window_.act([&] {
        show(index);
        if (onChange_)
            onChange_();
    });
}

} // namespace tolvik::widgets
