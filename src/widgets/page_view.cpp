/*
 * Draws one report page at a time by taking over the paint events of an otherwise empty widget
 * inside a scroll area. That widget is as large as the zoomed page plus a margin, so resizing it
 * is what sets the scroll range. The pages are held by reference and must outlive the view.
 */
#include "widgets/page_view.h"

#include <QEvent>
#include <QScreen>
#include <QScrollBar>

namespace tolvik::widgets {
namespace {
constexpr int border = 14;
}

PageView::PageView(const printing::Pages& pages) : pages_(pages)
{
    setWidget(new QWidget);
    widget()->setAutoFillBackground(false);
    setAlignment(Qt::AlignHCenter);
    setBackgroundRole(QPalette::Mid);
    const int room = screen()->availableSize().width() - 110;
    // The zoom is still 1 here, so the factor becomes the zoom: 1170 of room for a page 600 wide
    // gives 1.95, cut to 1.35.
    zoomBy(std::min(1.35, room / pages.size().width()));
}

void PageView::showPage(int page)
{
    page_ = std::clamp(page, 0, pages_.count() - 1);
    verticalScrollBar()->setValue(0);
    widget()->update();
}

void PageView::scrollBy(int steps)
{
    QScrollBar& bar = *verticalScrollBar();
    const int before = bar.value();
    bar.setValue(before + steps * 60);
    // The bar keeps its value within its range, so a value that did not change means the edge was
    // reached.
    if (const int next = page_ + steps; bar.value() == before && next >= 0 && next < pages_.count()) {
        showPage(next);
        bar.setValue(steps < 0 ? bar.maximum() : 0);
    }
}

void PageView::zoomBy(qreal factor)
{
    zoom_ = std::clamp(zoom_ * factor, 0.4, 4.0);
    widget()->resize((pages_.size() * zoom_).toSize() + QSize(2 * border, 2 * border));
}

QSize PageView::sizeHint() const
{
    return widget()->size() + QSize(verticalScrollBar()->sizeHint().width() + 6, 6);
}

// The scroll area already filters the events of the widget that it holds.
bool PageView::eventFilter(QObject* target, QEvent* event)
{
    if (target != widget() || event->type() != QEvent::Paint)
        return QScrollArea::eventFilter(target, event);
    QPainter painter(widget());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(border, border);
    painter.scale(zoom_, zoom_);
    painter.fillRect(QRectF({}, pages_.size()), Qt::white);
    pages_.paint(painter, page_);
    return true;
}

} // namespace tolvik::widgets
