#pragma once

#include <QByteArray>
#include <QStringList>

#include <memory>
#include <vector>

struct zip;

namespace tolvik::storage {

struct ZipEntry {
    QString name;
    QByteArray content;
};

/// The bytes of an archive that holds the entries.
QByteArray makeZip(const std::vector<ZipEntry>& entries);

/// An archive to read. Damage throws `Fault::BadArchive`.
class ZipArchive {
public:
    /// `path` names the archive in errors.
    ZipArchive(QByteArray bytes, QString path);
    explicit ZipArchive(const QString& path);

    /// The files, without folder entries.
    QStringList names() const;
    /// Checks the entry's checksum.
    QByteArray read(const QString& name) const;
    /// Checks the names, and reads every file to its end.
    void test() const;
    /// Whether no name is absolute, has a drive or climbs out through "..".
    bool staysInside() const;
    /// Tests the archive first, so that a bad one writes nothing.
    void unpack(const QString& folder) const;

private:
    [[noreturn]] void fail(const QString& why) const;

    QByteArray bytes_;
    QString path_;
    std::shared_ptr<zip> archive_;
};

} // namespace tolvik::storage
