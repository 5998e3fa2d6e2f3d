/*
 * Lets the user edit one person's payout on a sheet and returns what saving it taxed anew. The
 * card's fields write straight into `payout`, and `recompute` then copies the resulting net into
 * `net`. A typed net runs the other way: the rows are searched to fit it. `paymaster.save` is
 * called only from the card's save handler, after its checks.
 */
#include "payout/forms/programs.h"
#include "payout/layouts/layouts.h"
#include "registers/persons.h"
#include "widgets/messages.h"
#include "widgets/print_dialog.h"
#include "widgets/window.h"

namespace tolvik::payout {

using namespace widgets;

namespace {

/// The tax-free amounts in one column and the taxes in the next, which it returns.
Panel& addTaxColumns(Panel& below, Payout& payout, const Action& recompute)
{
    Panel& taxFree = below.column();
    taxFree.check("Kasutatakse maksuvaba miinimumi", payout.terms.ontr).onChange(recompute);
    taxFree.amount("Täiendav maksuvaba summa:", payout.terms.mvaba_p).onChange(recompute);
    // The figures are fetched through lambdas that hold `payout` by reference, so it must outlive
    // the panel; `vm_d` declares it before its card.
    taxFree.shown("Maksuvaba summa kokku: ", [&payout] { return payout.terms.taxFree(); });
    Panel& taxes = below.column();
    taxes.shown("Töötuskindlustusmakse:", [&payout] { return payout.amounts().tk_summa; });
    taxes.shown("Kogumispensioni makse:", [&payout] { return payout.amounts().kp_summa; });
    taxes.shown("Tulumaks:", [&payout] { return payout.amounts().tulumaks; });
    taxes.shown("Ümardus:", [&payout] { return payout.amounts().ymar; });
    return taxes;
}

} // namespace

std::vector<Retaxed> vm_d(Company& company, const Vmleht& sheet, const SheetLine& person)
{
    // Held until the function returns, so through both editing and saving.
    const Guard lock = registers::lockPerson(company, person.ik);
    if (!lock)
        return {};
    const Paymaster paymaster(company, sheet);
    Payout payout = paymaster.open(person.ik);
    const QString title = payoutTitle(sheet, person.nimi);
    Number net = payout.amounts().net();
    // Once set it stays set, so rows left later are judged by `isAcceptable` with it too.
    bool netWasTyped = false;
    bool searchIsDue = false;
    const auto recompute = [&] { net = payout.amounts().net(); };
    const auto accepts = [&](const PayableRow& row) {
        return isAcceptable(row, netWasTyped) || (teade2(amountRefused), false);
    };

    Card card("Väljamakse");
    card.heading(title);
    auto& grid = card.grid(payout.rows);
    grid.showRows(7);
    grid.column("Tasu / kinnipidamine", &PayableRow::nimetus).width(24);
    grid.column("Välja maksmata", &PayableRow::maxmata);
    grid.column("Väljamaks", &PayableRow::vmax).editable(9).onLeave([&](PayableRow& row) {
        return accepts(row) ? (recompute(), Leave::Allow) : Leave::Stay;
    });
    grid.buttons("⇄", [&](PayableRow& row) {
        // A toggle: with `onmaxta` 250, a row at 0 goes to 250, and one at 250 or 100 goes to 0.
        row.vmax = row.vmax.isZero() ? row.onmaxta : 0;
        recompute();
    });

    Panel& taxes = addTaxColumns(card.row(), payout, recompute);
    // Only after typing: merely passing through the field must not drop the deductions.
    taxes.amount("Väljamaks:", net).onType([&] { searchIsDue = true; }).onLeave([&] {
        if (!std::exchange(searchIsDue, false))
            return;
        netWasTyped = true;
        if (!searchNet(payout.rows, net.rounded(), payout.earlier, payout.terms) &&
            confirmOverpayment(company.user(), title))
            overpayToNet(payout.rows, net.rounded(), payout.earlier, payout.terms);
        // Runs after a declined overpayment too, so the field shows the net of the rows and not
        // the typed figure.
        recompute();
    });

    std::vector<Retaxed> retaxed;
    card.footerButton("T&rüki", [&] { preview(maksud(company, title, payout)); }).key("F3");
    card.onSave([&] {
        if (grid.current() && !accepts(*grid.current()))
            return grid.focus(), false;
        // The lock above is on the person, so the sheet's state is asked for at the moment of
        // saving.
        if (isSent(company, sheet))
            return teade2(sheetSent), false;
        Retaxing saved = paymaster.save(payout);
        if (saved.refusal)
            return teade2(saved.refusal.text), false;
        retaxed = std::move(saved.changed);
        return true;
    });
    card.run();
    return retaxed;
}

} // namespace tolvik::payout
