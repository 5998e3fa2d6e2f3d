/*
 * Packs the program and the data files beside the running executable into a signed update in the
 * given folder. The files come from that executable's own directory, so the build it is started
 * from is the one released. The key pair is made if the key file does not exist, and the same
 * secret key signs both the release and the notice, if the folder holds one.
 */
#include "sample/release.h"
#include "dev/commands.h"

#include <QCoreApplication>
#include <QDir>

#include <iostream>

namespace tolvik::tools {
namespace {

/// Makes the key pair on first use.
QByteArray secretKeyIn(const QString& path)
{
    if (QFile::exists(path))
        return storage::readFile(path);
    const KeyPair keys = makeKeyPair();
    // The file is created empty and restricted to its owner before the secret goes in; written
    // first, the key would lie for a moment under the default permissions.
    storage::writeFile(path, {});
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    storage::writeDraft(path, keys.secretKey);
    storage::writeFile(path + ".pub", keys.publicKey);
    std::cout << "A new key; installations need voti=" << keys.publicKey.toStdString() << '\n';
    return keys.secretKey;
}

} // namespace

int makeRelease(const QStringList& arguments)
{
    const QDir built(QCoreApplication::applicationDirPath());
    std::vector<storage::ZipEntry> files{
        {database::newProgram, storage::readFile(built.entryInfoList({"tolvik", "tolvik.exe"}).value(0).filePath())}};
    // Patterns that match nothing are passed over without a message.
    for (const QFileInfo& file : built.entryInfoList(
             {"uuendaja", "uuendaja.exe", "ver", "ver.exe", "*.dbf", "*.fpt", "*.str", "*.png", "demo.zip"},
             QDir::Files))
        files.push_back({file.fileName(), storage::readFile(file.filePath())});
    QDir().mkpath(arguments[0]);
    const QByteArray secretKey = secretKeyIn(arguments[1]);
    writeRelease(arguments[0], database::Stamp::ofProgram(), files, secretKey);
    // A notice is shown only with the maker's signature.
    if (const QString notice = storage::resolve(arguments[0], database::makersNotice); QFile::exists(notice))
        writeNotice(arguments[0], storage::readFile(notice), secretKey);
    return 0;
}

} // namespace tolvik::tools
