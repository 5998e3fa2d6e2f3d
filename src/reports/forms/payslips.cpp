/*
 * Prints payslips for one person named in an argument, or for a group chosen on a form.
 * `printOnePayslip` and `palklip_u` build `Payslip` values and send them through `printPayslip`,
 * while `palklip` takes rows of the calculation table and leaves the output to `accrual::lipik`.
 * Both forms stay open after a run, so their start actions read the fields afresh.
 */
#include "accrual/forms/payslip.h"
#include "accrual/pay_sums.h"
#include "payout/statuses.h"
#include "registers/forms/choices.h"
#include "reports/accrual_sheets.h"
#include "reports/forms/person_choice.h"
#include "reports/forms/print_run.h"
#include "reports/forms/programs.h"
#include "reports/layouts/payroll.h"
#include "widgets/messages.h"
#include "widgets/print_dialog.h"

namespace tolvik::reports {

using namespace widgets;

namespace {

struct Output {
    int eksemplare = 2;
    bool onScreen = true;

    void addFields(Panel& panel)
    {
        // Options count from 1, so the number of the chosen option is itself the number of copies;
        // the default 2 selects "2".
        panel.options("Eksemplaride arv", eksemplare, {"1", "2", "3"}, true);
        panel.check("Enne trükkimist vaadata ekraanil", onScreen);
    }
};

/// False when the user has given up on the printer.
bool printPayslip(Company& company, const Payslip& slip, const Output& output)
{
    const printing::Report report = lipik_u(company, {slip}, payslipDate(today()));
    if (!output.onScreen)
        return print(report, output.eksemplare);
    // The first copy is shown without asking. With two copies the user is asked once, between
    // them.
    for (int copy = 0; copy < output.eksemplare && (copy == 0 || !company.user().wantsToStop()); ++copy)
        preview(report);
    // Stopping between previews still gives true; only the print dialog can give false.
    return true;
}

QStringList payslipScopes()
{
    return {"Kõik lipikud", "Ühe osakonna lipikud", "Ühe ametigrupi lipikud"};
}

} // namespace

void printOnePayslip(Company& company, const QString& argument)
{
    // "12 printer" prints person 12 directly, and "12" alone shows the payslip on screen, one copy
    // in both cases. Text that is no number becomes 0.
    if (const auto person = company.table<Ik>().find(&Ik::ik, argument.section(u' ', 0, 0).toInt()))
        printPayslip(company, payslipsOf(company, {*person}).front(), {1, argument.section(u' ', 1) != u"printer"});
    else
        messageBox("         Isik on valimata           ");
}

void palklip_u(Company& company)
{
    payout::vmcontr(company);
    PersonChoice choice{.scope = Scope::Picked};
    int person = 0;
    Output output;

    RunForm form("Palgalipikud", [&] {
        // Rebuilt at every start, since the person may have changed while the form stayed open.
        choice.picked = {person};
        if (choice.scope == Scope::Picked && person == 0)
            messageBox("         Isik on valimata           ");
        else if (!refuse(refusalOf(company, choice)))
            printEach(company, payslipsOf(company, chosenPersons(company, choice)),
                      [&](const Payslip& slip) { return printPayslip(company, slip, output); });
    });
    // The added fourth caption belongs to `Scope::Picked`. A change of scope resets the person, so
    // coming back to this option requires a new choice.
    addPersonChoice(form, company, choice, payslipScopes() << "Ühe isiku lipik", [&] { person = 0; });
    // One person's payslip is what the form starts with, so the focus waits where that person is chosen.
    form.choice("Isik:", person, choicesOf(company.table<Ik>().all(Ik::byName), &Ik::ik, &Ik::listName, &Ik::ik))
        .enabledWhen([&] { return choice.scope == Scope::Picked; })
        .focus();
    output.addFields(form);
    form.run();
}

void palklip(Company& company)
{
    accrual::tasukont(company);
    if (!hasCalculationsToReport(company))
        return;
    PersonChoice choice{.scope = Scope::Unset};
    QDate date = today();
    Output output;

    RunForm form("Palgalipikud", [&] {
        if (company.on_vma() || refuse(refusalOf(company, choice)))
            return;
        const std::vector<Tariif> rows = payslipRows(company, choice);
        // A notice about uncalculated rows refuses the whole run before the first payslip, not
        // just the rows concerned.
        if (!refuseAloud(uncalculatedNotice(rows)))
            printEach(company, rows, [&](const Tariif& row) {
                return accrual::lipik(company, row, output.eksemplare, output.onScreen, payslipDate(date));
            });
    });
    addPersonChoice(form, company, choice, payslipScopes());
    form.date("Lipikule trükitav kuupäev:", date);
    output.addFields(form);
    form.run();
}

} // namespace tolvik::reports
