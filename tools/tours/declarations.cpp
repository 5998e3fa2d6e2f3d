/*
 * Drives the tax return and certificate programs on payouts written straight into the tables.
 * addPayouts lays the common ground, and the other data functions build on it: payoutsOf moves the
 * calendar to an earlier year first, listCompany adds the company to the installation's list, and
 * listProtectedCompany puts a second company beside it. The scripts rely on that data, for
 * instance when they choose a payee by name.
 */
#include "company/password.h"
#include "dev/tour.h"
#include "records/tables.h"

namespace tolvik::tools {
namespace {

/// Pays everybody twice, for this month's return and the next one's.
void addPayouts(Company& company)
{
    // The calendar row and the payouts are all dated relative to this month, so the company's
    // active month must be right before the call.
    const Month month = company.month();
    company.table<Kellele>().append(
        {.kellele = 90, .isikukood = 47502120011, .nimi = "Anu Aru", .aadress = "Lai 3, Tartu"});
    company.table<Kalender>().append({.kuunr = month - 1, .vma = true});
    company.save(Maksaru{.mar_juht = "Mari Saar",
                         .mar_koostaja = "Liisa Kask",
                         .mar_telefon = "7441234",
                         .mar_kohalik = "Lõuna maksukeskus"});
    // The figures of a row agree with one another. Income is 10000 + 1000 = 11000; less 1400, 100
    // and 200 it leaves 9300, and 26 percent of that is the income tax of 2418. Social tax is 33
    // percent of 10000, or 3300. Change one amount and the others have to follow.
    for (const Ik& person : company.table<Ik>().all())
        for (const Month paid : {month, month + 1})
            company.table<Vmaks>().append({.ik = person.ik,
                                           .kuunr = month,
                                           .vmaks = paid,
                                           .summa = 11000,
                                           .tulumaks = 2418,
                                           .sotsmaks = 3300,
                                           .smms = 10000,
                                           .tmms = 11000,
                                           .tk_alsum = 10000,
                                           .tk_summa = 100,
                                           .kp_summa = 200,
                                           .tulu01 = 10000,
                                           .tulu02 = 1000,
                                           .mvaba = 1400,
                                           .ontr = true});
    // The number 90 is that of the payee added above, not of a person, though it stands in the
    // same field ik. The tax is again 26 percent: 260 of 1000.
    company.table<Vmaks>().append({.ik = 90,
                                   .kuunr = month,
                                   .vmaks = month,
                                   .summa = 1000,
                                   .tulumaks = 260,
                                   .tmms = 1000,
                                   .tulu13 = 1000,
                                   .kellelt = 2});
}

/// The same in an earlier year, which has layouts of its own.
std::function<void(Company&)> payoutsOf(int year)
{
    // The year is copied into the function returned, since the tour calls it later.
    return [year](Company& company) {
        // Only the year changes: with 2003, March 2004 becomes March 2003. Rows for the same month
        // of different years would end up with the same kuunr.
        company.table<Kalender>().modifyAll([&](Kalender& row) { row.kuunr = Month(year, row.kuunr.month()); });
        // Has to stand between the two steps: addPayouts takes its dates from company.month(),
        // which would otherwise still be the month read before the calendar changed.
        company.readActiveMonth();
        addPayouts(company);
    };
}

void listCompany(Company& company)
{
    addPayouts(company);
    const auto list = company.installation().table<Firmad>();
    // The table must exist before the row is appended.
    list.create();
    list.append({.id = company.id(), .nimetus = company.name(), .kataloog = company.folder().path(), .pv = true});
}

/// A second company, which only its password opens.
void listProtectedCompany(Company& company)
{
    // Comes first because it creates the company list, to which the second company is added at the
    // end.
    listCompany(company);
    Installation& installation = company.installation();
    // The folder has to be there before the tables of the second company are created in it.
    QDir(installation.folder().path()).mkdir("lepp");
    Company other(installation, "lepp", "Lepp AS", company.id() + 1);
    other.table<Vmaks>().create();
    // Only a company with the month is asked for.
    other.table<Kalender>().create();
    other.table<Kalender>().append({.kuunr = company.month()});
    setPassword(other, "saladus");
    installation.table<Firmad>().append({.id = other.id(), .nimetus = other.name(), .kataloog = "lepp"});
}

void askPasswordOfMember(Driver& ui)
{
    ui.selectRow("Lepp AS");
    // No password is typed in this script: it marks the company, starts, cancels with "Katkestada"
    // and then dismisses the message that follows.
    ui.press("Right Space");
    ui.click("Alustada");
    ui.click("Katkestada");
    ui.answer();
}

void printReturn(Driver& ui)
{
    ui.click("Alustada");
    // Has to end on the form of the return, where printAndCorrectReturn goes on with the next
    // button.
    ui.press("Esc Esc Esc");
}

void printAndCorrectReturn(Driver& ui)
{
    printReturn(ui);
    ui.click("Lisa 1 täienduste sisestamine");
    ui.press("Ctrl+N");
    ui.choose("Nimi:", "Saar");
    ui.click("Lisada");
}

void printOldReturn(Driver& ui)
{
    ui.click("Lisa 1 summade arvutamine");
    // The calculation asks for confirmation, and the return is started after the answer.
    ui.answer("Jah");
    ui.click("Alustada");
    ui.press("Esc Esc");
    ui.click("Lisa 1 täiendamine");
}

/// Chooses somebody in the list and starts the certificate.
std::function<void(Driver&)> certify(const QString& list, const QString& name)
{
    // Both texts are copied, as the script outlives the arguments. The label is a parameter
    // because the programs name their list differently: "Isik:", "Töötaja:" or "Kellele:".
    return [=](Driver& ui) {
        ui.choose(list, name);
        ui.press("F10");
    };
}

void printWageCertificate(Driver& ui)
{
    // The period is fixed text and does not follow the company's active month.
    ui.fill("Periood:", "01.01.2004");
    ui.fill("kuni", "31.03.2004");
    ui.press("F10");
    glanceAtPreview(ui);
}

// Empty braces in the third place mean no data function, and let the model be given in the fourth.
// The "Anu" chosen in tulisik1 is the payee that addPayouts adds.
const Tour tours[]{
    {{"elaruu", printAndCorrectReturn, addPayouts}},
    {{"elaruu", printReturn, payoutsOf(2003)}},
    {{"elaruu", printReturn, payoutsOf(2002)}},
    {{"dek_m", [](Driver& ui) { ui.click("Aruanne"); }, listCompany}},
    {{"dek_m", askPasswordOfMember, listProtectedCompany}},
    {{"elaru", printOldReturn, payoutsOf(2001)}},
    {{"deklis1",
      [](Driver& ui) {
          ui.click("Lisa 5");
          ui.click("Lisa 6");
      }}},
    {{"tulisiku", certify("Isik:", "Saar"), addPayouts}},
    {{"tulisiku", certify("Isik:", "Saar"), payoutsOf(2002)}},
    {{"tulisik", certify("Isik:", "Saar"), addPayouts}},
    {{"tulisik1", certify("Isik:", "Anu"), addPayouts}},
    {{"tktoend", certify("Töötaja:", "Saar"), addPayouts}},
    {{"tul_tnd", certify("Töötaja:", "Saar"), addPayouts}},
    {{"tul_tnd", printWageCertificate, {}, Model::Accrual}},
    {{"sotsmt", certify("Kellele:", "Saar"), {}, Model::Accrual}},
    {{"mv_kontr", [](Driver& ui) { ui.press("End"); }, addPayouts}},
};

} // namespace

} // namespace tolvik::tools
