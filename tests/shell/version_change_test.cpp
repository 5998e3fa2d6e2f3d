/*
 * Runs the whole application against a prepared company folder whose stamp is older and one of
 * whose tables holds a text too long for its present field. The files are laid down first, the
 * driver then answers the windows in the order they come up, and the company is read once more
 * when the drive is over.
 */
#include "database/structure.h"
#include "records/tables.h"
#include "shell/application.h"
#include "shell/companies.h"
#include "shell/programs.h"
#include "support/support.h"

#include <QApplication>
#include <QPlainTextEdit>

namespace tolvik::shell {
namespace {

TEST(VersionChangeTest, ACompanyWithATableThatWillNotConvertOpensAndTheLogNamesTableFieldAndValue)
{
    widgets::installPrograms(programs());
    tools::Sample sample(widgets::screenUser(), false);
    Company& company = sample.company;
    tools::addSampleStaff(company);
    const database::Stamp older{.version = "2004.1", .release = ".100"};
    company.folder().write(database::Stamp::file, older.content());
    storage::Dbf departments({{"osakond", 'C', 12}, {"nimetus", 'C', 50}});
    // The text has 44 characters: it fits the 50 of this file's NIMETUS but not the 30 that the
    // message names.
    departments.append({"LADU", QString("Laod, ekspedeerimine ja kliendi teenindamine")});
    company.folder().putTable("osakond.dbf", departments);
    provideCompanyList(sample.installation);
    sample.installation.table<Firmad>().append({.id = 1, .nimetus = company.name(), .kataloog = "kask\\"});

    Application application(sample.installation.folder().path());
    drive([&] { application.start(); },
          [&](Driver& ui) {
              ui.press("Return");
              EXPECT_EQ(ui.answer(), "Sorteerimine on õnnelikult lõpetatud");
              EXPECT_THAT(ui.answer(), Has("OSAKOND.DBF jäi endisele kujule: väärtus \"Laod, ekspedeerimine ja "
                                           "kliendi teenindamine\" ei mahu väljale NIMETUS (C 30)"));
              EXPECT_THAT(ui.title(), Has(company.name()));
              ui.with([](QWidget&) {
                  // Stays empty when no visible window is named log, and the check below then
                  // fails.
                  QString log;
                  for (const QWidget* window : QApplication::topLevelWidgets())
                      if (window->objectName() == u"log" && window->isVisible())
                          log = window->findChild<QPlainTextEdit*>()->toPlainText();
                  EXPECT_TRUE(log.startsWith("\nOSAKOND.DBF jäi endisele kujule")) << log.left(200).toStdString();
              });
          });
    // One table kept its former shape, so the stamp must still be the older one even though the
    // company opened.
    EXPECT_EQ(database::Stamp::read(company), older);
    EXPECT_FALSE(company.table<Ik>().isEmpty());
}

} // namespace
} // namespace tolvik::shell
