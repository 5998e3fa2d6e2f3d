#include "shell/companies.h"

#include "company/ids.h"
#include "database/backup.h"
#include "records/months.h"

#include <QDir>

namespace tolvik::shell {

void provideCompanyList(Installation& installation)
{
    storage::Folder& folder = installation.folder();
    const storage::Declaration& list = Firmad::declaration();
    installation.table<Keys>().create();
    installation.table<Firmad>().create();
    if (folder.table(list.file()).dbf().columns() != list.columns)
        folder.transact([&] { folder.putTable(list.file(), storage::dbfOf(installation.table<Firmad>().all())); });
}

void provideDemo(Installation& installation)
{
    storage::Folder& folder = installation.folder();
    const QString target = folder.pathOf("demo");
    if (QFileInfo::exists(target) || !folder.exists("demo.zip"))
        return;
    // Unpacked aside, so that a failure leaves no folder that would block the next try.
    const QString aside = target + '.' + QString::number(QCoreApplication::applicationPid());
    const Guard tidy([&] { QDir(aside).removeRecursively(); });
    const bool unpacked = database::z_lahti(installation.user(), folder.pathOf("demo.zip"),
                                            [&](const storage::ZipArchive& archive) { archive.unpack(aside); });
    if (unpacked && QDir().rename(aside, target))
        folder.transact([&] {
            installation.table<Firmad>().append(
                {.id = getkey(folder, "firmad"), .nimetus = "Demo", .kataloog = "demo\\"});
        });
}

void sweepTemporaryFiles(const QString& folder)
{
    for (const QFileInfo& entry : QDir(folder).entryInfoList({"*.tmp"}, QDir::Files))
        if (auto file = storage::File::tryOpen(entry.filePath(), storage::File::Access::Write);
            file && file->tryLock(0, true))
            QFile::remove(entry.filePath());
}

void removeUnusedLocks(const QString& folder)
{
    const QString path = folder + '/' + storage::Locks::fileName;
    bool isUnused = false;
    {
        // Nothing counted in it yet, and nobody present: so no other copy has anything to lose with it.
        storage::Locks locks(folder);
        isUnused = QFileInfo(path).size() == 0 && !locks.isAttended();
    }
    if (isUnused)
        QFile::remove(path);
}

QString proposedFolder(Installation& installation, const QString& name)
{
    const QString stem =
        QString(name).removeIf([](QChar letter) { return QStringView(u" /\\:*?\"<>|.").contains(letter); }).left(8);
    // "Acme Trade" and "Acme Trading" must not end up with one set of tables.
    const storage::Folder& home = installation.folder();
    const auto isTaken = [&](const QString& folder) { return !installation.companiesIn(folder).empty(); };
    QString folder = stem;
    for (int number = 2; isTaken(folder); ++number)
        folder = stem.left(8 - QString::number(number).size()) + QString::number(number);
    return QDir::toNativeSeparators(home.path() + '/' + folder);
}

QString storedFolder(Installation& installation, const QString& typed)
{
    const QString path = installation.folder().pathOf(typed);
    const QString below = installation.folder().path() + '/';
    return path.startsWith(below) ? path.mid(below.size()).replace(u'/', u'\\') : QDir::toNativeSeparators(path);
}

void copySettingsTemplate(Company& company)
{
    storage::Folder& model = company.installation().folder();
    // Each file is written whole, and one that is missing after a failure is provided at the next set-up.
    Yparms general = loadSettings<Yparms>(model);
    general.y_turva = false;
    provideSettings(company.folder(), company.user(), general);
    provideSettings(company.folder(), company.user(), loadSettings<Palgalht>(model));
    provideSettings(company.folder(), company.user(), loadSettings<Sotsmaks>(model));
}

void markOpenedLast(Installation& installation, int id)
{
    installation.table<Firmad>().modifyAll([&](Firmad& row) { row.pv = row.id == id; });
}

} // namespace tolvik::shell
