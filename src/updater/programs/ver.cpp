#include "updater/ftp.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

// The version checker: fetches the newest version's number, its signature and the maker's notice with its own, and then
// deletes `end.ini`, whatever came of it. When the number does not come, `uvers.err` says why, for the main program
// to show.
int main(int argc, char** argv)
{
    using namespace tolvik::updater;

    const QCoreApplication application(argc, argv);
    for (const char* stale : {"vkt.sig", "teade.sig", "uvers.err"})
        QFile::remove(besideProgram(stale));
    if (const Outcome announced = fetch("uvers.txt"); announced.kind == Outcome::Kind::Fetched) {
        fetch("vkt.sig");
        fetch("teade.txt");
        fetch("teade.sig");
    } else if (QSaveFile reason(besideProgram("uvers.err")); reason.open(QIODevice::WriteOnly)) {
        // Logged in, the server said why it gave no file; else why nobody was logged in.
        const QString said = announced.kind == Outcome::Kind::NotFetched
                                 ? "Versiooninumbri kontroll ei õnnestunud! " + announced.error
                                 : announced.error;
        reason.write(said.toUtf8());
        reason.commit();
    }
    QFile::remove(besideProgram("end.ini"));
}
