/*
 * Asks through pick lists and small cards whom to print, and turns the answer into a
 * `PersonChoice` that selects rows of the calculation table. An empty optional from a picker means
 * that the user gave up, and the caller then prints nothing. `lipikud` shows payslips,
 * `palgaleh_prg` shows a payroll sheet and then marks its rows, and `palklip_prg` recalculates one
 * person and writes a text payslip.
 */
#include "accrual/forms/payslip.h"
#include "accrual/run.h"
#include "registers/forms/choices.h"
#include "registers/persons.h"
#include "reports/accrual_sheets.h"
#include "reports/forms/print_run.h"
#include "reports/forms/programs.h"
#include "reports/layouts/payroll.h"
#include "reports/text_payslip.h"
#include "widgets/messages.h"
#include "widgets/print_dialog.h"

namespace tolvik::reports {

using namespace widgets;

namespace {

std::optional<PersonChoice> pickDepartment(Company& company, const QString& title)
{
    const auto code = registers::pickFrom(title, registers::departmentChoices(company));
    if (!code)
        return std::nullopt;
    return PersonChoice{.scope = Scope::Department, .department = code->as<QString>()};
}

std::optional<PersonChoice> pickGroup(Company& company)
{
    const auto code = registers::pickFrom("  Valige AMETIGRUPP, millele trükkida palgaleht  ",
                                          choicesOf(company.table<Amgrupp>().all(&Amgrupp::amgrupp), &Amgrupp::amgrupp,
                                                    &Amgrupp::amgrupp, &Amgrupp::grupinimi));
    if (!code)
        return std::nullopt;
    return PersonChoice{.scope = Scope::Group, .group = code->as<QString>()};
}

/// The persons of the calculation table, by name.
std::vector<Ik> calculatedStaff(Company& company)
{
    // Persons without a calculated row are left out, so whoever is offered has a row to print.
    return filtered(company.table<Ik>().all(Ik::byName),
                    [&](const Ik& person) { return company.table<Tariif>().contains(&Tariif::ik, person.ik); });
}

std::optional<PersonChoice> markPersons(Company& company)
{
    // The grid edits these lines in place; the marks are read back from them after the card
    // closes.
    struct Line {
        Ik person;
        QString tehaleht;
    };
    std::vector<Line> lines;
    for (const Ik& person : calculatedStaff(company))
        lines.push_back({person, {}});

    Card card(" Palgaleht ", "&Alustada");
    auto& grid = card.grid(lines);
    grid.column("Nimi", [](const Line& line) { return line.person.listName(); }).width(28);
    grid.column("Teha leht", &Line::tehaleht).editable(1).upperCase();
    card.note(" Märkige ära isikud veerus 'Teha leht', keda soovite palgalehele ");
    if (!card.run())
        return std::nullopt;
    PersonChoice choice{.scope = Scope::Picked};
    // Whatever is typed counts as a mark, be it "X" or "1". With no marks the result is a choice
    // of nobody, which differs from the empty optional of a cancelled card.
    for (const Line& line : lines)
        if (!isBlank(line.tehaleht))
            choice.picked.insert(line.person.ik);
    return choice;
}

std::optional<PersonChoice> pickForSheet(Company& company, Scope scope)
{
    switch (scope) {
    case Scope::Department:
        return pickDepartment(company, "  Valige OSAKOND, millele trükkida palgaleht  ");
    case Scope::Group:
        return pickGroup(company);
    case Scope::Picked:
        return markPersons(company);
    default:
        // Everybody needs no further question. The default choice is still a value, so the caller
        // does not take it for a cancellation.
        return PersonChoice();
    }
}

} // namespace

void lipikud(Company& company)
{
    if (!company.folder().exists(Palgalht::file))
        return company.user().notify("Puudub fail PALGALHT.MEM");
    if (company.table<Ik>().isEmpty())
        return teade("    Puuduvad andmed isikute kohta. ");

    // Starts at 1 because the card numbers its options from 1; the order must follow the captions
    // below.
    enum class Whose { Picked = 1, Everybody, Department } whose = Whose::Picked;
    int copies = 2;
    QDate date = today();
    // Asked for, but without effect: every payslip goes to the preview.
    int pause = 3;
    int copiesPerPage = 2;
    Card card(" Palgalipikute trükkimine ", "&Alustada");
    card.options("", whose,
                 {"Trükkida valitud palgalipikud", "Trükkida kõik palgalipikud", "Trükkida palgalipikud osakonnale"});
    card.integer("Eksemplaride arv:", copies, 1);
    card.options("Paus:", pause, {"Iga eksemplari järel", "Iga isiku järel", "Pausideta"});
    card.integer("Eksemplare lehel:", copiesPerPage, 1);
    card.date("Lipikule trükitav kuupäev:", date);
    if (!card.run())
        return;
    if (!hasCalculationMonth(company))
        return teade3("    Puuduvad kalendriandmed jooksva ", "    kuu kohta. ");

    // The `true` asks for the screen, in the place where `palklip` passes `onScreen`.
    const auto show = [&](const Tariif& row) { return accrual::lipik(company, row, copies, true, payslipDate(date)); };
    if (whose == Whose::Picked) {
        const Choices staff = registers::personChoices(calculatedStaff(company));
        // The list comes back after each payslip until it is closed without a choice. It offers
        // calculated persons only, so the row looked up here exists.
        while (const auto ik = registers::pickFrom(" Valige isik, kellele soovite trükkida palgalipikut ", staff))
            show(company.table<Tariif>().lookUp(&Tariif::ik, ik->as<int>()));
    } else if (const auto choice = whose == Whose::Everybody
                                       ? PersonChoice()
                                       : pickDepartment(company, " Valige osakond, millele trükkida palgalipikud ")) {
        // Reached for everybody and for a chosen department; only a cancelled department list
        // skips it.
        printEach(company, payslipRows(company, *choice), show);
    }
}

void palgaleh_prg(Company& company)
{
    if (company.table<Kaader>().isEmpty() || company.table<Ik>().isEmpty())
        return messageBox("       Puuduvad andmed isikute kohta       ");

    // Translates the position on the card into a scope. This card lists picked persons before the
    // group, the reverse of `sheetScopes`, so place 3 gives `scopes.at(2)`, which is `Picked`. A
    // change to the captions must be repeated here.
    constexpr std::array scopes{Scope::Everybody, Scope::Department, Scope::Picked, Scope::Group};
    int place = 1;
    // Stays a null date unless the user fills it in, and is passed on to the sheet as it is.
    QDate payday;
    bool again = true;
    Card card(" Palgaleht ", "&Alustada");
    card.options("  Võtta palgalehele: ", place,
                 {"Kõik isikud", "Ühe osakonna isikud", "Valitud isikud", "Ühe ametigrupi isikud"});
    card.date("  Väljamaksu kuupäev:", payday);
    card.check("Võtta palgalehele kõik isikud, sõltumata sellest,\nkas nad on juba palgalehele trükitud  ", again);
    if (!card.run())
        return;
    const auto choice = pickForSheet(company, scopes.at(place - 1));
    // Leaving here also skips the marking, so a cancelled choice changes nothing.
    if (!choice)
        return;
    // The same rows are previewed and then marked, which keeps the marks in step with the sheet
    // that was shown.
    const std::vector<Tariif> rows = olderPayrollRows(company, *choice, again);
    preview(p_koond(company, rows, {payday, coverageOf(company, *choice)}));
    markOnPayrollSheet(company, rows);
}

void palklip_prg(Company& company, const QString& ik)
{
    // The argument is a person number as text; one that is no number becomes 0. A person without a
    // calculated row gets the message.
    const auto row = company.table<Tariif>().find(&Tariif::ik, ik.toInt());
    if (!row)
        return messageBox(noPersons);
    // The payslip is written from a fresh calculation of the row, and only if that calculation has
    // no refusals to tell.
    const accrual::Calculation calculation = accrual::recalculate(company, *row);
    if (!accrual::tellRefusals(calculation))
        writeTextPayslip(company, calculation, payslipDate(today()));
}

} // namespace tolvik::reports
