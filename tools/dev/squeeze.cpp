#include "accrual/answers.h"
#include "database/backup.h"
#include "database/month_change.h"
#include "dev/commands.h"
#include "driver/driver.h"
#include "payout/sheets.h"
#include "payout/statuses.h"
#include "records/program.h"
#include "sample/generator.h"
#include "sample/scripted_user.h"
#include "shell/application.h"
#include "storage/file.h"
#include "storage/zip.h"
#include "widgets/messages.h"
#include "widgets/screen_user.h"

#include <QDir>
#include <QDirIterator>
#include <QStorageInfo>

#include <fcntl.h>
#include <unistd.h>

#include <iostream>
#include <map>

namespace tolvik::tools {
namespace {

using Snapshot = std::map<QString, QByteArray>;

Snapshot snapshotOf(const QString& folder)
{
    Snapshot files;
    for (QDirIterator entry(folder, QDir::Files, QDirIterator::Subdirectories); entry.hasNext();) {
        const QString path = entry.next();
        files[QDir(folder).relativeFilePath(path)] = storage::readFile(path);
    }
    return files;
}

const QRegularExpression stored(R"(\.(dbf|fpt|mem|zip)$)", QRegularExpression::CaseInsensitiveOption);
/// A recovery may add its safety archive.
const QRegularExpression tablesAndSettings(R"(\.(dbf|fpt|mem)$)", QRegularExpression::CaseInsensitiveOption);

/// The files of `kind` that differ, appeared or went.
QStringList changes(const Snapshot& before, const Snapshot& after, const QRegularExpression& kind = stored)
{
    const auto isData = [&](const QString& name) { return kind.match(name).hasMatch(); };
    QStringList changed;
    for (const auto& [name, bytes] : after)
        if (isData(name) && (!before.contains(name) || before.at(name) != bytes))
            changed << name;
    for (const auto& [name, bytes] : before)
        if (isData(name) && !after.contains(name))
            changed << name + " (gone)";
    return changed;
}

void restore(const QString& folder, const Snapshot& files)
{
    QDir(folder).removeRecursively();
    for (const auto& [name, bytes] : files) {
        QDir().mkpath(QFileInfo(QDir(folder).filePath(name)).path());
        storage::writeFile(QDir(folder).filePath(name), bytes);
    }
}

/// Takes all that the disk has left but `spare` bytes.
void fillDisk(const QString& path, qint64 spare)
{
    const int filler = ::open(path.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::vector<char> chunk(4096, 'x');
    off_t size = 0;
    for (ssize_t written = 0; (written = ::write(filler, chunk.data(), chunk.size())) > 0;)
        size += written;
    if (::ftruncate(filler, std::max<off_t>(0, size - spare)) != 0 || ::close(filler) != 0)
        throw std::runtime_error("cannot fill the disk");
}

/// The tables and archives that can no longer be read.
QStringList unreadable(const QString& folder)
{
    QStringList damaged;
    for (QDirIterator entry(folder, {"*.dbf", "*.zip"}, QDir::Files, QDirIterator::Subdirectories); entry.hasNext();) {
        const QString path = entry.next();
        try {
            path.endsWith(".zip") ? storage::ZipArchive(path).test() : void(storage::Dbf::read(path).liveRecords());
        } catch (const Error&) {
            damaged << QDir(folder).relativeFilePath(path);
        }
    }
    return damaged;
}

/// Makes the folder and all in it read-only to whoever is not root.
void setWritable(const QString& folder, bool writable)
{
    const auto file =
        writable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther : QFile::ReadOwner | QFile::ReadOther;
    const auto folderMode = file | QFile::ExeOwner | QFile::ExeOther;
    QFile::setPermissions(folder, folderMode);
    for (QDirIterator entry(folder, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         entry.hasNext();) {
        const QString path = entry.next();
        QFile::setPermissions(path, entry.fileInfo().isDir() ? folderMode : file);
    }
}

struct Action {
    const char* name;
    std::function<void(const QString& programFolder, std::unique_ptr<shell::Application>& application)> run;
    /// Whether it succeeds by opening the main window rather than by storing.
    bool opens = false;
};

void inCompany(const QString& programFolder, const std::function<void(Company&)>& step)
{
    Installation installation(programFolder, widgets::screenUser());
    Company company(installation, "kask", "Kask OÜ", 1);
    accrual::answerInputs(company);
    company.readActiveMonth();
    step(company);
}

const std::vector<Action> actions{
    {"open",
     [](const QString& programFolder, std::unique_ptr<shell::Application>& application) {
         application = std::make_unique<shell::Application>(programFolder);
         application->start();
     },
     true},
    {"save a card",
     [](const QString& programFolder, auto&) {
         inCompany(programFolder, [](Company& company) {
             const Ik opened = company.table<Ik>().at(1);
             Ik edited = opened;
             edited.pnimi = "Uusnimi";
             company.transact([&] { company.table<Ik>().save(edited, opened); });
         });
     }},
    {"pay a sheet",
     [](const QString& programFolder, auto&) {
         inCompany(programFolder, [](Company& company) {
             const Vmleht sheet = company.table<Vmleht>().all().back();
             payout::payInBulk(company, sheet, payout::sheetLines(company, sheet, payout::personsFor(company, sheet)),
                               payout::Bulk::PayAll);
         });
     }},
    {"month change",
     [](const QString& programFolder, auto&) {
         inCompany(programFolder, [](Company& company) {
             // As the form does, which then tells the user that the next start will put the month back.
             try {
                 database::openMonth(company, company.month() + 1);
             } catch (const database::CriticalFailure&) {
             }
         });
     }},
    {"backup",
     [](const QString& programFolder, auto&) {
         inCompany(programFolder, [&](Company& company) {
             database::makeBackup(company, QDir(programFolder).filePath("kask/varu1.zip"));
         });
     }},
};

/// Answers whatever the action asks, leaves each error window by its way out, and ends the program if it is left
/// open. Returns the first lines of the error windows; `opened` tells whether the main window came.
QStringList runAnswering(const Action& action, const QString& programFolder, bool* opened = nullptr)
{
    QStringList errors;
    // The program's main window lives as long as its application.
    std::unique_ptr<shell::Application> application;
    drive([&] { action.run(programFolder, application); },
          [&](Driver& ui) {
              for (int steps = 0; !ui.hasEnded() && !ui.title().isEmpty() && steps < 200; ++steps) {
                  if (ui.title() == u"Tehniline viga") {
                      errors << ui.text().section(u'\n', 0, 1).simplified();
                      ui.isEnabled("Katkestada") ? ui.click("Katkestada") : ui.press("Return");
                  } else if (ui.title().contains("Kask OÜ")) {
                      if (opened)
                          *opened = true;
                      ui.menu("Palgaarvestus/Programmist väljumine");
                  } else {
                      ui.press(steps % 2 == 0 ? "Return" : "Esc");
                  }
              }
          });
    errors.removeDuplicates();
    return errors;
}

void makeCompany(const QString& programFolder)
{
    QDir().mkpath(programFolder);
    ScriptedUser user;
    Installation installation(programFolder, user);
    installation.table<Firmad>().create();
    installation.table<Firmad>().append({.id = 1, .nimetus = "Kask OÜ", .kataloog = "kask\\", .pv = true});
    QDir(programFolder).mkpath("kask");
    Company company(installation, "kask", "Kask OÜ", 1);
    accrual::answerInputs(company);
    generateCompany(company, {.persons = 6, .months = 2, .lastMonth{2004, 4}, .payLastMonth = false});
    // As a recovery leaves them.
    payout::teec2(company);
    // The sheet to pay, added as its own form adds it.
    Vmleht sheet = payout::addSheet(company, static_cast<int>(SheetKind::AllBanks));
    sheet.kuupaev = company.month().lastDay();
    company.table<Vmleht>().update(sheet);
    // A failed backup must keep the older one.
    if (database::makeBackup(company, company.folder().pathOf("varu1.zip")) != database::BackupResult::Made)
        throw std::runtime_error("no backup to start from");
}

/// A company on the disk under test, put back as it was before each try.
class Trial {
public:
    Trial(const QString& folder, bool readOnly)
        : programFolder_(QDir(folder).filePath("tolvik")), filler_(QDir(folder).filePath("filler")), readOnly_(readOnly)
    {
        QDir(programFolder_).removeRecursively();
        QFile::remove(filler_);
        makeCompany(programFolder_);
        // Opened once, so that what every opening writes is there already.
        runAnswering(actions.front(), programFolder_);
        sound_ = snapshotOf(programFolder_);
    }

    /// Prints what the action did with `spare` bytes left, and whether that is sound.
    bool run(const Action& action, qint64 spare)
    {
        restore(programFolder_, sound_);
        readOnly_ ? setWritable(programFolder_, false) : fillDisk(filler_, spare);
        bool opened = false;
        const QStringList errors = runAnswering(action, programFolder_, &opened);
        const QStringList changed = changes(sound_, snapshotOf(programFolder_));
        readOnly_ ? setWritable(programFolder_, true) : void(QFile::remove(filler_));
        // Whoever opens the company next finishes or undoes what a failed action left.
        if (!errors.isEmpty())
            runAnswering(actions.front(), programFolder_);
        const QStringList kept =
            errors.isEmpty() ? changed : changes(sound_, snapshotOf(programFolder_), tablesAndSettings);
        const QStringList damaged = unreadable(programFolder_);
        // An action that stored nothing must say so.
        const bool fine =
            damaged.isEmpty() && (errors.isEmpty() ? (action.opens ? opened : !changed.isEmpty()) : kept.isEmpty());

        const QString situation = readOnly_ ? ": " : QString(", %1 KiB left: ").arg(spare / 1024);
        std::cout << action.name << situation.toStdString()
                  << (errors.isEmpty() ? "no error window" : errors.join("; ").toStdString())
                  << (changed.isEmpty() ? "; nothing changed" : "; changed " + changed.join(", ").toStdString())
                  << (errors.isEmpty() || changed.isEmpty() ? ""
                      : kept.isEmpty()                      ? ", undone by the next opening"
                                       : "; KEPT AFTER THE NEXT OPENING " + kept.join(", ").toStdString())
                  << (damaged.isEmpty() ? "" : "; UNREADABLE " + damaged.join(", ").toStdString())
                  << (fine ? "" : "  <- FAULT") << std::endl;
        return fine;
    }

private:
    QString programFolder_;
    QString filler_;
    bool readOnly_;
    Snapshot sound_;
};

} // namespace

int squeezeDisk(const QStringList& arguments)
{
    const bool readOnly = arguments[1] == u"readonly";
    if (readOnly && geteuid() == 0) {
        std::cerr << "root ignores the modes: run it as another user\n";
        return 2;
    }
    if (!readOnly && QStorageInfo(arguments[0]).bytesAvailable() > 256 << 20) {
        std::cerr << "needs a folder on a small file system of its own, such as a tmpfs of 20 MB\n";
        return 2;
    }
    const FixedClock clock({2004, 4, 30});
    Trial trial(arguments[0], readOnly);
    // With a little room left, an action fails further on.
    const std::vector<qint64> spares =
        readOnly ? std::vector<qint64>{0}
                 : std::vector<qint64>{0, 4 << 10, 8 << 10, 16 << 10, 32 << 10, 64 << 10, 512 << 10};
    int faults = 0;
    for (const Action& action : actions)
        for (const qint64 spare : spares)
            faults += trial.run(action, spare) ? 0 : 1;
    std::cout << faults << " faults\n";
    return faults == 0 ? 0 : 1;
}

} // namespace tolvik::tools
