/*
 * Runs the whole application on a temporary program folder, with a script in place of the user.
 * Every call of `start` is one launch of the program, so what a later launch knows must have come
 * from the files of that folder. Between launches the tests open the same data through
 * `installation` and a `Company` of their own, to check what was stored or to damage it. Most
 * tests therefore begin with `addCompany`, which creates the company in the folder AcmeTrad that
 * the later steps rely on.
 */
#include "company/password.h"
#include "company/posting_accounts.h"
#include "database/structure.h"
#include "records/tables.h"
#include "shell/application.h"
#include "shell/companies.h"
#include "shell/programs.h"
#include "storage/zip.h"
#include "support/support.h"

#include <QMenuBar>
#include <QRandomGenerator>

namespace tolvik::shell {
namespace {

// Owns the temporary folder of one test and the objects that work on it. `installation` is built
// from `directory` and `nobody`, and members are initialized in the order of their declaration, so
// it has to stay below both. It lives beside the launched applications for the whole test and sees
// the same files.
class StartTest : public testing::Test {
protected:
    StartTest() { widgets::installPrograms(programs()); }

    // Builds a new `Application` for each call and destroys it on return, so nothing held in
    // memory reaches the next launch. The script plays the user while `application.start()` runs.
    void start(const std::function<void(Driver&)>& script)
    {
        Application application(directory.path());
        drive([&] { application.start(); }, script);
    }

    // Expects the company list in front, and leaves it there with the new row added. Saving the
    // name creates the tables, which ends in the message about sorting; then come the year, the
    // month and its rates. The caller decides whether to open the new company.
    static void enterCompany(Driver& ui, const QString& name)
    {
        ui.press("Ctrl+N");
        ui.type(name);
        ui.press("F10");
        EXPECT_EQ(ui.answer(), "Sorteerimine on õnnelikult lõpetatud");
        ui.type("2005");
        ui.press("Return 1 3 F10 Return 1 F10");
        // The working days and hours are worked out by the program, not typed: January 2005 has 21
        // days from Monday to Friday, and 21 times 8 hours is 168.
        EXPECT_EQ(ui.value("Tööpäevade arv:") + '/' + ui.value("Normtöötundide arv:"), "21/168");
        // The script types 1700 as the tax-free amount and 24 as the income tax rate. The wage
        // sums that later tests expect follow from these two.
        ui.press("F10 1 7 0 0 Return 2 4 F10");
    }

    /// By keyboard alone, from the empty company list.
    static void addCompany(Driver& ui)
    {
        ui.press("Tab Return");
        enterCompany(ui, "Acme Trade");
        // The folder name is made from the company name: without its space and cut to eight
        // letters, "Acme Trade" gives AcmeTrad.
        EXPECT_THAT(ui.rows(), ElementsAre("Acme Trade|AcmeTrad\\"));
        ui.press("Esc Return");
    }

    // Counts the menus of the bar from 0. Ampersands, which mark the shortcut letters, are taken
    // out so that captions compare as plain text; a separator stays in the list as an empty
    // string.
    static QStringList menuOf(Driver& ui, int pad)
    {
        QStringList captions;
        ui.with([&](QWidget& window) {
            for (const QAction* entry : window.findChild<QMenuBar*>()->actions()[pad]->menu()->actions())
                captions << entry->text().remove(u'&');
        });
        return captions;
    }

    // The title of the main window once the company of `addCompany` is open in its first month.
    // Tests compare with it to tell that a launch got past every question and the login.
    const QString caption = "Solvanta 2004 2004.1 -- Acme Trade  --  JAANUAR 2005";
    QTemporaryDir directory{tools::scratchPattern()};
    tools::ScriptedUser nobody;
    Installation installation{directory.path(), nobody};
};

TEST_F(StartTest, ANewCompanyGetsItsFirstMonthAndIsOpenedAtTheNextStart)
{
    start([&](Driver& ui) {
        addCompany(ui);
        EXPECT_EQ(ui.title(), caption);
        ui.menu("Palgaarvestus/Programmist väljumine");
        EXPECT_TRUE(ui.hasEnded());
    });
    // The file that registers a running copy has to be gone after a normal exit.
    EXPECT_THAT(QDir(directory.path()).entryList({"*.usr"}), IsEmpty());
    start([&](Driver& ui) {
        // No key is pressed before this check: the company opened last comes up without the list.
        EXPECT_EQ(ui.title(), caption);
        EXPECT_THAT(menuOf(ui, 0), Not(Has("Päevarahad")));
        EXPECT_THAT(menuOf(ui, 2).first(4), ElementsAre("Palgalipikud", "", "Palgaleht", "Maksekorraldused"));
        ui.click("Maksusüsteem");
        EXPECT_EQ(ui.value("Tulumaksu määr (%): Arvestuskuu"), "24,00");
    });
}

TEST_F(StartTest, ANewCompanyPaysAndDeclaresAMonthThenOpensTheNext)
{
    // Keeps today inside the month being paid. With a date far from the active month the payout
    // would ask a further question, which this script does not answer. The clock has to outlive
    // the call of `start`.
    const FixedClock clock({2005, 1, 31});
    // The order follows the choices on the forms: the person picks the bank, and the contract
    // picks the person, so each must be stored before the next form opens.
    const auto hire = [](Driver& ui) {
        ui.menu("Püsiandmed/Pangad");
        ui.press("Ctrl+N 7 6 7 Tab");
        ui.type("Hansapank");
        ui.press("F10 Esc");
        ui.menu("Püsiandmed/Isikuandmed");
        ui.press("Ctrl+N");
        ui.fill("Isikukood:", "47001010001");
        ui.fill("Perekonnanimi:", "Saar");
        ui.fill("Eesnimi:", "Mari");
        ui.choose("Pank:", "Hansapank");
        ui.fill("Konto:", "221000000017");
        ui.click("Kasutatakse maksuvaba miinimumi");
        ui.press("F10 Esc");
        ui.menu("Püsiandmed/Töölepingud");
        ui.press("Ctrl+N");
        ui.choose("Isik:", "Saar");
        ui.choose("Põhitasu:", "Kuupalk");
        ui.fill("Summa:", "9700");
        ui.press("F10 Esc");
    };
    // Adds one pay and one deduction to the wage, each time the kind first and then the entry that
    // chooses it.
    const auto addPayAndDeduction = [](Driver& ui) {
        ui.menu("Püsiandmed/Tasude liigid");
        ui.press("Ctrl+N");
        ui.fill("liik", "Preemia");
        // A pay kind with a name but no type cannot be saved yet.
        EXPECT_FALSE(ui.isEnabled("Salvestada"));
        ui.choose("tüüp", "Kindel summa");
        ui.press("F10 Esc");
        ui.menu("Palgaarvestus/Tasud");
        ui.press("Ctrl+N");
        ui.fill("Dokument:", "Preemiad");
        // Fills the row by keyboard alone: S finds the person, P the pay kind, and the digits give
        // the sum. The row checked next shows what the letters found.
        ui.press("Tab S Return P Return 2 0 0 0 Return");
        EXPECT_THAT(ui.currentRow(), Has("Saar, Mari|Preemia|2000,0000"));
        ui.click("Salvesta");
        ui.press("Esc Esc");
        ui.menu("Püsiandmed/Kinnipidamiste liigid");
        ui.press("Ctrl+N");
        ui.type("Telefon");
        ui.choose("Tüüp:", "Muud");
        ui.press("F10 Esc");
        ui.menu("Palgaarvestus/Kinnipidamised");
        ui.press("Ctrl+N");
        ui.choose("Kellelt:", "Saar");
        ui.choose("Kinnipidamise liik:", "Telefon");
        ui.fill("Kinni pidada:", "300");
        ui.press("F10 Esc");
    };
    const auto pay = [](Driver& ui) {
        ui.menu("Palgaarvestus/Väljamaksed");
        ui.press("Ctrl+N");
        ui.choose("Väljamakse viis:", "Kõik pangakontod");
        ui.press("F10");
        ui.click("Maksa välja");
        ui.answer("Jah");
        // The wage of 9700 and the bonus of 2000 make 11700. Tax is 24 percent of what exceeds
        // 1700, so 2400 of 10000, and 300 is withheld for the telephone: 11700 - 2400 - 300 =
        // 9000.
        EXPECT_EQ(ui.value("Kokku:"), "9000,00");
        ui.press("Esc");
    };
    // Goes through the outputs of the paid month, so it has to run after `pay`. The payment orders
    // and the declaration leave files behind, which the end of the test reads.
    const auto report = [&](Driver& ui) {
        ui.menu("Aruanded/Palgalipikud");
        ui.choose("Isik:", "Saar");
        ui.press("F10");
        EXPECT_THAT(ui.report(), AllOf(Has("Preemia"), Has("2400,00")));
        ui.press("Esc Esc Esc");
        ui.menu("Aruanded/Maksekorraldused");
        ui.fill("Kantakse arvelt:", "221012345678");
        // A bare name is enough: the program adds the extension and writes palk.txt into the
        // company's folder.
        ui.fill("Väljundfail:", "palk");
        ui.press("F10 Return Esc");
        ui.menu("Aruanded/Pearaamatu kanded");
        ui.press("F10");
        EXPECT_THAT(ui.report(), Has("11700,00"));
        ui.press("Esc");
        ui.menu("Aruanded/Maksudeklaratsioon");
        ui.click("Elektroonne vorm");
        ui.press("F10");
        ui.pickFile(directory.path());
        ui.press("Return Esc");
    };
    // The backup must be made before the month changes, since the test ends by finding January in
    // it. It is restored into a second company, so the first one, by then in February, cannot be
    // mistaken for the result.
    const auto backUpChangeMonthAndRestore = [&](Driver& ui) {
        ui.menu("Püsiandmed/Hooldus ...");
        ui.click("Varukoopia tegemine");
        // The archive is named by the single letter j and lands in the company's own folder, where
        // it is picked below as j.ZIP.
        ui.press("j F10 Return Esc");
        ui.menu("Palgaarvestus/Aktiivse kuu valik");
        ui.choose("Aktiivne kuu:", "+Veebruar");
        ui.press("F10 J F10 F10 Return");
        EXPECT_THAT(ui.title(), Has("VEEBRUAR 2005"));
        ui.menu("Palgaarvestus/Firma vahetus");
        ui.click("Firmad");
        // The new company has no payout of its own, so one found in it later can only have come
        // from the backup.
        enterCompany(ui, "Acme Trading");
        ui.press("Esc");
        ui.selectRow("Acme Trading");
        ui.click("Valida");
        ui.menu("Püsiandmed/Hooldus ...");
        ui.click("Taastamine varukoopiast");
        ui.click("...");
        ui.pickFile(installation.folder().pathOf("acmetrad/j.ZIP"));
        ui.press("F10 J");
    };
    start([&](Driver& ui) {
        addCompany(ui);
        hire(ui);
        addPayAndDeduction(ui);
        pay(ui);
        report(ui);
        backUpChangeMonthAndRestore(ui);
    });
    // "Acme Trading" would shorten to AcmeTrad as well. That folder is taken, so the last letter
    // gives way to a 2.
    Company restored(installation, "acmetra2", "", 2);
    // January's payout, as the backup held it before the month change.
    EXPECT_EQ(restored.table<Vmaks>().at(1).net(), 9000);
    // This object was opened past the program's own start, so the active month has to be read
    // before `month()` is asked for it.
    restored.readActiveMonth();
    EXPECT_EQ(restored.month(), Month(2005, 1));
    // One order, of the net in cents, read from its own columns: 9,000,000 cents would also contain "900000".
    const QList<QByteArray> orders =
        storage::readFile(installation.folder().pathOf("acmetrad/palk.txt")).trimmed().split('\n');
    ASSERT_THAT(orders, SizeIs(1));
    EXPECT_EQ(orders[0].mid(86, 12).trimmed(), "900000");
    // Three values on consecutive lines: 11700 is the gross pay, 2400 the income tax, and 3861 is
    // 33 percent of 11700.
    EXPECT_THAT(QString(storage::readFile(directory.filePath("TSD.txt"))), Has("3861\r\n11700\r\n2400\r\n"));
}

TEST_F(StartTest, APasswordIsStoredHashedAndThreeWrongOnesEndTheProgram)
{
    start([&](Driver& ui) {
        addCompany(ui);
        ui.menu("Püsiandmed/Hooldus ...");
        ui.click("Programmi töö üldised parameetrid");
        ui.click("Turvasüsteem");
        ui.fill("Uus parool esimest korda:", "sala");
        ui.fill("Uus parool teist korda:", "sala");
        // Changes the first entry after both agreed. The pair no longer matches, so saving is
        // blocked at once, and leaving the field names the reason.
        ui.fill("Uus parool esimest korda:", "muu");
        EXPECT_FALSE(ui.isEnabled("Salvestada"));
        ui.press("Up");
        EXPECT_EQ(ui.answer(), "Erinevad paroolid");
        ui.type("muu");
        // The first F10 accepts the new password, and the second saves the settings card that it
        // belongs to.
        ui.press("F10 F10");
    });
    Company company(installation, "acmetrad", "", 1);
    const Kasutaja stored = company.table<Kasutaja>().at(1);
    // Sets the same password once more. The stored value has to differ from the one before, so it
    // does not depend on the password alone, and equal passwords cannot be told by equal rows.
    setPassword(company, "muu");
    EXPECT_NE(company.table<Kasutaja>().at(1).pass, stored.pass);

    start([&](Driver& ui) {
        // Two wrong tries are allowed: the third one, with the right password, still opens the
        // company.
        ui.press("x Return Return y Return Return m u u Return Return");
        EXPECT_EQ(ui.title(), caption);
    });
    start([](Driver& ui) {
        // The third wrong password gets a single Return, so that its message is still there for
        // `answer` to read.
        ui.press("x Return Return y Return Return z Return");
        EXPECT_EQ(ui.answer(), "Vale parool juba kolmandat korda");
        EXPECT_TRUE(ui.hasEnded());
    });
}

TEST_F(StartTest, AStoredPasswordIsAskedWhateverTheSettingsSayAndALostOneLeadsToTheList)
{
    start(addCompany);
    Company company(installation, "acmetrad", "", 1);
    // Only the password table changes here; the general settings still say that protection is off,
    // and the login has to appear all the same.
    setPassword(company, "sala");
    const auto login = [&](Driver& ui) {
        EXPECT_EQ(ui.title(), "Parooli kontroll");
        ui.press("s a l a Return Return");
        EXPECT_EQ(ui.title(), caption);
    };
    start(login);
    // Without the settings file only the password table is left to tell that the company is
    // protected.
    QFile::remove(company.folder().pathOf("yparms.mem"));
    start(login);

    // The opposite case: the settings say on, but the table with the password is gone. The company
    // stays shut, while the program goes on with the list.
    Yparms protectedOnly = company.settings<Yparms>();
    protectedOnly.y_turva = true;
    company.save(protectedOnly);
    company.folder().remove("kasutaja.dbf");
    start([](Driver& ui) {
        EXPECT_EQ(ui.answer(), "Kasutajaõigustega seotud failid on kadunud või rikutud!");
        EXPECT_EQ(ui.title(), "Firma valik");
        EXPECT_FALSE(ui.hasEnded());
    });
    setPassword(company, "sala");
    // The row is still there but cannot be checked against, so the program asks for the password
    // first and reports the fault only after it is typed.
    company.table<Kasutaja>().modifyAll([](Kasutaja& row) { row.part1 = ""; });
    start([](Driver& ui) {
        ui.press("s a l a Return");
        EXPECT_EQ(ui.answer(), "Viga kasutajaõiguste failis");
        EXPECT_EQ(ui.title(), "Firma valik");
    });
    // A row that no password can pass, left by an older program after protection was switched off, protects only
    // while the settings say so: asking for it would shut the company out for good.
    protectedOnly.y_turva = false;
    company.save(protectedOnly);
    for (const Kasutaja& older : {Kasutaja{.pass = "", .part1 = ""}, Kasutaja{.pass = "5F4DCC3B", .part1 = "ab"}}) {
        company.table<Kasutaja>().modifyAll([&](Kasutaja& row) { row.pass = older.pass, row.part1 = older.part1; });
        start([&](Driver& ui) { EXPECT_EQ(ui.title(), caption); });
    }
}

TEST_F(StartTest, ADamagedPasswordTableIsALostOneWhateverTheSettingsSay)
{
    start(addCompany);
    Company company(installation, "acmetrad", "", 1);
    QByteArray noise(40, '\0');
    // The fixed seed gives the same 40 bytes, as ten 32-bit numbers, on every run, so a failure
    // can be repeated.
    QRandomGenerator(31).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    // Two kinds of damage, noise and an empty file, each with protection off and on, make four
    // launches. The size printed on failure, 40 or 0, tells which kind it was.
    for (const QByteArray& damage : {noise, QByteArray()})
        for (const bool isOn : {false, true}) {
            Yparms general = company.settings<Yparms>();
            general.y_turva = isOn;
            company.save(general);
            storage::writeFile(company.folder().pathOf("kasutaja.dbf"), damage);
            // Backups never hold the password table, so no advice to restore it: refused as if it had none.
            start([&](Driver& ui) {
                EXPECT_EQ(ui.answer(), "Kasutajaõigustega seotud failid on kadunud või rikutud!") << damage.size();
                EXPECT_EQ(ui.title(), "Firma valik");
                EXPECT_FALSE(ui.hasEnded());
            });
        }
    // A switch to it from an open company keeps that one in use.
    start([&](Driver& ui) {
        // The loop left the table of Acme Trade empty, so this launch begins with the same
        // refusal, which is passed over to reach the list.
        ui.answer();
        ui.click("Firmad");
        enterCompany(ui, "Teine");
        ui.press("Esc");
        ui.selectRow("Teine");
        ui.click("Valida");
        ui.menu("Palgaarvestus/Firma vahetus");
        ui.selectRow("Acme Trade");
        ui.click("Valida");
        EXPECT_EQ(ui.answer(), "Kasutajaõigustega seotud failid on kadunud või rikutud!");
        ui.press("Esc");
        EXPECT_THAT(ui.title(), Has("-- Teine  --"));
    });
}

TEST_F(StartTest, APasswordThatAnOlderReleaseKeptWhenProtectionWasSwitchedOffGoesAtTheFirstOpening)
{
    start(addCompany);
    Company company(installation, "acmetrad", "", 1);
    // Both stamps come before release .106 of 2004.1, from which on a password is removed when
    // protection goes off. The version counts before the release: .110 of 2003.2 is the older one
    // although its number is higher.
    for (const database::Stamp& older : {database::Stamp{.version = "2004.1", .release = ".105"},
                                         database::Stamp{.version = "2003.2", .release = ".110"}}) {
        setPassword(company, "sala");
        // `setPassword` leaves the settings alone, which gives the state wanted here: a password
        // in the table with protection off.
        ASSERT_FALSE(company.settings<Yparms>().y_turva);
        company.folder().write(database::Stamp::file, older.content());
        // The first opening removes the row and renews the stamp; the second shows that the
        // company stays open to everybody after that.
        for (int opening = 1; opening <= 2; ++opening) {
            start([&](Driver& ui) {
                ui.answer();
                EXPECT_EQ(ui.title(), caption) << older.release.toStdString() << opening;
            });
            EXPECT_TRUE(company.table<Kasutaja>().isEmpty());
        }
        EXPECT_EQ(database::Stamp::read(company), database::Stamp::ofProgram());
    }

    // A password that this release set stays and is asked for, wherever the settings file says off or says nothing:
    // a stamp removed, or one of a release that took the row away on switching off, tells of no left-over.
    const std::optional<database::Stamp> missing;
    // Three stamps, each with the settings file kept and removed, make six runs. Release .106 is
    // the first that does not count as older, and a version that is no number must not be taken
    // for an old one.
    for (const auto& stamp : {missing, std::optional(database::Stamp{.version = "2004.1", .release = ".106"}),
                              std::optional(database::Stamp{.version = "x", .release = ".105"})})
        for (const bool settingsLost : {false, true}) {
            // Every run sets up its whole state again, because the opening before it renewed the
            // stamp and may have rewritten the settings.
            setPassword(company, "sala");
            Yparms general = company.settings<Yparms>();
            general.y_turva = false;
            company.save(general);
            if (settingsLost)
                company.folder().remove("yparms.mem");
            if (stamp)
                company.folder().write(database::Stamp::file, stamp->content());
            else
                company.folder().remove(database::Stamp::file);
            start([&](Driver& ui) {
                EXPECT_EQ(ui.title(), "Parooli kontroll") << stamp.has_value() << settingsLost;
                ui.press("s a l a Return Return");
                // The login comes before the work on the data: the tables are sorted only once the
                // password was accepted.
                EXPECT_EQ(ui.answer(), "Sorteerimine on õnnelikult lõpetatud");
                // Data without a stamp is taken for a release before 2004, whose tax-free amounts are set anew.
                if (!stamp) {
                    EXPECT_THAT(ui.answer(), Has("maksuvabad summad 1400-ks"));
                }
                EXPECT_EQ(ui.title(), caption);
            });
            EXPECT_TRUE(isPassword(company, "sala"));
            // By now the stamp is the program's own, and the password has to be asked for still.
            start([&](Driver& ui) { EXPECT_EQ(ui.title(), "Parooli kontroll"); });
        }
    // Where the settings say on, an older release's password is the one in force.
    Yparms general = company.settings<Yparms>();
    general.y_turva = true;
    company.save(general);
    // The same stamp led to the removal of the password above. Only the setting, now on, makes the
    // difference.
    company.folder().write(database::Stamp::file, database::Stamp{.version = "2004.1", .release = ".105"}.content());
    start([&](Driver& ui) {
        EXPECT_EQ(ui.title(), "Parooli kontroll");
        ui.press("s a l a Return Return");
        ui.answer();
        EXPECT_EQ(ui.title(), caption);
    });
    EXPECT_TRUE(isPassword(company, "sala"));

    // Settings made anew, from the program folder's, say what the table says.
    Yparms model = loadSettings<Yparms>(installation.folder());
    model.y_turva = true;
    saveSettings(installation.folder(), model);
    company.folder().remove("yparms.mem");
    company.transact([&] { company.table<Kasutaja>().clear(); });
    // The first opening makes the settings file and the second reads what it made, so both the
    // decision and the stored flag are checked.
    for (int opening = 1; opening <= 2; ++opening)
        start([&](Driver& ui) { EXPECT_EQ(ui.title(), caption) << opening; });
}

TEST_F(StartTest, ASettingsFileThatCannotBeReadIsMadeAnewAndTheUserIsTold)
{
    start(addCompany);
    Company company(installation, "acmetrad", "", 1);
    // Taken while the file is whole; the damaged versions below are cut from it.
    const QByteArray general = *company.folder().read(Yparms::file);
    const auto replaced = [](storage::Folder& folder, const QString& file) {
        return "Seadete fail " + QDir::toNativeSeparators(folder.pathOf(file)) +
               " oli rikutud ja tehti uuesti.\nVaadake seaded üle.";
    };
    // Holds the folder by reference, so that one loop can damage files of the company and of the
    // program folder. The reference also stays writable through the constant loop variable.
    struct Damage {
        storage::Folder& folder;
        QString file;
        QByteArray content;
    };
    // The cases are a file cut in half, plain text, a file with a first and a last line around one
    // bad line, and a damaged file in the program folder. Each launch repairs its file, so the
    // message of the next names only the new damage.
    for (const auto& [folder, file, content] :
         {Damage{company.folder(), Yparms::file, general.left(general.size() / 2)},
          {company.folder(), Haigus::file, "garbage"},
          {company.folder(), KSeaded::file, "tolvik-mem 1\nx\nend 1\n"},
          {installation.folder(), Yparms::file, "garbage"}}) {
        folder.write(file, content);
        start([&](Driver& ui) {
            EXPECT_EQ(ui.answer(), replaced(folder, file));
            EXPECT_EQ(ui.title(), caption) << file.toStdString();
        });
        EXPECT_TRUE(hasSettingsFile(folder, file)) << file.toStdString();
    }

    // Made anew, the general settings say what the password table says.
    setPassword(company, "sala");
    company.folder().write(Yparms::file, general.left(10));
    start([&](Driver& ui) {
        EXPECT_EQ(ui.title(), "Parooli kontroll");
        // The password is asked for before the notice about the settings, although the file that
        // was damaged is the one that holds the protection flag.
        ui.press("s a l a Return Return");
        EXPECT_EQ(ui.answer(), replaced(company.folder(), Yparms::file));
        EXPECT_EQ(ui.title(), caption);
    });
    EXPECT_TRUE(company.settings<Yparms>().y_turva);
}

TEST_F(StartTest, ThePasswordStaysOnlyWhileProtectionIsSavedOn)
{
    // Stops with the password accepted but the card still open and unsaved: this F10 closes only
    // the password form. The caller chooses between Esc and F10 for the card itself.
    const auto switchOn = [](Driver& ui) {
        ui.menu("Püsiandmed/Hooldus ...");
        ui.click("Programmi töö üldised parameetrid");
        ui.click("Turvasüsteem");
        ui.fill("Uus parool esimest korda:", "sala");
        ui.fill("Uus parool teist korda:", "sala");
        ui.press("F10");
    };
    start([&](Driver& ui) {
        addCompany(ui);
        switchOn(ui);
        // Leaving the card drops the new password together with the switch, so the company remains
        // unprotected.
        ui.press("Esc");
    });
    Company company(installation, "acmetrad", "", 1);
    EXPECT_FALSE(isProtected(company));
    start([&](Driver& ui) {
        switchOn(ui);
        ui.press("F10");
    });
    EXPECT_TRUE(isProtected(company));
    start([&](Driver& ui) {
        ui.press("s a l a Return Return");
        ui.menu("Püsiandmed/Hooldus ...");
        ui.click("Programmi töö üldised parameetrid");
        ui.click("Turvasüsteem");
        // Switching off asks for the password in force, and takes effect only with the F10 that
        // saves the card.
        ui.press("s a l a Return Return F10");
    });
    EXPECT_FALSE(isProtected(company));
    start([&](Driver& ui) { EXPECT_EQ(ui.title(), caption); });
}

TEST_F(StartTest, APasswordSetOnTheSettingsCardIsStoredWithTheCard)
{
    start(addCompany);
    Company company(installation, "acmetrad", "", 1);
    setPassword(company, "sala");
    // Reads the raw bytes of the password table, so that any write to it shows, even one that
    // would store the same password anew.
    const auto stored = [&] { return storage::readFile(company.folder().pathOf("kasutaja.dbf")); };
    const QByteArray before = stored();
    // Logs in, switches protection off with the old password and on again with a new one. The card
    // then shows protection as on, but the table must be unchanged to the byte until the card is
    // saved.
    const auto offAndOn = [&](Driver& ui) {
        ui.press("s a l a Return Return");
        ui.menu("Püsiandmed/Hooldus ...");
        ui.click("Programmi töö üldised parameetrid");
        ui.click("Turvasüsteem");
        ui.press("s a l a Return Return");
        ui.click("Turvasüsteem");
        ui.fill("Uus parool esimest korda:", "uus");
        ui.fill("Uus parool teist korda:", "uus");
        ui.press("F10");
        EXPECT_EQ(ui.value("Turvasüsteem"), "X");
        EXPECT_EQ(stored(), before);
    };
    start([&](Driver& ui) {
        offAndOn(ui);
        ui.press("Esc");
    });
    EXPECT_EQ(stored(), before);
    // A change asks for the password of the card, not yet stored, and waits for the card as well.
    start([&](Driver& ui) {
        offAndOn(ui);
        ui.click("Parooli vahetus");
        // The old password to give is "uus", which exists only on the open card; the table still
        // holds "sala".
        ui.fill("Vana parool:", "uus");
        ui.fill("Uus parool esimest korda:", "muu");
        ui.fill("Uus parool teist korda:", "muu");
        ui.press("F10");
        EXPECT_EQ(stored(), before);
        // The F10 before this one closed the form for changing the password; this one saves the
        // card and writes the table once, with the last password.
        ui.press("F10");
    });
    EXPECT_TRUE(isPassword(company, "muu"));
    EXPECT_TRUE(isProtected(company));
}

TEST_F(StartTest, TwoCompaniesCannotShareAFolder)
{
    // The link may be made before its target: the folder AcmeTrad appears only when `addCompany`
    // runs in the script.
    ASSERT_TRUE(QFile::link(directory.filePath("AcmeTrad"), directory.filePath("viide")));
    start([&](Driver& ui) {
        addCompany(ui);
        ui.menu("Palgaarvestus/Firma vahetus");
        ui.click("Firmad");
        ui.press("Ctrl+N");
        ui.type("Proov");
        // Two other ways to the folder already in use: a path that goes down and up again and is
        // written in capitals, and the link. Comparing the typed names would find neither.
        for (const char* folder : {R"(uus\..\ACMETRAD\)", "viide"}) {
            ui.fill("kataloog", folder);
            ui.press("F10");
            EXPECT_THAT(ui.notice(), Has("kasutab juba firma Acme Trade!")) << folder;
        }
    });
    // Neither refused attempt may leave a row in the company list.
    EXPECT_EQ(installation.table<Firmad>().count(), 1);
}

TEST_F(StartTest, TheProgramFolderIsNoCompanyFolderHoweverItIsReached)
{
    // Two folders are tried below: the program folder itself, reached by this link, and the one
    // that contains it.
    ASSERT_TRUE(QFile::link(directory.path(), directory.filePath("programm")));
    const QString above = QFileInfo(directory.path()).absolutePath();
    start([&](Driver& ui) {
        addCompany(ui);
        // Taken after the company is added and before the first attempt, so that at the end a
        // refusal can be shown to use up no number and to leave no file.
        const auto keys = storage::readFile(directory.filePath("keys.dbf"));
        const QStringList files = QDir(directory.path()).entryList(QDir::Files);
        ui.menu("Palgaarvestus/Firma vahetus");
        ui.click("Firmad");
        // The same check has to hold for a new row and for a change of the existing one. The name
        // is typed only for the new row; Esc then drops the form, and the list must be as before.
        for (const char* key : {"Ctrl+N", "F8"}) {
            ui.press(key);
            if (QString(key) == "Ctrl+N")
                ui.type("Proov");
            for (const QString& folder : {QString("programm"), above}) {
                ui.fill("kataloog", folder);
                ui.press("F10");
                EXPECT_THAT(ui.notice(), Has("ei saa kasutada!")) << key << folder.toStdString();
            }
            ui.press("Esc");
        }
        EXPECT_THAT(ui.rows(), ElementsAre("Acme Trade|AcmeTrad\\"));
        // Nor is a row opened that a list holds on it already.
        installation.table<Firmad>().append({.id = 7, .nimetus = "Vana", .kataloog = "programm"});
        ui.press("Esc");
        ui.selectRow("Vana");
        ui.click("Valida");
        EXPECT_EQ(ui.notice(), "Kataloogi programm ei saa kasutada!");
        EXPECT_EQ(storage::readFile(directory.filePath("keys.dbf")), keys);
        EXPECT_EQ(QDir(directory.path()).entryList(QDir::Files), files);
    });
}

TEST_F(StartTest, NotCreatingTheTablesLeavesTheFolderAloneAndShowsTheList)
{
    start(addCompany);
    QDir(directory.path()).mkdir("tyhi");
    // The folder exists but is empty, so the program finds none of the tables it needs and offers
    // to create them.
    installation.table<Firmad>().append({.id = 9, .nimetus = "Tühi", .kataloog = "tyhi\\"});
    // Makes the next launch try this company first instead of the one opened before it.
    markOpenedLast(installation, 9);
    start([&](Driver& ui) {
        EXPECT_EQ(ui.answer("Ei"), "Puuduvad tähtsad failid. Kas tekitame?");
        EXPECT_EQ(ui.title(), "Firma valik");
        // So does a switch to it from an open company, which stays in use.
        ui.selectRow("Acme Trade");
        ui.click("Valida");
        ui.menu("Palgaarvestus/Firma vahetus");
        ui.selectRow("Tühi");
        ui.click("Valida");
        EXPECT_EQ(ui.answer("Ei"), "Puuduvad tähtsad failid. Kas tekitame?");
        ui.press("Esc");
        EXPECT_EQ(ui.title(), caption);
    });
    // Both refusals, at the start and at the switch, must have written nothing into the folder.
    EXPECT_THAT(QDir(directory.filePath("tyhi")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), IsEmpty());
}

TEST_F(StartTest, WhatAKilledCopyLeftIsRemovedAtTheNextOpening)
{
    start(addCompany);
    const QDir folder(directory.filePath("AcmeTrad"));
    const QDir program(directory.path());
    // An old and a new version of a table, and an unfinished archive with a number in its name.
    for (const char* left : {"tasud.dbf.was", "ik.dbf.new", "j.ZIP.4321.new"})
        storage::writeFile(folder.filePath(QString(left)), "x");
    // The company list and the counters are replaced the same way.
    for (const char* left : {"firmad.dbf.was", "keys.dbf.new"})
        storage::writeFile(program.filePath(QString(left)), "x");
    start([&](Driver& ui) { EXPECT_EQ(ui.title(), caption); });
    EXPECT_THAT(folder.entryList({"*.was", "*.new"}, QDir::Files), IsEmpty());
    EXPECT_THAT(program.entryList({"*.was", "*.new"}, QDir::Files), IsEmpty());
}

TEST_F(StartTest, AChosenPictureShowsAtOnceAndGoesWhenTheFormIsCancelled)
{
    const QString picture = directory.filePath("taust.bmp");
    // A real image file is needed here, because the form shows the picture as soon as it is
    // chosen.
    QImage(8, 8, QImage::Format_RGB32).save(picture);
    start([&](Driver& ui) {
        // Tells whether the launcher on the main window can be seen. The window handed to the
        // script is ignored, because a form stands in front of the main window when this is
        // called.
        const auto showsLauncher = [&] {
            bool found = false;
            ui.with([&](QWidget&) {
                found = MainWindow::current()->centralWidget()->findChild<QWidget*>("group")->isVisible();
            });
            return found;
        };
        addCompany(ui);
        ui.click("Hooldus");
        ui.click("Programmi töö üldised parameetrid");
        ui.click("...");
        ui.pickFile(picture);
        // The picture takes the launcher's place before anything is saved; Esc has to bring the
        // launcher back.
        EXPECT_FALSE(showsLauncher());
        ui.press("Esc");
        EXPECT_TRUE(showsLauncher());
        ui.press("Esc");
        EXPECT_EQ(ui.title(), caption);
    });
}

TEST_F(StartTest, AnInterruptedMonthChangeIsAskedAboutAndErrorsAreRecorded)
{
    start(addCompany);
    Company company(installation, "acmetrad", "", 1);
    // The log of a month change names the month left and the month entered as year and month, here
    // January to February 2005. Its mere presence at a start means that the change did not finish.
    company.folder().putTable("kvlogi.dbf", storage::dbfOf<Kvlogi>({{.kal1 = 200501, .kal2 = 200502}}));
    company.table<Vead>().create();
    start([&](Driver& ui) {
        EXPECT_THAT(ui.answer("Jah"), Has("Viimati tehtud aktiivse kuu vahetus on jäänud pooleli."));
        ui.answer();
        EXPECT_EQ(ui.answer(), "Taastati seis, mis oli enne kuu vahetust.\nAktiivne kuu on Jaanuar 2005.");
        // Damaged while the company is open, so the fault is met by the form that reads the table
        // and not by the opening. The program reports it and carries on.
        company.folder().write("ametid.dbf", "rikutud");
        ui.menu("Püsiandmed/Ametid");
        EXPECT_THAT(ui.answer(), Has("ametid.dbf on rikutud."));
        EXPECT_EQ(ui.title(), caption);
    });
    EXPECT_EQ(company.table<Vead>().at(1).veanr, 15);
    // The number in the file name is that of the error's row in the table, 1.
    EXPECT_TRUE(company.folder().exists("v0000001.mem"));
}

TEST_F(StartTest, AMonthChangeThatIsNotUndoneKeepsItsCompanyClosedButNotTheOthers)
{
    start(addCompany);
    Company company(installation, "acmetrad", "", 1);
    // Launches once, gives `answer` to the question about the unfinished change and expects the
    // company list. An empty `notice` means that no further message is looked for. The log must
    // survive, or the next start would open the half-changed company without asking.
    const auto refused = [&](const QString& answer, const QString& notice) {
        start([&](Driver& ui) {
            EXPECT_THAT(ui.answer(answer), Has("Viimati tehtud aktiivse kuu vahetus on jäänud pooleli."));
            if (!notice.isEmpty()) {
                EXPECT_EQ(ui.answer(), notice);
            }
            EXPECT_EQ(ui.title(), "Firma valik");
            EXPECT_FALSE(ui.hasEnded());
            // Not registered for the company that it could not open, where others would see it as a user.
            EXPECT_THAT(QDir(directory.path()).entryList({"*.usr"}), IsEmpty());
        });
        EXPECT_TRUE(company.table<Kvlogi>().exists());
    };
    company.folder().putTable("kvlogi.dbf", storage::dbfOf<Kvlogi>({{.kal1 = 200501, .kal2 = 200502}}));
    refused("Ei", "");
    // The second month is left out of the log, so agreeing to undo cannot help either.
    company.folder().putTable("kvlogi.dbf", storage::dbfOf<Kvlogi>({{.kal1 = 200501}}));
    refused("Jah", "Pooleli jäänud kuu vahetuse logi on rikutud, seisu ei saa taastada.");
    // Nothing was undone, so no safety archive is made at every try.
    EXPECT_THAT(QDir(company.folder().path()).entryList({"V2*.zip"}), IsEmpty());
}

TEST_F(StartTest, TheBuiltDemoHasItsMonthReadyToPayAndEveryOutputHasSomethingToShow)
{
    // Long after the demo's month, as for anybody who tries it.
    const FixedClock clock({2026, 12, 29});
    // The archive is taken from beside the test program, so it has to be built before this test
    // runs. The program unpacks it at the start and lists it as a company.
    QFile::copy(QCoreApplication::applicationDirPath() + "/demo.zip", directory.filePath("demo.zip"));
    start([&](Driver& ui) {
        EXPECT_THAT(ui.rows(), ElementsAre("Demo"));
        ui.click("Valida");
        EXPECT_THAT(ui.title(), Has("--  APRILL 2004"));

        ui.menu("Palgaarvestus/Väljamaksed");
        ui.press("Ctrl+N");
        ui.choose("Väljamakse viis:", "Kõik pangakontod");
        ui.press("F10");
        // Today lies far from the active month, and a bank takes no payment dated in the past.
        EXPECT_THAT(ui.answer("Jah"), Has("nii palju hilisemasse aega"));
        EXPECT_THAT(ui.title(), Has("Detsember 2026"));
        ui.press("F10");
        ui.click("Maksa välja");
        ui.answer("Jah");
        // No payout row may be zero, neither alone in its column nor with a minus sign lost: each
        // person of the demo has something to show.
        EXPECT_THAT(ui.rows(), testing::Each(Not(Has("|0,00"))));
        const QString paid = ui.value("Kokku:");
        ui.press("Esc");

        ui.menu("Aruanded/Maksekorraldused");
        ui.fill("Väljundfail:", "palk");
        ui.press("F10");
        // One person owes more than the month pays: no order can collect that.
        EXPECT_THAT(ui.answer(), AllOf(Has("Panka ülekandmiseks tehti 11 maksekorraldust."),
                                       Has("jäeti failist välja:\nTõnu Ilves  -1542,00")));
        ui.press("Esc");
        Number ordered;
        // Adds up the amounts of the orders, which stand in cents in 12 columns from position 86.
        // The empty piece after the last line break counts as 0.
        for (const QByteArray& line : storage::readFile(directory.filePath("demo/palk.txt")).split('\n'))
            ordered += Number(line.mid(86, 12).trimmed().toLongLong()) / 100;
        // The orders leave out the person whose month ends at -1542, but the total on the payout
        // form includes that sum, so it is taken off before comparing.
        EXPECT_EQ(ordered - 1542, Number::parse(paid).value());

        // No warning of anything left unpaid comes first.
        ui.menu("Aruanded/Palgalipikud");
        ui.click("Kõik lipikud");
        ui.press("F10");
        EXPECT_THAT(ui.report(), AllOf(Has("Palgalipik: Aprill 2004"), Has("Põhipalk"), Has("4-A 15.04.2004")));
        // Each payslip is shown once for each of its two copies; Esc goes on, and the run's own button stops it.
        ui.press("Esc");
        EXPECT_THAT(ui.report(), Has("Palgalipik: Aprill 2004"));
        ui.click("Katkestada trükkimine");
        ui.press("Esc");

        ui.menu("Aruanded/Maksudeklaratsioon");
        ui.click("Elektroonne vorm");
        ui.press("F10");
        ui.pickFile(directory.path());
        ui.press("Return Esc");
    });
    // April, its annex 4 in part B, and a line in annex 1 for everybody paid in April.
    const QString declared = storage::readFile(directory.filePath("TSD.txt"));
    EXPECT_THAT(declared, AllOf(Has("#1\r\n2004\r\n#2\r\n4\r\n"), Has("#7\r\n703\r\n")));
    // The line break belongs to the pattern, so that a longer number beginning with 18 is not
    // counted.
    EXPECT_GT(declared.count("#18\r\n"), 12);
}

TEST_F(StartTest, ADemoThatCannotBeUnpackedIsNotListedAndIsTriedAgain)
{
    // Not an archive at all: the start reports it, and with no company listed there is nothing to
    // choose.
    storage::writeFile(directory.filePath("demo.zip"), "rikutud");
    start([](Driver& ui) {
        EXPECT_THAT(ui.answer(), Has("Error Opening Zip file"));
        EXPECT_FALSE(ui.isEnabled("Valida"));
    });
    // A valid archive under the same name. The failure before must not have been remembered, so
    // this start unpacks it and lists the demo.
    storage::writeFile(directory.filePath("demo.zip"), storage::makeZip({{"vers.txt", "x"}}));
    start([](Driver& ui) { EXPECT_THAT(ui.rows(), ElementsAre("Demo")); });
}

} // namespace

} // namespace tolvik::shell
