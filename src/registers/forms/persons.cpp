/*
 * Runs the register of persons: the list, the person card, the surname search and the printout.
 * The card edits a copy of a person's whole file, made of the person row, the further details and
 * the tax-free minimum mark, and hands it to savePerson together with the file as opened. A person
 * who left earlier may come back, so entering or changing an identity code can lead to a question
 * about a match in the archive, and a yes reuses the old number. A number of 0 means "none"
 * throughout: no archived match, or nothing saved.
 */
#include "registers/persons.h"
#include "registers/forms/choices.h"
#include "registers/forms/code_register.h"
#include "registers/forms/programs.h"
#include "widgets/screen_user.h"

namespace tolvik::registers {
namespace {

using namespace widgets;

/// A month that is entered as a name and a year, and counts only with both.
struct MonthEntry {
    explicit MonthEntry(Month stored) : month(stored.month()), year(stored.year()) {}

    // Month 5 with year 0 gives an empty Month, so a half-filled entry is treated like an empty
    // one.
    Month value() const { return month != 0 && year != 0 ? Month(year, month) : Month(); }
    void addTo(Panel& panel, const QString& label)
    {
        Panel& row = panel.row();
        row.choice(label, month, monthChoices());
        // The year may be left at 0 or lie from 2000 to 2010; 1999 keeps the user in the field.
        // The lambda holds this, so the entry must stay where it is for as long as the card
        // exists.
        row.integer("aasta:", year, 4).blankZero().onLeave([this] {
            return year == 0 || (year >= 2000 && year <= 2010) ? Leave::Allow : Leave::Stay;
        });
    }

    int month;
    int year;
};

// Several leavers can share a code, so it asks about one after another and stops at the first yes.
// The result is empty when there is no match or all are declined.
std::optional<Archived<Ik>> askForLeaver(Company& company, qint64 code)
{
    for (const auto& leaver : leaversWithCode(company, code))
        if (kusimus("Isikukood " + padLeft(QString::number(code), 11) + " on juba arhiivis olemas\n" +
                    leaver.fullName() + "\nKas on tegemist sama isikuga?"))
            return leaver;
    return std::nullopt;
}

void offerReturn(Company& company, PersonFile& file)
{
    const auto leaver = askForLeaver(company, file.person.isikukood);
    // The archived data is taken over just while the surname is blank, so that details already
    // typed are not overwritten.
    if (leaver && isBlank(file.person.pnimi))
        takeFromArchive(company, file, *leaver);
    // With a match the person returns under the old number. The 0 matters too: it undoes an
    // earlier match when the code is corrected to one that has none.
    file.person.ik = leaver ? leaver->ik : 0;
}

// Saves the file and returns the person's number as savePerson reports it, which the card reads as
// success when it is not 0. Messages are shown here, so the card needs nothing but the number.
int save(Company& company, const PersonFile& file, const PersonFile& opened)
{
    // Counts for stored persons only; for a new one the match was already sought when the code was
    // entered.
    const bool codeChanged = opened.person.recno != 0 && file.person.isikukood != opened.person.isikukood;
    const bool archived = isArchived(company, file.person.ik);
    // A person whose number is already in the archive needs no question, as the match is known.
    // For others a new code may belong to a leaver, whose number is then passed on, or 0.
    const auto leaver = codeChanged && !archived ? askForLeaver(company, file.person.isikukood) : std::nullopt;
    const SavedPerson saved = savePerson(company, file, opened, leaver ? leaver->ik : 0);
    if (saved.refusal)
        teade2(saved.refusal.text);
    else if (codeChanged && archived)
        company.user().notify("Isikukoodi muudeti ka arhiivis");
    if (!saved.notice.isEmpty())
        company.user().notify(saved.notice);
    return saved.ik;
}

/// The person card. Returns the number of the saved person, or 0.
int isikedit(Company& company, const PersonFile& opened)
{
    // person and details below are references into this copy, so what offerReturn brings from the
    // archive lands in the same fields the card edits. opened stays as it was for the comparison
    // in save.
    PersonFile file = opened;
    Ik& person = file.person;
    Kaader& details = file.details;
    person.tmax = true;
    MonthEntry pension(details.kpkuup);
    MonthEntry insuranceEnd(details.tk_lopp);

    Card card("Isikukaart", "&Salvesta", "&Katkesta");
    card.integer("Kood programmis:", person.ik, 4).readOnly();
    // The archive is searched here for new persons; for a stored one the question waits until
    // saving.
    card.integer("Isikukood:", person.isikukood, 11).blankZero().onChange([&] {
        if (person.recno == 0)
            offerReturn(company, file);
    });
    card.text("Perekonnanimi:", person.pnimi, 15);
    card.text("Eesnimi:", person.enimi, 10).room(15);
    codeWithName(card, "Osakond:", person.osakond, departmentChoices(company));
    card.check("Resident", person.resi);
    card.text("Aadress:", details.kaadress, 50);
    card.text("Kood impordil:", person.kood, 5);
    pension.addTo(card, "Kogumispensioni makse alates:");
    insuranceEnd.addTo(card, "Töötuskindlustuse makset ei arvestata alates:");
    Panel& recipient = card.row();
    recipient.check("Isik on kinnipidamise saaja", details.saab_kp);
    recipient.check("Kinnipidamiselt peetakse kinni tulumaks", details.kptulum).visibleWhen([&] {
        return details.saab_kp;
    });
    // The empty entry clears the bank, which an older person with a bank and no account needs before saving.
    card.choice("Pank:", details.pank, bankChoicesOrNone(company));
    // Once an account number is entered, a blank owner is filled with the person's own name. An
    // owner already given is kept.
    card.integer("Konto:", details.pkonto, 16).blankZero().onLeave([&] {
        if (details.pkonto != 0 && isBlank(details.pomanik))
            details.pomanik = person.fullName();
    });
    card.text("Konto omanik:", details.pomanik, 64);
    card.check("Kasutatakse maksuvaba miinimumi", file.ontr);

    int saved = 0;
    card.saveWhen([&] { return person.isikukood != 0 && !isBlank(person.pnimi); });
    card.onSave([&] {
        // Checked before anything is stored; returning false leaves saved at 0.
        if (const QString refusal = savingRefusal(file); !refusal.isEmpty()) {
            teade2(refusal);
            return false;
        }
        // Until now the months lived in the two entries as separate name and year numbers; they
        // must be put into details before save reads the file.
        details.kpkuup = pension.value();
        details.tk_lopp = insuranceEnd.value();
        saved = save(company, file, opened);
        return saved != 0;
    });
    card.run();
    return saved;
}

// Asks for the beginning of a surname and moves the list to a matching person.
void findInRegister(List<Ik>& list)
{
    QString beginning;
    Window window(" Isiku otsimine ");
    window.note("Valige otsitava isiku perekonnanimi ");
    window.text("või selle esimesed tähed: ", beginning, 20).upperCase();
    window.note("ENTER - alustada otsimist   ESC - tagasi");
    window.onKey("Return", [&] { window.accept(); });
    // The order of the conditions matters: the selection runs only after the window was accepted
    // with some text, and its result decides whether the "not found" message appears. Cancelling
    // or leaving the box blank ends quietly.
    if (window.run() && !isBlank(beginning) &&
        !list.grid().select([&](const Ik& person) { return surnameBegins(person, beginning); }))
        screenUser().notify("  Sellist isikut ei leitud ....  ");
}

} // namespace

void isikpara(Company& company)
{
    const Guard opened = company.ava<Ik>();
    // Departments are read once for the list's lifetime, whereas details are looked up in the
    // table each time a cell needs them.
    const auto departments = keyedBy(company.table<Osakond>().all(), &Osakond::osakond);
    const auto department = [&](const Ik& person) { return lookUp(departments, person.osakond).nimetus; };
    const auto details = [&](const Ik& person) { return company.table<Kaader>().lookUp(&Kaader::ik, person.ik); };
    const auto address = [&](const Ik& person) { return details(person).kaadress; };

    List<Ik> list(" Isikuandmed ", [&] { return company.table<Ik>().all(Ik::byName); });
    list.column("Nimi", &Ik::listName).width(25);
    list.column("Osakond", department).width(14);
    list.column("Kood", &Ik::ik);
    list.column("Aadress", address).width(24);

    const auto edit = [&](const PersonFile& file) {
        // The card returns a number and not a row, so the saved person is found again in the list
        // by ik; 0 leaves the selection alone.
        if (const int saved = isikedit(company, file))
            list.select([&](const Ik& person) { return person.ik == saved; });
    };
    const auto add = [&] { edit(newPersonFile()); };
    list.onAdd(add);
    list.onEdit(
        [&](const Ik& person) {
            // The lock lasts for the whole if statement, thus until the card has closed. The
            // deletion check comes after locking, because the person may have been removed since
            // the list was loaded, and the file is read afresh under the lock.
            if (const Guard lock = lockPerson(company, person.ik); lock && !company.table<Ik>().isDeleted(person))
                edit(personFile(company, person.ik));
        },
        add);
    list.onDelete([&](const Ik& person) {
        if (!kusimus("Kas soovite isiku kustutada?"))
            return;
        if (const auto refusal = kustuisi(company, person.ik))
            teade2(refusal.text);
    });
    list.onF5("Otsimine", [&] { findInRegister(list); });
    list.onPrint([&] {
        printing::Table<Ik> table;
        table.column("Kood", &Ik::ik);
        table.column("Nimi", &Ik::listName);
        table.column("Isikukood", &Ik::isikukood);
        table.column("Osakond", department);
        table.column("Aadress", address);
        // A person without an account has 0 here, which is printed as blank.
        table.column("Pangakonto", [&](const Ik& person) { return details(person).pkonto; }).blankZero();
        trykk(company, "Isikud", registerLayout(company, "IK1", "Isikud", table, list.rows()));
    });
    list.run();
}

} // namespace tolvik::registers
