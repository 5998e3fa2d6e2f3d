#pragma once

#include "widgets/grid.h"

#include <QTableView>

// The Qt side of a grid. It only paints and reports clicks; `GridBase` decides.

namespace tolvik::widgets {

class GridBase::Model : public QAbstractTableModel {
public:
    Model(const GridBase& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}

    /// Takes notice of rows that the form has added or removed.
    void sync();
    int rowCount(const QModelIndex& = {}) const override { return rows_; }
    int columnCount(const QModelIndex& = {}) const override { return columns_; }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QVariant cellData(int row, int column, int role) const;

    const GridBase& grid_;
    int rows_ = 0;
    int columns_ = 0;
};

class GridBase::View : public QTableView {
public:
    View();

    QSize sizeHint() const override;
    void placeEditor();
    /// Shares the spare width out among the text columns.
    void spread();

    GridBase* grid = nullptr;
    std::vector<int> naturalWidths;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void report(QMouseEvent* event, bool twice);
};

} // namespace tolvik::widgets
