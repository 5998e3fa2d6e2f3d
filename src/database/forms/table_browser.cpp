/*
 * Shows any table file as a grid in which fields and deletion marks can be changed by hand. The
 * grid's rows are record numbers, cells read the open table when asked, and edits go through
 * `change`.
 */
#include "database/forms/programs.h"
#include "widgets/window.h"

#include <QFileInfo>

#include <numeric>

namespace tolvik::database {

using namespace widgets;
using storage::CachedTable;
using storage::Dbf;

void browseTable(const QString& path)
{
    storage::Folder folder(QFileInfo(path).path());
    const QString file = QFileInfo(path).fileName();
    // Keeps the table open until the window has closed, as the lambdas below need it.
    const Guard opened = folder.open(file);
    const auto dbf = [&]() -> const Dbf& { return folder.table(file).dbf(); };
    const auto change = [&](int recno, const std::function<void(Dbf&)>& edit) {
        folder.change(file, [&](CachedTable& table) { table.changeRecord(recno, edit); });
    };
    // Record numbers start from 1, so three records give 1, 2, 3. Marking one as deleted leaves
    // its row in the grid.
    std::vector<int> records(dbf().count());
    std::iota(records.begin(), records.end(), 1);

    Window window(file);
    auto& grid = window.grid(records);
    grid.showRows(20);
    grid.column("Kustutatud", [&](int recno) { return dbf().isDeleted(recno); })
        .editable()
        .storedBy([&](int recno, const Value& value) {
            change(recno, [&](Dbf& table) { table.setDeleted(recno, value.as<bool>()); });
        });
    for (int column = 0; const storage::Column& field : std::vector(dbf().columns())) {
        const bool isNumber = field.type == 'N' || field.type == 'I';
        const auto kind = isNumber ? Mask::Kind::Number : field.type == 'D' ? Mask::Kind::Date : Mask::Kind::Text;
        // `column` is captured by value because the loop goes on counting, and the variable is
        // gone when the window runs.
        auto cells = grid.column(field.name, [&, column](int recno) { return dbf().value(recno, column); })
                         .masked({kind, field.type == 'I' ? 9 : field.width, {field.decimals}, true})
                         .storedBy([&, column](int recno, const Value& value) {
                             change(recno, [&](Dbf& table) { table.setValue(recno, column, value); });
                         });
        if (field.type != 'M' && field.type != 'T')
            cells.editable(field.type == 'I' ? 9 : field.width);
        ++column;
    }
    window.onKey("Ctrl+F11", [&] {
        folder.transact([&] {
            for (const int recno : records)
                change(recno, [&](Dbf& table) { table.setDeleted(recno, false); });
        });
    });
    window.closeButton();
    window.run();
}

} // namespace tolvik::database
