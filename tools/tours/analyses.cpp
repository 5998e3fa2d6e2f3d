/*
 * Drives the report programs with scripted clicks and keys, on company data prepared for them. A
 * row of the table names a program, the script that works its window and, where needed, the
 * function that fills the company beforehand and the accounting model. Rows without a model use
 * addDeductions or no data function, while the accrual rows share fillMonth, which enters the
 * inputs, calculates the month and then adds the Fdsdl1 rows.
 */
#include "accrual/allowances.h"
#include "accrual/calculation_table.h"
#include "accrual/deductions.h"
#include "dev/tour.h"
#include "records/tables.h"
#include "registers/codes.h"

namespace tolvik::tools {
namespace {

// Appends straight to the table with the ids 1 to 4 set by hand, so it counts on no row holding
// them yet. The payee has to be saved before the fourth row, whose kellele is the number found in
// the row that savePayee returns.
void addDeductions(Company& company)
{
    // Person 2 gets two deductions of different kinds, 1000 and 120.5, so that person has more
    // than one row to report.
    company.table<Kinnip>().append({.id = 1, .ik = 2, .kpkood = 1, .kellele = 3, .kpsumma = 1000, .enne_tm = true});
    company.table<Kinnip>().append({.id = 2, .ik = 2, .kpkood = 2, .kpsumma = 120.5_n});
    company.table<Kinnip>().append({.id = 3, .ik = 5, .kpkood = 2, .kpsumma = 85});
    // A bailiff is a payee of the register of payees, not a person of the company.
    const int bailiff = registers::savePayee(company, {.nimi = "Kohtutäitur Kask"}, {}).row.kellele;
    company.table<Kinnip>().append({.id = 4, .ik = 1, .kpkood = 2, .kellele = bailiff, .kpsumma = 300});
    // Every deduction type gets the same account, including types that no deduction above uses.
    company.table<Kpliik>().modifyAll([](Kpliik& type) { type.konto = "2310"; });
}

/// The deductions of an accrual-model month, stored as its form stores them; one goes to a payee of the register.
void enterDeductions(Company& company)
{
    const QDate from = company.month().firstDay();
    const int bailiff = registers::savePayee(company, {.nimi = "Kohtutäitur Kask"}, {}).row.kellele;
    // The same four deductions as in addDeductions, but without ids and with a start date, the
    // first day of the company's month.
    for (const Kinnip& deduction : {Kinnip{.ik = 2, .kpkood = 1, .kellele = 3, .kpsumma = 1000, .algus = from},
                                    Kinnip{.ik = 2, .kpkood = 2, .kpsumma = 120.5_n, .algus = from},
                                    Kinnip{.ik = 5, .kpkood = 2, .kpsumma = 85, .algus = from},
                                    Kinnip{.ik = 1, .kpkood = 2, .kellele = bailiff, .kpsumma = 300, .algus = from}})
        accrual::saveDeduction(company, deduction, {});
    company.table<Kpliik>().modifyAll([](Kpliik& type) { type.konto = "2310"; });
}

/// A month calculated from its pays, deductions and business trips.
void fillMonth(Company& company)
{
    // Deductions, trips and personal details are all entered before arvkoik runs, because a
    // calculation made earlier could not take them in.
    enterDeductions(company);
    // Everybody gets a trip of 500 with 350 already paid, which leaves 150. The payment date is
    // today's, not one derived from the company's month.
    for (const Ik& person : company.table<Ik>().all())
        accrual::saveAllowance(company, {.ik = person.ik, .arv_kom = 500, .maks_kom = 350, .maks_kp = today()}, {});
    company.table<Kaader>().modifyAll([](Kaader& details) {
        details.mk_linn = "795";
        // The person's number goes into the address, so ik 2 gives "Kase 2, Tartu" and the
        // addresses differ.
        details.kaadress = QString("Kase %1, Tartu").arg(details.ik);
    });
    accrual::arvkoik(company);
    for (const Ik& person : company.table<Ik>().all()) {
        // This record keeps the personal code and the amounts as text, hence the conversion of the
        // number. The amounts are the same for everybody.
        company.table<Fdsdl1>().append({.isikukood = QString::number(person.isikukood),
                                        .nimi = person.listName(),
                                        .sotsmaks = "2640",
                                        .tulumaks = "1716",
                                        .tulum26 = "8000",
                                        .sotsm_tulu = "8000"});
    }
}

/// Starts the report with the option chosen.
std::function<void(Driver&)> choosing(const QString& option, bool throughPrintDialog)
{
    // The capture by value copies the option's text. The script runs long after the argument has
    // gone, so a capture by reference would dangle.
    return [=](Driver& ui) {
        ui.click(option);
        ui.click("Alustada");
        if (throughPrintDialog)
            glanceAtPreview(ui);
    };
}

// Sends no input, so the program stays as it opened.
void look(Driver&) {}

void printMaintenance(Driver& ui)
{
    // The two leading blanks belong to the text passed to choose. Under kpkood 1, enterDeductions
    // stores one deduction, the 1000 of person 2.
    ui.choose("Kinnipidamise liik:", "  1");
    ui.click("Alustada");
    glanceAtPreview(ui);
}

void printStatement(Driver& ui)
{
    ui.choose("Isik:", "Tamm");
    // The button here is labelled "Alusta", not "Alustada" as in the other scripts.
    ui.click("Alusta");
    glanceAtPreview(ui);
}

// A program may have several rows: kinisik and kinliik run once on addDeductions and once on the
// calculated accrual month.
const Tour tours[]{
    {{"amgruaru 1", glanceAtPreview}},
    {{"amgruaru 2", glanceAtPreview}},
    {{"tasuaru", choosing("Detaline", true)}},
    {{"tasuaru", choosing("Summaarne isikute ja tasuliikide lõikes", true)}},
    {{"kinisik", glanceAtPreview, addDeductions}},
    {{"kinliik", glanceAtPreview, addDeductions}},
    {{"lepkuup", look}},
    {{"amgruaru 1", glanceAtPreview, fillMonth, Model::Accrual}},
    {{"amgruaru 2", glanceAtPreview, fillMonth, Model::Accrual}},
    {{"kinisik", look, fillMonth, Model::Accrual}},
    {{"kinliik", printMaintenance, fillMonth, Model::Accrual}},
    {{"kontoaru", glanceAtPreview, fillMonth, Model::Accrual}},
    {{"kinkont", look, fillMonth, Model::Accrual}},
    {{"kontoar", look, fillMonth, Model::Accrual}},
    {{"kom_aru 1", glanceAtPreview, fillMonth, Model::Accrual}},
    {{"kom_aru 2", glanceAtPreview, fillMonth, Model::Accrual}},
    {{"palkoond", look, fillMonth, Model::Accrual}},
    {{"valdmaks", glanceAtPreview, fillMonth, Model::Accrual}},
    {{"tul_isik", printStatement, fillMonth, Model::Accrual}},
    {{"tul_koik", [](Driver& ui) { ui.press("F6"), glanceAtPreview(ui); }, fillMonth, Model::Accrual}},
    {{"mkoond", choosing("Kuude lõikes (detailne)", false), fillMonth, Model::Accrual}},
    {{"mkoond", choosing("Isikute lõikes (detailne)", false), fillMonth, Model::Accrual}},
    {{"mkoond", choosing("Kuude lõikes (summaarne)", false), fillMonth, Model::Accrual}},
};

} // namespace

} // namespace tolvik::tools
