#include "updater/ftp.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QSettings>
#include <QUrl>

#include <curl/curl.h>
#include <memory>

namespace tolvik::updater {
namespace {

constexpr long patienceSeconds = 30;

size_t store(char* bytes, size_t, size_t count, void* file)
{
    return static_cast<QSaveFile*>(file)->write(bytes, static_cast<qint64>(count)) < 0 ? 0 : count;
}

int report(void* listener, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t)
{
    const auto& progress = *static_cast<const Progress*>(listener);
    return !progress || progress(received, total) ? 0 : 1;
}

/// Keeps the server's last reply line, and notes when it has accepted the login.
struct Dialogue {
    QString reply;
    bool loggedIn = false;
};

size_t listen(char* line, size_t, size_t count, void* heard)
{
    auto& dialogue = *static_cast<Dialogue*>(heard);
    dialogue.reply = QString::fromUtf8(line, static_cast<qsizetype>(count)).trimmed();
    dialogue.loggedIn |= dialogue.reply.startsWith("230");
    return count;
}

/// Logs in over TLS, which keeps the password off the wire, and takes the file over a clear data connection: the
/// archive bears its own signature, and this client stalls on TLS over an active data connection. Plain FTP only
/// with a server that does not offer TLS, and then only anonymously: whoever is on the way can refuse TLS in the
/// server's name. A certificate that fails the check stops it all.
CURLcode perform(CURL* client, bool anonymous)
{
    curl_easy_setopt(client, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_CONTROL));
    curl_easy_setopt(client, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
    const CURLcode result = curl_easy_perform(client);
    if (result != CURLE_USE_SSL_FAILED || !anonymous)
        return result;
    curl_easy_setopt(client, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_NONE));
    return curl_easy_perform(client);
}

/// Why the server logged nobody in: its refusal as it said it, or what kept the two apart. A reply that is no
/// refusal, such as its yes to TLS before a certificate that fails, says nothing of why.
QString whyNotConnected(CURLcode result, const QString& reply, const QString& host)
{
    if (result == CURLE_USE_SSL_FAILED)
        return "Uuenduste server ei paku TLS-ühendust, seepärast parooli ei saadetud.";
    if (reply.startsWith(u'4') || reply.startsWith(u'5'))
        return reply;
    if (result == CURLE_PEER_FAILED_VERIFICATION || result == CURLE_SSL_CACERT_BADFILE)
        return "Uuenduste serveri " + host + " sertifikaat ei läbinud kontrolli.";
    return "Ühenduse loomine serveriga " + host + " ei õnnestunud.";
}

} // namespace

QString besideProgram(const QString& name)
{
    return QCoreApplication::applicationDirPath() + '/' + name;
}

Outcome fetch(const QString& name, const Progress& progress)
{
    const QSettings settings(besideProgram("paigaldus.ini"), QSettings::IniFormat);
    QUrl address;
    address.setScheme("ftp");
    address.setHost(settings.value("uuendus/server").toString());
    address.setPort(settings.value("uuendus/port", 21).toInt());
    address.setPath('/' + name);
    if (address.host().isEmpty())
        return {Outcome::Kind::NotConnected, "Uuenduste server on määramata."};

    // Both outlive the client, which still talks to the server as it is cleaned up.
    Dialogue dialogue;
    QSaveFile file(besideProgram(name));
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> client(curl_easy_init(), curl_easy_cleanup);
    if (!client || !file.open(QIODevice::WriteOnly))
        return {Outcome::Kind::NotFetched, file.errorString()};
    const auto set = [&](CURLoption option, auto value) { curl_easy_setopt(client.get(), option, value); };
    set(CURLOPT_URL, address.toEncoded().constData());
    const QString account = settings.value("uuendus/konto").toString().trimmed();
    set(CURLOPT_USERNAME, qUtf8Printable(account.isEmpty() ? "anonymous" : account));
    const QString password = settings.value("uuendus/parool").toString();
    set(CURLOPT_PASSWORD, qUtf8Printable(password));
    set(CURLOPT_PROXY, "");
    if (const QString authorities = settings.value("uuendus/sertifikaat").toString(); !authorities.isEmpty())
        set(CURLOPT_CAINFO, qUtf8Printable(QDir(besideProgram({})).absoluteFilePath(authorities)));
    // An active data connection, announced by PORT. The transfer is binary unless told otherwise.
    set(CURLOPT_FTPPORT, "-");
    set(CURLOPT_FTP_USE_EPRT, 0L);
    set(CURLOPT_CONNECTTIMEOUT, patienceSeconds);
    set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(CURLOPT_LOW_SPEED_TIME, patienceSeconds);
    set(CURLOPT_WRITEFUNCTION, store);
    set(CURLOPT_WRITEDATA, &file);
    set(CURLOPT_HEADERFUNCTION, listen);
    set(CURLOPT_HEADERDATA, &dialogue);
    set(CURLOPT_XFERINFOFUNCTION, report);
    set(CURLOPT_XFERINFODATA, &progress);
    set(CURLOPT_NOPROGRESS, 0L);

    const CURLcode result = perform(client.get(), password.isEmpty());
    if (result == CURLE_OK && file.commit())
        return {Outcome::Kind::Fetched};
    if (dialogue.loggedIn || result == CURLE_ABORTED_BY_CALLBACK)
        return {Outcome::Kind::NotFetched, dialogue.reply};
    return {Outcome::Kind::NotConnected, whyNotConnected(result, dialogue.reply, address.host())};
}

} // namespace tolvik::updater
