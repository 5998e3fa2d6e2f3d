#include "database/update.h"

#include "database/backup.h"

#include <QFileInfo>

#include <sodium.h>

namespace tolvik::database {
namespace {

const uchar* bytesOf(const QByteArray& bytes)
{
    return reinterpret_cast<const uchar*>(bytes.constData());
}

bool isProgram(const QString& name)
{
    return !name.contains(u'.') || name.endsWith(".exe", Qt::CaseInsensitive);
}

} // namespace

QByteArray signedContent(const Stamp& version, const QByteArray& archive)
{
    return "tolvik\r\n" + version.content() + archive;
}

bool isAuthentic(Installation& installation, const Stamp& version)
{
    storage::Folder& folder = installation.folder();
    folder.forget();
    const QByteArray key = QByteArray::fromHex(installation.setting("uuendus/voti").toLatin1());
    const QByteArray signature = QByteArray::fromHex(folder.read(updateSignature).value_or(QByteArray()));
    const QByteArray content = signedContent(version, storage::readFile(folder.pathOf(updateArchive)));
    return sodium_init() >= 0 && key.size() == crypto_sign_PUBLICKEYBYTES && signature.size() == crypto_sign_BYTES &&
           crypto_sign_verify_detached(bytesOf(signature), bytesOf(content), content.size(), bytesOf(key)) == 0;
}

bool installUpdate(Installation& installation)
{
    storage::Folder& folder = installation.folder();
    bool installed = false;
    z_lahti(installation.user(), folder.pathOf(updateArchive), [&](const storage::ZipArchive& archive) {
        const QStringList names = archive.names();
        if (!names.contains(newProgram, Qt::CaseInsensitive))
            return;
        folder.transact([&] {
            for (const QString& name : names)
                folder.write(name, archive.read(name));
        });
        for (const QString& name : names)
            if (QFile file(folder.pathOf(name)); isProgram(name))
                file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
        installed = true;
    });
    return installed;
}

QString findProgram(Installation& installation, const QString& name)
{
    for (const QString& file : {name + ".exe", name})
        if (QString path = installation.folder().pathOf(file); QFileInfo(path).isFile())
            return path;
    return {};
}

} // namespace tolvik::database
