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
constexpr auto makersNotice = "teade.txt";

/// One update from the server. The other programs write behind the folder's back, so files are read directly.
class Update {
public:
    Update(Company& company, bool quiet) : installation_(company.installation()), quiet_(quiet) {}

    void run()
    {
        const bool testing =
            !findProgram(installation_, "test").isEmpty() && !findProgram(installation_, "testver").isEmpty();
        const QString checker = findProgram(installation_, testing ? "testver" : "ver");
        const QString downloader = findProgram(installation_, testing ? "test" : "uuendaja");
        if (checker.isEmpty() || downloader.isEmpty())
            return tell("Ei leia vajalikke faile!");

        storage::removeFile(path(announcedVersion));
        storage::removeFile(path(makersNotice));
        startAndWait(checker, "Kontrollin versiooninumbrit. Palun oodake! ",
                     quiet_ ? QDeadlineTimer(30'000) : QDeadlineTimer::Forever);
        if (has(makersNotice) && !teade_x(textOf(storage::readFile(path(makersNotice)))))
            return;
        const auto announced = readAnnouncement();
        if (!announced)
            return;
        if (*announced == Stamp::ofProgram())
            return tell("Uuemat versiooni ei ole!");

        constexpr auto loading = "Uue versiooni laadimine. Palun oodake!";
        startAndWait(downloader, loading, QDeadlineTimer::Forever);
        // Another copy may have started during the download.
        if (installation_.onsees())
            return;
        const Guard banner = installation_.user().busy(loading);
        if (has(updateArchive) && !isAuthentic(installation_, *announced))
            storage::removeFile(path(updateArchive));
        if (has(updateArchive) && installUpdate(installation_))
            return endProgram();
        tell("Uue versiooni laadimine ei õnnestunud. Proovige uuesti!");
    }

private:
    static QString textOf(const QByteArray& bytes)
    {
        return bytes.isValidUtf8() ? QString::fromUtf8(bytes) : CodePage::windows1252().decode(bytes);
    }
    QString path(const QString& name) const { return installation_.folder().pathOf(name); }

    void tell(const QString& text) const
    {
        if (!quiet_)
            teade2(text);
    }

    /// An empty file counts as none, and is deleted.
    bool has(const QString& name) const
    {
        if (QFileInfo(path(name)).size() == 0)
            storage::removeFile(path(name));
        return QFile::exists(path(name));
    }

    std::optional<Stamp> readAnnouncement() const
    {
        if (!has(announcedVersion))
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
        if (!QFile::exists(path(workingMark)))
            storage::writeFile(path(workingMark), Stamp::ofProgram().content());
        if (!QProcess::startDetached(program, {}, installation_.folder().path()))
            throw Error(Fault::CannotStartProgram, "Programmi " + program + " ei saa käivitada.", program);
        Window window("Versiooniuuendus");
        window.heading(text);
        window.note("ESC lõpetab programmi töö.");
        window.onEscape(endProgram);
        QTimer poll;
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
    if (!company.installation().onsees())
        Update(company, !quiet.isEmpty()).run();
}

void updat_d(Company& company)
{
    Installation& installation = company.installation();
    if (installation.onsees())
        return;
    const QString chosen = chooseFile("Versiooniuuendus kettalt", installation.folder().path(), "Uuendused (*.zip)");
    if (chosen.isEmpty() || installation.onsees())
        return;
    storage::writeFile(installation.folder().pathOf(updateArchive), storage::readFile(chosen));
    if (installUpdate(installation))
        return endProgram();
    teade2("Versiooni uuendamine ei õnnestunud. Proovige uuesti!");
}

} // namespace tolvik::database
