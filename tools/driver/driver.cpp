/*
 * Runs a script and the program it works in two threads that take turns. The script's calls become
 * steps, which Handover carries to the program's thread, so the windows are touched there alone.
 * Looks run at once and give back a value. Acting steps go through the event loop, and the script
 * goes on when that loop is next about to block, even if the step is still inside a dialog it
 * opened. A failed step travels back as an exception and is thrown again in the script. drive ties
 * it together: it starts the script's thread, runs the event loop, serves what the script still
 * asks after that, and joins.
 */
#include "driver/driver.h"

#include "printing/plain_text.h"
#include "widgets/page_view.h"
#include "widgets/window.h"

#include <QTest>
#include <QtWidgets>

#include <semaphore>
#include <thread>

namespace tolvik::tools {
namespace {

// A modal dialog comes first, because it keeps input from the windows beneath it. May be null,
// when no window is open.
QWidget* windowOnTop()
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : widgets::topWindow();
}

// The window's visible descendants, in the order of findChildren, on which the "#2" of a caption
// and the number of a grid depend.
template <class Widget>
QList<Widget*> shown(const QWidget& window)
{
    auto found = window.findChildren<Widget*>();
    // findChildren also goes into dialogs that have this window as parent; comparing window()
    // leaves their widgets out.
    found.removeIf([&](const QWidget* widget) { return !widget->isVisible() || widget->window() != &window; });
    return found;
}

/// What a label shows: where it takes its text for markup, the text without the markup.
QString shownText(const QLabel& label)
{
    // A label left on automatic format decides by its text, so the same test is made here as Qt
    // makes.
    if (label.textFormat() == Qt::PlainText ||
        (label.textFormat() != Qt::RichText && !Qt::mightBeRichText(label.text())))
        return label.text();
    QTextDocument document;
    document.setHtml(label.text());
    return document.toPlainText();
}

QString textOf(const QWidget& window)
{
    QStringList lines;
    for (const QWidget* widget : shown<QWidget>(window)) {
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            lines << shownText(*label);
        else if (const auto* memo = qobject_cast<const QPlainTextEdit*>(widget))
            lines << memo->toPlainText();
    }
    // Empty labels would otherwise show up as blank lines.
    lines.removeAll(QString());
    return lines.join(u'\n');
}

// Runs inside a step, on the program's thread, so that it can read the window; Handover::run
// catches the exception and ask throws it to the script.
[[noreturn]] void fail(const QString& what)
{
    const QWidget* window = windowOnTop();
    const QString where = window ? '"' + window->windowTitle() + "\":\n" + textOf(*window) : "no window";
    throw std::runtime_error((what + "; on top is " + where).toStdString());
}

// The name by which scripts find a widget: a button's caption without its shortcut mark, for
// others the accessible name.
QString nameOf(const QWidget* widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text().remove(u'&').simplified();
    return widget->accessibleName();
}

// Null when there is no such widget. "Summa:#2" splits into the name "Summa:" and 2, so index 1 is
// taken; without "#" the number reads as 0, is raised to 1 and gives index 0.
QWidget* search(const QWidget& window, const QString& caption)
{
    const QString name = caption.section(u'#', 0, 0).simplified();
    QList<QWidget*> found = shown<QWidget>(window);
    // A row carries the label of its first field too.
    found.removeIf([&](const QWidget* widget) { return nameOf(widget) != name || widget->layout(); });
    return found.value(std::max(caption.section(u'#', 1).toInt(), 1) - 1);
}

// Takes null, for which the answer is false, so callers may pass on what search returned. A
// read-only field counts as not usable, though Qt calls it enabled.
bool isUsable(const QWidget* widget)
{
    const auto* line = qobject_cast<const QLineEdit*>(widget);
    return widget && widget->isEnabled() && !(line && line->isReadOnly());
}

// A widget of another kind than asked for becomes null in the cast and is reported as not there.
template <class Widget>
Widget& usable(const QWidget& window, const QString& caption)
{
    auto* widget = qobject_cast<Widget*>(search(window, caption));
    if (!isUsable(widget))
        fail('"' + caption + (widget ? "\" is disabled" : "\" is not there"));
    return *widget;
}

// An open popup, such as a drop-down list, gets the keys before the window. Where nothing has the
// focus, the popup or window itself gets them.
QWidget* keyTarget(QWidget& window)
{
    QWidget* owner = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : &window;
    return owner->focusWidget() ? owner->focusWidget() : owner;
}

QTableView& gridOf(const QWidget& window, int index)
{
    QTableView* grid = shown<QTableView>(window).value(index);
    if (!grid)
        fail("there is no such grid");
    return *grid;
}

// A row of -1, which an invalid index gives, yields an empty string.
QString rowText(const QTableView& grid, int row)
{
    QStringList cells;
    for (int column = 0; row >= 0 && column < grid.model()->columnCount(); ++column) {
        const QModelIndex cell = grid.model()->index(row, column);
        cells << (cell.data(Qt::CheckStateRole).toInt() == Qt::Checked ? "X" : cell.data().toString());
    }
    return cells.join(u'|');
}

} // namespace

/// Passes the turn between the script's thread and the program's, which takes steps only when it is about to wait.
class Driver::Handover {
public:
    explicit Handover(std::function<void(QWidget&)> watch) : watch_(std::move(watch)) {}

    // drive calls this first in the script's thread, so the script does not begin until the
    // program has settled for the first time.
    void awaitTurn() { scriptsTurn_.acquire(); }

    /// From the script. An `acting` step goes through the event loop, since it may open a window and not return.
    void ask(std::function<void()> step, bool acting)
    {
        // The step is stored before the release; the semaphores order the two threads' access, so
        // the members need no lock.
        step_ = std::move(step);
        acting_ = acting;
        programsTurn_.release();
        // For an acting step this returns when the program is about to wait again, perhaps with
        // the step still on the stack in a dialog's own loop. Such steps must therefore hold their
        // captures by value.
        awaitTurn();
        // The exchange empties failure_, so that one failure is not thrown again by the next step.
        if (failure_)
            std::rethrow_exception(std::exchange(failure_, {}));
    }

    // Sets the flag before the release, since serve looks at it as soon as it wakes. The script
    // must ask nothing after this.
    void finish()
    {
        finished_ = true;
        programsTurn_.release();
    }

    // Called each time the event dispatcher is about to block, also from the loops of modal
    // dialogs. The script gets its turn on the fourth such round in a row without a step.
    void aboutToWait()
    {
        // A few more rounds first, for what the last step has posted.
        if (!finished_ && ++rounds_ > 3)
            serve();
        if (finished_)
            widgets::endProgram();
        // Keeps the dispatcher from really blocking; without it the rounds would not add up while
        // no event comes.
        QAbstractEventDispatcher::instance()->wakeUp();
    }

    // After the event loop has returned, the script may still have questions. They are answered
    // here directly until it finishes.
    void programEnded()
    {
        ended_ = true;
        serve();
    }

    bool hasEnded() const { return ended_; }

private:
    // Hands the turn to the script and takes back a step, over and over. A look is run on the spot
    // and the loop goes round; an acting step leaves the loop, and a later aboutToWait comes back
    // here.
    void serve()
    {
        rounds_ = 0;
        // Stands before the loop, so the watcher sees the window once when the program has
        // settled, not again after each look.
        if (QWidget* window = windowOnTop(); window && watch_)
            watch_(*window);
        while (!finished_) {
            scriptsTurn_.release();
            programsTurn_.acquire();
            // finish releases the same semaphore without bringing a step, so step_ would be an old
            // one here.
            if (finished_)
                return;
            // The timer's lambda takes a copy, because the script may store its next step while
            // this one is still running. Once the event loop has ended no timer would fire, so the
            // step is then run directly.
            if (acting_ && !ended_)
                return QTimer::singleShot(0, [this, step = step_] { run(step); });
            run(step_);
        }
    }

    void run(const std::function<void()>& step)
    {
        // An exception must not pass through Qt's event loop; it is kept for ask.
        try {
            rounds_ = 0;
            step();
        } catch (...) {
            failure_ = std::current_exception();
        }
    }

    std::function<void(QWidget&)> watch_;
    // Both start at zero: neither thread gets past its acquire until the other has released.
    std::binary_semaphore scriptsTurn_{0};
    std::binary_semaphore programsTurn_{0};
    std::function<void()> step_;
    std::exception_ptr failure_;
    // Rounds of the event loop since the last step or serve.
    int rounds_ = 0;
    bool acting_ = false;
    bool finished_ = false;
    bool ended_ = false;
};

// With no window open the value stays the default one: an empty string or list, false or 0.
// Capturing by reference works because a look has ended before ask returns.
template <class Look>
auto Driver::look(Look look)
{
    decltype(look(std::declval<QWidget&>())) seen{};
    handover_.ask([&] { seen = windowOnTop() ? look(*windowOnTop()) : seen; }, false);
    return seen;
}

// The window is looked up when the step runs, not when it is asked for, so a step works on what
// the one before it opened.
void Driver::with(const std::function<void(QWidget&)>& step)
{
    handover_.ask([step] { windowOnTop() ? step(*windowOnTop()) : fail("nothing to work on"); }, true);
}

void Driver::press(const QString& keys)
{
    // A step for each key: in "Down Down Return" the Return goes to whatever has the focus after
    // the program has dealt with both Downs.
    for (const QString& name : keys.split(u' '))
        with([name](QWidget& window) {
            const QKeyCombination key = QKeySequence(name)[0];
            if (key.key() == Qt::Key_unknown)
                fail("there is no key " + name);
            // Printable keys also carry their character in lower case, so "Ctrl+N" sends "n";
            // Return, Down and the like have codes above "~" and send no text.
            const QString text = key.key() <= Qt::Key_AsciiTilde ? QChar(key.key()).toLower() : QString();
            QTest::sendKeyEvent(QTest::Click, keyTarget(window), key.key(), text, key.keyboardModifiers());
        });
}

void Driver::type(const QString& text)
{
    for (const QChar letter : text)
        with([letter](QWidget& window) {
            // The key code is that of the capital and the text is the letter itself: "ä" goes as
            // the key "Ä" with the text "ä".
            QTest::sendKeyEvent(QTest::Click, keyTarget(window), Qt::Key(letter.toUpper().unicode()), letter, {});
        });
}

void Driver::fill(const QString& label, const QString& text)
{
    with([label](QWidget& window) { usable<QLineEdit>(window, label).setFocus(); });
    // A step of its own, because the program may react to the change of focus, for instance by
    // sending it back to the field that was left.
    with([label](QWidget& window) {
        auto& field = usable<QLineEdit>(window, label);
        if (window.focusWidget() != &field)
            fail("the focus does not go to \"" + label + '"');
        field.selectAll();
    });
    // The first letter typed replaces the selection; with no letter to type, Del has to clear it.
    if (text.isEmpty())
        press("Del");
    type(text);
    press("Tab");
}

void Driver::choose(const QString& label, const QString& item)
{
    with([label](QWidget& window) { usable<QComboBox>(window, label).setFocus(); });
    with([label, item](QWidget& window) {
        auto& list = usable<QComboBox>(window, label);
        // The first item with this beginning is taken, and case counts.
        const int index = list.findText(item, Qt::MatchStartsWith | Qt::MatchCaseSensitive);
        if (index < 0)
            fail('"' + label + "\" does not offer \"" + item + '"');
        list.setCurrentIndex(index);
        // Qt sends activated only for a user's choice, not for setCurrentIndex, so it is sent by
        // hand for the code that listens to it.
        Q_EMIT list.activated(index);
    });
}

void Driver::click(const QString& caption)
{
    with([caption](QWidget& window) {
        // Tabs are looked through first, so a tab wins over a button of the same caption. Their
        // captions are compared whole, without the "#2" form.
        for (QTabBar* tabs : shown<QTabBar>(window))
            for (int tab = 0; tab < tabs->count(); ++tab)
                if (tabs->tabText(tab).remove(u'&').simplified() == caption)
                    return tabs->setCurrentIndex(tab);
        auto& button = usable<QAbstractButton>(window, caption);
        // A mouse click on an option also moves the focus there, and the focus frame then shows it.
        if (qobject_cast<QRadioButton*>(&button) != nullptr)
            button.setFocus(Qt::MouseFocusReason);
        button.click();
    });
}

QString Driver::answer(const QString& button)
{
    // Read before the button is pressed, as the message is gone afterwards.
    QString said = text();
    button.isEmpty() ? press("Return") : click(button);
    return said;
}

void Driver::menu(const QString& path)
{
    with([path](QWidget& window) {
        const QWidget* holder = window.findChild<QMenuBar*>();
        QAction* entry = nullptr;
        for (const QString& caption : path.split(u'/')) {
            const QList<QAction*> entries = holder ? holder->actions() : QList<QAction*>();
            const auto found = std::ranges::find_if(entries, [&](const QAction* action) {
                // Qt puts a shortcut after a tab character in the text: "&Ava\tCtrl+O" is compared
                // as "Ava".
                return action->isVisible() && action->isEnabled() &&
                       action->text().remove(u'&').section(u'\t', 0, 0) == caption;
            });
            if (found == entries.end())
                fail("the menu does not offer " + path);
            entry = *found;
            // Null for an entry without a submenu; a further part of the path then finds no
            // entries and fails.
            holder = entry->menu();
        }
        entry->trigger();
    });
}

void Driver::pickFile(const QString& path)
{
    with([path](QWidget& window) {
        auto* dialog = qobject_cast<QFileDialog*>(&window);
        if (!dialog)
            fail("no file dialog is open");
        // The name that Qt's own, non-native file dialog gives to its file name field.
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
        // QFileDialog makes accept protected; through the base class it can be called, and being
        // virtual it still runs the dialog's own version.
        static_cast<QDialog*>(dialog)->accept();
    });
}

void Driver::selectRow(const QString& text, int grid)
{
    const QStringList all = rows(grid);
    // Equals all.size() when no row has the text, which the next step turns into a failure.
    const auto row =
        std::ranges::find_if(all, [&](const QString& cells) { return cells.contains(text); }) - all.begin();
    with([=](QWidget& window) { row < all.size() ? gridOf(window, grid).setFocus() : fail("no row has " + text); });
    const int current = look([&](QWidget& window) { return gridOf(window, grid).currentIndex().row(); });
    // Moves by arrow keys, as a user would: from row 2 to row 5 takes three times Down. The grid
    // got the focus above, since keys go to the focus.
    for (auto steps = std::abs(row - current); steps > 0; --steps)
        press(row > current ? "Down" : "Up");
}

void Driver::waitUntil(const std::function<bool()>& condition)
{
    // The condition runs in the script's thread between steps and is tested before the first one.
    // After 60 seconds the next step fails, with the window's text in the message.
    for (const QDeadlineTimer deadline(60'000); !condition();)
        handover_.ask([late = deadline.hasExpired()] { late ? fail("waited in vain") : QThread::msleep(5); }, true);
}

QString Driver::title()
{
    return look([](QWidget& window) { return window.windowTitle(); });
}

QString Driver::text()
{
    return look(textOf);
}

QString Driver::value(const QString& label)
{
    // Uses search and not usable, so disabled and read-only fields can be read too.
    return look([&](QWidget& window) {
        const QWidget* widget = search(window, label);
        if (const auto* line = qobject_cast<const QLineEdit*>(widget))
            return line->text();
        if (const auto* list = qobject_cast<const QComboBox*>(widget))
            return list->currentText();
        if (const auto* tick = qobject_cast<const QAbstractButton*>(widget))
            return QString(tick->isChecked() ? "X" : "");
        fail('"' + label + "\" is not there");
    });
}

bool Driver::isEnabled(const QString& caption)
{
    // A missing widget gives false and no failure.
    return look([&](QWidget& window) { return isUsable(search(window, caption)); });
}

QString Driver::focused()
{
    return look([](QWidget& window) { return window.focusWidget() ? nameOf(window.focusWidget()) : QString(); });
}

QString Driver::notice()
{
    QString said;
    // Not a look, because the notice is a top-level widget of its own: it is sought among them
    // all, whichever window is on top.
    handover_.ask(
        [&] {
            for (const QWidget* widget : QApplication::topLevelWidgets())
                if (widget->isVisible() && widget->objectName() == u"notice")
                    said = widget->property("text").toString();
        },
        false);
    return said;
}

QStringList Driver::rows(int grid)
{
    return look([&](QWidget& window) {
        QStringList all;
        const QTableView& view = gridOf(window, grid);
        // Goes by the model, so rows scrolled out of sight are included.
        for (int row = 0; row < view.model()->rowCount(); ++row)
            all << rowText(view, row);
        return all;
    });
}

QString Driver::currentRow(int grid)
{
    // Empty when the grid has no current row.
    return look(
        [&](QWidget& window) { return rowText(gridOf(window, grid), gridOf(window, grid).currentIndex().row()); });
}

QString Driver::report()
{
    return look([](QWidget& window) {
        const auto* view = dynamic_cast<widgets::PageView*>(window.findChild<QScrollArea*>());
        if (!view)
            fail("no preview is open");
        // Runs of blanks shrink to one, so "Summa   100" reads "Summa 100" and scripts need not
        // know the column widths. Line breaks stay.
        return printing::plainText(view->pages().report()).remove(u'\r').replace(QRegularExpression(" +"), " ");
    });
}

bool Driver::hasEnded()
{
    // No step is needed: the script holds the turn while it asks.
    return handover_.hasEnded();
}

void useOffscreenDisplay(QSize size)
{
    // Static, since the file is removed with its object and Qt reads it later, when the
    // application is made.
    static QTemporaryFile screens;
    screens.open();
    screens.write(QString(R"({"screens": [{"name": "unseen", "width": %1, "height": %2, "logicalDpi": 96, )"
                          R"("logicalBaseDpi": 96}]})")
                      .arg(size.width())
                      .arg(size.height())
                      .toUtf8());
    // The text must be on the disk before another reader opens the file by name.
    screens.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    // The unseen screen remarks on everything that it cannot do.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
        if (!message.startsWith("This plugin does not support") && !message.contains("XDG_RUNTIME_DIR"))
            fprintf(stderr, "%s\n", qPrintable(message));
    });
}

void drive(const std::function<void()>& program, const std::function<void(Driver&)>& script,
           const std::function<void(QWidget&)>& watch)
{
    Driver::Handover handover(watch);
    std::exception_ptr failure;
    std::thread scriptThread([&] {
        handover.awaitTurn();
        try {
            Driver driver(handover);
            script(driver);
            // A script that leaves a window of this title on top has failed, even if none of its
            // steps did.
            if (driver.title() == u"Tehniline viga")
                handover.ask([] { fail("the script ended at an error"); }, false);
        } catch (...) {
            // An exception that left the thread's function would end the whole process.
            failure = std::current_exception();
        }
        // Reached after a failure too; without it the program would wait for the next step for
        // ever.
        handover.finish();
    });
    const auto idle = QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                                       [&] { handover.aboutToWait(); });
    widgets::runEventLoop([&] { widgets::guarded(program); });
    QObject::disconnect(idle);
    // Must come before the join: a script that outlives the program may be blocked in ask, and the
    // join would then never return.
    handover.programEnded();
    scriptThread.join();
    // Read after the join, when the script's thread can no longer write it.
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace tolvik::tools
