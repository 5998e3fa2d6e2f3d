/*
 * Works on the deductions of one type at a time: the user picks a type, then edits its rows
 * directly in the grid. kinni2 picks the type and hands it to browse, where leaving a changed cell
 * saves that row at once through amendDeduction. Adding goes through lisamine, which offers the
 * persons linked to the type and passes the marked ones to addMarkedDeductions. Kinnip stays open
 * until the closing tidyDeductions is done.
 */
#include "accrual/deductions.h"
#include "accrual/forms/programs.h"
#include "accrual/layouts/lists.h"
#include "registers/forms/choices.h"
#include "registers/persons.h"
#include "widgets/list.h"
#include "widgets/messages.h"
#include "widgets/print_dialog.h"

namespace tolvik::accrual {
namespace {

using namespace widgets;

/// Lets the user mark those of the persons linked to the type who get a deduction of it.
void lisamine(Company& company, int type)
{
    std::vector<Isikkinn> links = company.table<Isikkinn>().where(&Isikkinn::kpkood, type);
    if (links.empty())
        return company.user().notify("Ühelegi isikule ei ole määratud seda kinnipidamist!");
    Browser window(" Kinnipidamiste lisamine ");
    auto& grid = window.grid(links);
    grid.column("Isik", [](const Isikkinn& link) { return QString(link.pnimi + ", " + link.enimi); }).width(28);
    grid.column("Kood", &Isikkinn::kpkood);
    grid.column("Lisada", &Isikkinn::lisada).editable(1);
    // Puts the cursor in the 'Lisada' column of the first row, the one column that can be edited.
    grid.setCurrentCell(0, 2);
    window.note(
        "Märkige ära isikud, kellele soovite kinnipidamist sisestada, kirjutades veergu 'Lisada' mingi sümboli");
    // A cancelled window may still have marks typed into links. Emptying the list drops them, so
    // nothing is added.
    if (!window.run())
        links.clear();
    addMarkedDeductions(company, links);
}

void browse(Company& company, const Kpliik& type)
{
    const registers::Persons persons(company);
    List<Kinnip> list(" Kinnipidamised [" + type.kpnimi + ']',
                      [&] { return persons.sorted(company.table<Kinnip>().where(&Kinnip::kpkood, type.kpkood)); });
    // Makes one editable column for a field of any type, with the same save for all of them. The
    // member pointer is captured by value, because the handler runs long after this call has
    // ended.
    const auto editable = [&]<class T>(const QString& heading, T Kinnip::*field) {
        list.column(heading, field).editable().onLeave([&, field](Kinnip& row, const Value& old) {
            // The new value is already in the row when the cell is left, so the row as opened is
            // rebuilt by putting the old value back. With the sum changed from 50 to 60, row holds
            // 60 and opened 50. An unchanged value is let through without a save.
            Kinnip opened = row;
            opened.*field = old.as<T>();
            if (opened.*field == row.*field)
                return Leave::Allow;
            base::Refusal refusal;
            const bool stored = guarded([&] {
                const SavedDeduction saved = amendDeduction(company, row, opened);
                refusal = saved.refusal;
                row = saved.row;
            });
            if (refusal)
                messageBox(refusal.text);
            // Both are tested, because refusal is filled only once amendDeduction has returned; if
            // it did not get that far, refusal is still empty and stored is false.
            return stored && !refusal ? Leave::Allow : Leave::Undo;
        });
    };
    list.column("Isik", [&](const Kinnip& row) { return persons[row.ik].listName(); }).width(28);
    editable("Summa", &Kinnip::kpsumma);
    editable("Enne tulumaksu", &Kinnip::enne_tm);
    editable("Algus", &Kinnip::algus);
    editable("Lopp", &Kinnip::lopp);
    list.grid().setCurrentCell(0, 1);
    list.onAdd([&] { lisamine(company, type.kpkood); });
    // Prints by the person of the current row; the type being browsed is not passed on.
    list.onPrint(list.withCurrent([&](const Kinnip& row) {
        trykk(company, "Isikule määratud kinnipidamised", personsDeductions(company, row.ik));
    }));
    list.run();
}

} // namespace

void kinni2(Company& company)
{
    if (company.table<Ik>().isEmpty())
        return teade2("Puuduvad andmed isikute kohta.");
    const auto types = company.table<Kpliik>().all(&Kpliik::kpkood);
    if (types.empty())
        return teade2("Kinnipidamiste liigid puuduvad.");

    const Guard opened = company.ava<Kinnip>();
    // The code comes from the choices made of types, so the search below finds its entry and can
    // be dereferenced without a check.
    if (const auto code = registers::pickFrom(
            "Valige kinnipidamise liik",
            choicesOf(types, &Kpliik::kpkood, &Kpliik::kpkood, &Kpliik::kpnimi, &Kpliik::konto, &Kpliik::osakond)))
        browse(company, *std::ranges::find(types, code->as<int>(), &Kpliik::kpkood));
    // Runs after browsing and also when no type was picked.
    tidyDeductions(company);
}

} // namespace tolvik::accrual
