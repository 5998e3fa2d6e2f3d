#include "bank/posting_settings.h"
#include "base/clock.h"
#include "dev/tour.h"
#include "payout/sheets.h"

namespace tolvik::tools {
namespace {

void payThroughBanks(Company& company)
{
    for (const SheetKind kind : {SheetKind::AllBanks, SheetKind::CashWithoutAccount}) {
        Vmleht sheet = payout::addSheet(company, static_cast<int>(kind));
        sheet.kuupaev = today();
        company.table<Vmleht>().modify({sheet}, [](Vmleht& row) { row.nimi = "3-" + QString::number(row.id); });
        payout::payInBulk(company, sheet, payout::sheetLines(company, sheet, payout::personsFor(company, sheet)),
                          payout::Bulk::PayAll);
    }
    KSeaded settings;
    for (int account = 2301; KSeaded::Row & row : settings.rows)
        row.konto = QString::number(account++);
    settings.reservePercent = 10;
    settings.save(company.folder());
}

const Tour tours[]{
    {{"mmkor_a",
      [](Driver& ui) {
          ui.fill("Kantakse arvelt:", "221012345678");
          ui.click("Riigikassa makse (XML)");
      },
      payThroughBanks}},
    {{"rp_kan", [](Driver& ui) { ui.press("F10"); }, payThroughBanks}},
    {{"k_seade", [](Driver&) {}, payThroughBanks}},
};

} // namespace

} // namespace tolvik::tools
