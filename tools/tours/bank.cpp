/*
 * Drives the bank transfer programs on one of two sets of data. The accrual rows use
 * fillCalculations, which fills in pay figures, an owner and accounts directly. The other rows use
 * payThroughBanks, which makes payout sheets, pays them in bulk and saves the posting settings.
 */
#include "bank/posting_settings.h"
#include "base/clock.h"
#include "dev/tour.h"
#include "payout/sheets.h"
#include "records/tables.h"

namespace tolvik::tools {
namespace {

void payThroughBanks(Company& company)
{
    for (const SheetKind kind : {SheetKind::AllBanks, SheetKind::CashWithoutAccount}) {
        // The calls build on one another: the sheet decides the persons, the persons give the
        // lines, and payInBulk takes both sheet and lines. The date is set on the local copy that
        // is handed to them.
        Vmleht sheet = payout::addSheet(company, static_cast<int>(kind));
        sheet.kuupaev = today();
        company.table<Vmleht>().modify({sheet}, [](Vmleht& row) { row.nimi = "3-" + QString::number(row.id); });
        payout::payInBulk(company, sheet, payout::sheetLines(company, sheet, payout::personsFor(company, sheet)),
                          payout::Bulk::PayAll);
    }
    KSeaded settings;
    // Numbers the accounts in row order: 2301 for the first row, 2302 for the second and so on.
    for (int account = 2301; KSeaded::Row & row : settings.rows)
        row.konto = QString::number(account++);
    settings.reservePercent = 10;
    settings.save(company.folder());
}

void fillCalculations(Company& company)
{
    company.table<Tariif>().modifyAll([](Tariif& row) {
        row.atd = true;
        row.brutopalk = row.kuupalk;
        // A monthly pay of 10000 gives a brutopalk of 10000 and a palk_sum of 7400.
        row.palk_sum = row.kuupalk.percent(74);
    });
    // The values here and in the next row follow the member order of the records, so a change in
    // that order would put them in other fields.
    company.table<Pomanik>().append({{}, 1, "Mari Saar"});
    company.table<Pkontod>().append({{}, 1, 767, 221001234561, 1});
    company.table<Kaader>().modifyWhere(&Kaader::ik, 1, [](Kaader& details) { details.palgaarve = 1; });
}

const Tour tours[]{
    {{"m_korr",
      [](Driver& ui) {
          ui.click("Parameetrid");
          ui.click("Katkestada");
          ui.click("XML");
      },
      fillCalculations, Model::Accrual}},
    {{"tasukorr", [](Driver&) {}, fillCalculations, Model::Accrual}},
    {{"ykanleht",
      [](Driver& ui) {
          ui.press("F10");
          glanceAtPreview(ui);
          ui.click("Elektroonne Ühispanga vorm");
          ui.click("Ühispanga andmed");
      },
      fillCalculations, Model::Accrual}},
    {{"ykandele", glanceAtPreview, fillCalculations, Model::Accrual}},
    {{"mmkor_a",
      [](Driver& ui) {
          ui.fill("Kantakse arvelt:", "221012345678");
          ui.fill("Väljundfail:", "palk");
          ui.press("F10");
          // F10 brings up a question. It has to be answered before the script can go on to the XML
          // button.
          ui.answer("Tagasi");
          ui.click("Riigikassa makse (XML)");
      },
      payThroughBanks}},
    {{"rp_kan", [](Driver& ui) { ui.press("F10"); }, payThroughBanks}},
    {{"k_seade", [](Driver&) {}, payThroughBanks}},
};

} // namespace

} // namespace tolvik::tools
