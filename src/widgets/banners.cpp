/*
 * Keeps a stack of floating banners for runs that hold up the event loop, and one passing notice
 * apart from it. The last banner in the list is on top, and lines, Esc and hiding concern that
 * one. A run must call in now and then, since painting and the watch for Esc happen inside these
 * calls, at most once in 100 ms each. The guard from showBanner takes its banner off the list and
 * frees the guard that hid the one below.
 */
#include "widgets/banners.h"

#include "widgets/desktop.h"
#include "widgets/window_stack.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace tolvik::widgets {
namespace {

constexpr int noticeMs = 5000;
constexpr int repaintMs = 100;

/// A text that floats over the windows and never takes the focus.
class Sign : public QLabel {
public:
    explicit Sign(const char* style) : QLabel(nullptr, Qt::ToolTip)
    {
        setObjectName(style);
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignCenter);
        setFont(QApplication::font());
        setAttribute(Qt::WA_ShowWithoutActivating);
    }

    void say(const QString& text)
    {
        setText(text);
        ensurePolished();
        // A visible sign only grows, so that lines of changing length do not make it jump about:
        // 300 pixels wide, it stays so when the next text needs 200.
        resize(isVisible() ? size().expandedTo(sizeHint()) : sizeHint());
        const QWidget* below = topWindow();
        move((below ? below->geometry() : screen()->geometry()).center() - rect().center());
        show();
    }
};

class Notice : public Sign {
public:
    Notice() : Sign("notice")
    {
        qApp->installEventFilter(this);
        QTimer::singleShot(noticeMs, this, &QObject::deleteLater);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress)
            hide();
        return false;
    }
};

/// Swallows what the user types or clicks during a run, and notes Esc.
class EscapeWatch : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            pressed = true;
        if (event->type() == QEvent::Close)
            event->ignore();
        return event->isInputEvent() || event->type() == QEvent::Close || event->type() == QEvent::Shortcut;
    }

    bool pressed = false;
};

struct Banner {
    Sign sign{"banner"};
    QString text;
    EscapeWatch escape;
    QElapsedTimer painted;
    QElapsedTimer listened;
};

bool isDue(QElapsedTimer& timer)
{
    // A timer never started is invalid, so the first call is due; after that 60 ms is too soon,
    // and 100 ms is due again.
    if (timer.isValid() && timer.elapsed() < repaintMs)
        return false;
    timer.start();
    return true;
}

std::vector<std::shared_ptr<Banner>> banners;

QPointer<Notice> notice;

} // namespace

Guard showBanner(const QString& text)
{
    const auto covered = std::make_shared<Guard>(hideBanners());
    banners.push_back(std::make_shared<Banner>());
    banners.back()->text = text;
    showBannerLine({});
    // Erased by identity, not from the end, so that guards may end in any order.
    return Guard([covered, banner = banners.back()] { std::erase(banners, banner); });
}

void showBannerLine(const QString& text)
{
    if (banners.empty() || !isDue(banners.back()->painted))
        return;
    Banner& banner = *banners.back();
    banner.sign.say((banner.text + '\n' + text).trimmed());
    // Keys and clicks stay queued here, for escapePressedUnderBanner to look at.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool escapePressedUnderBanner()
{
    if (banners.empty())
        return false;
    Banner& banner = *banners.back();
    if (isDue(banner.listened)) {
        // Installed for this one round of events, so that input at other times is not swallowed.
        qApp->installEventFilter(&banner.escape);
        QApplication::processEvents();
        qApp->removeEventFilter(&banner.escape);
    }
    return banner.escape.pressed || isEnding();
}

bool isUnderBanner()
{
    return !banners.empty();
}

void stopUnderBanner()
{
    if (!banners.empty())
        banners.back()->escape.pressed = true;
}

void showNotice(const QString& text)
{
    delete notice;
    notice = new Notice;
    notice->say(text);
}

Guard hideBanners()
{
    // A banner already hidden gets an empty guard, so that an inner one cannot show it before the
    // outer one ends.
    if (banners.empty() || !banners.back()->sign.isVisible())
        return {};
    banners.back()->sign.hide();
    // Held weakly: a banner whose run has ended meanwhile is not brought back.
    return Guard([hidden = std::weak_ptr(banners.back())] {
        if (const auto banner = hidden.lock())
            banner->sign.show();
    });
}

} // namespace tolvik::widgets
