#include "updater/ftp.h"

#include <QCoreApplication>
#include <QFile>

// The version checker: fetches the newest version's number, its signature and the maker's notice with its own, and then
// deletes `end.ini`, whatever came of it.
int main(int argc, char** argv)
{
    using namespace tolvik::updater;

    const QCoreApplication application(argc, argv);
    for (const char* signature : {"vkt.sig", "teade.sig"})
        QFile::remove(besideProgram(signature));
    if (fetch("uvers.txt").kind == Outcome::Kind::Fetched) {
        fetch("vkt.sig");
        fetch("teade.txt");
        fetch("teade.sig");
    }
    QFile::remove(besideProgram("end.ini"));
}
