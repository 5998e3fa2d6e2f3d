/*
 * Builds ZIP archives in memory and reads them from memory through libzip. libzip works on the
 * callers' buffers without copying them, so the bytes must outlive the archive that uses them.
 * Failures end in an `Error` with `Fault::BadArchive`. `unpack` checks names and contents of the
 * whole archive before it writes the first file.
 */
#include "storage/zip.h"

#include "base/error.h"
#include "storage/file.h"

#include <QDir>

#include <zip.h>

namespace tolvik::storage {
namespace {

// Tables are mostly blanks: the quickest level packs them nearly as well as the best.
constexpr int compressionLevel = 1;
// 2 GiB, 2147483648 bytes. An entry that unpacks to this size or more is refused.
constexpr qint64 largestEntry = qint64(2) << 30;

bool addEntry(zip_t* archive, const ZipEntry& entry)
{
    // The final 0 leaves the bytes with the entry; they are read only in `zip_close`, so `entries`
    // must live until then.
    zip_source_t* source = zip_source_buffer(archive, entry.content.constData(), entry.content.size(), 0);
    // On success the archive owns the source; only after a failure is it ours to free. A name
    // added twice also fails, as ZIP_FL_OVERWRITE is not given.
    const zip_int64_t index = zip_file_add(archive, qUtf8Printable(entry.name), source, ZIP_FL_ENC_UTF_8);
    if (index < 0)
        zip_source_free(source);
    return index >= 0 && zip_set_file_compression(archive, index, ZIP_CM_DEFLATE, compressionLevel) == 0;
}

} // namespace

QByteArray makeZip(const std::vector<ZipEntry>& entries)
{
    const Error failed(Fault::BadArchive, "Arhiivi ei saa koostada.");
    const std::shared_ptr<zip_source_t> buffer(zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, nullptr);
    if (!archive)
        throw failed;
    // `zip_close` gives up the archive's reference to the buffer. This second one keeps the
    // finished bytes readable afterwards.
    zip_source_keep(buffer.get());
    if (!std::ranges::all_of(entries, [&](const ZipEntry& entry) { return addEntry(archive, entry); }) ||
        zip_close(archive) != 0) {
        // A failed `zip_close` leaves the archive open, so it is discarded in both cases.
        zip_discard(archive);
        throw failed;
    }
    zip_stat_t made;
    if (zip_source_stat(buffer.get(), &made) != 0 || zip_source_open(buffer.get()) != 0)
        throw failed;
    QByteArray bytes(static_cast<qsizetype>(made.size), Qt::Uninitialized);
    if (zip_source_read(buffer.get(), bytes.data(), bytes.size()) != bytes.size())
        throw failed;
    return bytes;
}

ZipArchive::ZipArchive(QByteArray bytes, QString path) : bytes_(std::move(bytes)), path_(std::move(path))
{
    // The source reads `bytes_` in place, so that member must stay unchanged while `archive_` is
    // open.
    zip_source_t* source = zip_source_buffer_create(bytes_.constData(), bytes_.size(), 0, nullptr);
    zip_t* opened = bytes_.isEmpty() ? nullptr : zip_open_from_source(source, ZIP_RDONLY, nullptr);
    if (!opened) {
        zip_source_free(source);
        fail("Fail ei ole terve ZIP-arhiiv.");
    }
    archive_.reset(opened, zip_discard);
}

ZipArchive::ZipArchive(const QString& path) : ZipArchive(readFile(path), path) {}

QStringList ZipArchive::names() const
{
    QStringList names;
    // Entries ending in a slash are folders and are left out.
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive_.get(), 0); ++index)
        if (const QString name = zip_get_name(archive_.get(), index, 0); !name.endsWith(u'/'))
            names << name;
    return names;
}

QByteArray ZipArchive::read(const QString& name) const
{
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen(archive_.get(), qUtf8Printable(name), 0),
                                                                  zip_fclose);
    QByteArray content;
    QByteArray chunk(1 << 18, Qt::Uninitialized);
    // An entry that cannot be opened skips the loop and fails below. Only reading to the end
    // returns content, and there libzip also compares the checksum.
    while (file && content.size() < largestEntry) {
        const zip_int64_t count = zip_fread(file.get(), chunk.data(), chunk.size());
        if (count == 0)
            return content;
        if (count < 0)
            break;
        content.append(chunk.constData(), count);
    }
    fail("Arhiivis olev fail " + name + " on rikutud.");
}

void ZipArchive::test() const
{
    if (!staysInside())
        fail("Arhiivis on lubamatu failinimi.");
    // The content is thrown away; the reading itself finds the damage.
    for (const QString& name : names())
        read(name);
}

bool ZipArchive::staysInside() const
{
    // Backslashes count as separators, and a colon is refused because it can name a drive. The
    // step ".. " is refused, while "a..b" leaves "ab" and passes.
    return std::ranges::none_of(names(), [](QString name) {
        // Windows ignores blanks and points at the end of a name, so ".. " climbs too.
        const auto climbs = [](QString step) { return step.contains("..") && step.remove(u'.').trimmed().isEmpty(); };
        name = name.trimmed().replace(u'\\', u'/');
        return name.isEmpty() || name.startsWith(u'/') || name.contains(u':') ||
               std::ranges::any_of(name.split(u'/'), climbs);
    });
}

void ZipArchive::unpack(const QString& folder) const
{
    // Every entry is therefore read twice, but a damaged last entry is found before anything is
    // written.
    test();
    for (const QString& name : names()) {
        const QString path = resolve(folder, name);
        // `names` leaves folder entries out, so folders are made from the file paths, and an empty
        // folder in the archive is not created.
        QDir().mkpath(QFileInfo(path).path());
        writeFile(path, read(name));
    }
}

void ZipArchive::fail(const QString& why) const
{
    throw Error(Fault::BadArchive, why, path_);
}

} // namespace tolvik::storage
