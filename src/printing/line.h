#pragma once

#include <QString>

#include <vector>

/// What a layout comes down to, and all that the renderers know.
namespace tolvik::printing {

enum class Align { Left, Centre, Right };

struct Cell {
    QString text;
    Align align = Align::Left;
    int span = 1;
    bool bold = false;
};

/// Lines whose cells stand in common columns.
struct Block {
    enum class Kind { Text, Fields, Table, BoxedTable, Signatures, FixedPitch };

    Kind kind = Kind::Text;
    /// The least width of each column, in characters.
    std::vector<int> minimumWidths{0};
};

struct Line {
    enum class Role { Plain, Heading, Rule, ColumnHeadings, GroupTitle, Subtotal, Total };

    /// Index of its block. The column headings of a block repeat on each of its pages.
    size_t block = 0;
    Role role = Role::Plain;
    std::vector<Cell> cells;
    bool startsPage = false;
    bool keepWithNext = false;
};

} // namespace tolvik::printing
