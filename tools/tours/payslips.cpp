/*
 * Drives the payslip and pay sheet programs. The accrual rows prepare their data with
 * calculateEverybody, which enters business trips and then calculates; the other rows use
 * payEverybody or no data function.
 */
#include "accrual/allowances.h"
#include "accrual/calculation_table.h"
#include "dev/tour.h"
#include "sample/generator.h"

namespace tolvik::tools {
namespace {

/// Two business trips: one paid at once in part, one paid with the pay, to a person whose pay goes to the bank.
void addBusinessTrips(Company& company)
{
    accrual::saveAllowance(company, {.ik = 2, .arv_kom = 80}, {});
    // Of the 120 for person 3, 40 is paid on the first day of the month, which leaves 80. Person 2
    // has nothing paid beforehand.
    accrual::saveAllowance(company, {.ik = 3, .arv_kom = 120, .maks_kom = 40, .maks_kp = company.month().firstDay()},
                           {});
}

void calculateEverybody(Company& company)
{
    // The trips must be stored before arvkoik runs, or the calculated pay would lack them.
    addBusinessTrips(company);
    accrual::arvkoik(company);
}

void printSheet(Driver& ui)
{
    ui.click("Alustada");
    glanceAtPreview(ui);
}

// palgaleh has two rows: one prints the sheet, the other opens the choice of persons.
const Tour tours[]{
    {{"palklip_u",
      [](Driver& ui) {
          ui.choose("Isik:", "Saar");
          ui.click("Alustada");
      },
      payEverybody}},
    {{"lipik_u 2", [](Driver&) {}}},
    {{"palgal_u", printSheet, payEverybody}},
    {{"palklip",
      [](Driver& ui) {
          ui.click("Kõik lipikud");
          ui.click("Alustada");
          ui.press("Esc");
      },
      calculateEverybody, Model::Accrual}},
    {{"palgaleh", printSheet, calculateEverybody, Model::Accrual}},
    {{"palgaleh",
      [](Driver& ui) {
          ui.click("Valitud isikud");
          ui.click("Isikute valik");
      },
      calculateEverybody, Model::Accrual}},
    {{"valjamak", printSheet, calculateEverybody, Model::Accrual}},
    {{"lipikud", [](Driver& ui) { ui.press("F10"); }, calculateEverybody, Model::Accrual}},
    {{"palgaleh_prg",
      [](Driver& ui) {
          ui.click("Valitud isikud");
          ui.press("F10");
      },
      calculateEverybody, Model::Accrual}},
};

} // namespace

} // namespace tolvik::tools
