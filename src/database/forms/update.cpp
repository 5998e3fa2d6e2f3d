/*
 * Brings in a new version of the program, either from the server with the help of two separate
 * programs or from an archive that the user picks. The helper programs answer through files in the
 * installation folder, and startAndWait watches for a mark file to disappear. On both ways
 * versionRefusal must have no objection and signedVersion must accept the archive before
 * installUpdate gets it. A successful installation ends the program.
 */
#include "database/update.h"
#include "database/forms/programs.h"
#include "widgets/file_dialogs.h"
#include "widgets/messages.h"
#include "widgets/window.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <QProcess>
#include <QTimer>

namespace tolvik::database {
namespace {

using namespace widgets;

constexpr auto workingMark = "end.ini";

// A missing file gives empty bytes, so a missing signature reaches the signature check as an empty
// one and raises no error here.
QByteArray readIfThere(const QString& path)
{
    return QFile::exists(path) ? storage::readFile(path) : QByteArray();
}

/// One update from the server. The other programs write behind the folder's back, so files are read directly.
class Update {
public:
    Update(Company& company, bool quiet) : installation_(company.installation()), quiet_(quiet) {}

    void run()
    {
        const bool testing = isTestMode(installation_);
        const QString checker = findProgram(installation_, testing ? "testver" : "ver");
        const QString downloader = findProgram(installation_, testing ? "test" : "uuendaja");
        // Both programs are looked for before either is started, so no version is checked that
        // could not be downloaded afterwards.
        if (checker.isEmpty() || downloader.isEmpty())
            return tell("Ei leia vajalikke faile!");
        if (const QString missing = missingSettings(installation_, true); !missing.isEmpty())
            return tell(missing);

        // The presence of these files is how the checker answers. One left from an earlier run
        // would be taken for the answer of this one.
        storage::removeFile(path(announcedVersion));
        storage::removeFile(path(checkFailure));
        storage::removeFile(path(makersNotice));
        storage::removeFile(path(noticeSignature));
        // A quiet run waits for the checker at most about 30 seconds. Otherwise the wait ends when
        // the mark is gone or the user presses Esc.
        startAndWait(checker, "Kontrollin versiooninumbrit. Palun oodake! ",
                     quiet_ ? QDeadlineTimer(30'000) : QDeadlineTimer::Forever);
        if (hasMakersNotice() && !teade_x(textOf(storage::readFile(path(makersNotice)))))
            return;
        const auto announced = readAnnouncement();
        // readAnnouncement has already told the user what it had to tell.
        if (!announced)
            return;
        if (const QString refusal = versionRefusal(*announced); !refusal.isEmpty())
            return tell(refusal);

        constexpr auto loading = "Uue versiooni laadimine. Palun oodake!";
        startAndWait(downloader, loading, QDeadlineTimer::Forever);
        // Another copy may have started during the download.
        if (installation_.onsees())
            return;
        const Guard banner = installation_.user().busy(loading);
        if (has(updateArchive)) {
            // The archive is read once, and the bytes that signedVersion accepted are the very
            // ones that get installed. Reading the file again could bring in different ones.
            const QByteArray archive = storage::readFile(path(updateArchive));
            if (!signedVersion(installation_, archive, readIfThere(path(updateSignature)), *announced))
                storage::removeFile(path(updateArchive));
            else if (installUpdate(installation_, archive))
                return endProgram();
        }
        tell("Uue versiooni laadimine ei õnnestunud. Proovige uuesti!");
    }

private:
    // Bytes that are not valid UTF-8 are taken as windows-1252. A lone F5 is "õ" there and cannot
    // occur in UTF-8, which writes the same letter as C3 B5.
    static QString textOf(const QByteArray& bytes)
    {
        return bytes.isValidUtf8() ? QString::fromUtf8(bytes) : CodePage::windows1252().decode(bytes);
    }
    QString path(const QString& name) const { return installation_.folder().pathOf(name); }

    // Keeps a quiet run's refusals and failures off the screen. The maker's notice does not go
    // through here and is shown even then.
    void tell(const QString& text) const
    {
        if (!quiet_)
            teade2(text);
    }

    /// An empty file counts as none, and is deleted.
    bool has(const QString& name) const
    {
        // Size 0 is also what a missing file gives, so removeFile is called for that case too.
        if (QFileInfo(path(name)).size() == 0)
            storage::removeFile(path(name));
        return QFile::exists(path(name));
    }

    /// A notice that the maker did not sign may be anybody's, who was on the way, and is not shown.
    bool hasMakersNotice() const
    {
        // has() must come first, since it keeps readFile from being called on a missing or empty
        // notice.
        return has(makersNotice) &&
               isMakersNotice(installation_, storage::readFile(path(makersNotice)), readIfThere(path(noticeSignature)));
    }

    // An announcement takes precedence: the failure text matters only when there is none. At most
    // 200 bytes of the announcement are read.
    std::optional<Stamp> readAnnouncement() const
    {
        // The checker says why it brought nothing; one that was stopped or ended early says nothing.
        if (!has(announcedVersion) && has(checkFailure))
            tell(textOf(storage::readFile(path(checkFailure))).trimmed());
        else if (!has(announcedVersion))
            tell("Ühenduse loomine serveriga " + installation_.setting("uuendus/server") +
                 " ei õnnestunud. Kontrollige internetiühendust ja proovige uuesti.");
        else if (const auto file = storage::File::tryOpen(path(announcedVersion), storage::File::Access::Read))
            return Stamp::parse(file->read(0, 200));
        else
            tell("Versiooninumbri kontroll ei õnnestunud!");
        return std::nullopt;
    }

    /// The program says that it is done by deleting the mark. Esc meanwhile ends the whole program.
    void startAndWait(const QString& program, const QString& text, QDeadlineTimer deadline) const
    {
        // The mark has to be there before the program starts. If it were written afterwards, a
        // quick program could already have finished, and nobody would delete the mark.
        if (!QFile::exists(path(workingMark)))
            storage::writeFile(path(workingMark), Stamp::ofProgram().content());
        // The program is started detached, so it goes on running when Esc ends this one.
        if (!QProcess::startDetached(program, {}, installation_.folder().path()))
            throw Error(Fault::CannotStartProgram, "Programmi " + program + " ei saa käivitada.", program);
        Window window("Versiooniuuendus");
        window.heading(text);
        window.note("ESC lõpetab programmi töö.");
        window.onEscape(endProgram);
        QTimer poll;
        // A finished program and an expired deadline close the window alike, so the caller has to
        // judge by the files that it finds.
        poll.callOnTimeout([&] {
            if (!QFile::exists(path(workingMark)) || deadline.hasExpired())
                window.accept();
        });
        poll.start(250);
        window.run();
    }

    Installation& installation_;
    bool quiet_;
};

} // namespace

void updat(Company& company, const QString& quiet)
{
    // Only whether `quiet` is empty counts, not what it says.
    if (!company.installation().onsees())
        Update(company, !quiet.isEmpty()).run();
}

void updat_d(Company& company)
{
    Installation& installation = company.installation();
    if (installation.onsees())
        return;
    if (const QString missing = missingSettings(installation, false); !missing.isEmpty())
        return teade2(missing);
    const QString chosen = chooseFile("Versiooniuuendus kettalt", installation.folder().path(), "Uuendused (*.zip)");
    // onsees() is asked again because the file dialog may have stood open for long.
    if (chosen.isEmpty() || installation.onsees())
        return;
    // Only what the maker signed may come into the program folder, where the next update runs its programs.
    const QByteArray archive = storage::readFile(chosen);
    // The signature is looked for beside the chosen archive, under its fixed name. No version was
    // announced here, so it comes from the signed archive and is checked after the signature.
    const auto version = signedVersion(
        installation, archive, readIfThere(storage::resolve(QFileInfo(chosen).absolutePath(), updateSignature)));
    if (!version)
        return teade2("Arhiivil pole tootja allkirja (vkt.sig) või see ei sobi. Uuendust ei paigaldatud.");
    if (const QString refusal = versionRefusal(*version); !refusal.isEmpty())
        return teade2(refusal);
    if (installUpdate(installation, archive))
        return endProgram();
    teade2("Versiooni uuendamine ei õnnestunud. Proovige uuesti!");
}

} // namespace tolvik::database
