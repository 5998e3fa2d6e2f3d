/*
 * Describes scripted runs through the vacation and sick leave screens and reports. Each entry in
 * the table at the end joins a command, a script that presses keys and fills fields through a
 * Driver, and a function that prepares the company's records; some also name the accrual model.
 * All setups but before2002 start from the same absences of person 1, and several then change one
 * thing that the script is about. Alter a setup and its script together.
 */
#include "absence/sick_leave.h"
#include "dev/tour.h"
#include "payout/payout.h"
#include "payout/sheets.h"
#include "records/accrual.h"
#include "records/months.h"

namespace tolvik::tools {
namespace {

void addAbsences(Company& company)
{
    // With March 2004 active this covers August 2003 to February 2004, seven months, each with a
    // calendar row and an archived pay of 8850. They go in first, so the absences below are
    // entered with that history in place.
    for (Month month = company.month() - 7; month < company.month(); ++month) {
        company.table<Kalender>().append({.kuunr = month, .kalendr = month.days()});
        storage::Archived<Tariif> result;
        result.ik = 1;
        result.kuunr = month;
        result.brutopalk = 8850;
        company.archive<Tariif>().append(result);
    }
    // Ten of the 14 days fall in March, so the vacation runs on into April.
    absence::addRegularVacation(company, 1, {2004, 3, 22}, 14);
    // The sheet crosses the turn of the year. The hjaotus tour repeats its number and both dates,
    // so they must stay equal.
    absence::addSickSheet(company, 1, "40417", {2003, 12, 20}, {2004, 1, 10});
}

void onFixedPay(Company& company)
{
    // Set before the absences are added, so the vacation is entered under the changed contract.
    company.table<Leping>().modifyAll([](Leping& contract) { contract.puhk_ting = true; });
    addAbsences(company);
}

void before2002(Company& company)
{
    // Moves the calendar to December 2001; the sample has a single row to move. The month must be
    // read again before the vacation is added, or the company would still be working in March
    // 2004. The 14 days from the 10th end on the 23rd, inside the month.
    company.table<Kalender>().modifyAll([](Kalender& month) { month.kuunr = Month(200112); });
    company.readActiveMonth();
    absence::addRegularVacation(company, 1, {2001, 12, 10}, 14);
}

/// Vacation taken ahead of the entitlement, which a compensation at the contract's end takes back.
void takenAhead(Company& company)
{
    addAbsences(company);
    // Changed only after the vacation is entered, which thus still saw 1 January 2004. The new
    // date lies past the active month.
    company.table<Leping>().modifyAll([](Leping& contract) { contract.puhkdate = {2004, 7, 1}; });
}

/// A vacation whose interim payout has gone to the bank, which the list then will not delete.
void sentAhead(Company& company)
{
    addAbsences(company);
    const Puhkused vacation = company.table<Puhkused>().last().value();
    // The payout carries the vacation's id and person, which tie the two together. bruto is the
    // full pay and summa what remains after tax: a pay of 1000 with 260 tax gives 740.
    company.table<Avanss>().append({.id = vacation.id,
                                    .ik = vacation.ik,
                                    .liik = InterimKind::VacationPay,
                                    .lehe_nr = "Puhkused",
                                    .vmaks = company.month().lastDay(),
                                    .kuunr = company.month(),
                                    .summa = vacation.tasu - vacation.tulumaks,
                                    .bruto = vacation.tasu,
                                    .saadetud = true});
}

/// The vacation paid alone on a bank sheet that has gone to the bank, which then keeps its days.
void paidOnSentSheet(Company& company)
{
    addAbsences(company);
    const Puhkused vacation = company.table<Puhkused>().last().value();
    Vmleht sheet = payout::addSheet(company, 3);
    sheet.nimi = "W6";
    sheet.kuupaev = {2004, 3, 31};
    // The sheet's name and day are stored before the Paymaster starts to work with it.
    company.table<Vmleht>().update(sheet);
    payout::Payout paid = payout::Paymaster(company, sheet).open(vacation.ik);
    // Vacation rows are paid with their whole outstanding amount. The other rows get an empty
    // Number, whatever open() had put there.
    for (payout::PayableRow& row : paid.rows)
        row.vmax = row.tyyp == ItemKind::VacationPay ? row.onmaxta : Number();
    payout::Paymaster(company, sheet).save(paid);
    // The sheet is marked as sent only after the payout is saved on it. modifyAll marks all
    // sheets, so one added earlier would be marked too.
    company.table<Vmleht>().modifyAll([](Vmleht& row) { row.saadetud = true; });
}

void shortenPaid(Driver& ui)
{
    // Takes the vacation from 14 days down to 13, after paidOnSentSheet has paid all of it.
    ui.click("Parandada");
    ui.fill("Puhkusepäevade arv", "13");
    ui.press("F10");
    ui.answer();
    ui.press("Esc");
}

/// A sick sheet over the vacation's days.
void sickOnVacation(Driver& ui)
{
    ui.press("Ctrl+N");
    ui.choose("Haige:", "Saar");
    ui.fill("nr.", "777001");
    // These three days lie inside the vacation that begins on 22 March.
    ui.fill("Algus:", "25.03.2004");
    ui.fill("Lõpp:", "27.03.2004");
    ui.press("F10 Esc");
}

void deleteSent(Driver& ui)
{
    ui.click("Kustutada");
    ui.answer("Jah");
}

void compensateOverdrawn(Driver& ui)
{
    ui.click("Lisa");
    // This must be person 1, whose vacation and contract takenAhead has prepared.
    ui.choose("Töötaja:", "Saar");
    ui.click("Puhkusetasu kompensatsioon");
    ui.fill("Töölepingu lõpu kuupäev", "31");
}

// Picks no row by name, so the vacation list and the sick sheet list can share it.
void reopenAndPrint(Driver& ui)
{
    ui.press("Return F10 Esc");
}

void addOtherKinds(Driver& ui)
{
    ui.click("Lisa");
    ui.choose("Töötaja:", "Saar");
    ui.click("Lisapuhkus");
    // Three days from the 8th end on the 10th, clear of the vacation that begins on the 22nd.
    ui.fill("Algus", "08.03.2004");
    ui.fill("Puhkusepäevade arv", "3");
    ui.press("F10 Esc");
    ui.click("Lisa");
    ui.choose("Töötaja:", "Saar");
    ui.click("Puhkusetasu kompensatsioon");
    ui.press("Tab");
    ui.fill("Puhkusepäevade arv", "5");
    ui.press("F10 Esc");
}

void start(Driver& ui)
{
    ui.press("F10");
}

// A script may serve several setups: reopenAndPrint runs in four tours. The months given to
// hlehtkp, 200309 to 200402, lie within those that addAbsences fills.
const Tour tours[]{
    {{"pkellele", reopenAndPrint, addAbsences}},
    {{"pkellele", reopenAndPrint, onFixedPay, Model::Accrual}},
    {{"pkellele", reopenAndPrint, before2002, Model::Accrual}},
    {{"pkellele", addOtherKinds, addAbsences}},
    {{"pkellele", compensateOverdrawn, takenAhead}},
    {{"pkellele", deleteSent, sentAhead, Model::Accrual}},
    {{"pkellele 1", [](Driver& ui) { ui.click("Vaadata"); }, addAbsences}},
    {{"pkellele", shortenPaid, paidOnSentSheet}},
    {{"haigleht", reopenAndPrint, addAbsences}},
    {{"haigleht", sickOnVacation, addAbsences}},
    {{"haigrepo", start, addAbsences}},
    {{"puhkrepo", start, addAbsences}},
    {{"pk_aru", start, addAbsences}},
    {{"pjaotus 1", start, addAbsences}},
    {{"hjaotus 1 40417 20.12.2003 10.01.2004", start, addAbsences}},
    {{"hlehtkp 1 200309 200402", [](Driver& ui) { ui.press("Esc"); }, addAbsences}},
};

} // namespace

} // namespace tolvik::tools
