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

std::map<QString, QByteArray> storedFiles(Company& company)
{
    std::map<QString, QByteArray> files;
    const QDir folder(company.folder().path());
    for (const QString& name : folder.entryList(QDir::Files)) {
        if (name.toLower() == "tolvik.lck")
            continue;
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            files[name.toLower()] = file.readAll();
    }
    return files;
}

} // namespace tolvik
