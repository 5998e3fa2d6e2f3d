/*
 * Lets the user edit the active month's corrections to annex 1 in a grid and add rows for further
 * persons or payees. The grid works on a local list of rows, while each changed amount and each
 * added row also goes to the table at once, so closing the window has nothing left to save.
 */
#include "declarations/forms/programs.h"
#include "declarations/lines.h"
#include "declarations/names.h"
#include "widgets/window.h"

namespace tolvik::declarations {

using namespace widgets;

namespace {

/// Asks whom to add a correction for.
std::optional<ListedName> otsiin(const std::vector<ListedName>& names)
{
    Choices choices;
    // Places count from 1, which leaves 0 for "nobody chosen yet": the third name is choice 3 and
    // is fetched as names.at(2).
    for (const ListedName& name : names)
        choices.emplace_back(choices.size() + 1, name.nimi);
    int place = 0;
    Card card("Isiku lisamine täienduste tabelisse", "&Lisada");
    card.choice("Nimi:", place, choices);
    card.saveWhen([&] { return place > 0; });
    return card.run() ? std::optional(names.at(place - 1)) : std::nullopt;
}

} // namespace

void editCorrections(Company& company)
{
    const Guard opened = company.ava<Parand>();
    const auto table = company.table<Parand>();
    const std::vector<ListedName> names = personAndPayeeNames(company);
    std::vector<Parand> rows = table.where(&Parand::kuunr, company.month());

    Window window(" Lisa 1 täiendused ");
    auto& grid = window.grid(rows);
    const auto editable = [&](const QString& heading, Number Parand::*amount) {
        // The field pointer is copied, as the parameter is gone when the column has been set up;
        // the table may be referred to, since it lives as long as the window. Only the edited
        // amount is written, not the rest of the row.
        grid.column(heading, amount).editable(8).width(9).onChange([&table, amount](const Parand& edited) {
            table.modify({edited}, [&](Parand& stored) { stored.*amount = edited.*amount; });
        });
    };
    grid.column("Isikukood", &Parand::isikukood).width(18);
    grid.column("Nimi", &Parand::nimi).width(30);
    editable("Sotsiaalmaks", &Parand::sotsmaks);
    editable("Sots.maksu alus", &Parand::sotsm_tulu);
    editable("Tulumaks", &Parand::tulumaks);
    for (size_t type = 0; type < incomeFields<Parand>.size(); ++type)
        editable("Tulu " + incomeCode(type), incomeFields<Parand>[type]);
    editable("Töötuskindlustus", &Parand::tk_summa);
    editable("Töötusk. alus", &Parand::tk_alsum);
    editable("Kogumispension", &Parand::kp_summa);
    window.note("   ESC - Tagasi   F10 - Lõpetada, Ctrl-N - Lisada   ");

    const auto add = [&] {
        if (const auto person = otsiin(names)) {
            // The row shown is the one that append returns, so that later edits refer to the
            // stored record.
            rows.push_back(table.append(
                {.kuunr = company.month(), .isikukood = codeText(person->isikukood), .nimi = person->nimi}));
            // Columns count from 0, so 2 is the first amount, after the code and the name. It must
            // follow if a column is put in front.
            grid.setCurrentCell(static_cast<int>(rows.size()) - 1, 2);
            grid.focus();
        }
    };
    window.footerButton("&Lisada", add).key("Ctrl+N");
    window.footerButton("Lõ&petada", [&] { window.accept(); }).key("F10");
    window.run();
}

} // namespace tolvik::declarations
