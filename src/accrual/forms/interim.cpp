/*
 * Makes, edits and prints the sheets of payments made during the month, either advances or other
 * interim payments. avanss shows the sheets of one kind with the buttons for the operations of
 * Sheets, and reads the sheets again after each operation. A new sheet passes through
 * askNewHeader, then fill, and ends in vanaleht, where its rows are edited; an existing sheet
 * reaches vanaleht by way of its header. av_leht is the separate way to the printout: pick a
 * sheet, collect its rows, print.
 */
#include "accrual/interim.h"
#include "accrual/forms/programs.h"
#include "accrual/layouts/lists.h"
#include "accrual/staff.h"
#include "company/entry_checks.h"
#include "registers/forms/choices.h"
#include "widgets/list.h"
#include "widgets/messages.h"
#include "widgets/print_dialog.h"

namespace tolvik::accrual {
namespace {

using namespace widgets;

// Everything that differs between the two kinds of sheet, so that the code below serves both
// without asking which one it has.
struct KindTexts {
    InterimKind kind;
    const char* program;
    const char* sheet;
    const char* picker;
    const char* printout;
    const char* nothingToPrint;
};

KindTexts textsOf(const QString& kind)
{
    if (kind == u"A")
        return {InterimKind::Advance, " Avansid ",        "Avansileht",
                " Avansilehed ",      " Avansileht nr. ", "    Sellel kuul pole ühtegi avansilehte."};
    // Any kind other than "A" is taken as an interim payment.
    return {InterimKind::Interim,         " Vahepealsed väljamaksed ",
            "Vahepealse väljamakse leht", " Vahepealse väljamakse lehed ",
            " Väljamakse leht nr. ",      "    Sellel kuul pole ühtegi vahepealse väljamakse lehte."};
}

Grid<InterimSheet>& sheetGrid(Panel& panel, std::vector<InterimSheet>& sheets)
{
    auto& grid = panel.grid(sheets);
    grid.column("Leht",
                [](const InterimSheet& sheet) {
                    // Padded to 8 characters, the width of the number field in askHeader, so that
                    // the dates line up.
                    return QString("  Nr.  " + padRight(sheet.number, 8) + "       (" + dateText(sheet.date) + ')');
                })
        .width(36);
    grid.showRows(8);
    return grid;
}

/// The operations on the sheets of one kind.
class Sheets {
public:
    // The texts are copied, while the company is held by reference and has to outlive the object.
    // The methods are const because they leave the members alone, although they do change the
    // tables.
    Sheets(Company& company, const KindTexts& texts) : company_(company), texts_(texts), staff_(company) {}

    void view(const InterimSheet* chosen) const
    {
        // The pointer is null when the grid has no sheet to stand on.
        if (!chosen)
            return teade("    Selle kuul pole veel lehti \n    sisestatud. ");
        // The header is asked for even when only the rows are to be seen. The list then opens
        // under the changed header, and only if changeSheet had no objection.
        const auto changed = askHeader(*chosen);
        if (changed && passes(changeSheet(company_, *chosen, *changed)))
            vanaleht(*changed);
    }

    void makeForAll() const
    {
        make([](int) { return true; },
             "  Enne avansi- või väljamaksu lehtede \n  tegemist peate moodustama tasusaajate \n"
             "  nimekirja.Selleks käivitage korraks \n  protseduur PALGAARVESTUS. ");
    }

    void makeForGroup() const
    {
        const auto groups = company_.table<Amgrupp>().all(Amgrupp::byName);
        if (const auto group = registers::pickFrom(
                " Valige ametigrupp ", choicesOf(groups, &Amgrupp::amgrupp, &Amgrupp::grupinimi, &Amgrupp::amgrupp),
                "  Valige AMETIGRUPP "))
            make(
                [&](int ik) { return staff_.hasContract(ik) && staff_.occupation(ik).amgrupp == group->as<QString>(); },
                tableMissing);
    }

    void makeForDepartment() const
    {
        const auto departments = company_.table<Osakond>().all(&Osakond::osakond);
        if (const auto department = registers::pickFrom(
                " Valige osakond ", choicesOf(departments, &Osakond::osakond, &Osakond::nimetus, &Osakond::osakond),
                "  Valige OSAKOND  "))
            make([&](int ik) { return staff_.hasContract(ik) && staff_[ik].osakond == department->as<QString>(); },
                 tableMissing);
    }

    void makeForChosen() const
    {
        struct Candidate {
            int ik;
            QString mark;
        };
        // The header is settled before the candidates are listed, so a refused sheet number costs
        // the user no marking.
        const auto sheet = askNewHeader();
        if (!sheet)
            return;
        std::vector<Candidate> candidates;
        // The banner is declared in the loop's initialiser: it is up before calculatedPersons runs
        // and gone before the window below opens.
        for (const Guard banner = company_.user().busy(" Nimekirja koostamine "); const int ik : calculatedPersons())
            candidates.push_back({ik, {}});

        Browser window(" Märkige ära isikud, keda võtta lehele! ");
        auto& grid = window.grid(candidates);
        grid.column("Isik", [&](const Candidate& row) { return staff_[row.ik].listName(); }).width(30);
        grid.column(" Teha leht (J/E)", &Candidate::mark).editable(1).upperCase();
        grid.setCurrentCell(0, 1);
        window.onQuickKey(
            QuickKey::F6, [&] { window.accept(); }, "Valmis");
        window.withoutSaving();
        if (!window.run())
            return;
        std::vector<int> persons;
        for (const Candidate& candidate : candidates)
            if (!isBlank(candidate.mark))
                persons.push_back(candidate.ik);
        fill(*sheet, persons);
    }

private:
    static constexpr auto tableMissing = "  Enne lehtede tegemist peate moodustama \n  tasusaajate nimekirja.\n"
                                         "  Selleks käivitage korraks protseduur \n  PALGAARVESTUS. ";

    // An empty refusal means the step went through; any other text is shown and the caller stops.
    static bool passes(const QString& refusal)
    {
        if (!refusal.isEmpty())
            teade(refusal);
        return refusal.isEmpty();
    }

    /// The persons of the calculation table, by name.
    std::vector<int> calculatedPersons() const
    {
        std::vector<int> persons;
        for (const Tariif& row : staff_.sorted(company_.table<Tariif>().all()))
            persons.push_back(row.ik);
        return persons;
    }

    /// The sheet's number and payout day; its month stays.
    std::optional<InterimSheet> askHeader(InterimSheet sheet) const
    {
        // A new sheet has no date yet and takes the company's current month; an existing one keeps
        // its own.
        const Month month = sheet.date.isValid() ? Month::of(sheet.date) : company_.month();
        // An invalid QDate has day 0, so a new sheet is offered day 1.
        int day = std::max(sheet.date.day(), 1);
        Window window(texts_.program);
        window.heading(QString::number(company_.month().year()) + ' ' + company_.monthName());
        const Field& number = window.text("L E H T nr.", sheet.number, 8);
        Panel& date = window.row();
        // The day has to exist in the sheet's month: 31 is turned down in April, and the focus
        // stays in the field.
        Field& dayField = date.integer("Väljamakse kuupäev", day, 2).onLeave([&] {
            return day >= 1 && day <= month.days() ? Leave::Allow : (valekuupaev(company_.user()), Leave::Stay);
        });
        date.note(month.firstDay().toString(".MM.yyyy"));
        window.footerButton("&Valmis", [&] { window.accept(); }).key("F6").tip("F6");
        window.closeButton();
        // Return leads from the number to the day, and from there accepts the window.
        window.onKey("Return", [&] { number.hasFocus() ? dayField.focus() : window.accept(); });
        if (!window.run())
            return std::nullopt;
        sheet.date = {month.year(), month.month(), day};
        return sheet;
    }

    // Starts from a header with nothing but the kind filled in. The result is absent both when the
    // user cancels and when the new sheet is refused, so callers simply stop.
    std::optional<InterimSheet> askNewHeader() const
    {
        const auto sheet = askHeader({.kind = texts_.kind});
        return sheet && passes(newSheetRefusal(company_, *sheet)) ? sheet : std::nullopt;
    }

    void make(const std::function<bool(int ik)>& takes, const QString& noTableNotice) const
    {
        const auto sheet = askNewHeader();
        if (!sheet)
            return;
        const std::vector<int> persons = calculatedPersons();
        // No persons here means that the calculation table is empty, hence the notice that tells
        // the user to run the payroll first. A condition that fits nobody is a different case:
        // makeSheet is then called with an empty list.
        if (persons.empty())
            return teade(noTableNotice);
        fill(*sheet, filtered(persons, takes));
    }

    void fill(const InterimSheet& sheet, const std::vector<int>& persons) const
    {
        // The lambda ends the banner before a refusal is shown or the sheet's list opens.
        const QString refusal = [&] {
            const Guard banner = company_.user().busy(" Lehe koostamine ");
            return makeSheet(company_, sheet, persons);
        }();
        if (passes(refusal))
            vanaleht(sheet);
    }

    void lisamine(List<Avanss>& list, const InterimSheet& sheet) const
    {
        const auto picked =
            registers::pickFrom(" Valige lisatav isik: ",
                                choicesOf(
                                    company_.table<Leping>().all(&Leping::ik), &Leping::ik, &Leping::ik,
                                    [&](const Leping& contract) { return staff_[contract.ik].listName(); },
                                    [&](const Leping& contract) { return staff_.occupation(contract.ik).amnim; }));
        if (!picked)
            return;
        const int ik = picked->as<int>();
        // False means that the person is already on the sheet. The row is selected either way, so
        // the cursor ends up on that person whether just added or found there.
        if (!addToSheet(company_, sheet, ik))
            teade("Isik koodiga " + padLeft(QString::number(ik), 4) + " on avatud lehel!");
        list.select([&](const Avanss& row) { return row.ik == ik; });
    }

    /// One pass over the sheet's list, from the row at `recno`. Returns the row at which another one starts, or 0.
    int avansid(const InterimSheet& sheet, int recno) const
    {
        List<Avanss> list(texts_.sheet, [&] { return staff_.sorted(rowsOn(company_, sheet)); });
        list.above().heading("Nr. " + sheet.number.trimmed() + "  (" + dateText(sheet.date) + ')');
        list.column("Nimi", [&](const Avanss& row) { return staff_[row.ik].listName(); }).width(30);
        list.column("Ametikoht", [&](const Avanss& row) { return staff_.occupation(row.ik).amnim; }).width(20);
        // The new amount is already in the row when this runs, and old holds the previous one. An
        // equal amount is let through without a save. Otherwise sentRefusal is asked first, then
        // summa_va stores the amount; a refusal or a failure in either step puts the old amount
        // back. On success the row is replaced by the one that summa_va returned.
        list.column("Summa", &Avanss::summa).editable().onLeave([&](Avanss& row, const Value& old) {
            if (row.summa == old.as<Number>())
                return Leave::Allow;
            if (const QString refusal = sentRefusal(company_, row); !refusal.isEmpty()) {
                teade(refusal);
                return Leave::Undo;
            }
            SavedInterim saved;
            if (!guarded([&] { saved = summa_va(company_, row, row.summa); }))
                return Leave::Undo;
            if (saved.refusal) {
                teade(saved.refusal.text);
                return Leave::Undo;
            }
            row = saved.row;
            return Leave::Allow;
        });
        list.grid().setCurrentCell(0, 2);
        // Returns to the row from which the previous pass was left; recno is 0 on the first pass.
        list.grid().select([&](const Avanss& row) { return row.recno == recno; });
        Panel& total = list.row();
        total.stretch();
        total.shown("KOKKU  (F5)", [&] { return sum(list.rows(), &Avanss::summa); });

        // Remembers that F5 was pressed, which the return value below depends on.
        bool summed = false;
        list.onF5("Summa", [&] { summed = true; });
        list.onAdd([&] { lisamine(list, sheet); });
        list.onDelete([&](const Avanss& row) {
            // Declared outside the block so that it outlives the banner, which must be gone before
            // the message appears.
            QString refusal;
            {
                const Guard banner = company_.user().busy("Kustutamine ... ");
                refusal = removeFromSheet(company_, row);
            }
            if (!refusal.isEmpty())
                teade(refusal);
        });
        list.run();
        const Avanss* last = list.grid().current();
        // Another pass follows only after F5 on a row other than the last. With three rows, F5 on
        // the second returns its recno and the list opens there again; on the third it returns 0
        // and the editing ends. The test of last has to come before back(), because an empty list
        // has no last row.
        return summed && last && last != &list.rows().back() ? last->recno : 0;
    }

    void vanaleht(const InterimSheet& sheet) const
    {
        int recno = 0;
        // At least one pass is made. dropEmptyRows runs after every pass, the final one included,
        // and therefore before the list is read again.
        do {
            recno = avansid(sheet, recno);
            dropEmptyRows(company_, sheet);
        } while (recno != 0);
    }

    Company& company_;
    KindTexts texts_;
    Staff staff_;
};

/// The number of the sheet to print; absent when the user has gone back.
std::optional<QString> avan_try(const QString& title, std::vector<InterimSheet> sheets)
{
    Window window(title);
    auto& grid = sheetGrid(window, sheets);
    grid.onActivate([&](InterimSheet&) { window.accept(); });
    window.footerButton("T&rükkida ...", [&] { window.accept(); });
    window.footerButton("Abi", [] {}).enabledWhen([] { return false; });
    window.closeButton();
    // The current row is used without a check, so sheets must not be empty; av_leht makes sure of
    // that before calling.
    return window.run() ? std::optional(grid.current()->number) : std::nullopt;
}

} // namespace

void avanss(Company& company, const QString& kind)
{
    if (company.table<Ik>().isEmpty())
        return teade2("Puuduvad andmed isikute kohta.");
    const Guard opened = company.ava<Avanss>();
    const KindTexts texts = textsOf(kind);
    const Sheets operations(company, texts);
    std::vector<InterimSheet> sheets = interimSheets(company, {texts.kind});
    // Wraps an operation for a button: sheets is read again even if guarded caught a failure,
    // since part of the work may have been done. The grid shows this same vector, so it must be
    // assigned to and not replaced by another. The operation is copied into the result, which is
    // called long after avan has returned.
    const auto avan = [&](const Action& operation) {
        return [&, operation] {
            guarded(operation);
            sheets = interimSheets(company, {texts.kind});
        };
    };

    Window window(texts.program);
    auto& grid = sheetGrid(window, sheets);
    // The current sheet is looked up at the time of the call, so one action serves the button and
    // the activation of a row.
    const Action view = avan([&] { operations.view(grid.current()); });
    grid.onActivate([&](InterimSheet&) { view(); });
    window.wideButton("&Vaadata olemasolevat lehte", view).focus();
    window.wideButton("&Koostada ühine leht", avan([&] { operations.makeForAll(); }));
    window.wideButton("Koostada leht &ametigruppide kaupa", avan([&] { operations.makeForGroup(); }));
    window.wideButton("Koostada leht &osakondade kaupa", avan([&] { operations.makeForDepartment(); }));
    window.wideButton("Koostada leht valitud &isikutele", avan([&] { operations.makeForChosen(); }));
    window.closeButton();
    window.run();
}

void av_leht(Company& company, const QString& kind)
{
    const KindTexts texts = textsOf(kind);
    const auto sheets = [&] {
        const Guard banner = company.user().busy("Andmebaaside avamine ... ");
        // Vacation pay sheets are offered along with those of the requested kind. The banner ends
        // with the lambda, before the picker or the notice opens.
        return interimSheets(company, {texts.kind, InterimKind::VacationPay});
    }();
    if (sheets.empty())
        return teade2(texts.nothingToPrint);
    const auto number = avan_try(texts.picker, sheets);
    if (!number)
        return;
    const auto rows = printedRows(company, texts.kind, *number);
    // Sheets whose amounts are all zero end here, so no empty printout is made.
    if (rows.empty())
        return messageBox(" Sellel lehel pole ühtegi nullist erineva summaga isikut");
    const QString title = texts.printout + *number;
    trykk(company, title, vahemaks(company, texts.kind, title, rows));
}

} // namespace tolvik::accrual
