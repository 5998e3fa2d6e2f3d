/*
 * Runs the forms behind two payroll sheets and a cash payout sheet. The choices live in local
 * variables that the form's fields and its run lambda share by reference, so a run works with the
 * values as they stand at that moment. A run first checks for a refusal, then turns the collected
 * rows into a report and hands it to trykk. The two accrual sheets record their persons
 * afterwards, and only if trykk returns true.
 */
#include "accrual/pay_sums.h"
#include "payout/statuses.h"
#include "reports/accrual_sheets.h"
#include "reports/forms/person_choice.h"
#include "reports/forms/programs.h"
#include "reports/layouts/payroll.h"
#include "widgets/messages.h"
#include "widgets/print_dialog.h"

namespace tolvik::reports {

using namespace widgets;

void palgal_u(Company& company)
{
    payout::vmcontr(company);
    if (company.table<Ik>().isEmpty())
        return messageBox(noPersons);
    PersonChoice choice;
    bool withRecipients = false;

    RunForm form("Palgaleht", [&] {
        if (refuse(refusalOf(company, choice)))
            return;
        const std::vector<Pkoond> lines = pkoond(company, choice, withRecipients);
        if (lines.empty())
            return messageBox("Palgalehel pole ühtegi isikut", "Teade", Mark::None);
        // Only a group's sheet has its code in front of the coverage text: group "A1" gives "A1 "
        // followed by coverageOf. The empty date beside it makes the layout leave out the payout
        // date.
        const QString code = choice.scope == Scope::Group ? choice.group + ' ' : QString();
        // The sheet sums payouts of several days, which the payslips date one by one.
        trykk(company, "Palga", p_koond_u(company, lines, {{}, code + coverageOf(company, choice)}));
    });
    Panel& page = form.pages().page("Parameetrid");
    // This form offers just the first three scopes and has no pick page, unlike the accrual forms
    // below.
    addPersonChoice(page, company, choice, sheetScopes().first(3));
    page.check("Kinnipidamise saajad", withRecipients).visibleWhen([&] { return choice.scope == Scope::Everybody; });
    form.run();
}

void palgaleh(Company& company)
{
    accrual::tasukont(company);
    if (!hasCalculationsToReport(company))
        return;
    PersonChoice choice;
    std::vector<Candidate> candidates = ivalik(company, Contracts::OpenEnded);
    QDate payday = today();
    bool again = true;

    RunForm form("Palgaleht", [&] {
        // The rows are collected afresh in each run, because the choice and the "again" tick may
        // have changed since the last one.
        const SheetRows sheet = payrollRows(company, choice, again);
        // Uncalculated persons are reported through refuseAloud and other refusals through refuse.
        // If the one called returns true, nothing is printed and nobody is marked.
        if (sheet.uncalculated ? refuseAloud(sheet.refusal) : refuse(sheet.refusal))
            return;
        // Only a sheet that went out puts its persons on it.
        if (trykk(company, "Palga", p_koond(company, sheet.rows, {payday, coverageOf(company, choice)})))
            markOnPayrollSheet(company, sheet.rows);
    });
    Pages& pages = form.pages();
    Panel& page = pages.page("Parameetrid");
    addPersonChoice(page, company, choice, sheetScopes());
    page.date("Väljamaksu kuupäev:", payday);
    page.check("Võtta palgalehele kõik isikud", again);
    page.note("(sõltumata sellest, kas nad on juba palgalehele trükitud)");
    addPickPage(pages, choice, candidates, Uncalculated::Refused);
    form.run();
}

void valjamak(Company& company)
{
    // The setting is tested first, so the question appears only where it is switched on. A "no"
    // leaves before any candidates are gathered.
    if (company.settings<Yparms>().y_vmakstr &&
        !kusimus("Iga inimest saab üldiselt jooksval kuul kanda välja- maksu lehele "
                 " ainult ÜKS KORD! "
                 " Väljamaksu leht on  ametlik  dokument, seetõttu kaaluge "
                 " hoolikalt lehele kantavaid isikuid. "
                 "\n\n"
                 "        Kas soovite lehe tegemise käivitada?"))
        return;
    if (!hasCalculationsToReport(company))
        return;
    PersonChoice choice;
    std::vector<Candidate> candidates = ivalik(company, Contracts::NotEndedBeforeMonth);
    QDate payday = today();

    RunForm form("Väljamaksuleht", [&] {
        const SheetRows sheet = cashRows(company, choice);
        // This must come before trykk, since the rows of a refused sheet may neither be printed
        // nor be marked as paid.
        if (refuse(sheet.refusal))
            return;
        // A cancelled print pays nobody, so nobody is left off the next sheet.
        if (trykk(company, "Väljamaksuleht", cashSheet(company, sheet.rows, {payday, coverageOf(company, choice)})))
            markPaidInCash(company, sheet.rows, payday);
    });
    Pages& pages = form.pages();
    Panel& page = pages.page("Parameetrid");
    addPersonChoice(page, company, choice, sheetScopes());
    page.date("Väljamaksu kuupäev:", payday);
    addPickPage(pages, choice, candidates);
    form.run();
}

} // namespace tolvik::reports
