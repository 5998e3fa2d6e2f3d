#pragma once

#include "database/structure.h"

namespace tolvik::database {

inline constexpr auto updateArchive = "vkt.zip";
inline constexpr auto updateSignature = "vkt.sig";
inline constexpr auto announcedVersion = "uvers.txt";
/// Why the version checker brought no `uvers.txt`, in its words.
inline constexpr auto checkFailure = "uvers.err";
inline constexpr auto makersNotice = "teade.txt";
inline constexpr auto noticeSignature = "teade.sig";
/// The new main program within an update.
inline constexpr auto newProgram = "tolvik3.exe";

/// What the maker signs: the version together with the archive, so that neither can be swapped.
QByteArray signedContent(const Stamp& version, const QByteArray& archive);
/// `vkt.sig`: the signature in hexadecimal digits, then the version that it is for, so that an archive on a disk
/// brings its version along.
QByteArray signatureFile(const QByteArray& signature, const Stamp& version);
/// The version for which the archive bears the maker's Ed25519 signature: the `announced` one, or without one the
/// version that the signature file names. None when it bears none, or the installation has no key.
std::optional<Stamp> signedVersion(Installation& installation, const QByteArray& archive,
                                   const QByteArray& signatureFile, const std::optional<Stamp>& announced = {});

/// What the maker signs of a notice: the notice, marked so that no signature of an archive can pass for it.
QByteArray signedNotice(const QByteArray& notice);
/// Whether the notice bears the maker's signature, given in hexadecimal digits. Without a key it does not.
bool isMakersNotice(Installation& installation, const QByteArray& notice, const QByteArray& signature);

/// Why an update of this version is not installed: none but a later one than the program's is, so that nobody can
/// bring back an older release with its older rules. No text when it is later.
QString versionRefusal(const Stamp& offered);
/// What the installation's settings lack for an update, from the server or from a disk; no text when nothing.
QString missingSettings(Installation& installation, bool fromServer);

/// Unpacks the archive whose signature was checked into the program folder, all of it or nothing, and keeps it there
/// as `vkt.zip`. It takes the bytes, not a file: a file may be another by then, or another one of the same name in
/// other letters. False unless it brought the new program.
bool installUpdate(Installation& installation, const QByteArray& verified);

/// A program of the program folder, with or without ".exe"; no text when it is not there.
QString findProgram(Installation& installation, const QString& name);
/// Whether the program folder holds both test programs, `test` and `testver`, which then stand in for the downloader
/// and the version checker, and the update is checked quietly at every start.
bool isTestMode(Installation& installation);

} // namespace tolvik::database
