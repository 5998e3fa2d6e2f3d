#include "base/version.h"
#include "database/forms/programs.h"
#include "database/update.h"
#include "sample/release.h"
#include "support/support.h"
#include "updater/download_window.h"
#include "updater/ftp.h"
#include "widgets/screen_user.h"

#include <QProcess>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QSettings>
#include <QTimer>

namespace tolvik::updater {
namespace {

/// An FTP server on the loopback interface that ends by itself. It knows the account "konto" with the password
/// "sala" and anonymous users; with a certificate it logs nobody in without TLS. A refused login is answered with
/// markup.
constexpr auto serverScript = R"(import sys, logging, os, threading
from pyftpdlib import authorizers, handlers, servers
logging.basicConfig(level=logging.ERROR)
threading.Timer(120, lambda: os._exit(0)).start()
class Authorizer(authorizers.DummyAuthorizer):
    def validate_authentication(self, username, password, handler):
        try:
            super().validate_authentication(username, password, handler)
        except authorizers.AuthenticationFailed:
            raise authorizers.AuthenticationFailed('<b>keelatud</b> <a href="http://x.ee">abi</a>')
Handler = handlers.TLS_FTPHandler if len(sys.argv) > 2 else handlers.FTPHandler
if len(sys.argv) > 2:
    Handler.certfile, Handler.keyfile = sys.argv[2], sys.argv[3]
    Handler.tls_control_required = True
Handler.authorizer = Authorizer()
Handler.authorizer.add_user('konto', 'sala', sys.argv[1])
Handler.authorizer.add_anonymous(sys.argv[1])
Handler.auth_failed_timeout = 0.01
Handler.proto_cmds = {k: v for k, v in Handler.proto_cmds.items() if k not in ('PASV', 'EPSV', 'EPRT')}
server = servers.FTPServer(('127.0.0.1', 0), Handler)
print(server.address[1], flush=True)
server.serve_forever())";

/// A real FTP server on the loopback interface, and a program folder that points to it.
class UpdateTest : public ScreenTest {
protected:
    UpdateTest()
    {
        startServer({});
        configure({});
        for (const QString program : {"uuendaja", "ver"})
            QFile::copy(besideProgram(program), local(program));
    }
    ~UpdateTest() override { stopServer(); }

    /// A server that logs nobody in without TLS, with a certificate that the settings name as trusted.
    void startTlsServer()
    {
        stopServer();
        const QString key = home.filePath("key.pem");
        outputOf("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                             "-keyout", key, "-out", local("server.pem"), "-days", "1", "-subj", "/CN=127.0.0.1",
                             "-addext", "subjectAltName=IP:127.0.0.1"});
        startServer({local("server.pem"), key});
    }
    /// What the downloader's window says, with the settings of the program folder in the place of the shipped ones.
    QString downloaderSays()
    {
        const QString settings = besideProgram("paigaldus.ini");
        const QByteArray shipped = storage::readFile(settings);
        storage::writeFile(settings, storage::readFile(local("paigaldus.ini")));
        storage::writeFile(besideProgram("end.ini"), "x");
        const Guard tidy([&] { storage::writeFile(settings, shipped); });
        QString said;
        drive([] { DownloadWindow().exec(); },
              [&](Driver& ui) {
                  ui.waitUntil([&] { return ui.title() == u"Solvanta uuendus"; });
                  said = ui.answer("Tagasi");
                  // The window may have come up by itself: a stray Enter does not end it.
                  ui.press("Return");
                  EXPECT_EQ(ui.title(), "Solvanta");
                  EXPECT_TRUE(QFile::exists(besideProgram("end.ini")));
                  ui.click("Katkesta");
              });
        EXPECT_FALSE(QFile::exists(besideProgram("end.ini")));
        return said;
    }

    void startServer(const QStringList& certificate)
    {
        server.start("/usr/bin/python3", QStringList{"-c", serverScript, published.path()} + certificate);
        server.waitForReadyRead();
        port = server.readAll().trimmed();
    }
    void stopServer()
    {
        server.kill();
        server.waitForFinished();
    }
    QString local(const QString& name) const { return home.filePath(name); }
    /// No password means an anonymous login.
    void configure(const QByteArray& password, const QByteArray& key = {}, const QByteArray& extra = {}) const
    {
        storage::writeFile(local("paigaldus.ini"), "[uuendus]\nserver=127.0.0.1\nport=" + port +
                                                       (password.isEmpty() ? "" : "\nkonto=konto\nparool=" + password) +
                                                       "\nvoti=" + (key.isNull() ? keys.publicKey : key) + '\n' +
                                                       extra);
    }
    void publish(const database::Stamp& version, const QByteArray& program = "uus") const
    {
        tools::writeRelease(published.path(), version, {{"tolvik3.exe", program}}, keys.secretKey);
    }
    /// What the program says after the update from the menu; nothing when it ends itself.
    QString update()
    {
        QString said;
        drive([&] { database::updat(installed, {}); },
              [&](Driver& ui) {
                  ui.waitUntil([&] { return ui.title() != u"Versiooniuuendus"; });
                  said = ui.hasEnded() ? "" : ui.answer();
              });
        return said;
    }
    /// The same for the update from `file`; the file dialog is not shown when something is missing.
    QString updateFromDisk(const QString& file)
    {
        QString said;
        drive([&] { database::updat_d(installed); },
              [&](Driver& ui) {
                  if (ui.title() != u"Teade")
                      ui.pickFile(file);
                  said = ui.hasEnded() ? "" : ui.answer();
              });
        return said;
    }

    const tools::KeyPair keys = tools::makeKeyPair();
    /// The release after the program's.
    const database::Stamp newer{tolvik::base::versioon,
                                "." + QString::number(QString(tolvik::base::release).mid(1).toInt() + 1)};
    QTemporaryDir published;
    /// Not in memory like the sample's: programs are started from here.
    QTemporaryDir home;
    Installation installation{home.path(), widgets::screenUser()};
    Company installed{installation, company.folder().path(), "", 1};
    QProcess server;
    QByteArray port;
};

/// "Uuemat versiooni ei ole!" with both versions.
QString notNewer(const database::Stamp& offered)
{
    const database::Stamp own = database::Stamp::ofProgram();
    return "Uuemat versiooni ei ole! Pakutav versioon on " + offered.version + offered.release +
           ", programmi versioon on " + own.version + own.release + ".";
}

TEST_F(UpdateTest, TheDownloaderBringsABinaryBesideItselfAndAMissingOneChangesNothing)
{
    QByteArray archive(3 << 20, '\0');
    QRandomGenerator(1).fillRange(reinterpret_cast<quint32*>(archive.data()), archive.size() / 4);
    storage::writeFile(published.filePath("vkt.zip"), archive);
    // An account left empty is the anonymous one, as one left out is.
    configure({}, {}, "konto=\n");
    for (int run = 0; run < 2; ++run) {
        storage::writeFile(local("end.ini"), "x");
        outputOf(local("uuendaja"), {});
        EXPECT_TRUE(storage::readFile(local("vkt.zip")) == archive);
        EXPECT_FALSE(QFile::exists(local("end.ini")));
        storage::removeFile(published.filePath("vkt.zip"));
    }
}

TEST_F(UpdateTest, TheDownloaderTakesTlsWhereTheServerOffersItAndNeedsNoPassword)
{
    startTlsServer();
    storage::writeFile(published.filePath("vkt.zip"), "arhiiv");
    storage::writeFile(published.filePath("uvers.txt"), newer.content());
    configure({}, {}, "sertifikaat=server.pem\n");
    outputOf(local("uuendaja"), {});
    EXPECT_EQ(storage::readFile(local("vkt.zip")), "arhiiv");

    // An unknown certificate is not taken for the server's.
    configure({});
    outputOf(local("ver"), {});
    EXPECT_FALSE(QFile::exists(local("uvers.txt")));
    configure({}, {}, "sertifikaat=server.pem\n");
    outputOf(local("ver"), {});
    EXPECT_EQ(storage::readFile(local("uvers.txt")), newer.content());
}

TEST_F(UpdateTest, TheDownloaderSaysWhyItGotNoLoginAndTheMarkStaysUntilTheWindowCloses)
{
    // A password goes to no server that does not take it over TLS: whoever is on the way could say so.
    storage::writeFile(published.filePath("vkt.zip"), "arhiiv");
    const Guard tidy([] { storage::removeFile(besideProgram("vkt.zip")); });
    configure("sala");
    EXPECT_EQ(downloaderSays(), "Uuenduste server ei paku TLS-ühendust, seepärast parooli ei saadetud.");
    EXPECT_FALSE(QFile::exists(besideProgram("vkt.zip")));

    startTlsServer();
    configure("vale");
    EXPECT_EQ(downloaderSays(), "Uuenduste serveri 127.0.0.1 sertifikaat ei läbinud kontrolli.");
    // This downloader is not in the program folder, so the file of trusted certificates is named in full.
    configure("vale", {}, "sertifikaat=" + local("server.pem").toUtf8() + '\n');
    EXPECT_THAT(downloaderSays(), AllOf(Has("530 <b>keelatud</b> <a href=\"http://x.ee\">abi</a>"), Not(Has("vale"))));
}

// The version checker leaves its reason for the program, which shows it in the place of a guess at the connection.
TEST_F(UpdateTest, TheVersionCheckSaysWhyNoNumberCame)
{
    configure("sala");
    EXPECT_EQ(update(), "Uuenduste server ei paku TLS-ühendust, seepärast parooli ei saadetud.");
    startTlsServer();
    configure({});
    EXPECT_EQ(update(), "Uuenduste serveri 127.0.0.1 sertifikaat ei läbinud kontrolli.");
    configure({}, {}, "sertifikaat=server.pem\n");
    EXPECT_THAT(update(), Has("Versiooninumbri kontroll ei õnnestunud! 550"));

    // What a server announces is nobody's signed word: only a version is shown of it.
    storage::writeFile(published.filePath("uvers.txt"), "Helistage meile: 5551234\r\n.01\r\n");
    EXPECT_EQ(update(), "Versiooninumbri kontroll ei õnnestunud!");
    EXPECT_FALSE(QFile::exists(local("uvers.err")));
}

TEST_F(UpdateTest, TheTestModeNeedsBothTestProgramsWithOrWithoutTheirExtension)
{
    EXPECT_FALSE(database::isTestMode(installation));
    storage::writeFile(local("test.exe"), "x");
    EXPECT_FALSE(database::isTestMode(installation));
    storage::writeFile(local("testver"), "x");
    EXPECT_TRUE(database::isTestMode(installation));
    storage::removeFile(local("test.exe"));
    storage::writeFile(local("test"), "x");
    EXPECT_TRUE(database::isTestMode(installation));
}

TEST(DownloaderTextTest, ALongRunWithoutBlanksGetsUnseenPlacesToBreakAt)
{
    const QString address = "https://www.example.ee/" + QString(60, u'a');
    const QString broken = breakable("530 " + address);
    EXPECT_EQ(QString(broken).remove(QChar(0x200B)), "530 " + address);
    EXPECT_EQ(broken.count(QChar(0x200B)), 2);
    EXPECT_EQ(breakable("530 keelatud, vaata abi"), "530 keelatud, vaata abi");
}

TEST_F(UpdateTest, OnlyAnArchiveSignedForTheAnnouncedVersionIsUnpacked)
{
    const QString failed = "Uue versiooni laadimine ei õnnestunud. Proovige uuesti!";
    EXPECT_THAT(update(), Has("Versiooninumbri kontroll ei õnnestunud! 550"));

    storage::writeFile(local("tolvik3.exe"), "vana");
    storage::writeFile(published.filePath("uvers.txt"), newer.content());
    EXPECT_EQ(update(), failed);
    publish(newer);
    storage::writeFile(published.filePath("vkt.zip"), storage::makeZip({{"tolvik3.exe", "võõras"}}));
    EXPECT_EQ(update(), failed);
    EXPECT_EQ(storage::readFile(local("tolvik3.exe")), "vana");

    publish(newer);
    EXPECT_EQ(update(), "");
    EXPECT_EQ(storage::readFile(local("tolvik3.exe")), "uus");
}

TEST_F(UpdateTest, OnlyTheMakersSignedNoticeIsShown)
{
    publish(newer);
    // Anybody on the way could write a notice in the maker's name.
    storage::writeFile(published.filePath("teade.txt"), "Helistage meile ja öelge oma salasõna!");
    EXPECT_EQ(update(), "");
    EXPECT_EQ(storage::readFile(local("tolvik3.exe")), "uus");

    storage::writeFile(local("tolvik3.exe"), "vana");
    tools::writeNotice(published.path(), "Uus versioon arvestab 2004. aasta määrasid.", keys.secretKey);
    drive([&] { database::updat(installed, {}); },
          [&](Driver& ui) {
              ui.waitUntil([&] { return ui.title() == u"Teade"; });
              EXPECT_EQ(ui.text(), "Uus versioon arvestab 2004. aasta määrasid.");
              ui.click("Katkestada");
          });
    EXPECT_EQ(storage::readFile(local("tolvik3.exe")), "vana");
}

TEST_F(UpdateTest, OnlyALaterReleaseIsInstalledAndARefusalNamesBothVersions)
{
    storage::writeFile(local("tolvik3.exe"), "vana");
    const database::Stamp own = database::Stamp::ofProgram();
    for (const database::Stamp& offered : {database::Stamp{"2003.9", ".090"}, {own.version, ".090"}, own}) {
        publish(offered);
        EXPECT_EQ(update(), notNewer(offered));
        EXPECT_EQ(updateFromDisk(published.filePath("vkt.zip")), notNewer(offered));
        EXPECT_EQ(storage::readFile(local("tolvik3.exe")), "vana");
    }
    publish(newer);
    EXPECT_EQ(update(), "");
    EXPECT_EQ(storage::readFile(local("tolvik3.exe")), "uus");
}

TEST_F(UpdateTest, WithoutAKeyOrAServerTheUpdateSaysSoAndTriesNothing)
{
    publish(newer);
    configure({}, "");
    const QString noKey = "Uuenduste võtit pole paigaldusfailis paigaldus.ini määratud.";
    EXPECT_EQ(update(), noKey);
    EXPECT_FALSE(QFile::exists(local("uvers.txt")));
    EXPECT_EQ(updateFromDisk(published.filePath("vkt.zip")), noKey);
    EXPECT_FALSE(QFile::exists(local("tolvik3.exe")));

    // The shipped settings name the server and the addresses of the help, and leave the key to the publisher.
    storage::removeFile(local("paigaldus.ini"));
    EXPECT_EQ(update(), noKey);
    EXPECT_FALSE(installation.setting("uuendus/server").isEmpty());
    EXPECT_EQ(installation.setting("uuendus/konto"), "anonymous");
    for (const QString address : {"abi/juhend", "abi/koduleht"})
        EXPECT_TRUE(installation.setting(address).startsWith("https://"));
    storage::writeFile(local("paigaldus.ini"), "[uuendus]\nvoti=" + keys.publicKey);
    EXPECT_EQ(update(), "Uuenduste serverit pole paigaldusfailis paigaldus.ini määratud.");
}

TEST_F(UpdateTest, AnUpdateFromDiskNeedsTheMakersSignatureTheNewProgramAndTheFolderToItself)
{
    const QString file = published.filePath("vkt.zip");
    {
        Installation other(home.path(), widgets::screenUser());
        other.sisselog(9);
        EXPECT_THAT(updateFromDisk(file), Has("programmi kasutavad praegu:"));
        EXPECT_THAT(update(), Has("programmi kasutavad praegu:"));
    }
    const QString notSigned = "Arhiivil pole tootja allkirja (vkt.sig) või see ei sobi. Uuendust ei paigaldatud.";
    storage::writeFile(file, storage::makeZip({{"tolvik3.exe", "võõras"}, {"ver", "võõras"}}));
    EXPECT_EQ(updateFromDisk(file), notSigned);
    tools::writeRelease(published.path(), newer, {{"tolvik3.exe", "võõras"}}, tools::makeKeyPair().secretKey);
    EXPECT_EQ(updateFromDisk(file), notSigned);
    publish(newer);
    storage::writeFile(file, storage::makeZip({{"tolvik3.exe", "võõras"}}));
    EXPECT_EQ(updateFromDisk(file), notSigned);
    EXPECT_FALSE(QFile::exists(local("tolvik3.exe")) || QFile::exists(local("vkt.zip")));
    EXPECT_EQ(storage::readFile(local("ver")), storage::readFile(besideProgram("ver")));

    tools::writeRelease(published.path(), newer, {{"muu.txt", "x"}}, keys.secretKey);
    EXPECT_EQ(updateFromDisk(file), "Versiooni uuendamine ei õnnestunud. Proovige uuesti!");
    EXPECT_FALSE(QFile::exists(local("muu.txt")));

    publish(newer);
    EXPECT_EQ(updateFromDisk(file), "");
    EXPECT_TRUE(QFileInfo(local("tolvik3.exe")).isExecutable());
}

TEST_F(UpdateTest, TheDiskUpdateInstallsTheVeryArchiveWhoseSignatureItChecked)
{
    // A download that was ended before its check leaves an archive nobody signed; its name differs from the signed
    // one's only in case.
    const QByteArray foreign = storage::makeZip({{"tolvik3.exe", "võõras"}, {"ver", "võõras"}});
    storage::writeFile(local("vkt.zip"), foreign);
    tools::writeRelease(published.path(), newer, {{"tolvik3.exe", "uus"}}, keys.secretKey);
    const QByteArray signedArchive = storage::readFile(published.filePath("vkt.zip"));
    storage::writeFile(local("VKT.ZIP"), signedArchive);
    storage::writeFile(local("vkt.sig"), storage::readFile(published.filePath("vkt.sig")));

    EXPECT_EQ(updateFromDisk(local("VKT.ZIP")), "");
    EXPECT_EQ(storage::readFile(local("tolvik3.exe")), "uus");
    EXPECT_TRUE(storage::readFile(local("ver")) == storage::readFile(besideProgram("ver")));
    EXPECT_TRUE(storage::readFile(local("vkt.zip")) == signedArchive);

    // Chosen itself, the folder's own archive is checked and unpacked in place.
    storage::writeFile(local("tolvik3.exe"), "vana");
    storage::removeFile(local("VKT.ZIP"));
    EXPECT_EQ(updateFromDisk(local("vkt.zip")), "");
    EXPECT_EQ(storage::readFile(local("tolvik3.exe")), "uus");
    storage::writeFile(local("vkt.zip"), foreign);
    EXPECT_EQ(updateFromDisk(local("vkt.zip")),
              "Arhiivil pole tootja allkirja (vkt.sig) või see ei sobi. Uuendust ei paigaldatud.");
    EXPECT_EQ(storage::readFile(local("tolvik3.exe")), "uus");
}

} // namespace

} // namespace tolvik::updater
