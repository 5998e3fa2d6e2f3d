/*
 * Packs a company's tables, memos and settings into a zip archive and puts such an archive back.
 * Both kinds of backup go through pack(), which refuses when a table is in use and otherwise
 * writes a draft that has to pass a test. A restore works from a copy in the company's folder and
 * replaces the files in one transaction. Opening, testing and unpacking run under unzipped(),
 * which turns an Error into a warning and false. unpackBackup() does not ask canRestore() itself,
 * so that is left to its caller.
 */
#include "database/backup.h"

#include "database/sort.h"
#include "database/structure.h"
#include "records/tables.h"

#include <QDir>

namespace tolvik::database {
namespace {

constexpr auto restoreCopy = "tmpv$$$.zip";

bool isSameName(const QString& name, const QString& other)
{
    return name.compare(other, Qt::CaseInsensitive) == 0;
}

QStringList tableFiles(Company& company)
{
    QStringList files;
    // The names come from the schema, so the folder may lack some of them; z_kokku_a() leaves
    // those out.
    for (const auto& [file, columns] : readSchema(company.installation()))
        files << file;
    return files;
}

// True means that the backup must not go on. The search stops at the first table in use, so the
// user hears of one at a time.
bool eisaa(Company& company, const QStringList& tables)
{
    const auto held = std::ranges::find_if(tables, [&](const QString& file) { return company.folder().isInUse(file); });
    if (held != tables.end())
        company.user().tell("  Varukoopiat ei saa teha, kuna fail " + *held + "on kellegi poolt avatud!");
    return held != tables.end();
}

/// Read within one transaction, so that the files fit each other.
QByteArray z_kokku_a(Company& company, const QStringList& tables)
{
    storage::Folder& folder = company.folder();
    QStringList files = tables;
    for (const QString& table : tables)
        files << storage::memoFileOf(table);
    // QDir's name filters ignore case by default, so FIRMA.MEM is found as well as names in lower
    // case.
    for (const QString& settings : QDir(folder.path()).entryList({"*.mem"}, QDir::Files))
        if (!isSameName(settings, Yparms::file))
            files << settings.toUpper();
    // The transaction covers only the reading; the zip is made from memory after it has ended.
    return storage::makeZip(company.transact([&] {
        std::vector<storage::ZipEntry> entries;
        for (const QString& file : files)
            if (auto content = folder.read(file))
                entries.push_back({file, std::move(*content)});
        return entries;
    }));
}

BackupResult pack(Company& company, const QStringList& tables, const QString& path)
{
    if (eisaa(company, tables))
        return BackupResult::Refused;
    const bool made = attempt(company, [&] {
        storage::writeFile(path, z_kokku_a(company, tables),
                           [](const QString& draft) { storage::ZipArchive(draft).test(); });
    });
    return made ? BackupResult::Made : BackupResult::Failed;
}

/// Tables, memos and settings; never the password, nor a file that the folder keeps for itself.
bool isRestorable(const QString& name)
{
    const QString suffix = QFileInfo(name).suffix().toLower();
    return (suffix == u"dbf" || suffix == u"fpt" || suffix == u"mem") &&
           !isSameName(name, Kasutaja::declaration().file());
}

/// Reads an unpacked table, so that a damaged one stops the restore; the refusal names the archive's entry.
void checkUnpacked(storage::Folder& folder, const QString& file, const QString& entry)
{
    try {
        folder.table(file);
    } catch (const Error& error) {
        // Only damage is reworded to name the archive's entry; other errors pass on unchanged.
        if (error.fault() != Fault::TableDamaged && error.fault() != Fault::MemoDamaged)
            throw;
        throw Error(error.fault(), "Arhiivis olev fail " + entry + " on rikutud.", error.file());
    }
}

/// Opens, tests and hands over an archive; a failure is told in the words of the unpacker that users know.
bool unzipped(User& user, const QString& path, const std::function<storage::ZipArchive()>& open,
              const std::function<void(const storage::ZipArchive&)>& unpack)
{
    // Names the step under way for the warning below, so it has to be set before that step starts.
    const char* failure = "Error Opening Zip file [";
    try {
        const storage::ZipArchive archive = open();
        failure = "Error Testing Zip file [";
        archive.test();
        failure = "Error Extracting Files in [";
        unpack(archive);
        return true;
    } catch (const Error& error) {
        user.warn(failure + path + "]  \n" + error.message(), "Press 'ENTER' to Continue");
        return false;
    }
}

} // namespace

QString backupNameRefusal(const QString& name)
{
    const QString forbidden = ".,;~<>?/+=|'()*:\"";
    if (std::ranges::any_of(name, [&](QChar letter) { return forbidden.contains(letter) || letter == u'\\'; }))
        return "    Varukoopia nimi ei tohi sisaldada järgmisi märke: " + forbidden;
    // An empty name gets the message about blanks too.
    return name.isEmpty() || name.contains(u' ') ? "       Varukoopia nimi ei tohi sisaldada tühikuid." : "";
}

BackupResult makeBackup(Company& company, const QString& path)
{
    const Guard banner = company.user().busy("Varukoopia tegemine ... ");
    return pack(company, tableFiles(company), path);
}

bool vervaru(Company& company, const QString& name)
{
    // An archive of that name is accepted without being opened, so the first safety copy is the
    // one that stays.
    if (company.folder().exists(name))
        return true;
    const Guard banner = company.user().busy("Andmete korrastamine");
    return pack(company, tableFiles(company) << Kvlogi::declaration().file().toUpper(),
                company.folder().pathOf(name)) == BackupResult::Made;
}

bool canRestore(Company& company)
{
    const auto records = [&](const QString& file) {
        // A missing table counts as empty and does not stand in the way of a restore.
        return company.folder().exists(file) ? company.folder().table(file).dbf().count() : 0;
    };
    return records(Kalender::declaration().file()) <= 1 && records(Tariif::declaration().file()) == 0;
}

bool unpackBackup(Company& company, const QString& archive)
{
    storage::Folder& folder = company.folder();
    // A company listed on the program folder would have the program's counters and settings replaced.
    if (company.installation().holdsProgramFolder(folder.path())) {
        company.user().tell("Firma kataloog " + QDir::toNativeSeparators(folder.path()) +
                            " on programmi kataloog või sisaldab seda. Taastamist ei tehtud.");
        return false;
    }
    try {
        storage::writeFile(folder.pathOf(restoreCopy), storage::readFile(archive));
    } catch (const Error&) {
        company.user().tell("Varukoopia avamine ebaõnnestus. Taastamist ei tehtud.");
        return false;
    }
    return z_lahti(company.user(), folder.pathOf(restoreCopy), [&](const storage::ZipArchive& zip) {
        // The transaction lies inside the callback, so an Error has left it before unzipped()
        // catches it and shows the warning.
        company.transact([&] {
            // Taken before any file is written, since an archive may bring a yparms.mem with a
            // y_turva of its own.
            const bool hasPassword = company.settings<Yparms>().y_turva;
            QStringList names = zip.names();
            names.removeIf([](const QString& name) { return !isRestorable(name); });
            // Reduces an entry to a bare file name in lower case: DATA\FIRMA.MEM is written as
            // firma.mem. isRestorable() is asked again with that name, because a folder part would
            // keep the password table from being recognised.
            const auto fileOf = [](QString name) { return name.replace(u'\\', u'/').section(u'/', -1).toLower(); };
            for (const QString& name : names)
                if (isRestorable(fileOf(name)))
                    folder.write(fileOf(name), zip.read(name));
            // A table that cannot be read stops the restore while nothing is stored yet.
            for (const QString& name : names)
                if (fileOf(name).endsWith(".dbf"))
                    checkUnpacked(folder, fileOf(name), name);
            // Asked for again after the unpacking, so that only the password flag is put back and
            // other general settings from the archive can stay.
            Yparms settings = company.settings<Yparms>();
            settings.y_turva = hasPassword;
            company.save(settings);
        });
    });
}

bool z_lahti(User& user, const QString& path, const std::function<void(const storage::ZipArchive&)>& unpack)
{
    // The lambda delays the opening until unzipped() can catch its failure and report it as an
    // opening error.
    return unzipped(
        user, path, [&] { return storage::ZipArchive(path); }, unpack);
}

bool z_lahti(User& user, const QString& path, const QByteArray& bytes,
             const std::function<void(const storage::ZipArchive&)>& unpack)
{
    return unzipped(
        user, path, [&] { return storage::ZipArchive(bytes, path); }, unpack);
}

} // namespace tolvik::database
