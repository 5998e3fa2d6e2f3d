#pragma once

#include "database/structure.h"

namespace tolvik::database {

inline constexpr auto updateArchive = "vkt.zip";
inline constexpr auto updateSignature = "vkt.sig";
inline constexpr auto announcedVersion = "uvers.txt";
/// The new main program within an update.
inline constexpr auto newProgram = "tolvik3.exe";

/// What the maker signs: the version together with the archive, so that neither can be swapped.
QByteArray signedContent(const Stamp& version, const QByteArray& archive);
/// Whether the downloaded archive bears the maker's Ed25519 signature for this version. Without a key it does not.
bool isAuthentic(Installation& installation, const Stamp& version);

/// Unpacks `vkt.zip` into the program folder, all of it or nothing. False unless it brought the new program.
bool installUpdate(Installation& installation);

/// A program of the program folder, with or without ".exe"; no text when it is not there.
QString findProgram(Installation& installation, const QString& name);

} // namespace tolvik::database
