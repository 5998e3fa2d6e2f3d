#pragma once

#include "company/company.h"
#include "storage/zip.h"

namespace tolvik::database {

/// Why a backup cannot have this name; no text when it can.
QString backupNameRefusal(const QString& name);

enum class BackupResult {
    Made,
    /// A table is in use; the user has been told which.
    Refused,
    /// The user has seen the error.
    Failed
};

/// Packs the tables and the settings, except the general ones. An older archive is replaced only by a verified one.
BackupResult makeBackup(Company& company, const QString& path);
/// A safety archive in the company's folder, unless there is one of that name. False when there is none afterwards.
bool vervaru(Company& company, const QString& name);

/// A restore needs a company with one month at most, and no calculations.
bool canRestore(Company& company);
/// Replaces the company's files by those of the archive, all or none. False when nothing was changed; the user has
/// been told why. The password and its setting stay.
bool unpackBackup(Company& company, const QString& archive);

/// Tests an archive and hands it to `unpack`. False after telling the user of a failure.
bool z_lahti(User& user, const QString& path, const std::function<void(const storage::ZipArchive&)>& unpack);
/// The same for an archive read already; `path` names it in the messages.
bool z_lahti(User& user, const QString& path, const QByteArray& bytes,
             const std::function<void(const storage::ZipArchive&)>& unpack);

} // namespace tolvik::database
