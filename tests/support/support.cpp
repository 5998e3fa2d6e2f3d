/*
 * Gives tests readable failure output, snapshots of a company's folder and injected write
 * failures. A test takes the folder's bytes with filesOf, runs a step, then passes the snapshot to
 * changedSince to list what differs, or to restoreFiles to put it back.
 */
#include "support/support.h"

#include "storage/file.h"

#include <QDirIterator>
#include <QProcess>

// The PrintTo overloads stay outside tolvik, since GoogleTest finds them by argument-dependent
// lookup in the namespace of the Qt types.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << testing::PrintToString(bytes.toStdString());
}

void PrintTo(QDate date, std::ostream* out)
{
    *out << tolvik::dateText(date).toStdString();
}

namespace tolvik {

std::optional<Fault> faultOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const Error& error) {
        return error.fault();
    }
    return std::nullopt;
}

FolderBytes filesOf(Company& company)
{
    FolderBytes files;
    const QDir folder(company.folder().path());
    for (QDirIterator entry(folder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         entry.hasNext();) {
        const QString path = entry.next();
        // Without .lck files in the snapshot, locks taken or released by a step don't count as
        // changes.
        if (!path.endsWith(".lck", Qt::CaseInsensitive))
            files[folder.relativeFilePath(path)] = storage::readFile(path);
    }
    return files;
}

QStringList changedSince(Company& company, const FolderBytes& before)
{
    const FolderBytes after = filesOf(company);
    QStringList changed;
    for (const auto& [name, bytes] : after)
        if (const auto was = before.find(name); was == before.end() || was->second != bytes)
            changed << name;
    for (const auto& [name, bytes] : before)
        if (!after.contains(name))
            changed << name;
    return changed;
}

void restoreFiles(Company& company, const FolderBytes& snapshot)
{
    const QDir folder(company.folder().path());
    for (const QString& name : folder.entryList(QDir::Files))
        if (!snapshot.contains(name) && !name.endsWith(".lck", Qt::CaseInsensitive))
            QFile::remove(folder.filePath(name));
    for (const auto& [name, bytes] : snapshot)
        storage::writeFile(folder.filePath(name), bytes);
    company.folder().forget();
}

QString outputOf(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Also false when the program can't start or exceeds two minutes; the test fails but goes on
    // with whatever output came.
    EXPECT_TRUE(process.waitForFinished(120'000) && process.exitCode() == 0)
        << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString python(const QString& script, const QStringList& arguments)
{
    return outputOf("/usr/bin/python3", QStringList{"-X", "utf8", "-c", "import sys\n" + script} + arguments);
}

// With nth 2, the first write passes and the second throws; under Failure::ForGood later ones
// throw too. False means the step made fewer than nth writes.
bool failAtWrite(int nth, Failure failure, const std::function<void()>& step)
{
    int writes = 0;
    const Guard failing = storage::interceptWrites([&] {
        if (++writes == nth || (writes > nth && failure == Failure::ForGood))
            throw Error(Fault::CannotWrite, "Ketas on täis.");
    });
    try {
        step();
    } catch (const std::exception&) {
        // Before the nth write the exception can't be the injected one, so it reaches the test.
        if (writes < nth)
            throw;
    }
    return writes >= nth;
}

} // namespace tolvik
