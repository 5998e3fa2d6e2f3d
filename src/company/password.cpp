#include "company/password.h"

#include "records/program.h"

#include <sodium.h>

namespace tolvik::inline company {
namespace {

/// Bytes of the hash, which the field holds as hexadecimal digits.
constexpr qsizetype hashSize = 20;

void startSodium()
{
    if (sodium_init() < 0)
        throw Error(Fault::Unexpected, "Krüptoteeki ei saa käivitada.");
}

/// As long as the field allows, in hexadecimal digits.
QByteArray hashOf(const QString& password, const QString& saltText)
{
    startSodium();
    const QByteArray secret = password.trimmed().toUtf8();
    const QByteArray salt = QByteArray::fromHex(saltText.toLatin1()).leftJustified(crypto_pwhash_SALTBYTES, '\0', true);
    QByteArray hash(hashSize, '\0');
    if (crypto_pwhash(reinterpret_cast<uchar*>(hash.data()), hash.size(), secret.constData(), secret.size(),
                      reinterpret_cast<const uchar*>(salt.constData()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                      crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::bad_alloc();
    return hash.toHex();
}

bool isHex(const QString& text, qsizetype size)
{
    return text.size() == size && std::ranges::all_of(text, [](QChar digit) {
               return QStringView(u"0123456789abcdefABCDEF").contains(digit);
           });
}

/// Whether the row holds a hash and a salt as `setPassword` writes them, so that a password can pass.
bool isVerifiable(const Kasutaja& row)
{
    return isHex(row.pass.trimmed(), 2 * hashSize) &&
           isHex(row.part1.trimmed(), 2 * qsizetype{crypto_pwhash_SALTBYTES});
}

/// What the password table holds. A damaged table counts as a lost one that protects: backups never hold it, so it
/// cannot be restored, and no password may pass it.
struct StoredPassword {
    std::optional<Kasutaja> row;
    bool isDamaged = false;
};

StoredPassword storedPassword(Company& company)
{
    const auto table = company.table<Kasutaja>();
    try {
        if (table.exists() && !table.isEmpty())
            return {.row = table.all().front()};
    } catch (const Error& error) {
        if (error.fault() != Fault::TableDamaged && error.fault() != Fault::MemoDamaged)
            throw;
        return {.isDamaged = true};
    }
    return {};
}

/// What the general settings say of protection. Nothing where the file is missing or cannot be read: the opening makes
/// it anew then, saying what the table says.
std::optional<bool> settingsProtection(Company& company)
{
    if (!hasSettingsFile(company.folder(), Yparms::file))
        return std::nullopt;
    return company.settings<Yparms>().y_turva;
}

/// Whether the table protects the company whatever the settings say.
bool isGuarded(const StoredPassword& stored)
{
    return stored.isDamaged || (stored.row && isVerifiable(*stored.row));
}

} // namespace

void setPassword(Company& company, const QString& password)
{
    startSodium();
    QByteArray salt(crypto_pwhash_SALTBYTES, '\0');
    randombytes_buf(salt.data(), salt.size());
    const Kasutaja secret{.pass = hashOf(password, salt.toHex()), .part1 = salt.toHex()};
    company.transact([&] {
        const auto table = company.table<Kasutaja>();
        table.create();
        Kasutaja row = secret;
        row.recno = table.isEmpty() ? 0 : table.all().front().recno;
        table.save(row);
    });
}

std::optional<QString> passwordSalt(Company& company)
{
    const auto stored = storedPassword(company).row;
    return stored ? std::optional(stored->part1) : std::nullopt;
}

bool isPassword(Company& company, const QString& entry)
{
    const auto row = storedPassword(company).row;
    if (!row)
        return false;
    const QByteArray stored = row->pass.toLatin1();
    const QByteArray computed = hashOf(entry, row->part1);
    return stored.size() == computed.size() &&
           sodium_memcmp(stored.constData(), computed.constData(), stored.size()) == 0;
}

bool isProtected(Company& company)
{
    // A row that no password can pass, an older program's, protects only while the settings say so, as it did there:
    // else a company whose protection was switched off would be shut out for good.
    return isGuarded(storedPassword(company)) || settingsProtection(company).value_or(false);
}

void clearPassword(Company& company)
{
    if (passwordSalt(company))
        company.transact([&] { company.table<Kasutaja>().clear(); });
}

bool hasPasswordWithProtectionOff(Company& company)
{
    // A lost settings file says nothing, and must not take the password with it.
    return settingsProtection(company) == false && storedPassword(company).row;
}

void settleProtection(Company& company)
{
    Yparms general = company.settings<Yparms>();
    const bool isOn = isGuarded(storedPassword(company));
    if (general.y_turva == isOn)
        return;
    general.y_turva = isOn;
    company.save(general);
}

} // namespace tolvik::inline company
