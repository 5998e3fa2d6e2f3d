#include "updater/ftp.h"

#include <QCoreApplication>
#include <QFile>

// The version checker: fetches the newest version's number, its signature and the maker's notice, and then deletes
// `end.ini`, whatever came of it.
int main(int argc, char** argv)
{
    using namespace tolvik::updater;

    const QCoreApplication application(argc, argv);
    QFile::remove(besideProgram("vkt.sig"));
    if (fetch("uvers.txt").kind == Outcome::Kind::Fetched) {
        fetch("vkt.sig");
        fetch("teade.txt");
    }
    QFile::remove(besideProgram("end.ini"));
}
