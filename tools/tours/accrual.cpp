/*
 * Describes scripted runs through the interim payout, allowance, deduction and import screens,
 * most of them under the accrual model. Each entry joins a command and a key script with a
 * function that first gives the company the rows to be shown. These functions use the numbers and
 * names of the sample staff, so the two must agree.
 */
#include "accrual/calculation_table.h"
#include "accrual/interim.h"
#include "dev/tour.h"
#include "records/tables.h"

namespace tolvik::tools {
namespace {

void addInterimPayouts(Company& company)
{
    // The same sheet value makes the rows and then finds them again, so kind, number and day must
    // not differ between the two calls.
    const accrual::InterimSheet sheet{InterimKind::Interim, "3-1", {2004, 3, 15}};
    accrual::makeSheet(company, sheet, {1, 2});
    // The rows exist only once makeSheet has run for persons 1 and 2; each then gets 2000.
    for (const Avanss& row : accrual::rowsOn(company, sheet))
        accrual::summa_va(company, row, 2000);
}

void addDeductions(Company& company)
{
    // Person 1 gets a deduction of 1200, person 2 a row without an amount in the other table.
    company.table<Kinnip>().append({.id = 1, .ik = 1, .kpkood = 1, .kpsumma = 1200, .enne_tm = true});
    company.table<Isikkinn>().append({.ik = 2, .pnimi = "Tamm", .enimi = "Jüri", .kpkood = 1});
}

void addAllowances(Company& company)
{
    company.table<Komand>().append({.ik = 2, .pnimi = "Tamm", .enimi = "Jüri", .arv_kom = 300});
    company.table<Komand>().append({.ik = 3, .pnimi = "Õunapuu", .enimi = "Kärt", .maks_kom = 120});
}

// Set by writeImportFile and read when the imptasud script runs, because the path depends on the
// company's folder. The setup must run first; until then the path is empty.
QString importPath;

void writeImportFile(Company& company)
{
    importPath = company.folder().pathOf("grenlo.dbf");
    // Writes three columns and no rows, so the import has a file to open but no pays in it.
    storage::Dbf({{"kood", 'C', 5}, {"liik", 'N', 3}, {"summa", 'N', 10, 2}}).write(importPath);
}

const Tour tours[]{
    {{"tabelid",
      [](Driver& ui) {
          ui.press("Ctrl+F8 F3");
          glanceAtPreview(ui);
          ui.selectRow("Saar");
          ui.press("F6 Esc Return");
          ui.click("Maksuvabad summad");
          ui.press("Esc F10");
      },
      [](Company& company) {
          // The tables tour needs both kinds of rows, so its setup joins two of the functions
          // above.
          addInterimPayouts(company);
          addDeductions(company);
      },
      Model::Accrual}},
    {{"avanss V",
      [](Driver& ui) {
          ui.press("Return F6 Ctrl+N Esc Esc");
          ui.click("Koostada leht valitud isikutele");
          ui.press("2 F6");
      },
      addInterimPayouts, Model::Accrual}},
    {{"av_leht V",
      [](Driver& ui) {
          ui.press("Return");
          glanceAtPreview(ui);
      },
      addInterimPayouts, Model::Accrual}},
    {{"komand",
      [](Driver& ui) {
          ui.press("Ctrl+N Esc Ctrl+T Esc");
          ui.answer("Ei");
      },
      addAllowances, Model::Accrual}},
    {{"imptasud", [](Driver& ui) { ui.pickFile(importPath); }, writeImportFile}},
    {{"kinni2",
      [](Driver& ui) {
          ui.press("Return F3");
          glanceAtPreview(ui);
          ui.press("Ctrl+N");
      },
      addDeductions}},
};

} // namespace

} // namespace tolvik::tools
