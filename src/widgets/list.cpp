/*
 * Gives a window a set of quick keys, offered either in a toolbar with a status line or as buttons
 * below the list. Forms register actions in `entries_` first; `prepare` then binds the keys and
 * builds one of the two looks, once. The toolbar buttons take copies of the actions at that
 * moment, so later registrations do not reach them. While a card is open, `showOnly` narrows what
 * the toolbar and the status line offer, and the guard it returns widens them again.
 */
#include "widgets/list.h"

#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvik::widgets {
namespace {

struct QuickButton {
    const char* key;
    const char* caption;
    const char* tip;
    const char* status;
    /// Strokes on a square of 24, as points x,y; "|" lifts the pen.
    const char* picture;
};

// Indexed by `QuickKey`, so the order must be that of the enum: `QuickKey::Add` is 3 and finds
// "Ctrl+N". Tips and status texts get the form's caption appended, which is why those of F5 and F6
// stop short: a caption "Filter" gives the tip "Filter" and the status "F5 - Filter".
constexpr std::array<QuickButton, 8> quickButtons{{
    {"F3", "Trük&kida", "Trükkimine", "F3 - trükk",
     "7,9 7,3 17,3 17,9|7,17 3,17 3,9 21,9 21,17 17,17|7,14 17,14 17,21 7,21 7,14"},
    {"Esc", "&Tagasi", "Tagasi", "ESC - tagasi", "9,4 4,9 9,14|4,9 16,9 19,11 20,14 19,17 16,19 10,19"},
    {"F5", "F5", "", "F5 - ", "10,3 15,5 17,10 15,15 10,17 5,15 3,10 5,5 10,3|15,15 21,21"},
    {"Ctrl+N", "L&isada", "Lisada", "Ctrl-N - lisada", "12,4 12,20|4,12 20,12"},
    {"F6", "", "", "F6 - ", "5,3 19,3 19,21 5,21 5,3|9,8 15,8|9,12 15,12|9,16 13,16"},
    {"Ctrl+T", "Kus&tutada", "Kustutada", "Ctrl-T - kustutada",
     "4,7 20,7|9,7 9,3 15,3 15,7|6,7 7,21 17,21 18,7|10,11 10,17|14,11 14,17"},
    {"F8", "&Parandada", "Parandada", "F8 - parandada", "4,20 5,15 16,4 20,8 9,19 4,20|13,7 17,11"},
    {"F10", "&Salvestada", "Salvestada", "F10 - salvestada",
     "4,4 17,4 20,7 20,20 4,20 4,4|8,4 8,9 15,9 15,4|8,20 8,14 16,14 16,20"},
}};

/// The line of keys: on one line where the screen has room, wrapped where it has not.
class StatusLine : public QLabel {
public:
    StatusLine() { setWordWrap(true); }

    // A wrapping label would by itself prefer a narrower, taller shape; this asks for the full
    // text on one line and leaves the wrapping to a layout that has less room.
    QSize sizeHint() const override
    {
        const int width = fontMetrics().horizontalAdvance(text()) + 2 * margin() + 2;
        return {width, heightForWidth(width)};
    }
};

// The strokes use a grid of 24 while the pixmap has 48 pixels, hence the scale of 2. "12,4
// 12,20|4,12 20,12" becomes two lines that form a plus, the first running from pixel 24,8 to
// 24,40.
QIcon drawPicture(const QString& strokes)
{
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(2, 2);
    painter.setPen(QPen(QColor(0x2f5d94), 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const QString& stroke : strokes.split(u'|')) {
        QPolygon points;
        for (const QString& point : stroke.split(u' '))
            points << QPoint(point.section(u',', 0, 0).toInt(), point.section(u',', 1, 1).toInt());
        painter.drawPolyline(points);
    }
    return pixmap;
}

} // namespace

// These are defaults: a form that registers its own action for Back or Save replaces them.
Browser::Browser(const QString& title) : Window(title)
{
    onQuickKey(QuickKey::Back, [this] { dialog().reject(); });
    onQuickKey(QuickKey::Save, [this] { accept(); });
}

void Browser::onQuickKey(QuickKey key, Action action, const QString& caption)
{
    entries_[key] = {std::move(action), caption};
}

void Browser::withButtons(const QString& add, const QString& edit, const QString& remove, const QString& print)
{
    // The vector keeps the order of the buttons on screen. Once it is filled, `prepare` builds
    // these buttons and no toolbar.
    buttons_ = {{QuickKey::Add, add}, {QuickKey::Edit, edit}, {QuickKey::Delete, remove}, {QuickKey::Print, print}};
}

void Browser::prepare()
{
    // A second call must not bind the keys or build the buttons again.
    if (std::exchange(prepared_, true))
        return;
    // Esc is not bound here; the entry for Back serves the toolbar button.
    for (const auto& [key, entry] : entries_)
        if (key != QuickKey::Back)
            onKey(quickButtons[static_cast<size_t>(key)].key, entry.action);
    // A second key for the Save action. Both keys are bound even after `withoutSaving`, which only
    // affects the toolbar.
    onKey("Ctrl+W", entries_[QuickKey::Save].action);
    dialog().setSizeGripEnabled(true);
    if (buttons_.empty())
        return addToolbar();
    // A caption without a registered action gets no button. F5 and F6 have no button here, but
    // their keys work.
    for (const auto& [key, caption] : buttons_)
        if (entries_.contains(key))
            footerButton(caption, entries_[key].action).tip(quickButtons[static_cast<size_t>(key)].key);
    closeButton();
}

void Browser::addToolbar()
{
    auto* toolbar = new QWidget;
    toolbar->setAccessibleName("Kiirvalikud");
    auto* layout = new QVBoxLayout(toolbar);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    QString status;
    for (int index = 0; const QuickButton& quick : quickButtons) {
        const auto key = static_cast<QuickKey>(index++);
        const Entry& entry = lookUp(entries_, key);
        auto* button = new QToolButton;
        button->setText(entry.caption.isEmpty() ? quick.caption : entry.caption);
        button->setToolTip(quick.tip + entry.caption);
        button->setIcon(drawPicture(quick.picture));
        button->setIconSize({22, 22});
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        button->setAutoRaise(true);
        // A click leaves the focus in the field being edited, so that `finishField` below still
        // finds it there and can check it.
        button->setFocusPolicy(Qt::NoFocus);
        const bool offered = entry.action && (key != QuickKey::Save || saves_);
        button->setEnabled(offered);
        layout->addWidget(button);
        // A button without an action stays visible but disabled, and is left out of
        // `toolButtons_`, so `showKeys` can never enable it.
        if (!offered)
            continue;
        toolButtons_[key] = button;
        QObject::connect(button, &QToolButton::clicked, [this, key, action = entry.action] {
            // Back skips the check of the field, so that a wrong entry cannot keep the user in the
            // window.
            if (key == QuickKey::Back || finishField())
                act(action);
        });
    }
    layout->addStretch();

    toolbar_ = toolbar;
    statusLabel_ = new StatusLine;
    statusLabel_->setObjectName("statusLine");
    frame(toolbar, statusLabel_);
    showKeys({});
}

/// All keys that have an action when `keys` is empty.
void Browser::showKeys(const std::set<QuickKey>& keys)
{
    QString status;
    // The map runs in the order of `QuickKey`, so the status line names the keys in toolbar order.
    // A requested key that has no action is not in the map and is passed over.
    for (const auto& [key, button] : toolButtons_) {
        const bool shown = keys.empty() || keys.contains(key);
        button->setEnabled(shown);
        if (shown)
            status += QString("   ") + quickButtons[static_cast<size_t>(key)].status + entries_[key].caption;
    }
    // The form's own text gives way to the key list while the keys are restricted.
    statusLabel_->setText(statusLine_.isEmpty() || !keys.empty() ? status : statusLine_);
}

// The guard refers to this browser, which must outlive it. It brings back the full set of keys,
// not a narrower one from an earlier call.
Guard Browser::showOnly(std::initializer_list<QuickKey> keys)
{
    // There is no toolbar when the window has footer buttons or is not prepared yet; the guard
    // then has nothing to restore.
    if (toolbar_ == nullptr)
        return Guard([] {});
    // An empty list has to be handled here, because `showKeys` takes an empty set to mean all
    // keys.
    if (keys.size() == 0) {
        toolbar_->hide();
        statusLabel_->hide();
    } else {
        showKeys(keys);
    }
    return Guard([this] {
        toolbar_->show();
        statusLabel_->show();
        showKeys({});
    });
}

} // namespace tolvik::widgets
