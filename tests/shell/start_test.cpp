#include "company/password.h"
#include "records/tables.h"
#include "shell/application.h"
#include "shell/programs.h"
#include "storage/zip.h"
#include "support/support.h"

#include <QMenuBar>

namespace tolvik::shell {
namespace {

class StartTest : public testing::Test {
protected:
    StartTest() { widgets::installPrograms(programs()); }

    void start(const std::function<void(Driver&)>& script)
    {
        Application application(directory.path());
        drive([&] { application.start(); }, script);
    }

    /// By keyboard alone, from the company list.
    static void addCompany(Driver& ui)
    {
        ui.press("Tab Return Ctrl+N");
        ui.type("Acme Trade");
        ui.press("F10");
        EXPECT_EQ(ui.answer(), "Sorteerimine on õnnelikult lõpetatud");
        ui.type("2005");
        ui.press("Return 1 3 F10 Return 1 F10");
        EXPECT_EQ(ui.value("Tööpäevade arv:") + '/' + ui.value("Normtöötundide arv:"), "21/168");
        ui.press("F10 1 7 0 0 Return 2 4 F10");
        EXPECT_THAT(ui.rows(), ElementsAre("Acme Trade|AcmeTrad\\"));
        ui.press("Esc Return");
    }

    static QStringList menuOf(Driver& ui, int pad)
    {
        QStringList captions;
        ui.with([&](QWidget& window) {
            for (const QAction* entry : window.findChild<QMenuBar*>()->actions()[pad]->menu()->actions())
                captions << entry->text().remove(u'&');
        });
        return captions;
    }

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
    EXPECT_THAT(QDir(directory.path()).entryList({"*.usr"}), IsEmpty());
    start([&](Driver& ui) {
        EXPECT_EQ(ui.title(), caption);
        EXPECT_THAT(menuOf(ui, 0), Not(Has("Päevarahad")));
        EXPECT_THAT(menuOf(ui, 2).first(4), ElementsAre("Palgalipikud", "", "Palgaleht", "Maksekorraldused"));
        ui.click("Maksusüsteem");
        EXPECT_EQ(ui.value("Tulumaksu määr (%): Arvestuskuu"), "24,00");
    });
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
        ui.fill("Uus parool esimest korda:", "muu");
        EXPECT_FALSE(ui.isEnabled("Salvestada"));
        ui.press("Up");
        EXPECT_EQ(ui.answer(), "Erinevad paroolid");
        ui.type("muu");
        ui.press("F10 F10");
    });
    Company company(installation, "acmetrad", "", 1);
    const Kasutaja stored = company.table<Kasutaja>().at(1);
    setPassword(company, "muu");
    EXPECT_NE(company.table<Kasutaja>().at(1).pass, stored.pass);

    start([&](Driver& ui) {
        ui.press("x Return Return y Return Return m u u Return Return");
        EXPECT_EQ(ui.title(), caption);
    });
    start([](Driver& ui) {
        ui.press("x Return Return y Return Return z Return");
        EXPECT_EQ(ui.answer(), "Vale parool juba kolmandat korda");
        EXPECT_TRUE(ui.hasEnded());
    });
}

TEST_F(StartTest, AnInterruptedMonthChangeIsAskedAboutAndErrorsAreRecorded)
{
    start(addCompany);
    Company company(installation, "acmetrad", "", 1);
    company.folder().putTable("kvlogi.dbf", storage::dbfOf<Kvlogi>({{.kal1 = 200501, .kal2 = 200502}}));
    company.table<Vead>().create();
    start([&](Driver& ui) {
        EXPECT_THAT(ui.answer("Jah"), Has("Viimati tehtud aktiivse kuu vahetus on jäänud pooleli."));
        ui.answer();
        company.folder().write("ametid.dbf", "rikutud");
        ui.menu("Püsiandmed/Ametid");
        EXPECT_THAT(ui.answer(), Has("ametid.dbf on rikutud."));
        EXPECT_EQ(ui.title(), caption);
    });
    EXPECT_EQ(company.table<Vead>().at(1).veanr, 15);
    EXPECT_TRUE(company.folder().exists("v0000001.mem"));
}

TEST_F(StartTest, ADemoThatCannotBeUnpackedIsNotListedAndIsTriedAgain)
{
    storage::writeFile(directory.filePath("demo.zip"), "rikutud");
    start([](Driver& ui) {
        EXPECT_THAT(ui.answer(), Has("Error Opening Zip file"));
        EXPECT_FALSE(ui.isEnabled("Valida"));
    });
    storage::writeFile(directory.filePath("demo.zip"), storage::makeZip({{"vers.txt", "x"}}));
    start([](Driver& ui) { EXPECT_THAT(ui.rows(), ElementsAre("Demo")); });
}

} // namespace

} // namespace tolvik::shell
