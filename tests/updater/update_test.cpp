#include "database/forms/programs.h"
#include "sample/release.h"
#include "support/support.h"
#include "updater/download_window.h"
#include "updater/ftp.h"
#include "widgets/screen_user.h"

#include <QProcess>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QTimer>

namespace tolvik::updater {
namespace {

/// A real FTP server on the loopback interface, and a program folder that points to it.
class UpdateTest : public ScreenTest {
protected:
    UpdateTest()
    {
        server.start("/usr/bin/python3", {"-c", R"(import sys, logging
from pyftpdlib import authorizers, handlers, servers
logging.basicConfig(level=logging.ERROR)
handlers.FTPHandler.authorizer = authorizers.DummyAuthorizer()
handlers.FTPHandler.authorizer.add_user('konto', 'sala', sys.argv[1])
handlers.FTPHandler.auth_failed_timeout = 0.01
handlers.FTPHandler.proto_cmds = {k: v for k, v in handlers.proto_cmds.items() if k not in ('PASV', 'EPSV', 'EPRT')}
server = servers.FTPServer(('127.0.0.1', 0), handlers.FTPHandler)
print(server.address[1], flush=True)
server.serve_forever())",
                                          published.path()});
        server.waitForReadyRead();
        port = server.readAll().trimmed();
        configure("sala");
        for (const QString program : {"uuendaja", "ver"})
            QFile::copy(besideProgram(program), local(program));
    }
    ~UpdateTest() override
    {
        server.kill();
        server.waitForFinished();
    }

    QString local(const QString& name) const { return home.filePath(name); }
    void configure(const QByteArray& password) const
    {
        storage::writeFile(local("paigaldus.ini"), "[uuendus]\nserver=127.0.0.1\nport=" + port +
                                                       "\nkonto=konto\nparool=" + password +
                                                       "\nvoti=" + keys.publicKey);
    }
    void publish(const database::Stamp& version) const
    {
        tools::writeRelease(published.path(), version, {{"tolvik3.exe", "uus"}}, keys.secretKey);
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

    const tools::KeyPair keys = tools::makeKeyPair();
    const database::Stamp newer{"2004.1", ".106"};
    QTemporaryDir published;
    /// Not in memory like the sample's: programs are started from here.
    QTemporaryDir home;
    Installation installation{home.path(), widgets::screenUser()};
    Company installed{installation, company.folder().path(), "", 1};
    QProcess server;
    QByteArray port;
};

TEST_F(UpdateTest, TheDownloaderBringsABinaryBesideItselfAndAMissingOneChangesNothing)
{
    QByteArray archive(3 << 20, '\0');
    QRandomGenerator(1).fillRange(reinterpret_cast<quint32*>(archive.data()), archive.size() / 4);
    storage::writeFile(published.filePath("vkt.zip"), archive);
    for (int run = 0; run < 2; ++run) {
        storage::writeFile(local("end.ini"), "x");
        outputOf(local("uuendaja"), {});
        EXPECT_TRUE(storage::readFile(local("vkt.zip")) == archive);
        EXPECT_FALSE(QFile::exists(local("end.ini")));
        storage::removeFile(published.filePath("vkt.zip"));
    }
}

TEST_F(UpdateTest, AWrongPasswordIsShownAndTheMarkStaysUntilTheWindowCloses)
{
    configure("vale");
    storage::writeFile(besideProgram("paigaldus.ini"), storage::readFile(local("paigaldus.ini")));
    storage::writeFile(besideProgram("end.ini"), "x");
    const Guard tidy([] { QFile::remove(besideProgram("paigaldus.ini")); });
    drive([] { DownloadWindow().exec(); },
          [](Driver& ui) {
              ui.waitUntil([&] { return ui.title() == u"Solvanta uuendus"; });
              EXPECT_THAT(ui.answer("Tagasi"), testing::AllOf(Has("530"), Not(Has("vale"))));
              EXPECT_TRUE(QFile::exists(besideProgram("end.ini")));
              ui.click("Katkesta");
          });
    EXPECT_FALSE(QFile::exists(besideProgram("end.ini")));
}

TEST_F(UpdateTest, OnlyAnArchiveSignedForTheAnnouncedVersionIsUnpacked)
{
    const QString failed = "Uue versiooni laadimine ei õnnestunud. Proovige uuesti!";
    EXPECT_THAT(update(), Has("Ühenduse loomine serveriga 127.0.0.1 ei õnnestunud."));
    publish(database::Stamp::ofProgram());
    EXPECT_EQ(update(), "Uuemat versiooni ei ole!");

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

TEST_F(UpdateTest, AnUpdateFromDiskNeedsTheNewProgramAndTheFolderToItself)
{
    const QString file = published.filePath("vkt.zip");
    const auto fromDisk = [&](const std::function<void(Driver&)>& script) {
        drive([&] { database::updat_d(installed); }, script);
    };
    {
        Installation other(home.path(), widgets::screenUser());
        other.sisselog(9);
        fromDisk([](Driver& ui) { EXPECT_THAT(ui.answer(), Has("programmi kasutavad praegu:")); });
        EXPECT_THAT(update(), Has("programmi kasutavad praegu:"));
    }
    storage::writeFile(file, storage::makeZip({{"muu.txt", "x"}}));
    fromDisk([&](Driver& ui) {
        ui.pickFile(file);
        EXPECT_EQ(ui.answer(), "Versiooni uuendamine ei õnnestunud. Proovige uuesti!");
    });
    EXPECT_FALSE(QFile::exists(local("muu.txt")));

    publish(newer);
    fromDisk([&](Driver& ui) {
        ui.pickFile(file);
        EXPECT_TRUE(ui.hasEnded());
    });
    EXPECT_TRUE(QFileInfo(local("tolvik3.exe")).isExecutable());
}

} // namespace

} // namespace tolvik::updater
