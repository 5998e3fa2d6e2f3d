/*
 * Runs the windows for occupations, occupation groups, departments, banks and places. Four of them
 * only describe themselves to `CodeRegister`, whose `run()` supplies the list, card, deletion and
 * printing. `amet_an` puts the same parts together by hand, because the program hands out
 * occupation codes and its list also shows the group. Each function returns when its list is
 * closed.
 */
#include "registers/forms/code_register.h"
#include "registers/forms/programs.h"

namespace tolvik::registers {
namespace {

using namespace widgets;

// The card does not show a code, since the save assigns it. Two digits allow 1 to 99, the limit
// that the notice names, so the two must change together. Returns nothing when the card is given
// up or the codes have run out.
std::optional<Ametid> editOccupation(Company& company, const Ametid& opened)
{
    return editNumbered(company, opened, &Ametid::amkood, 2, "Amet",
                        "Ametite koodid on ammendatud.\n(Maksimaalne ametite arv on 99)", [&](Card& card, Ametid& row) {
                            card.text("Nimetus:", row.amnim, 20);
                            card.choice("Grupp:", row.amgrupp,
                                        choicesOf(company.table<Amgrupp>().all(&Amgrupp::amgrupp), &Amgrupp::amgrupp,
                                                  &Amgrupp::grupinimi, &Amgrupp::amgrupp));
                        });
}

} // namespace

void amet_an(Company& company)
{
    const Guard opened = company.ava<Ametid>();
    // Read once for the life of the window, which spares a query for each cell; a group changed
    // elsewhere meanwhile shows its new name only when the window is opened again. The columns
    // refer to this map, so it must be declared before the list.
    const auto groups = keyedBy(company.table<Amgrupp>().all(), &Amgrupp::amgrupp);
    const auto addColumns = [&](auto& table) {
        table.column("Kood", &Ametid::amkood);
        table.column("Nimetus", &Ametid::amnim);
        table.column("Grupp", &Ametid::amgrupp);
        table.column("Grupi nimetus", [&](const Ametid& row) { return lookUp(groups, row.amgrupp).grupinimi; });
    };
    List<Ametid> list("Ametid", [&] { return company.table<Ametid>().all(&Ametid::amkood); });
    addColumns(list);
    // The closing `true` leaves the list's toolbar visible while a card is open; the registers run
    // by `CodeRegister` hide it.
    editWith(
        list, [&](const Ametid& row) { return editOccupation(company, row); },
        "Teil pole veel ühtegi ametit.\nUue ameti saate lisada klahviga Ctrl-N.", true);
    list.onDelete([&](const Ametid& row) { deleteUnused(company, row, areYouSure("ameti", row.amnim)); });
    list.onPrint([&] {
        printing::Table<Ametid> table;
        addColumns(table);
        trykk(company, "Ametid", registerLayout(company, "AMETID", "Ametid", table, list.rows()));
    });
    list.run();
}

void grupp_an(Company& company)
{
    // The register is a temporary, yet the handlers inside `run()` may refer to it, because it
    // lives until the whole expression ends, and that is after the list has closed.
    CodeRegister<Amgrupp, QString>{
        .title = "Ametigrupid",
        .cardTitle = "Ametigrupp",
        .layout = "AMGRUPP",
        .code = &Amgrupp::amgrupp,
        .codeHeading = "Grupp",
        .codeWidth = 2,
        .name = &Amgrupp::grupinimi,
        .nameWidth = 20,
        .inUseNotice = "Ametigrupi koodi ei saa muuta, kuna ta on kasutusel ",
        .duplicateNotice = "Niisugune ametigrupp on juba olemas!",
        .emptyNotice = "Teil pole veel ühtegi ametigruppi.\nUue grupi saate lisada klahviga Ctrl-N.",
        .deleteQuestion = [](const Amgrupp& row) { return areYouSure("ametigrupi", row.grupinimi); },
        .moreFields = [](Card& card, Amgrupp&) { card.saveKey("Ctrl+W"); },
    }
        .run(company);
}

void osakpara(Company& company)
{
    CodeRegister<Osakond, QString>{
        .title = "Osakonnad",
        .cardTitle = "Osakond",
        .layout = "OSAKOND",
        .code = &Osakond::osakond,
        .codeHeading = "Osakonna kood",
        .codeWidth = 12,
        .name = &Osakond::nimetus,
        .nameWidth = 30,
        .inUseNotice = "Osakonna koodi ei saa muuta, kuna ta on kasutusel ",
        .duplicateNotice = "Niisugune osakond on juba olemas!",
        .emptyNotice = "Teil pole veel ühtegi osakonda.\nOsakonna saate lisada klahviga Ctrl-N.",
        .deleteQuestion =
            [](const Osakond& row) {
                // Asks by code, not by name: the card demands only a code, so a department's name
                // can be blank.
                return "Kas olete täiesti kindel, et soovite osakonna [" + row.osakond + "] kustutada?";
            },
    }
        .run(company);
}

void pank_an(Company& company)
{
    // With no `layout` given, `run()` offers no printing. The stored order is also the one in
    // which `bankChoices` lists the banks. The `int` code makes `codeField` lay out a number
    // field, where the text registers get an upper-case one.
    CodeRegister<Pangad, int>{
        .title = "Pangad",
        .cardTitle = "Pank",
        .code = &Pangad::kood,
        .codeHeading = "Kood",
        .codeWidth = 3,
        .name = &Pangad::nimetus,
        .nameWidth = 30,
        .inStoredOrder = true,
        .inUseNotice = "Panga koodi ei saa muuta, kuna ta on kasutusel ",
        .duplicateNotice = "Niisugune pank on juba olemas!",
        .emptyNotice = "Teil pole veel ühtegi panka.\nUue panga saate lisada klahviga Ctrl-N.",
        .deleteQuestion = [](const Pangad& row) { return areYouSure("panga", row.nimetus); },
    }
        .run(company);
}

void valdpara(Company& company)
{
    // The code is text, so leading zeros count: "037" and "37" are two different codes.
    CodeRegister<MkLinn, QString>{
        .title = "Maakonnad, linnad, vallad",
        .cardTitle = "Linn/vald",
        .layout = "MK_LINN",
        .code = &MkLinn::mk_linn,
        .codeHeading = "Kood",
        .codeWidth = 5,
        .name = &MkLinn::nimi,
        .nameWidth = 25,
        .inUseNotice = "Linna/valla koodi ei saa muuta, kuna ta on kasutusel ",
        .duplicateNotice = "Niisugune linn/vald on juba olemas!",
        .emptyNotice = "Teil pole veel ühtegi linna ega valda.\nUue linna/valla saate lisada klahviga Ctrl-N.",
        .deleteQuestion = [](const MkLinn& row) { return areYouSure("lina/valla", row.nimi); },
    }
        .run(company);
}

} // namespace tolvik::registers
