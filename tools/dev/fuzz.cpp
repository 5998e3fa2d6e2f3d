#include "company/settings.h"
#include "dev/commands.h"
#include "records/program.h"
#include "storage/table.h"
#include "storage/zip.h"

#include <QDeadlineTimer>

#include <iostream>
#include <random>

namespace tolvik::tools {
namespace {

QByteArray damaged(QByteArray bytes, std::mt19937& random)
{
    for (unsigned changes = 1 + random() % 4; changes > 0 && !bytes.isEmpty(); --changes) {
        const auto at = static_cast<qsizetype>(random() % bytes.size());
        switch (random() % 8) {
        case 0:
            bytes.truncate(at);
            break;
        case 1:
            bytes.insert(at, bytes.mid(at / 2, random() % 40));
            break;
        default:
            bytes[at] = static_cast<char>(random() % 3 == 0 ? 0xff : random());
        }
    }
    return bytes;
}

void readWhole(const storage::Dbf& table)
{
    storage::Dbf copy = table;
    for (const int recno : table.liveRecords())
        for (int column = 0; column < std::ssize(table.columns()); ++column)
            copy.setValue(recno, column, table.value(recno, column));
    copy.appendFrom(table, table.liveRecords());
    copy.pack();
}

} // namespace

// A reader may refuse with an `Error`; anything else ends the run.
int runFuzz(const QStringList& arguments)
{
    storage::Dbf table(
        {{"c", 'C', 5}, {"n", 'N', 8, 2}, {"d", 'D', 8}, {"l", 'L', 1}, {"i", 'I', 4}, {"t", 'T', 8}, {"m", 'M', 4}});
    for (int row = 0; row < 3; ++row)
        table.append({"õun", -12.5_n, QDate(2004, 3, 5), true, row, QDateTime({2004, 3, 5}, {1, 2}), "pikk jutt"});
    storage::SettingsFile settings;
    settings.setArray("a", {{"tekst", 1.5_n}, {true, QDate(2004, 3, 5)}});
    const QByteArray archive = storage::makeZip({{"a.dbf", table.bytes()}, {"b/c.mem", settings.content()}});

    std::mt19937 random(arguments.value(1, "1").toUInt());
    const std::function<void()> readers[]{
        [&] {
            readWhole({damaged(table.bytes(), random), [&] { return table.memoBytes(); }, "a.dbf"});
        },
        [&] {
            readWhole({table.bytes(), [&] { return damaged(table.memoBytes(), random); }, "a.dbf"});
        },
        [&] { storage::SettingsFile(damaged(settings.content(), random), "a.mem").array("a"); },
        [&] { storage::ZipArchive(damaged(archive, random), "a.zip").test(); },
    };
    qint64 runs = 0;
    qint64 refusals = 0;
    for (const QDeadlineTimer end(1000LL * arguments[0].toInt()); !end.hasExpired(); ++runs) {
        try {
            readers[runs % std::size(readers)]();
        } catch (const Error&) {
            ++refusals;
        }
    }
    std::cout << runs << " damaged files, " << refusals << " refused\n";
    return 0;
}

} // namespace tolvik::tools
