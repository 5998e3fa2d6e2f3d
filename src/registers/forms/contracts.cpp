/*
 * Runs the register of employment contracts: a list of contracts in person order, a card to add or
 * change one, deletion, and a printed register. The list drives the rest: its handlers call the
 * card, the deletion or the print step with a row or with the rows it holds. Rules about saving
 * and deleting are applied by saveContract and lep_del, which answer with a refusal whose text is
 * shown here. The person and occupation lookups belong to the list's function and are shared by
 * reference with its column and search lambdas, so they must outlive the list.
 */
#include "registers/contracts.h"
#include "registers/forms/choices.h"
#include "registers/forms/code_register.h"
#include "registers/forms/contract_fields.h"
#include "registers/forms/programs.h"
#include "registers/paid.h"
#include "registers/persons.h"
#include "widgets/editors.h"

namespace tolvik::registers {
namespace {

using namespace widgets;

/// The contract card of an accrual-model month.
std::optional<Leping> lepedit(Company& company, const Leping& opened)
{
    // The card's fields work on this entry, while opened stays untouched, because saveContract
    // needs both the new contract and the one the card started from.
    ContractEntry entry(opened);
    Card card("Tööleping");
    // A recno of 0 marks a contract not yet stored. The person can be chosen just in that case,
    // and from those without a contract; on a stored contract the person is a heading and can't be
    // changed.
    if (opened.recno == 0)
        card.choice("Isik : ", entry.row.ik,
                    choicesOf(personsWithoutContract(company), &Ik::ik, &Ik::listName, &Ik::ik))
            .required();
    else
        card.heading(
            QString("Isik : %1 %2").arg(company.table<Ik>().lookUp(&Ik::ik, opened.ik).listName()).arg(opened.ik));
    Panel& taxes = card.row();
    taxes.check("Maksuvaba miinimumiga", entry.taxFree);
    taxes.check("Tööraamatuga (sots.maksu arvutamisel)", entry.row.osaline);
    entry.addDates(card);
    entry.addOccupation(card, company);
    entry.addBasePay(card);
    Panel& supplement = card.row();
    supplement.number("Lisatasu suurus:", entry.supplementPercent, 3, 0);
    supplement.note("%");
    entry.addPostings(card, company);
    entry.addVacation(card);

    std::optional<Leping> stored;
    card.saveKey("Ctrl+Return");
    // On a new contract this holds saving back until a person has been chosen, since 0 stands for
    // nobody.
    card.saveWhen([&] { return entry.row.ik != 0; });
    card.onSave([&] {
        // The table check comes first, so the question appears just for a person who has no Tariif
        // row yet. Answer 1 is the first button, "Jah"; with "Ei", or when the row exists, add is
        // false.
        const bool add =
            !company.table<Tariif>().contains(&Tariif::ik, entry.row.ik) &&
            teade("Seda isikut pole veel jooksva kuu  \npalgaarvestuse tabelis.  \nKas soovite ta sinna lisada? ",
                  "&Jah", "&Ei") == 1;
        const SavedContract saved = saveContract(company, entry.contract(), opened, add);
        if (saved.refusal) {
            teade2(saved.refusal.text);
            return false;
        }
        // Reached after a successful save only, so a cancelled or refused card returns an empty
        // optional and the caller leaves its selection alone.
        stored = saved.contract;
        return true;
    });
    card.run();
    return stored;
}

void deleteContract(Company& company, const Leping& contract, const Ik& person)
{
    // A contract that has not ended before the company's current month is turned away first, ahead
    // of the check for payments and the question.
    if (!contract.endedBefore(company.month()))
        return teade2(contractNotEnded);
    // Refused before the question, so that nobody is asked to confirm what cannot be done; the delete checks again.
    if (const auto paid = paidOrDeclared(company, contract.ik))
        return teade2(paid.text);
    if (!kusimus(contractDeletionQuestion(person)))
        return;
    const Guard banner = company.user().busy("Kustutamine ... ");
    // The refusal from lep_del still matters after the check above, as the state may have changed
    // while the question was open.
    if (const auto refusal = lep_del(company, contract))
        teade2(refusal.text);
}

void lep_pr(Company& company, const printing::Table<Leping>& table, const std::vector<Leping>& contracts)
{
    // Text that is no date prints them all, as an empty box does.
    QString typed;
    Card card("Töölepingute trükkimine", "&Trükkida");
    card.text("Trükkida töölepingud, mis kehtivad seisuga:", typed, 10);
    card.note("(Kui kuupäeva ei sisestata trükitakse kõik lepingud)");
    if (!card.run())
        return;
    // An invalid QDate stands for "no day given". The filter and the title both test isValid(), so
    // they must keep reading the same variable to agree on what was printed.
    const QDate day = parseDate(typed).value_or(QDate());
    const auto valid = filtered(contracts, [&](const Leping& row) { return !day.isValid() || isValidOn(row, day); });
    if (valid.empty())
        return company.user().notify("Ei leidnud andmeid!");
    trykk(company, "Lepingud",
          registerLayout(company, "LEPING1", day.isValid() ? "Lepingud seisuga " + dateText(day) : "Lepingud", table,
                         valid));
}

} // namespace

// Opens the contract register. Without persons there is nothing to make a contract for, so it ends
// with a message before opening the table.
void tleppara(Company& company)
{
    if (company.table<Ik>().isEmpty())
        return teade("     Pole isikuid !         ");
    Guard banner = company.user().busy("Andmebaaside avamine ... ");
    const Guard opened = company.ava<Leping>();
    Persons persons(company);
    const auto occupations = keyedBy(company.table<Ametid>().all(), &Ametid::amkood);
    // A generic lambda, as it fills both the list on screen and the printed table; a column added
    // here appears in both. The document number is added for print alone.
    const auto addColumns = [&](auto& table) {
        table.column("Isik", [&](const Leping& row) { return persons[row.ik].listName(); }).width(24);
        table.column("Osak.", [&](const Leping& row) { return persons[row.ik].osakond; });
        table.column("Amet", [&](const Leping& row) { return lookUp(occupations, row.amkood).amnim; });
        table.column("Algus", &Leping::algus);
        table.column("Lõpp", &Leping::lopp);
    };
    // The list's source replaces persons on each load and then sorts by it, so names and rows come
    // from the same moment. The columns hold persons by reference and see the new content.
    List<Leping> list(" Töölepingud ",
                      [&] { return (persons = Persons(company)).sorted(company.table<Leping>().all()); });
    addColumns(list);

    const auto edit = [&](const Leping& contract) {
        // Held while the card is open, so the list's toolbar offers just going back and saving
        // until edit returns.
        const Guard toolbar = list.showOnly({QuickKey::Back, QuickKey::Save});
        if (const auto stored = lepedit(company, contract))
            list.select(*stored);
    };
    list.onAdd([&] {
        // Checked before the card opens, because its required person choice would otherwise have
        // no entries.
        if (personsWithoutContract(company).empty())
            return messageBox(" Teil pole ühtegi isikut, kellel lepingut ei ole. ");
        edit({.tvliik = "tr", .osaline = true});
    });
    list.onEdit(edit, [] { messageBox(" Teil pole veel ühtegi lepingut. Uue lepingu saate lisada klahviga Ctrl-N."); });
    list.onDelete([&](const Leping& contract) { deleteContract(company, contract, persons[contract.ik]); });
    list.onF5("Otsimine", [&] {
        findPerson(
            [&](const QString& text) {
                return list.grid().select([&](const Leping& row) { return surnameBegins(persons[row.ik], text); });
            },
            "  Sellist isikut ei leitud ....  ");
    });
    list.onPrint([&] {
        printing::Table<Leping> table;
        addColumns(table);
        table.column("Dok. nr", &Leping::doknr);
        lep_pr(company, table, list.rows());
    });
    // Releases the "opening" message before the list takes over; otherwise it would last until the
    // register closed. This is why banner is not const.
    banner = {};
    list.run();
}

} // namespace tolvik::registers
