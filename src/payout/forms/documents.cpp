/*
 * Lists the pay documents and edits one as a grid of lines. The form works on copies: a change in
 * the grid recomputes the line's sum and sets changed_, and the lines reach the table only when
 * save() hands them to saveDocument, along with the state each was opened in. Renaming is the
 * exception and takes effect on leaving the field. Closing and printing offer to save first, and
 * closing after such a save runs ymbera for the persons on the lines.
 */
#include "payout/documents.h"
#include "payout/forms/programs.h"
#include "registers/forms/choices.h"
#include "registers/forms/programs.h"
#include "registers/persons.h"
#include "widgets/list.h"
#include "widgets/messages.h"
#include "widgets/print_dialog.h"

namespace tolvik::payout {
namespace {

using namespace widgets;

constexpr int t_maxarv = 42;

// Derives from Tasud so that the lines can be copied as plain pays for saving, which leaves
// `place` and `opened` behind.
struct Line : Tasud {
    /// Its place in the order of entry.
    int place = 0;
    /// As the form read or last stored it; blank for a line not yet stored.
    Tasud opened;
};

/// `tasu_d`: one document as a grid.
class DocumentForm {
public:
    DocumentForm(Company& company, const QString& name) : company_(company), name_(name), storedName_(name)
    {
        if (!name.isEmpty())
            for (const Tasud& pay : company.table<Tasud>().where(&Tasud::doknimi, name))
                lines_.push_back({pay, static_cast<int>(lines_.size()), pay});
        // There is always at least one line: reorder() reads the current one and the grid's end
        // handler the last one, without testing for an empty grid.
        if (lines_.empty())
            lines_.emplace_back();

        window_.heading("Tasud");
        Panel& head = window_.row();
        head.text("Dokument:", name_, 20).onLeave([this] { return rename(); });
        head.options("", order_, {"Sisestamise järjekorras", "Nimede järjekorras"}, true).onChange([this] {
            reorder();
        });
        grid_ = &window_.grid(lines_);
        addColumns();
        // A line without a person is left out because saving drops it.
        window_.row().shown(
            "Kokku:", [this] { return sum(lines_, [](const Line& line) { return line.ik != 0 ? line.summa : 0; }); });

        window_.footerButton("T&rüki", [this] { print(); }).key("F3");
        window_.footerButton("Tasu&liigid...", [this] {
            // The list of types may have been edited, so books_ is rebuilt and the column gets its
            // choices anew. Sums already in the grid are not recomputed here.
            registers::payTypeList(company_);
            books_.emplace(company_);
            typeColumn_->choices(registers::payTypeChoices(company_));
        });
        window_.footerButton("&Salvesta", [this] { save(); });
        window_.closeButton();
        // The keys all go through close(), which offers to save; accepting the window directly
        // would lose the changes silently.
        window_.onEscape([this] { close(); });
        for (const char* key : {"F10", "Ctrl+U"})
            window_.onKey(key, [this] { close(); });
    }

    void run() { window_.run(); }

private:
    const Ttyyp& kindOf(const Line& line) const { return books_->types().kindOf(line.liik); }

    void addColumns()
    {
        // Once something of a line has been paid, its person and type are fixed, the same rule
        // that saveDocument applies to lines paid meanwhile. The quantities stay open and only
        // give a notice.
        const auto unpaid = [](const Line& line) { return line.makstud.isZero(); };
        grid_->showRows(14);
        // A new person changes the sum of a percentage, which follows from that person's base pay;
        // another sum is kept as it stands.
        grid_->column("Töötaja nimi", &Line::ik)
            .choices(registers::personChoices(registers::employees(company_)))
            .showing([this](const Line& line) { return persons_[line.ik].listName(); })
            .width(22)
            .editableWhen(unpaid)
            .onChange([this](Line& line) { recompute(line, line.protsent); });
        typeColumn_ = grid_->column("Tasu liik", &Line::liik)
                          .choices(registers::payTypeChoices(company_))
                          .width(20)
                          .editableWhen(unpaid)
                          .onChange([this](Line& line) {
                              // Must come before the sum, because it replaces the quantities with
                              // the defaults of the new type. What was typed for the old type is
                              // lost.
                              startLine(line, *books_);
                              recompute(line, true);
                          });
        addQuantity("Kogus", &Line::kogus1, [this](const Line& line) {
            return company_.on_vma() || !registers::isPercentOfHours(kindOf(line));
        });
        addQuantity("Kogus", &Line::kogus2, [this](const Line& line) { return kindOf(line).yhik2 != 0; });
        // A percentage of hours opens this column even when its type has no third unit.
        addQuantity("Tasumäär", &Line::kogus3, [this](const Line& line) {
            return kindOf(line).yhik3 != 0 || registers::isPercentOfHours(kindOf(line));
        });
        // Grey marks a percentage whose sum is still 0, as in an accrual-model month, where the
        // calculation has yet to fill it in.
        grid_->column("Summa", &Line::summa).greyWhen([](const Line& line) {
            return line.protsent && line.summa.isZero();
        });
        grid_->column("Osakond", &Line::osakond)
            .choices(choicesOf(company_.table<Osakond>().all(Osakond::byName), &Osakond::osakond, &Osakond::nimetus))
            .onChange([this](Line&) { changed_ = true; });
        grid_->onPastEnd([this] {
            // With 41 lines a 42nd is added; with 42 the user gets the notice instead. Longer
            // documents from the table are still shown in full.
            if (std::ssize(lines_) >= t_maxarv)
                return company_.user().notify("Rohkem ridu lisada ei saa!");
            // A line that is still blank needs no successor; Tab then leaves the grid.
            if (lines_.back().ik != 0 || lines_.back().liik != 0)
                lines_.push_back({{}, static_cast<int>(lines_.size())});
        });
    }

    void addQuantity(const QString& heading, Number Tasud::*quantity, const std::function<bool(const Line&)>& isUsed)
    {
        grid_->column(heading, quantity)
            .decimals(4)
            .editable(7)
            .editableWhen(isUsed)
            .onChange([this, quantity](Line& line) {
                recompute(line, true);
                // The new quantity stays either way. With 100 paid, going from 10 to 8 at a rate
                // of 10 gives 80 and a notice, while 100 or more gives none. A line with nothing
                // paid is not compared, or a negative sum would bring up the notice.
                if (line.makstud.isZero() || line.summa >= line.makstud)
                    return;
                teade2(quantity == &Tasud::kogus1
                           ? "Summa (" + formatted(line.summa) + ") on väiksem juba välja makstud summast!(" +
                                 formatted(line.makstud) + ") "
                           : "Summa on väiksem juba välja makstud summast!");
            });
    }

    void recompute(Line& line, bool sumChanges)
    {
        if (sumChanges)
            line.summa = lineSum(line, *books_);
        changed_ = true;
    }

    Leave rename()
    {
        name_ = name_.trimmed();
        // Stored pays are renamed at once, without waiting for a save. For a document not yet
        // stored, this only checks that the name is free.
        if (name_ != storedName_.trimmed() && !renameDocument(company_, storedName_, name_)) {
            messageBox("See dokumendinimi on juba kasutusel");
            return Leave::Stay;
        }
        // Lines that were saved without a name get it with the next save.
        changed_ |= storedName_.isEmpty() && !name_.isEmpty() && std::ranges::any_of(lines_, &Line::recno);
        if (!storedName_.isEmpty() && name_ != storedName_.trimmed())
            storedName_ = name_;
        return Leave::Allow;
    }

    void reorder()
    {
        // The line is remembered by its place, since its index changes with the sorting.
        const int current = grid_->current()->place;
        lines_ = sortedBy(std::move(lines_), &Line::place);
        if (order_ == 2)
            lines_ = persons_.sorted(std::move(lines_));
        grid_->select([&](const Line& line) { return line.place == current; });
    }

    /// False, with the refusal shown, when nothing was stored.
    bool save()
    {
        std::vector<Tasud> opened;
        opened.reserve(lines_.size());
        for (const Line& line : lines_)
            opened.push_back(line.opened);
        // saveDocument pairs lines and opened states by index, so both are built from lines_ in
        // its present order.
        const SavedDocument saved = saveDocument(company_, name_, {lines_.begin(), lines_.end()}, opened);
        if (saved.refusal) {
            messageBox(saved.refusal.text);
            return false;
        }
        // Takes over what was stored, by position. New lines thereby get their recno, without
        // which the next save would add them a second time, and `opened` becomes the base for
        // finding later changes. `place` is kept.
        for (size_t index = 0; index < saved.lines.size(); ++index)
            static_cast<Tasud&>(lines_[index]) = lines_[index].opened = saved.lines[index];
        storedName_ = name_;
        changed_ = false;
        return true;
    }

    /// Whether the changes were stored; `refused` hears when the user wanted them stored and they were not.
    bool offerSave(bool* refused = nullptr)
    {
        // The return value alone cannot tell a "no" from a failed save, as both give false.
        // `refused` is true only for the second, which is how close() knows to stay open.
        const bool wanted = teade2a("Dokumendis tehtud muudatused on salvestamata! Kas soovite salvestada?");
        const bool stored = wanted && save();
        if (refused)
            *refused = wanted && !stored;
        return stored;
    }

    void close()
    {
        // The field being edited is finished first, so that its value and its effect on changed_
        // count below; if it cannot be finished, the form stays.
        if (!window_.finishField())
            return;
        bool refused = false;
        if (changed_ && offerSave(&refused)) {
            // Built after the save instead of using books_, which was read before it.
            const Books books(company_);
            std::set<int> done;
            // A person with several lines is handled once: insert() reports false from the second
            // line on.
            for (const Line& line : lines_)
                if (done.insert(line.ik).second)
                    for (const QString& notice : ymbera(books, line.ik))
                        teade5(notice);
        }
        // A refused save keeps the form, so that nothing typed is lost without a word.
        if (!refused)
            window_.accept();
    }

    void print()
    {
        // Changes must be stored before printing; declining cancels the printout, too.
        if (changed_ && !offerSave())
            return;
        printing::Table<Line> table;
        table.rowNumber("Jrk");
        table.column("Töötaja nimi", [this](const Line& line) { return persons_[line.ik].listName(); });
        table.column("Tasu liik", [this](const Line& line) { return books_->types()[line.liik].liik; });
        table.column("Osakond", &Line::osakond);
        table.column("Kogus", &Line::kogus1).decimals(-1);
        table.column("Kogus", &Line::kogus2).decimals(-1);
        table.column("Tasumäär", &Line::kogus3).decimals(-1);
        table.column("Summa", &Line::summa).sum();
        printing::Report report("tasu_d", "Lisatasu arvestusleht", company_);
        report.fields({{"Dokument:", name_}});
        // Only lines with a recno are printed, which leaves out the blank line at the end of the
        // grid.
        report.add(table, filtered(lines_, &Line::recno));
        report.signatures({"Koostas", "Kinnitas"});
        preview(report);
    }

    Company& company_;
    const registers::Persons persons_{company_};
    std::optional<Books> books_{std::in_place, company_};
    QString name_;
    /// The name that its rows are stored under; empty while there are none.
    QString storedName_;
    std::vector<Line> lines_;
    // The number of the chosen option: 1 for the order of entry, 2 for that of names.
    int order_ = 1;
    bool changed_ = false;
    // Declared after name_, order_ and lines_, to which its fields are bound, so it is destroyed
    // before them.
    Window window_{"Lisatasu arvestusleht"};
    Grid<Line>* grid_ = nullptr;
    std::optional<ColumnOf<Line>> typeColumn_;
};

} // namespace

void tasu_v(Company& company)
{
    const Guard opened = company.ava<Tasud>();
    // Before the list first reads the names. A document saved without a name while the list is
    // open therefore appears as "Nimetu" until the program is entered again.
    nameLoosePays(company);
    const auto shown = [](const QString& name) { return name.isEmpty() ? "Nimetu" : name; };
    List<QString> list("Lisatasu arvestuslehed", [&] { return documentNames(company); });
    list.withButtons("&Lisa", "&Paranda", "K&ustuta");
    list.column("Dokument", shown).width(36);
    list.grid().onRightClick([&] { list.reload(); });
    list.onAdd([&] { DocumentForm(company, {}).run(); });
    list.onEdit([&](const QString& name) { DocumentForm(company, name).run(); });
    list.onDelete([&](const QString& name) {
        if (kusimus("Kas soovite kustutada kõik tasud dokumendil: " + shown(name)) &&
            !deleteDocument(company, shown(name)))
            teade2("Dokumenti ei saa kustutada, kuna seal on väljamakstud tasusid!");
    });
    list.run();
}

} // namespace tolvik::payout
