#pragma once

#include "printing/report.h"

#include <QPainter>

class QPagedPaintDevice;

namespace tolvik::printing {

class Typeface;

/// A report laid out on A4 pages, for the preview, the printer and PDF alike. Lengths are in points.
class Pages {
public:
    /// The report must outlive its pages.
    explicit Pages(const Report& report);

    const Report& report() const { return report_; }
    int count() const { return static_cast<int>(pages_.size()); }
    QSizeF size() const { return size_; }
    /// Pages count from 0.
    void paint(QPainter& painter, int page) const;
    /// Throws when the printer does not take the job. `blankPages` follow the last one.
    void print(QPagedPaintDevice& device, int blankPages = 0) const;
    QByteArray pdf() const;

private:
    struct Columns {
        std::vector<qreal> widths;
        qreal fontSize = 0;
        qreal padding = 0;
    };
    struct Placed {
        const Line* line;
        qreal top;
        qreal height;
    };

    qreal bodyWidth() const;
    void fitColumns();
    void paginate();
    const Typeface& faceOf(const Line& line, const Cell& cell) const;
    qreal fontSizeOf(const Line& line) const;
    qreal spaceAbove(const Line& line) const;
    /// Calls `visit` with each cell's left edge, its width and its text broken into lines.
    void forCells(const Line& line,
                  const std::function<void(const Cell&, qreal, qreal, const QStringList&)>& visit) const;
    qreal heightOf(const Line& line) const;
    void paintFrame(QPainter& painter, int page) const;
    void paintLine(QPainter& painter, const Placed& placed) const;

    const Report& report_;
    QSizeF size_;
    QStringList title_;
    std::vector<Columns> columns_;
    std::vector<std::vector<Placed>> pages_;
};

} // namespace tolvik::printing
