#include "company/password.h"

#include "records/program.h"

#include <sodium.h>

namespace tolvik::inline company {
namespace {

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
    QByteArray hash(20, '\0');
    if (crypto_pwhash(reinterpret_cast<uchar*>(hash.data()), hash.size(), secret.constData(), secret.size(),
                      reinterpret_cast<const uchar*>(salt.constData()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                      crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::bad_alloc();
    return hash.toHex();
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
    const auto table = company.table<Kasutaja>();
    return table.exists() && !table.isEmpty() ? std::optional(table.all().front().part1) : std::nullopt;
}

bool isPassword(Company& company, const QString& entry)
{
    const auto salt = passwordSalt(company);
    if (!salt)
        return false;
    const QByteArray stored = company.table<Kasutaja>().all().front().pass.toLatin1();
    const QByteArray computed = hashOf(entry, *salt);
    return stored.size() == computed.size() &&
           sodium_memcmp(stored.constData(), computed.constData(), stored.size()) == 0;
}

bool isProtected(Company& company)
{
    return passwordSalt(company).has_value() || company.settings<Yparms>().y_turva;
}

void clearPassword(Company& company)
{
    if (passwordSalt(company))
        company.transact([&] { company.table<Kasutaja>().clear(); });
}

} // namespace tolvik::inline company
