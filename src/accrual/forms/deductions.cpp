/*
 * Maintains the deductions withheld from persons' pay: a list with a card for adding and editing,
 * and a confirmed delete. kinni1 first asks whether the program may run at all, then opens Kinnip
 * and shows the list. kpedit takes locks on the persons involved when on_vma() holds, keeps them
 * until it returns, and saves through savedByCard, which needs the row as opened besides the
 * edited one. kpdel checks for a refusal before it asks the user, and again if the deletion fails.
 */
#include "accrual/deductions.h"
#include "accrual/forms/programs.h"
#include "registers/forms/choices.h"
#include "registers/forms/code_register.h"
#include "registers/persons.h"
#include "registers/recipients.h"

namespace tolvik::accrual {
namespace {

using namespace widgets;

// Numbered from 1 in the order of the two options on the card of kpedit; the order there and here
// must stay the same.
enum class AmountForm { Fixed = 1, Percentage };

Choices typeChoices(Company& company)
{
    const auto kind = [](const Kpliik& type) {
        return type.ktyyp == DeductionKind::UnionFee      ? "A/ü maks"
               : type.ktyyp == DeductionKind::Maintenance ? "Elatis"
                                                          : "";
    };
    return choicesOf(
        company.table<Kpliik>().all(&Kpliik::kpkood), &Kpliik::kpkood, &Kpliik::kpnimi, &Kpliik::kpkood, kind,
        [](const Kpliik& type) { return type.yhe_x ? "Ühekordne" : "Pidev"; }, &Kpliik::konto, &Kpliik::osakond);
}

/// The persons who receive deductions, and the payee of the register of payees that the deduction names, so that
/// the card shows whom it is passed on to.
widgets::Choices recipientChoices(Company& company, const Kinnip& deduction)
{
    widgets::Choices choices = registers::personChoices(recipients(company));
    if (const registers::Recipient payee = registers::recipientOf(company, deduction.kellele);
        payee.kind == registers::Recipient::Kind::Payee)
        choices.emplace_back(payee.number, payee.name);
    return choices;
}

/// The card's save: the stored row, or none when refused.
std::optional<Kinnip> savedByCard(Company& company, const Kinnip& row, const Kinnip& opened)
{
    const SavedDeduction saved = saveDeduction(company, row, opened);
    if (saved.refusal)
        return messageBox(saved.refusal.text), std::nullopt;
    // The overpayment check comes after the row is stored and only warns; it does not undo the
    // save.
    if (isOverpaid(company, saved.row))
        messageBox("Väljamakstud summa ületab arvestatud summa!", "Hoiatus", Mark::Warning);
    return saved.row;
}

std::optional<Kinnip> kpedit(Company& company, const Kinnip& opened)
{
    // Holds the locks until the function returns. Both persons of the opened row are locked before
    // the card is shown, and if either cannot be had, the edit ends without a card. When on_vma()
    // is false nothing is locked.
    std::vector<Guard> locks;
    for (const int ik : {opened.ik, opened.kellele})
        if (company.on_vma() && !locks.emplace_back(registers::lockPerson(company, ik)))
            return std::nullopt;
    // Builds the handler that locks the person just chosen when the field is left. The parameter
    // has to be a reference, since the code is read at that moment and not when the card is built.
    // A number not found in Ik, such as that of a payee from the register, passes without a lock.
    // Locks on persons chosen earlier are kept as well.
    const auto holding = [&](const int& ik) {
        return [&] {
            const auto person = company.table<Ik>().find(&Ik::ik, ik);
            return !company.on_vma() || !person || locks.emplace_back(company.table<Ik>().tryLock(*person))
                       ? Leave::Allow
                       : Leave::Stay;
        };
    };

    Kinnip row = opened;
    // The form is not stored but derived: a bpprots of 20 opens as a percentage with 20 in the
    // amount field, while a bpprots of 0 and a kpsumma of 50 opens as a fixed 50.
    AmountForm form = row.bpprots.isZero() ? AmountForm::Fixed : AmountForm::Percentage;
    Number amount = form == AmountForm::Fixed ? row.kpsumma : row.bpprots;
    Card card("Kinnipidamine", "&Salvesta", "&Katkesta");
    // A stored deduction stays with its person: the choice then holds that person alone and is
    // disabled. A new one offers the employees.
    card.choice("Kellelt:", row.ik,
                registers::personChoices(row.recno == 0 ? registers::employees(company)
                                                        : company.table<Ik>().where(&Ik::ik, row.ik)))
        .required()
        .enabledWhen([&] { return row.recno == 0; })
        .onLeave(holding(row.ik));
    card.choice("Kinnipidamise liik:", row.kpkood, typeChoices(company)).required();
    card.options(" ", form, {"Summa", "% brotopalgast"}, true);
    Panel& amountRow = card.row();
    amountRow.amount("Kinni pidada:", amount, 5).onLeave([&] {
        return amount >= 0 ? Leave::Allow : (messageBox("Negatiivset kinnipidamist ei saa kasutada!"), Leave::Stay);
    });
    amountRow.note([&] { return form == AmountForm::Fixed ? "Krooni" : "%"; });
    card.choice("Kellele:", row.kellele, recipientChoices(company, opened)).onLeave(holding(row.kellele));
    // The end date is moved to the last day of its month, so 12 March becomes 31 March. The field
    // is hidden until a type is chosen, and for types with yhe_x set, which are taken once and
    // need no end.
    card.date("Kehtib kuni:", row.lopp).onLeave([&] { row.lopp = Month::of(row.lopp).lastDay(); }).visibleWhen([&] {
        return row.kpkood != 0 && !company.table<Kpliik>().lookUp(&Kpliik::kpkood, row.kpkood).yhe_x;
    });

    std::optional<Kinnip> stored;
    // Saving is possible only with a person, a type and an amount other than zero; negative
    // amounts are stopped earlier, on leaving the amount field.
    card.saveWhen([&] { return row.ik != 0 && row.kpkood != 0 && !amount.isZero(); });
    card.onSave([&] {
        // Zero for a fixed sum, because the next opening of the card tells the two forms apart by
        // this field.
        row.bpprots = form == AmountForm::Percentage ? amount : 0;
        row.kpsumma = amount;
        stored = savedByCard(company, row, opened);
        return stored.has_value();
    });
    card.run();
    return stored;
}

void kpdel(Company& company, const Kinnip& row, const QString& type)
{
    // Asked before the confirmation, so that the user is not made to confirm a deletion that would
    // be refused anyway.
    if (const QString refusal = deletionRefusal(company, row, type); !refusal.isEmpty())
        return messageBox(refusal);
    if (!registers::askYesNo("Kui olete täiesti kindel, et soovite kinnipidamise \"" + type +
                             "\" kustutada siis vajutage YES"))
        return;
    const Guard banner = company.user().busy("Kustutamine ... ");
    // Another copy may have paid it meanwhile.
    if (!deleteDeduction(company, row))
        messageBox(deletionRefusal(company, row, type));
}

} // namespace

void kinni1(Company& company)
{
    if (const QString refusal = deductionsRefusal(company); !refusal.isEmpty())
        return teade2(refusal);
    const Guard opened = company.ava<Kinnip>();
    const registers::Persons persons(company);
    // Read once for the whole list, so that showing a type's name takes no table access for each
    // row.
    const auto types = keyedBy(company.table<Kpliik>().all(), &Kpliik::kpkood);
    const auto typeName = [&](const Kinnip& row) { return lookUp(types, row.kpkood).kpnimi; };
    List<Kinnip> list("Kinnipidamised", [&] { return persons.sorted(company.table<Kinnip>().all()); });
    list.column("Isik", [&](const Kinnip& row) { return persons[row.ik].listName(); }).width(28);
    list.column("Kinnipidamine", typeName).width(15);
    list.column("% brutopalgast", &Kinnip::bpprots).blankZero();
    list.column("Summa", &Kinnip::kpsumma);
    registers::editWith(
        list, [&](const Kinnip& row) { return kpedit(company, row); },
        "Teil pole veel ühtegi kinnipidamist.  \nKinnipidamise saate lisada klahviga Ctrl-N.");
    list.onDelete([&](const Kinnip& row) { kpdel(company, row, typeName(row)); });
    list.run();
}

} // namespace tolvik::accrual
