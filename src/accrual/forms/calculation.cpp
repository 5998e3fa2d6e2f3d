/*
 * Runs the payroll calculation table: a list of Tariif rows from which one person or a whole batch
 * is calculated. tabelid prepares the table before showing it; editing a row opens the card of
 * mask, and a calculation without refusals leads on to the payslip preview. The card works on a
 * copy of the row that its fields, the displayed amounts and the recompute action share by
 * reference, so a figure changed in one field shows up in the totals. Batches go through
 * calculateMany, which reports the refused persons by name.
 */
#include "accrual/calculation_table.h"
#include "accrual/forms/payslip.h"
#include "accrual/forms/programs.h"
#include "accrual/layouts/lists.h"
#include "accrual/layouts/payslip.h"
#include "accrual/pay_sums.h"
#include "accrual/staff.h"
#include "registers/forms/choices.h"
#include "widgets/list.h"
#include "widgets/messages.h"
#include "widgets/print_dialog.h"

namespace tolvik::accrual {
namespace {

using namespace widgets;

// The first basis that is not zero wins, in the order minp_x, kuupalk, lep_sum, tunni_t. A
// contract with both a kuupalk and a tunni_t is therefore shown by its kuupalk.
QString payBasis(const Leping& contract)
{
    if (!contract.minp_x.isZero())
        return "Min.p.kordne " + formatted(contract.minp_x, 3);
    if (!contract.kuupalk.isZero())
        return "Kuupalk   " + formatted(contract.kuupalk);
    if (!contract.lep_sum.isZero())
        return "Lep.summa " + formatted(contract.lep_sum);
    return contract.tunni_t.isZero() ? "-- põhitasu puudub " : "Tunnitasu " + formatted(contract.tunni_t);
}

/// The tax-free amounts of a calculation row.
void tmakspar(Company& company, int recno, bool paidNextMonth)
{
    // Read from the table by its number, so changes still open on the card that called this are
    // not part of it. The unchanged copy goes to saveTaxFreeAmounts along with the edited one.
    const Tariif opened = company.table<Tariif>().at(recno);
    Tariif row = opened;
    Card card("Maksuvabad summad");
    card.heading("Maksuvaba miinimum");
    card.number("Arvestuskuu", row.ar_mvaba, 5, 0);
    if (paidNextMonth)
        card.number("Järgnev kuu", row.vm_mvaba, 5, 0);
    card.onSave([&] {
        const base::Refusal refusal = saveTaxFreeAmounts(company, row, opened);
        if (refusal)
            messageBox(refusal.text);
        // Tells the card whether the save went through; the reason for a refusal has been shown by
        // then.
        return !refusal;
    });
    card.run();
}

// The row and the absences are captured by reference, so the amounts follow each recompute; both
// must outlive the card. The pay sums are copied into the lambdas, because mask passes a temporary
// that is gone once this function returns.
void addAmounts(Panel& panel, const Tariif& row, const PaySums& pays, const Absences& absences)
{
    panel.shown("Tunnihinne: ", [&] { return row.pohi_th; });
    panel.shown("Põhipalk: ", [&] { return row.pohi_p; });
    panel.shown("Lisatasu summa:", [&] { return row.tdtasu; });
    panel.shown("Tasude summa: ", [pays] { return pays.all; });
    panel.shown("Puhkusetasu: ", [&] { return row.puhk_vm; });
    panel.shown("Arvestatud kokku: ", [&] { return accruedTotal(row); });
    panel.shown("Brutopalk: ", [&, pays] { return estimatedGross(row, pays, absences); });
}

/// Returns the field of the hours worked.
const Field& addTime(Panel& time, Tariif& row, Number& supplement, const Leping& contract, const Absences& absences,
                     const Action& recompute)
{
    time.number("Normtundide arv:", row.normtund, 3, 2).room(7).onLeave(recompute);
    const Field& hours = time.number("Põhitundide arv:", row.pohitund, 3, 2).room(7).onLeave(recompute);
    Panel& percent = time.row();
    percent.number("Lisatasu põhipalgalt:", supplement, 3, 0).room(7).onLeave(recompute);
    percent.note("%");
    time.integer("Tööpäevad:", row.toopaevi, 2).room(7);
    time.integer("Palgata puhkuse päevad:", row.pta_puhk, 2).room(7);
    // Holidays count as vacation days here: 10 vacation days and 2 holidays show as 12. This and
    // the sick days are displayed only, since they come from absencesIn.
    time.shown("Puhkuse päevad:", [&] { return absences.vacationDays + absences.holidays; }).room(7);
    time.shown("Haiguspäevad:", [&] { return absences.sickDays; }).room(7);
    if (contract.osaline)
        time.number("Töötatud aja proportsioon:", row.ta_prop, 1, 3).room(7);
    return hours;
}

/// One person's hours and payout month. Absent when the user has not had them calculated.
std::optional<Calculation> mask(Company& company, const Staff& staff, Tariif row)
{
    const Leping contract = company.table<Leping>().lookUp(&Leping::ik, row.ik);
    const Kalender month = company.table<Kalender>().lookUp(&Kalender::kuunr, row.kuunr);
    const Absences absences = absencesIn(company, row.kuunr, row.ik)[row.ik];
    // Must come before the supplement is taken from the row, as the defaults are filled into that
    // same row.
    applyDefaults(row, month, absences, company.settings<Yparms>());
    // The card shows a percentage while the row holds a fraction: 0.15 appears as 15, and typing
    // 20 puts 0.2 back into the row. It goes back in recompute, so whatever changes the percentage
    // has to call that.
    Number supplement = row.td_tasu * 100;
    const auto recompute = [&] {
        row.td_tasu = supplement / 100;
        arvuta(row, contract, month.min_palk, company.rounding());
    };

    Card card("Palgaarvestus");
    card.heading(staff[row.ik].listName());
    card.note(staff.occupation(row.ik).amnim + "    " + payBasis(contract));
    Panel& body = card.row();
    const Field& hours = addTime(body.group("Tööaeg"), row, supplement, contract, absences, recompute);
    addAmounts(body.group("Arvestatud"), row, tasusum(company, registers::PayTypes(company), row.ik, row.kuunr),
               absences);

    Panel& payout = card.row();
    // Offers two months, the row's own and the one after it.
    payout
        .choice("Väljamaksu kuu:", row.vmaks,
                choicesOf(std::vector{row.kuunr, row.kuunr + 1}, std::identity(), &Month::title))
        .required();
    // The months are compared when the button is pressed, so the payout month chosen last decides
    // whether the amount for the following month is asked for as well.
    payout.button("&Maksuvabad summad", [&] { tmakspar(company, row.recno, row.vmaks != row.kuunr); });
    card.note("  F5 (põhitundide väljal) - panna normtunnid põhitundideks");
    // Acts only while the field of hours worked has the focus, which is why addTime returns that
    // field. The recompute afterwards is needed because useNormHours changes the row without a
    // field being left.
    card.onKey("F5", [&] {
        if (!hours.hasFocus())
            return;
        useNormHours(row, month, absences);
        recompute();
    });

    std::optional<Calculation> result;
    // The result is set even if the calculation was refused; editRow finds that out through
    // tellRefusals. An absent result means the card was closed without saving.
    card.onSave([&] {
        const Guard banner = company.user().busy(calculatingBanner);
        result = calculatePerson(company, row);
    });
    card.run();
    return result;
}

void editRow(Company& company, const Staff& staff, const Tariif& row)
{
    // The row is fetched again by its number, because the one in the list may be older than the
    // table. The payslip is previewed only when there was no refusal to tell.
    if (const auto calculation = mask(company, staff, company.table<Tariif>().at(row.recno))) {
        if (!tellRefusals(*calculation))
            preview(maksuar(company, *calculation));
    }
}

void calculateMany(Company& company, const Staff& staff, Whom whom)
{
    // The lambda ends the banner before any message appears; otherwise the notice of a running
    // calculation would stay up while the user reads the refusals.
    const BatchOutcome outcome = [&] {
        const Guard banner = company.user().busy(calculatingBanner);
        return arvkoik(company, whom);
    }();
    if (!outcome.obstacle.isEmpty())
        teade2(outcome.obstacle);
    for (const Calculation& refused : outcome.refused)
        tellRefusals(refused, staff[refused.row.ik].listName());
}

// Returns the obstacle as text, empty when the table is ready. The banner is put up only for an
// empty table, when the rows have yet to be generated; otherwise an empty Guard stands in for it.
QString openTable(Company& company)
{
    const Guard banner = company.table<Tariif>().isEmpty() ? company.user().busy(" Tabelite genereerimine ") : Guard();
    return prepareCalculationTable(company);
}

/// For as long as the list stays open. Esc and the buttons go on working.
void switchKeysOff(List<Tariif>& list)
{
    for (const char* key : {"F3", "F5", "F6", "F8", "Ctrl+F8", "Alt+F8", "F10"})
        list.onKey(key, [] {});
    // Activating a row has a handler apart from the keys, so it has to be emptied separately.
    list.grid().onActivate([](Tariif&) {});
}

} // namespace

void tabelid(Company& company)
{
    const Guard opened = company.ava<Tariif>();
    if (const QString obstacle = openTable(company); !obstacle.isEmpty())
        return teade2(obstacle);

    // Names and occupations are looked up through this one object, which the list's lambdas hold
    // by reference; it has to be declared before the list and outlive it.
    const Staff staff(company);
    List<Tariif> list("Palgaarvestuse tabel", [&] { return staff.sorted(company.table<Tariif>().all()); });
    list.column("  Isik", [&](const Tariif& row) { return staff[row.ik].listName(); }).width(28);
    list.column("Tööpäevi", &Tariif::toopaevi);
    list.column("Arvestatud kokku", accruedTotal);
    list.column("Väljamaks", &Tariif::palk_sum).width(12);
    list.column("Arvutatud", [](const Tariif& row) { return QString(row.atd ? "X" : ""); });

    list.onEdit([&](const Tariif& row) { editRow(company, staff, row); });
    list.onPrint([&] { trykk(company, " Palgaarvestuse tabel ", plarvtab(company, list.rows())); });
    list.onF5("Otsimine", [&] {
        // The search selects the first row that fits the typed beginning of a surname; the text at
        // the end is for when select finds none.
        registers::findPerson(
            [&](const QString& text) {
                return list.grid().select(
                    [&](const Tariif& row) { return registers::surnameBegins(staff[row.ik], text); });
            },
            "  Sellist isikunime ei leitud ....  ");
    });
    list.onQuickKey(QuickKey::F6, list.withCurrent([&](const Tariif& row) { lipik(company, row); }), "Palgalipik");
    // The current row is ignored: whom alone decides which persons are calculated.
    const auto batch = [&](Whom whom) {
        return list.withCurrent([&, whom](const Tariif&) { calculateMany(company, staff, whom); });
    };
    list.footerButton("Arvutada kõigile", batch(Whom::Everybody)).key("Ctrl+F8");
    list.footerButton("Arvutada neile, kellel on arvutamata", batch(Whom::Uncalculated)).key("Alt+F8");
    list.withoutSaving();
    list.onKey("F12", [&] { switchKeysOff(list); });
    list.setStatusLine("F3 - Trükk   F5 - Otsida   F6 - Palgalipik   F8 - Parandada   Ctrl+F8 - Arvutada kõigile   "
                       "Alt+F8 - Arvutada neile, kellel on arvutamata    F10 - Välja");
    list.run();
}

} // namespace tolvik::accrual
