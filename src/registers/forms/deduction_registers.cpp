/*
 * Runs three registers around deductions from pay: the kinds of deduction, the people who receive
 * them, and the links between employees and kinds. The first two follow one pattern, where a list
 * opens a card on a copy of the row and selects what was stored. The links have no card: a row is
 * added empty and then filled in place by two function keys. A link carries copies of the person's
 * and the kind's fields, so its list needs no lookup in the other tables. Links left unfinished
 * are dealt with once that list has closed.
 */
#include "registers/forms/choices.h"
#include "registers/forms/code_register.h"
#include "registers/forms/programs.h"

namespace tolvik::registers {
namespace {

using namespace widgets;

// Supplies the two parts special to this register, the fields and the check before saving, and
// leaves the numbering by kpkood, the card and the storing to editNumbered. The lambda gets its
// row as a parameter, so the fields bind to editNumbered's row and not to opened.
std::optional<Kpliik> editDeductionType(Company& company, const Kpliik& opened)
{
    const auto fields = [&](Card& card, Kpliik& row) {
        card.text("Nimetus:", row.kpnimi, 15);
        card.check("Ühekordne", row.yhe_x);
        codeWithName(card, "Konto:", row.konto, accountChoices(company));
        codeWithName(card, "Osakond:", row.osakond, departmentChoices(company));
        card.choice("Tüüp:", row.ktyyp,
                    {{DeductionKind::Other, "Muud kinnipidamised"},
                     {DeductionKind::UnionFee, "Ametiühingumaks"},
                     {DeductionKind::Maintenance, "Elatis"}})
            .required();
    };
    const auto named = [](const Kpliik& row) {
        // The comma operator shows the message and then yields false, so a row with a blank name
        // or without a kind does not pass.
        if (isBlank(row.kpnimi) || !row.hasKind())
            return messageBox("Nimetus või tüüp on määramata", " T E A D E "), false;
        return true;
    };
    return editNumbered(company, opened, &Kpliik::kpkood, 3, "Kinnipidamise liik",
                        "Kinnipidamise liikide arv ei saa ületada \ntuhandet. ", fields, named);
}

std::optional<Kellele> editPayee(Company& company, const Kellele& opened)
{
    // The fields change this copy; opened keeps the earlier state, which savePayee is given for
    // comparison.
    Kellele row = opened;
    std::optional<Kellele> stored;
    Card card("Isikuandmed");
    // The capture works the code out once, when the field is made: the next free one for a new
    // row, the stored one otherwise. It is for display and is not written into row here.
    card.shown("Kood:", [code = row.recno == 0 ? nextPayeeCode(company) : row.kellele] { return code; });
    card.integer("Isikukood:", row.isikukood, 11).blankZero();
    card.text("Nimi:", row.nimi, 20);
    card.text("Aadress:", row.aadress, 20);
    card.check("Maksustatakse tulumaksuga", row.tulum);
    // An identity code alone is enough, and so is a name or an address. Joining the two texts lets
    // one test cover both: name "" with address "Tartu" passes, two blank texts do not.
    card.saveWhen([&] { return row.isikukood != 0 || !isBlank(row.nimi + row.aadress); });
    card.onSave([&] {
        const SavedPayee saved = savePayee(company, row, opened);
        if (saved.refusal)
            messageBox(saved.refusal.text);
        else
            stored = saved.row;
        return !saved.refusal;
    });
    card.run();
    return stored;
}

// Puts a chosen employee into an existing link. The number and both names are copied, because the
// list shows the names straight from the link.
void linkPerson(Company& company, const Isikkinn& link)
{
    const auto ik =
        pickFrom("Valige isik, kellele soovite määrata kinnipidamise", personChoices(company.table<Ik>().all(&Ik::ik)));
    // Two cases end here without a change: the choice was cancelled, or the chosen number is no
    // longer in the table.
    if (const auto person = ik ? company.table<Ik>().find(&Ik::ik, ik->as<int>()) : std::nullopt)
        company.table<Isikkinn>().modify({link}, [&](Isikkinn& row) {
            // The two ties are matched by position, so a field added on one side must be added at
            // the same place on the other.
            std::tie(row.ik, row.pnimi, row.enimi) = std::tie(person->ik, person->pnimi, person->enimi);
        });
}

// Does for the kind of deduction what linkPerson does for the employee, and leaves the employee's
// fields as they are, so the two can be used in either order.
void linkType(Company& company, const Isikkinn& link)
{
    const auto types = company.table<Kpliik>();
    const auto code = pickFrom("Valige kinnipidamise liik", choicesOf(types.all(&Kpliik::kpkood), &Kpliik::kpkood,
                                                                      &Kpliik::kpkood, &Kpliik::kpnimi));
    if (const auto type = code ? types.find(&Kpliik::kpkood, code->as<int>()) : std::nullopt)
        company.table<Isikkinn>().modify({link}, [&](Isikkinn& row) {
            // Name, one-off mark, account and department are taken over as they stand at this
            // moment; the link then holds its own values.
            std::tie(row.kpkood, row.kpnimi, row.yhe_x, row.konto, row.osakond) =
                std::tie(type->kpkood, type->kpnimi, type->yhe_x, type->konto, type->osakond);
        });
}

} // namespace

void kpl1(Company& company)
{
    const auto addColumns = [](auto& table) {
        // Indexed by the number of the DeductionKind, so the order of the texts must follow the
        // enum. Number 0 shows blank, and value() also gives an empty text for a number outside
        // the list, such as 4.
        static const QStringList kinds{"", "Muud", "A/ü maks", "Elatis"};
        table.column("Kood", &Kpliik::kpkood);
        table.column("Nimetus", &Kpliik::kpnimi);
        // The column asks whether the deduction continues, the opposite of the stored one-off
        // mark, hence "Ei" when yhe_x is set.
        table.column("Pidev", [](const Kpliik& row) { return QString(row.yhe_x ? "Ei" : "Jah"); });
        table.column("Tüüp", [](const Kpliik& row) { return kinds.value(static_cast<int>(row.ktyyp)); });
        table.column("Konto", &Kpliik::konto);
        table.column("Osakond", &Kpliik::osakond);
    };
    const Guard opened = company.ava<Kpliik>();
    List<Kpliik> list(" Kinnipidamise liigid ", [&] { return company.table<Kpliik>().all(&Kpliik::kpkood); });
    addColumns(list);
    editWith(
        list, [&](const Kpliik& row) { return editDeductionType(company, row); },
        "Teil pole veel ühtegi kinnipidamise liiki.\nUue liigi saate lisada klahviga Ctrl-N.");
    list.onDelete(
        [&](const Kpliik& row) { deleteUnused(company, row, areYouSure("kinnipidamise liigi", row.kpnimi)); });
    // Prints the rows the list holds, with the columns built by the same lambda as on screen.
    list.onPrint([&] {
        printing::Table<Kpliik> table;
        addColumns(table);
        trykk(company, "Kinnipidamise liigid",
              registerLayout(company, "KPLIIK", "Kinnipidamise liigid", table, list.rows()));
    });
    list.run();
}

void kellepar(Company& company)
{
    const Guard opened = company.ava<Kellele>();
    List<Kellele> list("Isikud, kelle kasuks on kinnipidamisi",
                       [&] { return company.table<Kellele>().all(Kellele::byName); });
    list.column("Nimi", &Kellele::nimi).width(20);
    list.column("Aadress", &Kellele::aadress).width(20);
    editWith(
        list, [&](const Kellele& row) { return editPayee(company, row); },
        "Teil pole veel ühtegi isikut.\nUue isiku saate lisada klahviga Ctrl-N.");
    list.onDelete([&](const Kellele& row) { deleteUnused(company, row, areYouSure("isiku", row.nimi)); });
    list.run();
}

void isikkinn(Company& company)
{
    // A link joins a person and a kind, so the register does not open while either table is empty.
    if (company.table<Ik>().isEmpty())
        return teade("Puuduvad andmed isikute kohta.");
    if (company.table<Kpliik>().isEmpty())
        return teade("Puuduvad kinnipidamiste liigid.");
    const auto addColumns = [](auto& table) {
        table.column("Kood", &Isikkinn::ik);
        // A temporary Ik is built from the names kept in the link, just to have listName() format
        // them as elsewhere.
        table.column("Isik", [](const Isikkinn& row) { return Ik{.pnimi = row.pnimi, .enimi = row.enimi}.listName(); })
            .width(20);
        table.column("Kp.kood", &Isikkinn::kpkood);
        table.column("Kp.nimetus", &Isikkinn::kpnimi);
        table.column("Konto/osak", [](const Isikkinn& row) { return row.konto + "  " + row.osakond; });
        table.column("Ühekordne", &Isikkinn::yhe_x);
    };
    const auto links = company.table<Isikkinn>();
    const Guard opened = links.open();
    List<Isikkinn> list("Isikute seosed kinnipidamistega", [&] { return links.all(); });
    addColumns(list);
    // The empty row is stored at once and selected, so that F5 and F6 have a current row to fill.
    list.onAdd([&] { list.select(links.append({})); });
    list.onDelete([&](const Isikkinn& row) { links.remove(row); });
    list.onF5("Isikud", list.withCurrent([&](const Isikkinn& row) { linkPerson(company, row); }));
    list.onF6("Kinnipid.", list.withCurrent([&](const Isikkinn& row) { linkType(company, row); }));
    list.onPrint([&] {
        constexpr auto title = "Seosed kinnipidamiste ja isikute vahel";
        printing::Table<Isikkinn> table;
        addColumns(table);
        trykk(company, title, registerLayout(company, "ISIKKINN", title, table, list.rows()));
    });
    list.run();
    // Must come after run(): while the list is open, a row that lacks its person or kind may still
    // be waiting for F5 or F6.
    dropIncompleteLinks(company);
}

} // namespace tolvik::registers
