#include "accrual/calculation_table.h"
#include "accrual/deductions.h"
#include "accrual/forms/programs.h"
#include "accrual/interim.h"
#include "accrual/pay_import.h"
#include "bank/accrual_orders.h"
#include "bank/orders.h"
#include "records/tables.h"
#include "registers/pays.h"
#include "reports/accrual_sheets.h"
#include "support/support.h"

namespace tolvik::bank {
namespace {

/// The sample staff calculated, Liisa Kask (5) with an interim payout of 1500; Kärt Õunapuu (3), who has no account,
/// pays a union fee of 1 % to Jüri Tamm (2). A bank file then carried the wages of those with an account (1, 2, 4, 5),
/// Kask's interim payout and Õunapuu's fee.
class WhatLeftTest : public ScreenTest {
protected:
    WhatLeftTest() : ScreenTest(false)
    {
        tools::addSampleStaff(company);
        company.table<Kaader>().modifyWhere(&Kaader::ik, 2, [](Kaader& row) { row.saab_kp = true; });
        company.table<Kinnip>().append({.id = 1, .ik = 3, .kpkood = 3, .kellele = 2, .bpprots = 1});
        company.table<Avanss>().append({.ik = 5,
                                        .liik = InterimKind::Interim,
                                        .lehe_nr = "12-A",
                                        .vmaks = {2004, 3, 10},
                                        .kuunr = company.month(),
                                        .summa = 1500,
                                        .bruto = 1500});
        EXPECT_EQ(accrual::arvkoik(company).calculated, 6);
        Carried carried = carriedByOrders(company);
        carried.file = "hansa.txt";
        EXPECT_TRUE(sendOrders(company, monthOrders(company, 0), carried, [&](const auto& orders) {
                        return hanskorr(company, orders, "hansa.txt");
                    }).written);
        sent = wages();
    }

    std::map<int, Number> wages()
    {
        std::map<int, Number> each;
        for (const Tariif& row : company.table<Tariif>().all())
            each[row.ik] = row.palk_sum;
        return each;
    }
    QString sentText(int ik) { return "failis hansa.txt: " + company.format(sent.at(ik)); }
    static Tasud bonus(int ik)
    {
        return {.ik = ik, .liik = 1, .kogus1 = 1000, .kogus2 = 1, .kogus3 = 1, .summa = 1000};
    }

    std::map<int, Number> sent;
};

// The interim payout of a person whose wage a file carried is refused in the sheet's own window, naming the file and
// what it carried, and nothing is stored.
TEST_F(WhatLeftTest, AnInterimPayoutAfterTheFileIsRefusedInItsWindow)
{
    open([](Company& opened) { accrual::avanss(opened, "V"); },
         [&](Driver& ui) {
             ui.click("Koostada ühine leht");
             // Kask is the first of the list.
             ui.press("8 Return 2 0 Return 5 0 0 Return");
             EXPECT_THAT(ui.answer(), AllOf(Has("Liisa Kask palk"), Has(sentText(5))));
             ui.press("Esc");
         });
    EXPECT_EQ(sum(company.table<Avanss>().where(&Avanss::lehe_nr, "8"), &Avanss::summa), 0);
    EXPECT_EQ(wages(), sent);
}

// Whatever would change a wage or a passed-on deduction that left is refused with nothing stored; what changes neither,
// or what has not left, is saved. Paid in cash counts as left too.
TEST_F(WhatLeftTest, ASaveThatWouldChangeWhatLeftIsRefused)
{
    const FolderBytes before = filesOf(company);
    const auto refused = [&](const Refusal& refusal, const QString& names) {
        EXPECT_THAT(refusal.text, Has(names));
        EXPECT_THAT(changedSince(company, before), IsEmpty()) << refusal.text.toStdString();
    };
    refused(registers::savePay(company, bonus(5), {}).refusal, "Liisa Kask palk on juba panka saadetud " + sentText(5));
    refused(registers::deletePay(company, company.table<Tasud>().at(1)), "Mari Saar palk");
    refused(accrual::saveDeduction(company, {.ik = 4, .kpkood = 2, .kpsumma = 100}, {}).refusal, "Peeter Šmidt palk");
    // Õunapuu's wage is hers to take in cash, but her fee went to Tamm: a pay would change it.
    refused(registers::savePay(company, bonus(3), {}).refusal, "Kärt Õunapuu kinnipidamine \"Ametiühing\"");
    const Avanss interim = company.table<Avanss>().append(
        {.ik = 1, .liik = InterimKind::Interim, .lehe_nr = "12-B", .vmaks = {2004, 3, 20}, .kuunr = company.month()});
    const FolderBytes withSheet = filesOf(company);
    EXPECT_THAT(accrual::summa_va(company, interim, 500).refusal.text, Has("Mari Saar palk"));
    EXPECT_THAT(changedSince(company, withSheet), IsEmpty());
    // Nor does an import of pays.
    company.table<Ik>().modifyWhere(&Ik::ik, 5, [](Ik& person) { person.kood = "K5"; });
    const FolderBytes coded = filesOf(company);
    const accrual::ImportedPays imported =
        accrual::importPays(company, {{.kood = "K5", .liik = 1, .summa = 1000}}, "Veod", accrual::Documents::One);
    EXPECT_EQ(imported.count, 0);
    EXPECT_THAT(imported.refusal.text, Has(sentText(5)));
    EXPECT_THAT(changedSince(company, coded), IsEmpty());

    // A pay moved to another department alone changes no figure; Äärismaa-Kuusk is paid nothing yet.
    Tasud moved = company.table<Tasud>().at(1);
    moved.osakond = "TSEHH";
    EXPECT_FALSE(registers::savePay(company, moved, company.table<Tasud>().at(1)).refusal);
    EXPECT_FALSE(registers::savePay(company, bonus(6), {}).refusal);
    EXPECT_THAT(accrual::arvkoik(company).refused, IsEmpty());
    EXPECT_EQ(wages().at(1), sent.at(1));

    // Paid on the cash sheet, the same holds.
    reports::markPaidInCash(company, {company.table<Tariif>().lookUp(&Tariif::ik, 6)}, {2004, 3, 31});
    EXPECT_THAT(registers::savePay(company, bonus(6), {}).refusal.text,
                Has("Ülo Äärismaa-Kuusk palk on juba välja makstud: väljamaksuleht 31.03.2004"));
}

// A recalculation, of one or of all, that would change what left stores nothing for that person and names the file;
// the others are calculated.
TEST_F(WhatLeftTest, ARecalculationThatWouldChangeWhatLeftIsRefused)
{
    // As a pay that came in by another way than the card.
    company.table<Tasud>().append(bonus(5));
    company.table<Tasud>().append(bonus(6));
    const accrual::BatchOutcome outcome = accrual::arvkoik(company);
    ASSERT_THAT(outcome.refused, SizeIs(1));
    EXPECT_THAT(outcome.refused.front().changesWhatLeft.text, Has(sentText(5)));
    EXPECT_EQ(outcome.calculated, 5);
    EXPECT_EQ(wages().at(5), sent.at(5));
    EXPECT_GT(wages().at(6), sent.at(6));
    EXPECT_THAT(accrual::calculatePerson(company, company.table<Tariif>().lookUp(&Tariif::ik, 5)).changesWhatLeft.text,
                Has(sentText(5)));
    EXPECT_EQ(wages().at(5), sent.at(5));
    // The table's window names the file too.
    open(accrual::tabelid, [&](Driver& ui) {
        ui.press("Ctrl+F8");
        EXPECT_THAT(ui.answer(), Has(sentText(5)));
    });
    EXPECT_EQ(wages().at(5), sent.at(5));
}

} // namespace
} // namespace tolvik::bank
