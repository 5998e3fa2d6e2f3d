/*
 * The list of sick-leave sheets and the card in which a sheet is entered or changed. The card
 * works on its own copy of the sheet and derives two things from it: the parts by month, split
 * anew when a date changes, and the earnings base, built anew when the person or the starting
 * month changes. A person's absences are locked while they are edited; for an opened sheet the
 * list takes the lock before the card, for a new one the card does so once the person is chosen.
 * After saving, the list selects the stored sheet and its printout is shown.
 */
#include "absence/days.h"
#include "absence/forms/programs.h"
#include "absence/layouts/layouts.h"
#include "registers/forms/choices.h"
#include "registers/persons.h"
#include "widgets/list.h"
#include "widgets/messages.h"
#include "widgets/print_dialog.h"

namespace tolvik::absence {
namespace {

using namespace widgets;

constexpr auto tooLongNotice = "Haigusleht ei saa kesta üle aasta!";

/// `hleht`
class SheetCard : public Card {
public:
    SheetCard(Company& company, const Hleht& opened)
        : Card("Haigusleht"), company_(company), opened_(opened), sheet_(opened)
    {
        // A record number of 0 marks a sheet that is not stored yet, so it has no parts to read.
        const bool isNew = opened.recno == 0;
        if (!isNew)
            parts_ = partsOf(company, opened);
        // A sheet that already has a base keeps it, with any corrections; only an empty one is
        // filled on opening.
        if (opened.kuu1.isEmpty())
            buildBase({});
        // The person of a stored sheet cannot be changed, so the choice then holds that person
        // alone, who need not be among the present employees.
        const auto persons = isNew ? registers::employees(company) : company.table<Ik>().where(&Ik::ik, opened.ik);
        person_ = &choice("Haige:", sheet_.ik, registers::personChoices(persons))
                       .enabledWhen([isNew] { return isNew; })
                       .onChange([this] { choosePerson(); });
        number_ = &text("nr.", sheet_.hl_nr, 11).digitsOnly();
        start_ = &date("Algus:", sheet_.eskp).onLeave([this](const Value& old) { return leaveStart(old.as<QDate>()); });
        // An unchanged date is let through without splitting. The length is checked first, so that
        // a sheet that is too long never replaces the parts.
        end_ = &date("Lõpp:", sheet_.viimkp).onLeave([this](const Value& old) {
            if (sheet_.viimkp == old.as<QDate>())
                return Leave::Allow;
            if (isTooLong(sheet_))
                return tooLong();
            return split() ? Leave::Allow : Leave::Stay;
        });
        shown("Päevade arv:", [this] { return sheet_.h_paevi; });

        auto& months = grid(parts_);
        months.showRows(4);
        months.column("Algus", &Hjaotus::algus).width(10);
        months.column("Lõpp", &Hjaotus::lopp).width(10);
        months.column("Kal.päevi", &Hjaotus::kalpaevi);
        months.column("Tööpäevi", &Hjaotus::toopaevi);
        months.column("Riigipühi", &Hjaotus::rpyh);
        onSave([this] { return save(); });
    }

    const Hleht& sheet() const { return sheet_; }

private:
    void buildBase(const EarningsBase& kept) { storeBase(sheet_, sicknessBase(company_, sheet_, kept)); }

    /// The person of a new sheet is locked for the other copies from the moment they are chosen.
    void choosePerson()
    {
        // The former person's lock is released first, so the card holds at most one lock.
        personLock_ = Guard();
        if (sheet_.ik != 0)
            personLock_ = registers::lockPerson(company_, sheet_.ik);
        // Without the lock the choice is undone, and save refuses a sheet whose person is 0.
        if (!personLock_)
            sheet_.ik = 0;
        // Nothing is kept from the former base, as it holds the income of another person.
        buildBase({});
    }

    Leave leaveStart(QDate former)
    {
        if (sheet_.eskp == former)
            return Leave::Allow;
        if (isTooLong(sheet_))
            return tooLong();
        if (!split()) {
            company_.user().notify("Alguskuupäev on lõpukuupäevast hilisem!");
            return Leave::Stay;
        }
        // The base depends on the starting month, so a move within the month leaves it alone. On a
        // move to another month the present base is passed along as the kept one, so that months
        // found in both need not lose their corrections.
        if (sheet_.eskp.isValid() && Month::of(sheet_.eskp) != Month::of(former))
            buildBase(baseOf(sheet_));
        return Leave::Allow;
    }

    Leave tooLong()
    {
        company_.user().notify(tooLongNotice);
        return Leave::Stay;
    }

    /// False when the sheet ends before it starts.
    bool split()
    {
        auto parts = splitSheet(company_, sheet_);
        // Moving the contents out does not reset the wrapper, so has_value below still tells the
        // outcome. On a refusal the former parts stay in place.
        if (parts)
            parts_ = std::move(*parts);
        return parts.has_value();
    }

    // Returns false in every case, so that save can give its result straight back.
    bool refuse(Field* field, const QString& reason)
    {
        company_.user().notify(reason);
        field->focus();
        return false;
    }

    bool save()
    {
        // Both dates are known to be valid before the length is checked. The checks repeat some of
        // those made on leaving a field, because a field that was never entered was never checked.
        if (!sheet_.viimkp.isValid())
            return refuse(end_, "Lõpukuupäev on sisestamata!");
        if (!sheet_.eskp.isValid())
            return refuse(start_, "Alguskuupäev on sisestamata!");
        if (isBlank(sheet_.hl_nr))
            return refuse(number_, "Haiguslehe number on sisestamata!");
        if (sheet_.ik == 0)
            return refuse(person_, "Isik on valimata!");
        if (isTooLong(sheet_))
            return refuse(end_, tooLongNotice);
        const SavedSheet saved = saveSickSheet(company_, sheet_, opened_, parts_);
        // An overlap is a matter of the dates and leads to the start; any other refusal leads to
        // the number.
        if (saved.refusal)
            return refuse(saved.overlaps ? start_ : number_, saved.refusal.text);
        // The stored row replaces the typed one, since the list selects and prints what sheet()
        // returns.
        sheet_ = saved.row;
        return true;
    }

    Company& company_;
    // What the card was opened with stays unchanged and goes to saveSickSheet beside the edited
    // sheet.
    const Hleht opened_;
    Hleht sheet_;
    Guard personLock_;
    std::vector<Hjaotus> parts_;
    Field* person_;
    Field* number_;
    Field* start_;
    Field* end_;
};

void lehtdel(Company& company, const ListedSheet& sheet)
{
    // The question comes before the lock, so an unanswered question does not keep other copies
    // from the person.
    if (!kusimus("Kas olete täiesti kindel, et soovite " + sheet.name() + " haiguslehe nr." + sheet.hl_nr.trimmed() +
                 " kustutada? " + " Kui valite JAH, siis kustutatakse peale haiguslehe ka selle " +
                 " haiguslehe jaotus kuude lõikes."))
        return;
    const Guard lock = registers::lockPerson(company, sheet.ik);
    if (!lock)
        return;
    const Guard banner = company.user().busy("Kustutamine ... ");
    deleteSickSheet(company, sheet);
}

} // namespace

void haigleht(Company& company)
{
    if (company.table<Ik>().isEmpty())
        return teade2("Puuduvad andmed isikute kohta.");
    const Guard inUse = company.ava<Hleht>();
    List<ListedSheet> list("Haiguslehed", [&] { return sickSheets(company); });
    list.column("Number", [](const Hleht& row) { return row.hl_nr; }).width(11);
    list.column("Nimi", &ListedSheet::name).width(26);
    list.column("Amet", [&](const Hleht& row) { return occupationOf(company, row.ik); }).width(18);
    list.column("Algus", [](const Hleht& row) { return row.eskp; }).width(10);
    list.column("Lõpp", [](const Hleht& row) { return row.viimkp; }).width(10);

    const auto edit = [&](const Hleht& opened) {
        // While the card is open, the other copies may not change the person's absences.
        const Guard lock = opened.recno != 0 ? registers::lockPerson(company, opened.ik) : Guard([] {});
        if (!lock)
            return;
        // The card opens what is stored now, which another copy may have changed since the list was read.
        const Hleht stored = opened.recno != 0 ? company.table<Hleht>().at(opened.recno) : opened;
        // A sheet that was deleted in the meantime is reported and not opened.
        if (company.table<Hleht>().isDeleted(stored))
            return company.user().tell(changedMeanwhile("Haigusleht nr." + opened.hl_nr.trimmed()).text);
        SheetCard card(company, stored);
        if (!card.run())
            return;
        list.select(card.sheet());
        preview(sickSheetReport(company, card.sheet()));
    };
    list.onAdd([&] { edit({}); });
    list.onEdit(edit);
    list.onDelete([&](const ListedSheet& sheet) { lehtdel(company, sheet); });
    list.run();
}

} // namespace tolvik::absence
