#include "support/support.h"

#include <QDir>
#include <QFile>
#include <QProcess>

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

QString outputOf(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(120'000) && process.exitCode() == 0)
        << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString python(const QString& script, const QStringList& arguments)
{
    return outputOf("/usr/bin/python3", QStringList{"-X", "utf8", "-c", "import sys\n" + script} + arguments);
}

std::map<QString, QByteArray> folderBytes(Company& company)
{
    std::map<QString, QByteArray> files;
    for (const QFileInfo& entry : QDir(company.folder().path()).entryInfoList(QDir::Files))
        if (entry.fileName() != "tolvik.lck") {
            QFile file(entry.filePath());
            files[entry.fileName()] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
        }
    return files;
}

QStringList changedFiles(Company& company, const std::map<QString, QByteArray>& before)
{
    std::map<QString, QByteArray> now = folderBytes(company);
    QStringList changed;
    for (const auto& [name, bytes] : before)
        if (!now.contains(name) || now.at(name) != bytes)
            changed << name;
    for (const auto& [name, bytes] : now)
        if (!before.contains(name))
            changed << name;
    return changed;
}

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
        if (writes < nth)
            throw;
    }
    return writes >= nth;
}

} // namespace tolvik
