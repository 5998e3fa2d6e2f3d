/*
 * Drives the main program and its service windows. The two palk rows list the sample company first
 * and then start the whole application through startProgram, while tabel opens a table browser
 * with a start function of its own. The other rows name just a program and a script.
 */
#include "database/forms/programs.h"
#include "dev/tour.h"
#include "shell/application.h"
#include "shell/companies.h"

namespace tolvik::tools {
namespace {

/// The whole program, in the sample company's program folder.
void startProgram(Company& company)
{
    auto* application = new shell::Application(company.installation().folder().path());
    // The application object has to outlive this function, so it is deleted when the event loop
    // ends. The connection is made before start, and as a single shot it cannot delete the object
    // twice.
    QObject::connect(
        QCoreApplication::instance(), &QCoreApplication::aboutToQuit, QCoreApplication::instance(),
        [application] { delete application; }, Qt::SingleShotConnection);
    application->start();
}

void listCompany(Company& company)
{
    company.folder().write(database::Stamp::file, database::Stamp::ofProgram().content());
    // The list must be provided before the company is added to it. The folder is written relative
    // and ends in one backslash, which the literal escapes.
    shell::provideCompanyList(company.installation());
    company.installation().table<Firmad>().append({.id = 1, .nimetus = company.name(), .kataloog = "kask\\"});
}

const Tour tours[]{
    {{.program = "palk",
      .script =
          [](Driver& ui) {
              ui.click("Firmad");
              ui.press("Return Esc Esc Return");
          },
      .prepare = listCompany,
      .start = startProgram}},
    {{.program = "palk",
      .script = [](Driver& ui) { ui.press("Return"); },
      .prepare = listCompany,
      .model = Model::Accrual,
      .start = startProgram}},
    {{"yldpara",
      [](Driver& ui) {
          ui.click("Turvasüsteem");
          // Types the letter a into two fields, with Tab between them, and confirms with F10
          // before the button is clicked again.
          ui.press("a Tab a F10");
          ui.click("Turvasüsteem");
      }}},
    {{"pl_about", [](Driver& ui) { ui.click("Trükkida"); }}},
    {{"prinpara", [](Driver& ui) { ui.press("Ctrl+N"); }}},
    {{"uuskuu", [](Driver& ui) { ui.press("Down F10 J F10"); }}},
    {{"hooldus", [](Driver& ui) { ui.click("Struktuuride kontroll"); }}},
    {{.program = "tabel",
      .script = [](Driver&) {},
      .start = [](Company& company) { database::browseTable(company.folder().pathOf("ik.dbf")); }}},
};

} // namespace

} // namespace tolvik::tools
