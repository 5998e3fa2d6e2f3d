/*
 * Two cards for dividing an absence over months by hand, one for a vacation and one for a
 * sick-leave sheet. Each loads editable rows through the functions of manual_split.h, binds the
 * fields to them by reference and hands the same rows back on saving. The vacation card prices its
 * shares again after each entry and can be saved only when the days add up, while the sick-leave
 * card lets only the working days be typed.
 */
#include "absence/manual_split.h"
#include "absence/forms/programs.h"
#include "widgets/messages.h"
#include "widgets/window.h"

namespace tolvik::absence {

using namespace widgets;

namespace {

/// A total, which is bold while it equals its target.
void addTotal(Panel& line, const std::function<Number()>& total, const Number& target, int decimals)
{
    // Everything is captured by value, as these functions run long after the arguments of the call
    // are gone.
    const auto text = [=] { return formatted(total(), decimals); };
    // Two texts share the place, and their opposite conditions leave exactly one of them visible.
    // The total is rounded before the comparison, so tiny fractions do not keep it from matching.
    line.heading(text).visibleWhen([=] { return ymar(total()) == target; });
    line.note(text).visibleWhen([=] { return ymar(total()) != target; });
}

} // namespace

void pjaotus(Company& company, const QString& id)
{
    // An id that is not a number becomes 0, and a vacation that is not found ends the program
    // without a message.
    const auto vacation = company.table<Puhkused>().find(&Puhkused::id, id.toInt());
    if (!vacation)
        return;
    std::vector<TypedShare> shares = typedShares(company, *vacation);
    // The member pointer is captured by value because it is a parameter of the outer function,
    // while the shares are captured by reference so that a total follows the typing.
    const auto total = [&](Number TypedShare::*field) { return [&shares, field] { return sum(shares, field); }; };
    const auto price = [&] { priceTypedShares(company, *vacation, shares); };

    Card card("Puhkuse jaotus");
    card.onCloseBox([] {});
    card.heading("Puhkusepäevade ja tasu jagunemine kuude vahel");
    Panel& months = card.matrix({"päevi", "tööpaevi", "summa"});
    // The fields keep references to the elements, so the vector may not grow or shrink while the
    // card exists.
    for (TypedShare& share : shares) {
        Panel& line = months.row(share.kuunr.firstDay().toString("yyyy/MM"));
        // The shares keep whole days.
        line.number({}, share.ppaevi, 3, 0).onLeave(price);
        line.number({}, share.tpaevi, 3, 0).onLeave(price);
        line.shown({}, [&share] { return share.summa; });
    }
    Panel& totals = card.row("Kokku");
    addTotal(totals, total(&TypedShare::ppaevi), vacation->paevi, 0);
    addTotal(totals, total(&TypedShare::tpaevi), vacation->tpaevi, 0);
    addTotal(totals, total(&TypedShare::summa), vacation->tasu, 2);
    totals.note(QString("(%1/%2)").arg(vacation->paevi).arg(vacation->tpaevi));
    // Both day totals must match the vacation. The sum is not a condition; its total only loses
    // the bold type when it differs.
    card.saveWhen([&] {
        return sum(shares, &TypedShare::ppaevi) == vacation->paevi &&
               sum(shares, &TypedShare::tpaevi) == vacation->tpaevi;
    });
    // A refusal is shown and reported as false, so the entry does not count as saved.
    card.onSave([&] {
        const base::Refusal refusal = saveTypedShares(company, *vacation, shares);
        if (refusal)
            teade2(refusal.text);
        return !refusal;
    });
    card.run();
}

void hjaotus(Company& company, const QString& argument)
{
    const QStringList words = argument.split(' ', Qt::SkipEmptyParts);
    const auto day = [&](int place) { return QDate::fromString(words.value(place), "dd.MM.yyyy"); };
    const Hleht sheet{.ik = words.value(0).toInt(), .hl_nr = words.value(1)};
    // Words 2 to 7 form three pairs of start and end. A missing word is an empty string and gives
    // an invalid date, so with only 20.12.2003 10.01.2004 the second and third pairs are invalid.
    std::vector<Hjaotus> parts = typedParts(company, sheet, {{day(2), day(3)}, {day(4), day(5)}, {day(6), day(7)}});

    Card card("Haiguse jaotus");
    card.heading("Haiguse jaotus");
    auto& grid = card.grid(parts);
    grid.showRows(6);
    grid.column("Algus", &Hjaotus::algus);
    grid.column("Lõpp", &Hjaotus::lopp);
    grid.column("Kalpäevi", &Hjaotus::kalpaevi);
    grid.column("Tööpäevi", &Hjaotus::toopaevi).editable(2);
    // Column 3, counted from 0, is the working days, the one editable column. Opening the card and
    // every move put the cursor back there, so it has to change when columns are added before it.
    const auto toWorkingDays = [&] { grid.setCurrentCell(grid.currentIndex(), 3); };
    grid.onMove(toWorkingDays);
    card.onOpen(toWorkingDays);
    card.saveKey("Ctrl+W");
    card.onSave([&] { saveTypedParts(company, sheet, parts); });
    card.run();
}

} // namespace tolvik::absence
