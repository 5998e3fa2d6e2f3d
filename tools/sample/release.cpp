/*
 * Signs release archives and notices with libsodium and writes them into a folder with their
 * signatures. Keys travel as hexadecimal text and are turned back into bytes just before signing.
 * A release is signed before its first file is written, so a key that is refused leaves the folder
 * as it was.
 */
#include "sample/release.h"

#include <sodium.h>

namespace tolvik::tools {
namespace {

// Takes a non-const array, whose data() gives a buffer that is not shared with other copies.
// signatureOf therefore takes its content by value.
uchar* bytesOf(QByteArray& bytes)
{
    return reinterpret_cast<uchar*>(bytes.data());
}

/// The signature of `content`, in bytes.
QByteArray signatureOf(QByteArray content, const QByteArray& secretKey)
{
    // An empty or shortened key fails the size test below; a whole one has 128 digits for 64
    // bytes.
    QByteArray key = QByteArray::fromHex(secretKey);
    QByteArray signature(crypto_sign_BYTES, '\0');
    // sodium_init returns 1 when the library is already set up, so only a negative result is a
    // failure. The size test must come before signing, which reads a full key without being told
    // its length.
    if (sodium_init() < 0 || key.size() != crypto_sign_SECRETKEYBYTES ||
        crypto_sign_detached(bytesOf(signature), nullptr, bytesOf(content), content.size(), bytesOf(key)) != 0)
        throw std::runtime_error("cannot sign with this key");
    return signature;
}

} // namespace

KeyPair makeKeyPair()
{
    QByteArray publicKey(crypto_sign_PUBLICKEYBYTES, '\0');
    QByteArray secretKey(crypto_sign_SECRETKEYBYTES, '\0');
    if (sodium_init() < 0 || crypto_sign_keypair(bytesOf(publicKey), bytesOf(secretKey)) != 0)
        throw std::runtime_error("cannot make a key");
    return {publicKey.toHex(), secretKey.toHex()};
}

void writeRelease(const QString& folder, const database::Stamp& version, const std::vector<storage::ZipEntry>& files,
                  const QByteArray& secretKey)
{
    const QByteArray archive = storage::makeZip(files);
    const QByteArray signature = signatureOf(database::signedContent(version, archive), secretKey);
    storage::writeFile(storage::resolve(folder, database::updateArchive), archive);
    storage::writeFile(storage::resolve(folder, database::updateSignature),
                       database::signatureFile(signature, version));
    // Written last, so the archive and its signature are in place once the version is announced.
    storage::writeFile(storage::resolve(folder, database::announcedVersion), version.content());
}

void writeNotice(const QString& folder, const QByteArray& notice, const QByteArray& secretKey)
{
    storage::writeFile(storage::resolve(folder, database::makersNotice), notice);
    storage::writeFile(storage::resolve(folder, database::noticeSignature),
                       signatureOf(database::signedNotice(notice), secretKey).toHex());
}

} // namespace tolvik::tools
