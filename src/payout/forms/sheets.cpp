#include "months/forms/programs.h"
#include "months/rates.h"
#include "payout/forms/programs.h"
#include "payout/layouts/layouts.h"
#include "payout/statuses.h"
#include "registers/persons.h"
#include "widgets/list.h"
#include "widgets/messages.h"
#include "widgets/print_dialog.h"

namespace tolvik::payout {
namespace {

using namespace widgets;

bool kustkys()
{
    return askTeade2("Kas olete kindel, et soovite kustutada? ");
}

Guard lockSheet(Company& company, const Vmleht& sheet)
{
    Guard lock = company.table<Vmleht>().tryLock(sheet);
    if (!lock)
        teade2("Selle väljamaksulehe andmed on hetkel kellegi poolt kasutusel.");
    return lock;
}

/// `vmisikud`: one sheet with its persons.
class SheetForm {
public:
    SheetForm(Company& company, const Vmleht& sheet, std::vector<int> waiting)
        : company_(company), sheet_(sheet), waiting_(std::move(waiting)),
          date_(sheet.kuupaev.isValid() ? sheet.kuupaev : today())
    {
        window_.heading("Väljamaksuleht");
        Panel& head = window_.row();
        head.text("Lehe nr:", sheet_.nimi, 20).onLeave([this](const Value& old) {
            return confirmNumber(old.as<QString>());
        });
        dateField_ = &head.date("Väljamaksu kuupäev:", date_).onLeave([this](const Value& old) {
            return confirmDate(old.as<QDate>());
        });
        head.button("...", [this] { editRates(Month::of(sheet_.kuupaev)); }).tip("Maksumäärad").enabledWhen([this] {
            return sheet_.kuupaev.isValid();
        });

        Panel& body = window_.row();
        grid_ = &body.grid(lines_);
        grid_->showRows(14);
        grid_->column("", [](const SheetLine& line) { return symbolOf(line.status); });
        grid_->column("Isiku nimi", &SheetLine::nimi).width(34);
        grid_->column("Välja makstav netosumma", &SheetLine::netosum);
        grid_->onActivate([this](SheetLine&) { edit(); });
        addBulkButtons(body.column());
        window_.row().shown("Kokku:", [this] { return sum(lines_, &SheetLine::netosum); });

        const auto hasPerson = [this] { return grid_->current() != nullptr; };
        // A sheet without a date has no payment month to pay in.
        const auto canPay = [this, hasPerson] { return hasPerson() && sheet_.kuupaev.isValid(); };
        window_.footerButton("&Lisa", [this] { addPerson(); }).key("Ctrl+N").enabledWhen([this] {
            return std::ssize(lines_) < personCount_;
        });
        window_.footerButton("&Paranda", [this] { edit(); }).key("F8").enabledWhen(canPay);
        window_.footerButton("K&ustuta", [this] { removePerson(); }).key("Ctrl+T").enabledWhen(hasPerson);
        window_.footerButton("T&rüki", [this] { print(); }).key("F3");
        window_.closeButton();
        window_.onKey("F10", [this] {
            storeNew();
            window_.accept();
        });
    }

    void run()
    {
        // A new sheet proposes today, which may lie far from the active month: it is asked about as a typed date is,
        // and declined, the date is left for the user to type.
        if (sheet_.kuupaev.isValid() || acceptsMonth(Month::of(date_))) {
            sheet_.kuupaev = date_;
            dateConfirmed_ = true;
            provideRates(Month::of(date_));
        } else {
            date_ = {};
        }
        store();
        reload();
        if (!date_.isValid())
            dateField_->focus();
        window_.run();
        store();
    }

private:
    /// A new sheet waits in the window until somebody is paid on it or it is saved, so that one closed unused leaves
    /// nothing behind; one that has gone to the bank keeps its number and date.
    void store()
    {
        window_.setTitle("Väljamaksuleht " + sheet_.nimi.trimmed() + " - " + sheet_.txtyyp);
        if (sheet_.recno == 0)
            return;
        if (isSent(company_, sheet_))
            return;
        company_.table<Vmleht>().modify(
            {sheet_}, [this](Vmleht& row) { std::tie(row.nimi, row.kuupaev) = std::tie(sheet_.nimi, sheet_.kuupaev); });
    }

    /// A new sheet that has its date is stored, as paying on it needs.
    void storeNew()
    {
        if (sheet_.recno != 0 || !sheet_.kuupaev.isValid())
            return;
        sheet_ = storeSheet(company_, sheet_);
        lock_ = company_.table<Vmleht>().tryLock(sheet_);
        storedToPay_ = true;
    }
    /// Pays on the sheet, which is stored first; a new one that nobody was paid on after all is taken back.
    template <class Paying>
    auto payOnSheet(Paying paying)
    {
        storeNew();
        auto paid = paying();
        if (std::exchange(storedToPay_, false) && !company_.table<Vmaks>().contains(&Vmaks::lehe_id, sheet_.id)) {
            lock_ = {};
            company_.transact([&] { company_.table<Vmleht>().remove(sheet_); });
            sheet_.recno = sheet_.id = 0;
        }
        return paid;
    }

    Leave confirmNumber(const QString& old)
    {
        if (sheet_.nimi == old)
            return Leave::Allow;
        if (sheet_.recno != 0 && isSent(company_, sheet_)) {
            teade2(sheetSent);
            return Leave::Undo;
        }
        store();
        return Leave::Allow;
    }

    void reload() { lines_ = sheetLines(company_, sheet_, waiting_); }
    /// After the reload, so that the list behind the notice shows the figures that it names.
    void tell(const std::vector<Retaxed>& changed)
    {
        if (const QString notice = retaxNotice(company_, changed); !notice.isEmpty()) {
            window_.refresh();
            company_.user().tell(notice);
        }
    }
    void editRates(Month month)
    {
        months::tulusys_u(company_, month, month.name(), answerToRates);
        reload();
    }
    void provideRates(Month month)
    {
        if (months::ratesOf(company_, month).recno == 0)
            editRates(month);
    }

    /// The questions about a payment month far from the active one; false when the user would rather not.
    bool acceptsMonth(Month month)
    {
        if (month < company_.month())
            return askTeade2("Kas Te tõesti soovite teha väljamakset aktiivsest kuust varasemasse aega?");
        if (month > company_.month() + 1)
            return askTeade2("Kas Te tõesti soovite teha väljamakset nii palju hilisemasse aega?");
        return true;
    }

    Leave confirmDate(QDate old)
    {
        if (!date_.isValid())
            return Leave::Stay;
        if (std::exchange(dateConfirmed_, true) && date_ == old)
            return Leave::Allow;
        const Month month = Month::of(date_);
        if (!acceptsMonth(month))
            return old.isValid() ? Leave::Undo : Leave::Stay;
        provideRates(month);
        // A sheet not yet stored has no payouts to move.
        const Retaxing moved = sheet_.recno == 0 ? Retaxing() : moveSheet(company_, sheet_, date_);
        if (moved.refusal) {
            teade2(moved.refusal.text);
            return Leave::Undo;
        }
        sheet_.kuupaev = date_;
        store();
        reload();
        tell(moved.changed);
        return Leave::Allow;
    }

    void addBulkButtons(Panel& panel)
    {
        using Bulked = std::function<std::vector<Retaxed>()>;
        const auto add = [&](const QString& caption, const QString& what, const Bulked& action) {
            panel
                .wideButton(caption,
                            [this, what, action] {
                                if (!teade4(what, "Kas soovite jätkata?"))
                                    return;
                                const std::vector<Retaxed> changed = payOnSheet(action);
                                reload();
                                tell(changed);
                                grid_->focus();
                            })
                .tip(what)
                .enabledWhen([this] { return sheet_.kuupaev.isValid(); });
        };
        const auto paying = [this](Bulk mode) {
            return [this, mode] { return payInBulk(company_, sheet_, lines_, mode); };
        };
        add("&Maksa välja", "Kõigile makstakse välja kõik arvestatud tasud.", paying(Bulk::PayAll));
        add("Maksa &avansid", "Kõigile makstakse välja netosummad, mis on töölepingus salvestatud avansisummana.",
            paying(Bulk::PayAdvances));
        add("&Salvesta", "Arvutatakse kõigil maksud uuesti, jättes väljamakstavad brutosummad muutmata.",
            paying(Bulk::Recompute));
        add("Sal&vesta avansid", "Kõik netosummad sellelt lehelt salvestatakse töölepingusse avansisummana.",
            [this] { return saveAdvances(company_, lines_), std::vector<Retaxed>(); });
    }

    void edit()
    {
        if (!sheet_.kuupaev.isValid())
            return dateField_->focus();
        const SheetLine line = *grid_->current();
        const std::vector<Retaxed> changed = payOnSheet([&] { return vm_d(company_, sheet_, line); });
        reload();
        tell(changed);
    }

    void addPerson()
    {
        const auto present = keyedBy(lines_, &SheetLine::ik);
        const auto names = namesWithOccupation(company_);
        const auto others = filtered(company_.table<Ik>().all(Ik::byName),
                                     [&](const Ik& person) { return !present.contains(person.ik); });
        int ik = 0;
        Card card("Isiku lisamine", "&Lisada");
        card.choice("Isik:", ik,
                    choicesOf(others, &Ik::ik, [&](const Ik& person) { return lookUp(names, person.ik); }));
        card.saveWhen([&] { return ik != 0; });
        if (!card.run())
            return;
        waiting_.push_back(ik);
        reload();
        grid_->select([&](const SheetLine& line) { return line.ik == ik; });
        grid_->focus();
    }

    void removePerson()
    {
        const int ik = grid_->current()->ik;
        const Guard lock = kustkys() ? registers::lockPerson(company_, ik) : Guard();
        if (!lock)
            return;
        const Retaxing removed = removeFromSheet(company_, sheet_, ik);
        if (removed.refusal)
            return teade2(removed.refusal.text);
        std::erase(waiting_, ik);
        reload();
        tell(removed.changed);
    }

    void print()
    {
        const std::vector<Ykandele> leftOut = payeeTransfersOf(company_, sheet_, false);
        const auto report = sheet_.isBankSheet() ? vm_pank(company_, sheet_, transfersOf(company_, sheet_), leftOut)
                                                 : vm_kassa(company_, sheet_, transfersOf(company_, sheet_),
                                                            payeeTransfersOf(company_, sheet_), leftOut);
        trykk(company_, report.title(), report);
    }

    Company& company_;
    Vmleht sheet_;
    /// The persons put on the sheet in this sitting; they are stored with their first payout.
    std::vector<int> waiting_;
    std::vector<SheetLine> lines_;
    QDate date_;
    bool dateConfirmed_ = false;
    Field* dateField_ = nullptr;
    int personCount_ = company_.table<Ik>().count();
    /// That of a new sheet, from when it is stored.
    Guard lock_;
    /// Whether the action under way stored the new sheet.
    bool storedToPay_ = false;
    Window window_{{}};
    Grid<SheetLine>* grid_ = nullptr;
};

/// Opens a new sheet, if anybody belongs on it.
void vm_valik(Company& company)
{
    int kind = 1;
    PersonFilter filter;
    Choices kinds;
    for (const QString& name : sheetKinds(company))
        kinds.emplace_back(kinds.size() + 1, name);
    Card card("Uus väljamaksuleht", "&Alusta", "&Katkesta");
    card.heading("Uus väljamakseleht");
    card.choice("Väljamakse viis:", kind, kinds).required();
    card.choice("Osakond:", filter.department,
                choicesOf(company.table<Osakond>().all(Osakond::byName), &Osakond::osakond, &Osakond::nimetus));
    card.choice("Ametigrupp:", filter.group,
                choicesOf(company.table<Amgrupp>().all(Amgrupp::byName), &Amgrupp::amgrupp, &Amgrupp::grupinimi));
    card.check("Kinnipidamiste saajad", filter.recipients);
    if (!card.run())
        return;
    // Stored only once it has a date, and only when anybody belongs on it.
    const Vmleht sheet = newSheet(company, kind);
    if (const auto persons = personsFor(company, sheet, filter); !persons.empty())
        SheetForm(company, sheet, persons).run();
}

} // namespace

void tulusyst(Company& company)
{
    months::editActiveRates(company, answerToRates);
}

// The list closes after each action, and shows the new statuses when it is next opened.
void vmlehed(Company& company)
{
    const Guard opened = company.ava<Vmleht>();
    refreshSheets(company);
    List<Vmleht> list("Väljamaksulehed", [&] { return company.table<Vmleht>().all(); });
    list.withButtons("&Lisa", "&Paranda", "K&ustuta");
    list.above().heading("Väljamaksudokumendid");
    list.column("", &Vmleht::c_tsym);
    list.column("Dokumendi nimi", &Vmleht::nimi).width(20);
    list.column("Kuupäev", &Vmleht::kuupaev);
    list.column("Tüüp", &Vmleht::txtyyp).width(28);
    list.onAdd([&] {
        vm_valik(company);
        list.accept();
    });
    list.onEdit([&](const Vmleht& sheet) {
        if (const Guard lock = lockSheet(company, sheet)) {
            if (const auto present = company.table<Vmleht>().find(&Vmleht::id, sheet.id))
                SheetForm(company, *present, {}).run();
            list.accept();
        }
    });
    list.onDelete([&](const Vmleht& sheet) {
        const Guard lock = lockSheet(company, sheet);
        if (!lock || !kustkys())
            return;
        const Retaxing deleted = deleteSheet(company, sheet);
        if (deleted.refusal) {
            teade2(deleted.refusal.text);
        } else if (const QString notice = retaxNotice(company, deleted.changed); !notice.isEmpty()) {
            // So that the list behind the notice no longer shows the sheet.
            list.reload();
            list.refresh();
            company.user().tell(notice);
        }
        list.accept();
    });
    list.run();
}

} // namespace tolvik::payout
