/*
 * Builds the window in which the user picks what to run: a menu bar over a launcher of buttons or
 * a background picture, of which one shows at a time. Menu entries, buttons and Alt+F4 all end in
 * start_, which gets the chosen target; the window itself runs nothing. dress refreshes the
 * caption, the decimal comma and the background at each call, but rebuilds menus and launcher only
 * for another year or payout model. Whether an entry is enabled is settled while it is built.
 */
#include "shell/main_window.h"

#include "base/version.h"
#include "shell/artwork.h"
#include "widgets/desktop.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>

namespace tolvik::shell {
namespace {

// The selectors depend on the object names that label and launcher set and on the highlights
// property that launcherEntry sets; a name changed on one side loses its style without any error.
constexpr auto launcherStyle = R"(
    #group { background: white; border: 1px solid #d9dde3; border-radius: 6px; }
    #title { font-size: 13pt; font-weight: bold; color: #2f5d94; padding-bottom: 6px; }
    #subtitle { color: #5b6470; padding: 3px 0; }
    QPushButton { border: none; text-align: left; padding: 3px 0; color: black; }
    QPushButton:disabled { color: #a0a6af; }
    QPushButton[highlights="true"]:hover { color: rgb(128, 0, 255); }
)";

// A screen of 800 x 600 holds the longest group, the reports of an accrual month, without scrolling.
constexpr auto narrowStyle = R"(
    #group QLabel, #group QPushButton { font-size: 9pt; }
    #group QLabel#title { font-size: 11pt; padding-bottom: 2px; }
    #subtitle, QPushButton { padding: 1px 0; }
)";

// A target may have more words after a space, so the look-up takes the first one: for "kpl_para 2"
// it asks for kpl_para. The three targets compared whole need no installed program.
bool canStart(const Target& target)
{
    return target == chooseCompanyTarget || target == choosePrinterTarget || target == exitTarget ||
           widgets::hasProgram(target.section(u' ', 0, 0));
}

// QLabel would show the menu's ampersand as a character, so it is removed from a copy of the text.
// The label has no parent until a layout takes it.
QLabel* label(const QString& text, const char* style)
{
    auto* label = new QLabel(QString(text).remove(u'&'));
    label->setObjectName(style);
    return label;
}

} // namespace

MainWindow::MainWindow(std::function<void(const Target&)> start, bool developerMode, QSize screen)
    : start_(std::move(start)), developerMode_(developerMode),
      wide_((screen.isValid() ? screen : this->screen()->size()).width() > 801), desk_(new QScrollArea),
      picture_(new QLabel)
{
    setWindowTitle(productTitle);
    setWindowIcon(logo(64));
    resize(screen.isValid() ? screen : this->screen()->availableSize());
    desk_->setFrameShape(QFrame::NoFrame);
    desk_->setFocusPolicy(Qt::NoFocus);
    desk_->setWidgetResizable(true);
    picture_->setAlignment(Qt::AlignCenter);
    // Without this the label would ask for the size of its pixmap, and a large picture could push
    // the window beyond the screen.
    picture_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setCentralWidget(new QWidget);
    auto* layout = new QVBoxLayout(centralWidget());
    layout->setContentsMargins({});
    layout->addWidget(desk_);
    layout->addWidget(picture_);
    picture_->hide();
}

// The program ends only through its exit entry. Alt+F4 reaches a window as the same event as its close box.
void MainWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier))
        start_(exitTarget);
}

void MainWindow::showCaption(const Company& company)
{
    const QString year = company.month().isEmpty() ? "" : QString::number(company.month().year());
    setWindowTitle(productTitle + (' ' + QString(versioon).remove(".0")) + " -- " + company.name() + "  --  " +
                   company.monthName() + ' ' + year);
}

void MainWindow::dress(Company& company)
{
    showCaption(company);
    const QString year = company.month().isEmpty() ? "" : QString::number(company.month().year());
    const Yparms settings = company.settings<Yparms>();
    widgets::useDecimalComma(settings.y_koma);
    showBackground(company, settings.y_taust);
    // The state is the year and the model, such as 2024v. exchange stores the new one and returns
    // the former, so an equal state keeps the menus and launcher as they are. The year counts
    // because the launcher's groups depend on it.
    if (const QString state = year + (company.on_vma() ? "v" : "a"); std::exchange(dressedFor_, state) == state)
        return;

    // What is replaced may still be on the stack, in the middle of its own click.
    for (QAction* pad : menuBar()->actions()) {
        // Deletion waits for the event loop, so the old menu has to leave the bar now or it would
        // stand beside the new ones. Each top entry must have entries below it, since an action
        // without a submenu has no menu to delete.
        menuBar()->removeAction(pad);
        pad->menu()->deleteLater();
    }
    addEntries(*menuBar(), st_menu(), company.on_vma());
    // setWidget would delete the former launcher at once; taking it out first leaves the moment of
    // deletion to deleteLater.
    if (QWidget* former = desk_->takeWidget())
        former->deleteLater();
    desk_->setWidget(launcher(company));
}

void MainWindow::showBackground(Company& company, const QString& file)
{
    const QString path = isBlank(file) ? "" : company.folder().pathOf(file);
    const bool exists = QFileInfo(path).isFile();
    picture_->setPixmap(exists ? QPixmap(path) : QPixmap());
    picture_->setVisible(exists);
    desk_->setVisible(!exists);
}

MainWindow* MainWindow::current()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* main = dynamic_cast<MainWindow*>(window))
            return main;
    return nullptr;
}

void MainWindow::addEntries(QWidget& menu, const std::vector<Entry>& entries, bool payoutModel)
{
    for (const Entry& entry : entries) {
        if (!entry.isOffered(payoutModel))
            continue;
        if (!entry.entries.empty()) {
            auto* submenu = new QMenu(entry.caption, &menu);
            addEntries(*submenu, entry.entries, payoutModel);
            menu.addAction(submenu->menuAction());
            continue;
        }
        const Target target = entry.targetIn(payoutModel);
        QAction* action = menu.addAction(entry.caption, [this, target] { start_(target); });
        action->setSeparator(entry.caption.isEmpty());
        action->setEnabled(canStart(target));
        action->setShortcut(entry.shortcut);
    }
}

QWidget* MainWindow::launcherEntry(const Entry& entry, bool payoutModel)
{
    // Compared with the caption as the entry holds it, before the shortcut and the ampersand are
    // cut off, so the texts must match exactly.
    static const QStringList neverHighlighted{"Töötasu arvestuse lehed", "Versiooniuuendus internetist",
                                              "Versiooniuuendus kettalt",
                                              "Deklareerimata maksuvõlgade kontrollaruanne"};
    static const QHash<Target, Target> developersTargets{{"kinni", "kinni1"}, {"kpl_para", "kpl1"}};
    const Target target = entry.targetIn(payoutModel);
    // Drops the part after the tab, which a menu shows as the shortcut, and the ampersand:
    // "&Open", a tab and "F3" become "Open".
    auto* button = new QPushButton(entry.captionIn(payoutModel).section(u'\t', 0, 0).remove(u'&'));
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setEnabled(canStart(target));
    button->setProperty("highlights", wide_ && !neverHighlighted.contains(entry.caption));
    connect(button, &QPushButton::clicked, [this, target] { start_(target); });
    // The other target is reached by a right click, in developer mode on a wide screen. The map is
    // static, so the lambda may use it without capturing it.
    if (wide_ && developerMode_ && developersTargets.contains(target)) {
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, &QWidget::customContextMenuRequested, [this, target] { start_(developersTargets[target]); });
    }
    return button;
}

QWidget* MainWindow::launcher(const Company& company)
{
    const bool payoutModel = company.on_vma();
    auto* desk = new QWidget;
    desk->setStyleSheet(QString(launcherStyle) + (wide_ ? "" : narrowStyle));
    auto* block = new QWidget;
    block->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* groups = new QHBoxLayout(block);
    groups->setSpacing(wide_ ? 18 : 10);
    // The wide launcher stands in the middle; the narrow one has its own place, at the top left.
    auto* centre = new QGridLayout(desk);
    centre->setContentsMargins(wide_ ? QMargins(9, 9, 9, 9) : QMargins(8, 6, 8, 6));
    centre->addWidget(block, 0, 0, wide_ ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    for (const Entry& group : launcherGroups(company.month().year())) {
        auto* frame = new QFrame;
        frame->setObjectName("group");
        auto* lines = new QVBoxLayout(frame);
        lines->setContentsMargins(wide_ ? QMargins(22, 16, 26, 16) : QMargins(12, 8, 14, 8));
        lines->setSpacing(1);
        lines->addWidget(label(group.caption, "title"));
        for (const Entry& entry : group.entries) {
            if (!entry.isOffered(payoutModel))
                continue;
            lines->addWidget(entry.entries.empty() ? launcherEntry(entry, payoutModel)
                                                   : label(entry.caption, "subtitle"));
            for (const Entry& below : entry.entries) {
                QWidget* indented = launcherEntry(below, payoutModel);
                indented->setStyleSheet("padding-left: 18px;");
                lines->addWidget(indented);
            }
        }
        // The frames of the row share the height of the tallest; the stretch keeps the lines of a
        // shorter group at its top.
        lines->addStretch();
        groups->addWidget(frame);
    }
    return desk;
}

} // namespace tolvik::shell
