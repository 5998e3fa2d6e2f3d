#include "company/installation.h"

#include "records/program.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QSysInfo>

namespace tolvik::inline company {
namespace {

using storage::File;

constexpr int lastSessionNumber = 999;

QString threeDigits(int number)
{
    return QString::asprintf("%03d", number);
}

/// The folder with its links resolved, so that a link to a company's folder is that folder.
QString realPath(const QString& path)
{
    const QString real = QFileInfo(path).canonicalFilePath();
    return real.isEmpty() ? QDir::cleanPath(path) : real;
}

QString machineAndUser()
{
    return QSysInfo::machineHostName() + " # " + qEnvironmentVariable("USERNAME", qEnvironmentVariable("USER"));
}

} // namespace

Installation::Installation(const QString& programFolder, User& user) : folder_(programFolder), user_(user)
{
    folder_.onRetryable([this](const Error& error) { return user_.retry(error); });
}

QString Installation::shippedFile(const QString& name) const
{
    const QString own = folder_.pathOf(name);
    const QString built = storage::resolve(QCoreApplication::applicationDirPath(), name);
    return QFile::exists(own) || !QFile::exists(built) ? own : built;
}

QString Installation::setting(const QString& name) const
{
    return QSettings(shippedFile("paigaldus.ini"), QSettings::IniFormat).value(name).toString();
}

QStringList Installation::sweep(const QString& pattern)
{
    QStringList alive;
    for (const QFileInfo& entry : QDir(folder_.path()).entryInfoList({pattern + ".usr"}, QDir::Files, QDir::Name)) {
        const QString name = entry.completeBaseName();
        if (name.compare(marker_, Qt::CaseInsensitive) == 0)
            continue;
        if (auto marker = File::tryOpen(entry.filePath(), File::Access::Read); marker && marker->tryLock(0, false)) {
            marker.reset();
            QFile::remove(entry.filePath());
            QFile::remove(folder_.pathOf(name + ".nam"));
        } else if (QFile::exists(entry.filePath())) {
            alive << name;
        }
    }
    return alive;
}

bool Installation::sisselog(int companyId, const QString& companyFolder)
{
    valjalog();
    if (!companyFolder.isEmpty()) {
        // The markers name the company's id only; a folder reached under another name is known by this lock.
        companyFolder_ = folder_.pathOf(companyFolder);
        companyLocks_ = std::make_unique<storage::Locks>(companyFolder_);
        presence_ = companyLocks_->presence();
    }
    try {
        // Alone, so that nobody sweeps the new marker away before it is locked, or picks the same number.
        folder_.alone([&] {
            sweep("*");
            for (int session = 1; session <= lastSessionNumber && marker_.isEmpty(); ++session) {
                const QString name = threeDigits(session) + 'x' + threeDigits(companyId);
                if (QFile::exists(folder_.pathOf(name + ".usr")))
                    continue;
                File marker(folder_.pathOf(name + ".usr"), File::Access::WriteOrCreate);
                if (!marker.tryLock(0, true))
                    continue;
                storage::writeDraft(folder_.pathOf(name + ".nam"),
                                    CodePage::windows1252().encode(machineAndUser() + "\r\n"));
                heldMarker_ = std::move(marker);
                marker_ = name;
            }
        });
    } catch (const Error& error) {
        // A folder that cannot be written would otherwise end the program without a word.
        user_.report(error);
        return false;
    }
    return !marker_.isEmpty();
}

void Installation::valjalog()
{
    presence_ = Guard();
    companyLocks_.reset();
    companyFolder_.clear();
    if (marker_.isEmpty())
        return;
    // Removed while still locked: afterwards the name may already be another copy's.
    QFile::remove(folder_.pathOf(marker_ + ".nam"));
    QFile::remove(folder_.pathOf(marker_ + ".usr"));
    heldMarker_.reset();
    marker_.clear();
}

bool Installation::refuseIfUsed(const QStringList& patterns, const QString& what, bool isAttended)
{
    QStringList alive;
    folder_.alone([&] {
        for (const QString& pattern : patterns)
            alive << sweep(pattern);
    });
    if (alive.isEmpty() && !isAttended)
        return false;
    QString users;
    for (const QString& name : alive)
        if (const auto who = File::tryOpen(folder_.pathOf(name + ".nam"), File::Access::Read))
            if (const QString line = CodePage::windows1252().decode(who->read(0, 40)).trimmed(); !line.isEmpty())
                users += line + "\r\n";
    // Seen through the folder's lock alone, as a copy of another program folder is, or through a marker whose name
    // line is lost: a refusal must still say why.
    if (users.isEmpty())
        users = "programmi teine koopia (kasutaja teadmata)\r\n";
    const QString text = "Protseduuri ei saa käivitada, kuna \r\n" + what + "\r\n\r\n" + users;
    user_.tell(text.left(256));
    return true;
}

bool Installation::isSameFolder(const QString& folder, const QString& other) const
{
    // Windows folders do not tell case apart, and a shared folder is often named from both systems.
    return realPath(folder_.pathOf(folder)).compare(realPath(folder_.pathOf(other)), Qt::CaseInsensitive) == 0;
}

bool Installation::holdsProgramFolder(const QString& folder) const
{
    const QString program = realPath(folder_.path());
    const QString company = realPath(folder_.pathOf(folder));
    return program.compare(company, Qt::CaseInsensitive) == 0 ||
           program.startsWith(company.endsWith(u'/') ? company : company + '/', Qt::CaseInsensitive);
}

std::vector<int> Installation::companiesIn(const QString& folder)
{
    std::vector<int> ids;
    if (folder_.exists(Firmad::declaration().file()))
        for (const Firmad& row : table<Firmad>().all())
            if (isSameFolder(row.kataloog, folder))
                ids.push_back(row.id);
    return ids;
}

std::vector<int> Installation::companiesEverIn(const QString& folder)
{
    std::vector<int> ids;
    if (!folder_.exists(Firmad::declaration().file()))
        return ids;
    const auto list = table<Firmad>();
    for (int recno = 1; recno <= folder_.table(Firmad::declaration().file()).dbf().count(); ++recno)
        if (const Firmad row = list.at(recno); isSameFolder(row.kataloog, folder))
            ids.push_back(row.id);
    return ids;
}

bool Installation::onfis(int companyId, const QString& folder)
{
    // Markers carry the company's id, but two rows on one folder share its tables; so does a deleted row whose copy
    // still works there.
    std::set<int> ids{companyId};
    if (!folder.isEmpty())
        std::ranges::copy(companiesEverIn(folder), std::inserter(ids, ids.end()));
    QStringList patterns;
    for (const int id : ids)
        patterns << "*x" + threeDigits(id);
    return refuseIfUsed(patterns,
                        "selle firma andmeid kasutavad praegu:", !folder.isEmpty() && isAttendedByOthers(folder));
}

bool Installation::isAttendedByOthers(const QString& folder)
{
    // Through the same locks as this copy's own presence, which they do not count.
    if (companyLocks_ && isSameFolder(companyFolder_, folder))
        return companyLocks_->isAttended();
    return storage::Locks(folder_.pathOf(folder)).isAttended();
}

bool Installation::onsees()
{
    return refuseIfUsed({"*"}, "programmi kasutavad praegu:");
}

} // namespace tolvik::inline company
