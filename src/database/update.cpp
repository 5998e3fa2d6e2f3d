/*
 * Checks that an update archive or a notice bears a valid Ed25519 signature for the key in the
 * installation's settings, decides whether a version may be installed, and unpacks the archive
 * into the program folder. signedContent and signedNotice build the exact bytes that are verified,
 * so whoever signs must build them the same way, byte for byte. installUpdate looks at neither
 * signature nor version, so signedVersion and versionRefusal have to come before it, on the same
 * bytes.
 */
#include "database/update.h"

#include "database/backup.h"

#include <QDir>
#include <QFileInfo>

#include <sodium.h>

namespace tolvik::database {
namespace {

const uchar* bytesOf(const QByteArray& bytes)
{
    return reinterpret_cast<const uchar*>(bytes.constData());
}

// A name without a dot counts too, since programs outside Windows carry no extension: "test" and
// "TESTVER.EXE" are programs, "vers.txt" is not.
bool isProgram(const QString& name)
{
    return !name.contains(u'.') || name.endsWith(".exe", Qt::CaseInsensitive);
}

/// As the About box shows it: "2004.1.105".
QString shown(const Stamp& stamp)
{
    return stamp.version + stamp.release;
}

/// Whether the maker signed `content` so; without a key of the installation nothing is.
bool isSigned(Installation& installation, const QByteArray& signature, const QByteArray& content)
{
    // A missing setting gives an empty key, which the length check below turns into "not signed".
    const QByteArray key = QByteArray::fromHex(installation.setting("uuendus/voti").toLatin1());
    // Both lengths are compared first because libsodium gets bare pointers and reads a fixed
    // number of bytes from them. sodium_init gives 1 when it has run before, so only a negative
    // result is a failure.
    return sodium_init() >= 0 && key.size() == crypto_sign_PUBLICKEYBYTES && signature.size() == crypto_sign_BYTES &&
           crypto_sign_verify_detached(bytesOf(signature), bytesOf(content), content.size(), bytesOf(key)) == 0;
}

} // namespace

QByteArray signedContent(const Stamp& version, const QByteArray& archive)
{
    return "tolvik\r\n" + version.content() + archive;
}

QByteArray signatureFile(const QByteArray& signature, const Stamp& version)
{
    return signature.toHex() + "\r\n" + version.content();
}

std::optional<Stamp> signedVersion(Installation& installation, const QByteArray& archive,
                                   const QByteArray& signatureFile, const std::optional<Stamp>& announced)
{
    const qsizetype lineEnd = signatureFile.indexOf('\n');
    // The signature is the first line, and trimming drops its carriage return. In a file without a
    // line feed lineEnd is -1, for which left() gives the whole content, so a bare signature is
    // still read; the version is then parsed from nothing.
    const QByteArray signature = QByteArray::fromHex(signatureFile.left(lineEnd).trimmed());
    const Stamp version = announced.value_or(Stamp::parse(lineEnd < 0 ? QByteArray() : signatureFile.mid(lineEnd + 1)));
    // The version is part of the verified bytes, so a signature made for one version fails when
    // another is announced with the same archive.
    return isSigned(installation, signature, signedContent(version, archive)) ? std::optional(version) : std::nullopt;
}

QByteArray signedNotice(const QByteArray& notice)
{
    return "tolvik teade\r\n" + notice;
}

bool isMakersNotice(Installation& installation, const QByteArray& notice, const QByteArray& signature)
{
    return isSigned(installation, QByteArray::fromHex(signature.trimmed()), signedNotice(notice));
}

QString versionRefusal(const Stamp& offered)
{
    // What the server announced is signed by nobody, and is shown only when it is a version.
    if (!offered.isNumbered())
        return "Versiooninumbri kontroll ei õnnestunud!";
    const Stamp running = Stamp::ofProgram();
    if (offered.isLaterThan(running))
        return {};
    // An offer equal to the running version ends here as well, not just an older one.
    return "Uuemat versiooni ei ole! Pakutav versioon on " + shown(offered) + ", programmi versioon on " +
           shown(running) + ".";
}

QString missingSettings(Installation& installation, bool fromServer)
{
    if (fromServer && installation.setting("uuendus/server").trimmed().isEmpty())
        return "Uuenduste serverit pole paigaldusfailis paigaldus.ini määratud.";
    if (installation.setting("uuendus/voti").trimmed().isEmpty())
        return "Uuenduste võtit pole paigaldusfailis paigaldus.ini määratud.";
    return {};
}

bool installUpdate(Installation& installation, const QByteArray& verified)
{
    storage::Folder& folder = installation.folder();
    const QString own = QDir(folder.path()).filePath(updateArchive);
    if (!QFile::exists(own) || storage::readFile(own) != verified)
        storage::writeFile(own, verified);
    bool installed = false;
    z_lahti(installation.user(), own, verified, [&](const storage::ZipArchive& archive) {
        const QStringList names = archive.names();
        // Leaving here keeps the result false, and nothing has been unpacked yet.
        if (!names.contains(newProgram, Qt::CaseInsensitive))
            return;
        folder.transact([&] {
            for (const QString& name : names)
                folder.write(name, archive.read(name));
        });
        // The files were written as plain bytes, so programs are made executable here. The bits
        // are added to the permissions that the file already has.
        for (const QString& name : names)
            if (QFile file(folder.pathOf(name)); isProgram(name))
                file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
        installed = true;
    });
    return installed;
}

QString findProgram(Installation& installation, const QString& name)
{
    // The name with ".exe" goes first and wins when both exist; a folder of that name does not
    // count.
    for (const QString& file : {name + ".exe", name})
        if (QString path = installation.folder().pathOf(file); QFileInfo(path).isFile())
            return path;
    return {};
}

bool isTestMode(Installation& installation)
{
    return !findProgram(installation, "test").isEmpty() && !findProgram(installation, "testver").isEmpty();
}

} // namespace tolvik::database
