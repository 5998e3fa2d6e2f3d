#pragma once

#include "database/update.h"
#include "storage/zip.h"

namespace tolvik::tools {

struct KeyPair {
    /// Both in hexadecimal digits.
    QByteArray publicKey;
    QByteArray secretKey;
};

KeyPair makeKeyPair();
/// Writes what an update server offers: `vkt.zip` of the files, its signature and `uvers.txt`.
void writeRelease(const QString& folder, const database::Stamp& version, const std::vector<storage::ZipEntry>& files,
                  const QByteArray& secretKey);
/// Writes the maker's notice `teade.txt` with its signature beside it.
void writeNotice(const QString& folder, const QByteArray& notice, const QByteArray& secretKey);

} // namespace tolvik::tools
