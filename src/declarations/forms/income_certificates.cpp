/*
 * Runs the dialogs for wage, yearly and social tax certificates and shows the payouts whose taxes
 * are undeclared. Each one asks for its choices, lets other functions gather the figures, and
 * passes the finished sheet to the preview or the printing dialog. The yearly and the social tax
 * dialogs recompute while the card is open, through handlers that share the function's local
 * variables.
 */
#include "declarations/forms/programs.h"
#include "declarations/layouts/certificates.h"
#include "declarations/tax_return.h"
#include "declarations/wage_certificate.h"
#include "registers/forms/choices.h"
#include "registers/persons.h"
#include "reports/forms/person_and_period.h"
#include "widgets/messages.h"
#include "widgets/print_dialog.h"

namespace tolvik::declarations {

using namespace widgets;

void tul_tnd(Company& company)
{
    // Such a company gets the yearly certificate of paid fees instead, and the check for persons
    // is skipped.
    if (company.on_vma())
        return tktoend(company, "2");
    if (company.table<Ik>().count() == 0)
        return teade("   Puuduvad andmed isikute kohta. ");
    reports::PersonAndPeriod request;
    if (!reports::askPersonAndPeriod(company, request))
        return;
    Guard banner = company.user().busy("Andmebaaside avamine ... ");
    const Ik person = company.table<Ik>().lookUp(&Ik::ik, request.ik);
    company.user().progress("Tõendi koostamine ... ");
    const QStringList lines = wageCertificate(company, person, request.aalgus, request.alopp);
    // The banner is taken down before a message or the printing dialog appears.
    banner = {};
    if (lines.isEmpty())
        return teade5("Isikul [" + person.fullName() +
                      "] puuduvad andmed  antud perioodi töötasude ja tulumaksu kohta.");
    trykk(company, "Tuludeklaratsioon: " + person.fullName(), wageCertificateSheet(company, lines));
}

void tktoend(Company& company, const QString& kumb)
{
    // Any text other than "2" means the insurance certificate.
    const YearCertificate kind = kumb == u"2" ? YearCertificate::PaidFees : YearCertificate::Insurance;
    signersOf(company);
    int ik = 0;
    Month last;

    Card card(titleOf(kind), "&Alustada");
    Field& person =
        card.choice("Töötaja:", ik, choicesOf(personNames(company), &ListedName::ik, &ListedName::nimi)).required();
    Field& until = card.choice("Tõend kuni:", last, {}).required().room(16);
    const auto hasMonth = [&] { return !last.isEmpty(); };
    until.enabledWhen(hasMonth);
    // Choosing a person loads that person's months and selects the last in the list. Without
    // payouts the month becomes empty, which disables both the month field and saving through
    // hasMonth, so a month left over from the person before cannot be used.
    person.onChange([&] {
        const std::vector<Month> months = monthsWithPayouts(company, ik);
        last = months.empty() ? Month() : months.back();
        until.choices(choicesOf(months, std::identity(), &Month::title));
        if (months.empty())
            teade("Sellele isikule pole väljamakseid!");
    });
    card.saveWhen(hasMonth);
    card.onSave([&] { preview(yearCertificateSheet(company, kind, ik, last)); });
    card.run();
}

void sotsmt(Company& company)
{
    int ik = 0;
    int month = today().month();
    int year = today().year();
    std::vector<TaxedMonth> months;
    int computedFor = 0;
    // On every choice, not only on a change: choosing the same month again is how a new year takes effect.
    const auto compute = [&] {
        // Another person starts from an empty list; the same one hands the present rows, with any
        // typed amounts, to the new computation. Going from person 5 to 7 clears the list,
        // choosing 7 again does not. exchange remembers the new person even when the year is still
        // empty.
        if (std::exchange(computedFor, ik) != ik)
            months.clear();
        // Without a person or a year the rows stay as they are, which for a newly chosen person
        // means empty.
        if (ik != 0 && year != 0)
            months = sixMonthsBefore(company, ik, {year, month}, months);
    };

    Card card("Sotsiaalmaksuga maksustatud tulu tõend", "&Trükkida");
    card.choice("Kellele:", ik, registers::personChoices(registers::employees(company))).required().onType(compute);
    Panel& until = card.row();
    until.choice("Tõend teha kuni kuuni:", month, registers::monthChoices()).required().onType(compute);
    // Typing a year computes nothing by itself; it is read at the next choice of a month or
    // person.
    until.integer({}, year, 4).blankZero();
    auto& grid = card.grid(months);
    grid.showRows(6);
    grid.column("Kuu", [](const TaxedMonth& row) { return row.kunr.title(); }).width(16);
    grid.column("Brutopalk", &TaxedMonth::tulu).editable(6).width(10);
    grid.column("Kal.päevad - haig.päevad - lapsepuhkus", &TaxedMonth::kal).editable(2);
    Panel& totals = card.row();
    // The totals are given as functions over the rows, so they can follow both a new computation
    // and amounts typed into the grid.
    totals.shown("Kokku:", [&] { return sum(months, &TaxedMonth::tulu); });
    totals.shown({}, [&] { return sum(months, &TaxedMonth::kal).toInt(); });
    card.shown("Kalendripäeva tulu:", [&] { return incomePerDay(months); });
    card.onSave([&] {
        // The year is named first when both are lacking. Returning false marks the save as not
        // done.
        if (year == 0 || ik == 0) {
            company.user().notify(year == 0 ? "Aastanumber on sisestamata!" : "Isik on valimata!");
            return false;
        }
        // The person may have been chosen while the year was empty.
        if (months.empty())
            compute();
        // The sheet is made from the rows as they stand in the grid, with the user's changes;
        // computing again at this point could replace them.
        preview(hlehtkp(company, ik, months));
        return true;
    });
    card.run();
}

void mv_kontr(Company& company)
{
    const std::vector<Vmaks> payouts = undeclaredPayouts(company);
    if (payouts.empty())
        return messageBox("Deklareerimata maksuvõlgu pole!");
    preview(taxDebtSheet(company, payouts));
}

} // namespace tolvik::declarations
