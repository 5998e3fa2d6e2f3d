/*
 * Runs the registers of pay types and of the pay kinds they are built on. A kind decides whether
 * an amount is a percentage or a product of up to three factors, and gives the factors their names
 * and units; a type picks a kind and adds default quantities, taxes and an account. The cards
 * therefore look the kind up again whenever they draw, and their fields appear, vanish or change
 * caption with it. Both lists open a card on a copy of the row and save it when the card asks.
 */
#include "registers/forms/choices.h"
#include "registers/forms/code_register.h"
#include "registers/forms/programs.h"
#include "registers/pays.h"

namespace tolvik::registers {
namespace {

using namespace widgets;

// Adds the default quantities in two layouts, a matrix of factors and a single percentage. Their
// conditions are opposites, so one of them is visible at a time. The lambdas keep references to
// type and types, which must live as long as the card.
void addPresets(Panel& panel, Tliik& type, const PayTypes& types)
{
    // A function and not a stored value, because type.tyyp can change while the card is open. The
    // explicit return type keeps it from copying the kind at each call.
    const auto kind = [&]() -> const Ttyyp& { return types.kind(type.tyyp); };
    Panel& amounts = panel.matrix({"nimetus", "tavaväärtus"}).visibleWhen([kind] { return !kind().protsent; });
    for (const Factor& factor : factors) {
        Panel& row = amounts.row();
        row.shown("", [kind, factor] { return kind().*factor.name; });
        // A unit of 0 means the kind does not use this factor, so its number field is hidden.
        row.number("", type.*factor.preset, 7, 4).visibleWhen([kind, factor] { return kind().*factor.unit != 0; });
        row.note([kind, factor, &types] { return types.unit(kind().*factor.unit); });
    }
    Panel& percentage = panel.row().visibleWhen([kind] { return kind().protsent; });
    // A percentage needs one number, kept in kogus1, the same field the first factor would use.
    percentage.number("Protsent:", type.kogus1, 6, 2);
    percentage.note([kind] { return isPercentOfHours(kind()) ? "% põhitunnitariifist" : "% põhipalgast"; });
}

std::optional<Tliik> editPayType(Company& company, const Tliik& opened)
{
    const PayTypes types(company);
    Tliik type = opened;
    // Keeps the rule that an income code goes with income tax; the tick box below keeps it too
    // when it changes.
    if (!type.tulumaks)
        type.tululiik.clear();
    // The options are numbered from 1: 1 is monthly and 2 is one-off. The save handler turns the
    // number back into pysiv.
    int method = type.pysiv ? 1 : 2;

    Card card("Tasu liigi parandamine");
    Panel& name = card.row();
    name.text("liik", type.liik, 32).tip("Tasu liigi nimetus");
    name.integer("kood", type.id, 4).readOnly();
    // Changing the kind sets the three quantities to 0, since a value entered for one kind, say 50
    // as a percentage, would mean something else under another.
    card.choice("tüüp", type.tyyp,
                choicesOf(company.table<Ttyyp>().all([](const Ttyyp& kind) { return Alphabetical(kind.tyyp); }),
                          &Ttyyp::id, &Ttyyp::tyyp))
        .required()
        .onChange([&] { type.kogus1 = type.kogus2 = type.kogus3 = 0; })
        .tip("Tasu tüüp (määrab arvestuse valemi ja ühikud)");
    addPresets(card, type, types);
    Panel& groups = card.row();
    groups.group(" Arvestusmeetod").options("", method, {"Igakuine", "Ühekordne"});
    Panel& taxes = groups.group(" Maksude arvestus");
    // Ticking sets the income code to "01" and clearing the tick empties it, so no code stays
    // behind on an untaxed type.
    taxes.check("Tulumaks", type.tulumaks)
        .onChange([&] { type.tululiik = type.tulumaks ? "01" : ""; })
        .tip("Kas seda liiki tasu maksustatakse tulumaksuga");
    taxes
        .choice("tululiik", type.tululiik,
                choicesOf(company.installation().shipped<Tululiik>(), &Tululiik::tulukood,
                          [](const Tululiik& row) { return row.tulukood + "  " + row.lyhinimi; }))
        .required()
        .enabledWhen([&] { return type.tulumaks; });
    taxes.check("Sotsiaalmaks", type.sotsmaks).tip("Kas seda liiki tasu maksustatakse sotsiaalmaksuga");
    taxes.check("Töötuskindlustus", type.tootus).tip("Kas seda liiki tasu maksustatakse töötuskindlustusmaksuga");
    card.check("Sisaldub brutopalgas", type.brutosse).tip("Kas seda liiki tasu sisaldub brutopalgas");
    codeWithName(card, "Konto:", type.konto, accountChoices(company));

    std::optional<Tliik> stored;
    // The list shows no type without a kind, so such a type could never be mended.
    card.saveWhen([&] { return type.tyyp != 0; });
    card.onSave([&] {
        type.pysiv = method == 1;
        // An account missing from the register is emptied before saving, so the stored type does
        // not point to an unknown account.
        if (!company.table<Konto>().contains(&Konto::konto, type.konto))
            type.konto.clear();
        const Stored<Tliik> saved = saveAnnounced(company, type, opened);
        if (saved.refusal)
            teade2(saved.refusal.text);
        stored = saved.row;
        return !saved.refusal;
    });
    card.run();
    return stored;
}

void editPayKind(Company& company, const Ttyyp& opened)
{
    Ttyyp kind = opened;
    // Style 1 is a percentage and 2 an amount in kroons, the order of the options below.
    int style = kind.protsent ? 1 : 2;
    Card card("Tasu tüübi parandamine");
    card.text("Tüüp", kind.tyyp, 40);
    // Either switch starts the kind afresh: the first factor gets the name and unit of the style,
    // the second and third lose theirs. Names typed earlier for those are gone even when switching
    // back.
    card.options("", style, {"% põhipalgast", "kr"}, true).onChange([&] {
        kind.protsent = style == 1;
        kind.nimetus1 = kind.protsent ? "%" : "kr";
        kind.yhik1 = kind.protsent ? percentUnit : kroonUnit;
        kind.yhik2 = kind.yhik3 = 0;
        kind.nimetus2 = kind.nimetus3 = {};
    });
    Panel& lines = card.matrix({"nimetused", "ühikud"}).enabledWhen([&] { return !kind.protsent; });
    for (int index = 0; const Factor& factor : factors) {
        Panel& row = lines.row(QString::number(index + 1) + '.');
        // A factor can have a name once it has a unit; the save handler clears names that lack
        // one.
        row.text("", kind.*factor.name, 20).enabledWhen([&] { return kind.*factor.unit != 0; });
        // The first unit follows from the style and can't be chosen here. The third opens after
        // the second is set, and setting the second to 0 also resets the third, so there is no gap
        // in the factors. The loop variable index is captured by value because it goes on
        // changing.
        row.choice("", kind.*factor.unit, choicesOf(company.table<Yhik>().all(), &Yhik::id, &Yhik::yhik))
            .enabledWhen([&, index] { return index == 1 || (index == 2 && kind.yhik2 != 0); })
            .onChange([&] { kind.yhik3 = kind.yhik2 == 0 ? 0 : kind.yhik3; });
        ++index;
    }
    card.onSave([&] {
        for (const Factor& factor : factors)
            if (kind.*factor.unit == 0)
                (kind.*factor.name).clear();
        saveWithId(company, kind, opened);
    });
    card.run();
}

} // namespace

void payTypeList(Company& company)
{
    const Guard opened = company.ava<Tliik>();
    // Read once for the whole time the list is open. Types whose kind is not among these are left
    // out of the list.
    const auto kinds = keyedBy(company.table<Ttyyp>().all(), &Ttyyp::id);
    List<Tliik> list("Tasude liigid", [&] {
        return filtered(company.table<Tliik>().all(Tliik::byName),
                        [&](const Tliik& type) { return kinds.contains(type.tyyp); });
    });
    list.withButtons("&Lisa", "&Parandada", "K&ustuta");
    list.column("Liik", &Tliik::liik).width(24);
    list.column("Tüüp", [&](const Tliik& type) { return lookUp(kinds, type.tyyp).tyyp; }).width(24);
    list.column("Kood", &Tliik::id);
    const auto edit = [&](const Tliik& type) {
        if (const auto stored = editPayType(company, type))
            list.select(*stored);
    };
    const auto add = [&] {
        // A new type starts as part of gross pay and with the taxes on; "01" is the code that
        // ticking income tax would set.
        edit(
            {.brutosse = true, .tulumaks = true, .tululiik = "01", .sotsmaks = true, .tootus = true, .ravimaks = true});
    };
    list.onAdd(add);
    list.onEdit(edit, add);
    list.onDelete([&](const Tliik& type) {
        deleteUnused(company, type, "      Kas soovite tasuliikide tabelist rea kustutada?");
    });
    list.run();
}

void payKindList(Company& company)
{
    List<Ttyyp> list("Tasude tüübid", [&] { return company.table<Ttyyp>().all(); });
    list.withButtons("&Lisada", "&Parandada", "K&ustutada");
    list.column("Tüüp", &Ttyyp::tyyp);
    // Joins the factor names that are in use. Names "tunnid", "tariif" and "" give "tunnid ×
    // tariif", as removeAll drops the empty one first.
    list.column("Arvestuse valem", [](const Ttyyp& kind) {
        QStringList names{kind.nimetus1, kind.nimetus2, kind.nimetus3};
        names.removeAll(QString());
        return names.join(" × ");
    });
    // The name and unit match the kroon style, which the card shows for a kind with protsent
    // unset.
    list.onAdd([&] { editPayKind(company, {.nimetus1 = "kr", .yhik1 = kroonUnit}); });
    list.onEdit([&](const Ttyyp& kind) { editPayKind(company, kind); });
    list.onDelete([&](const Ttyyp& kind) { deleteUnused(company, kind, "Kas kustutada tüübi?"); });
    list.run();
}

} // namespace tolvik::registers
