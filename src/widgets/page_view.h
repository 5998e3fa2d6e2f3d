#pragma once

#include "printing/pages.h"

#include <QScrollArea>

namespace tolvik::widgets {

/// One page of a report at a time, on a grey desk.
class PageView : public QScrollArea {
public:
    explicit PageView(const printing::Pages& pages);

    const printing::Pages& pages() const { return pages_; }
    /// From 0.
    int page() const { return page_; }
    void showPage(int page);
    /// Scrolls by some steps, and on to the next or former page at the edge.
    void scrollBy(int steps);
    void zoomBy(qreal factor);
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* target, QEvent* event) override;

private:
    const printing::Pages& pages_;
    int page_ = 0;
    qreal zoom_ = 1;
};

} // namespace tolvik::widgets
