/*
 * Runs the list of pays with its filter, the card for one pay, and the printed report, and picks
 * which pay register a menu page opens. One selection function serves both list and report, so
 * they agree on persons, types and order, though the list leaves out pays that carry a document
 * name. On the card, the type's kind governs captions, units and which quantities can be edited,
 * and the amount is worked out from them and not typed. The filter and the type table are shared
 * by reference, so a change to them shows after the next reload.
 */
#include "registers/pays.h"
#include "registers/forms/choices.h"
#include "registers/forms/code_register.h"
#include "registers/forms/programs.h"
#include "registers/persons.h"

namespace tolvik::registers {
namespace {

using namespace widgets;

/// Whose pays and which are shown; an empty part sets no condition.
struct PayFilter {
    int ik = 0;
    // Holds the name and not the number of the type, so types that share a name are shown
    // together.
    QString typeName;
};

// Pays whose person or type is unknown are dropped first, so the lookup types[pay.liik] runs just
// for known types. With ik 7 and an empty name, person 7's pays of all known types remain, in the
// order given by persons.
std::vector<Tasud> paysOf(Company& company, const PayFilter& filter, const Persons& persons, const PayTypes& types)
{
    return persons.sorted(filtered(company.table<Tasud>().all(), [&](const Tasud& pay) {
        return persons.contains(pay.ik) && types.contains(pay.liik) && (filter.ik == 0 || pay.ik == filter.ik) &&
               (filter.typeName.isEmpty() || types[pay.liik].liik.trimmed() == filter.typeName.trimmed());
    }));
}

void addFactor(Panel& row, size_t index, Tasud& pay, const PayTypes& types, const Action& changed)
{
    static const QStringList hourlyCaptions{"% põhitunnitariifist", "põhitunni tariif", "tundide arv"};
    const Factor& factor = factors[index];
    // Looked up at each call, because both the pay's type and the content of types can change
    // while the card is open. The copies of this lambda hold references, so pay and types must
    // outlive the card.
    const auto kind = [&]() -> const Ttyyp& { return types.kindOf(pay.liik); };
    // Three cases set the caption: a percentage of hours uses the fixed texts, another percentage
    // shows none, and the rest take the factor's name from the kind. For a percentage of hours
    // just index 2, the number of hours, can be edited; otherwise a factor needs a unit other than
    // 0.
    row.number(QString("Kogus %1").arg(index + 1), pay.*factor.quantity, 7, 4)
        .labelled([=] {
            return isPercentOfHours(kind()) ? hourlyCaptions[index] : kind().protsent ? "" : kind().*factor.name;
        })
        .editableWhen([=] { return isPercentOfHours(kind()) ? index == 2 : kind().*factor.unit != 0; })
        .onChange(changed);
    row.note([=, &types] {
        return !kind().protsent                          ? types.unit(kind().*factor.unit)
               : index == 0 && !isPercentOfHours(kind()) ? "% põhipalgast"
                                                         : "";
    });
}

std::optional<Tasud> editPay(Company& company, const Tasud& opened)
{
    // A stored pay is locked through its person when on_vma() holds. In the other cases a Guard
    // that does nothing stands in, so the test below passes and the lock variable has one type.
    const Guard lock = company.on_vma() && opened.recno != 0 ? lockPerson(company, opened.ik) : Guard([] {});
    if (!lock)
        return std::nullopt;
    PayTypes types(company);
    Tasud pay = opened;
    // Run after changes to a quantity and to the type, as the sum field is read-only and gets its
    // value from here.
    const auto compute = [&] {
        pay.summa = enteredAmount(pay, types.kindOf(pay.liik), {company.settings<Yparms>().y_ymar});
    };

    const auto takeRate = [&] { useCurrentRate(company, pay, types.kindOf(pay.liik)); };
    // Also run before the card is shown, so that the rate is current from the start and not just
    // after a change of person or type.
    takeRate();

    Card card("Tasud");
    card.heading("Tasu parameetrid");
    card.choice("kellele", pay.ik, personChoices(employees(company))).onChange(takeRate);
    Panel& typeRow = card.row();
    // applyType comes first, because the amount and the rate are worked out from the pay it has
    // adjusted.
    Field& type = typeRow.choice("liik", pay.liik, payTypeChoices(company)).onChange([&] {
        applyType(pay, types);
        compute();
        takeRate();
    });
    for (size_t index = 0; index < factors.size(); ++index)
        addFactor(card.row(), index, pay, types, compute);
    Panel& total = card.row();
    total.amount("Summa", pay.summa).room(11).readOnly();
    total.note("EEK");
    codeWithName(card, "Osakond:", pay.osakond, departmentChoices(company));
    // The types may have been changed in the register, so the table and the choices are both read
    // again. Assigning to types in place keeps the references in the field lambdas valid. The pay
    // goes back to opened, which drops what was entered on the card so far.
    card.footerButton("&Liigid", [&] {
        payTypeList(company);
        types = PayTypes(company);
        type.choices(payTypeChoices(company));
        pay = opened;
        takeRate();
    });
    std::optional<Tasud> stored;
    card.onSave([&] {
        // Without a person or a type nothing is saved, yet the handler reports success; stored
        // stays empty, so the caller selects nothing.
        if (pay.ik == 0 || pay.liik == 0)
            return true;
        const storage::Saved<Tasud> saved = savePay(company, pay, opened);
        if (saved.refusal)
            messageBox(saved.refusal.text);
        else
            stored = saved.row;
        return !saved.refusal;
    });
    card.run();
    return stored;
}

void tasudrep(Company& company, const PayFilter& filter)
{
    Card card("Tasude aruanne", "&Alustada");
    card.heading("Tasude aruande trükkimine");
    if (!card.run())
        return;
    const Persons persons(company);
    const PayTypes types(company);
    printing::Table<Tasud> table;
    table.column("Isik", [&](const Tasud& pay) { return persons[pay.ik].listName(); });
    table.column("Tasu liik", [&](const Tasud& pay) { return types[pay.liik].liik; });
    // The headings count from 1, giving "Kogus 1" for the first factor.
    for (int number = 1; const Factor& factor : factors)
        table.column("Kogus " + QString::number(number++), factor.quantity).decimals(-1);
    table.column("Summa", &Tasud::summa).sum();
    printing::Report report("tasudrep", "Tasude aruanne", company);
    report.add(table, paysOf(company, filter, persons, types));
    preview(report);
}

void payList(Company& company)
{
    const Guard opened = company.ava<Tasud>();
    PayFilter filter;
    const Persons persons(company);
    PayTypes types(company);
    // The types are read again on each load, since the pay card can open their register. Pays with
    // a document name are hidden here but not in the report.
    List<Tasud> list("Tasud", [&] {
        types = PayTypes(company);
        return filtered(paysOf(company, filter, persons, types), [](const Tasud& pay) { return isBlank(pay.doknimi); });
    });
    list.withButtons("&Lisa", "&Paranda", "K&ustuta", "T&rüki");
    // The choice writes straight into filter, and reloading runs the list's source again with the
    // new value.
    list.above().choice("Isik:", filter.ik, personChoices(company.table<Ik>().all(Ik::byName))).onChange([&] {
        list.reload();
    });
    list.above()
        .choice("Tasuliik:", filter.typeName,
                choicesOf(company.table<Tliik>().all(Tliik::byName), &Tliik::liik, &Tliik::liik))
        .onChange([&] { list.reload(); });
    list.column("Isik", [&](const Tasud& pay) { return persons[pay.ik].listName(); }).width(24);
    list.column("Tasu liik", [&](const Tasud& pay) { return types[pay.liik].liik; }).width(24);
    list.column("Summa", &Tasud::summa);
    const auto edit = [&](const Tasud& pay) {
        if (const auto stored = editPay(company, pay))
            list.select(*stored);
    };
    list.onAdd([&] { edit({}); });
    list.onEdit(edit);
    list.onDelete([&](const Tasud& pay) {
        if (!kusimus("    Kas soovite tasude tabelist rea kustutada?"))
            return;
        if (const auto refusal = deletePay(company, pay))
            messageBox(refusal.text);
    });
    list.onPrint([&] {
        // Hands the current filter to the report and empties it in one step. The reload then shows
        // the unfiltered list, also when the report was cancelled.
        tasudrep(company, std::exchange(filter, {}));
        list.reload();
    });
    list.run();
}

} // namespace

void tasud(Company& company, const QString& page)
{
    // Text that is not a number gives 0 and so opens the pays. Pages up to 2 do the same, 3 and 4
    // open the types, and 5 and above the kinds.
    const int number = page.toInt();
    number >= 5 ? payKindList(company) : number >= 3 ? payTypeList(company) : payList(company);
}

} // namespace tolvik::registers
