/*
 * Runs the windows for the month's vacations and for the read-only archive of all of them. The
 * month's list adds, corrects and deletes, and showList then reloads the rows and returns the
 * window to browsing. The members adding_ and person_ decide which controls are enabled, so that
 * starting, choosing a person and choosing a kind follow one another. A row on the screen can be
 * out of date, so a vacation is read again by its id before it is changed.
 */
#include "absence/vacations.h"
#include "absence/forms/programs.h"
#include "absence/forms/vacation_card.h"
#include "registers/forms/choices.h"
#include "registers/persons.h"
#include "widgets/list.h"
#include "widgets/messages.h"

namespace tolvik::absence {
namespace {

using namespace widgets;

void addColumns(Grid<ListedVacation>& grid, bool withAllDates)
{
    // Unless withAllDates is set, a compensation gets a null date in both date columns.
    const auto date = [withAllDates](QDate Puhkused::*field) {
        return [=](const Puhkused& row) {
            return withAllDates || row.liik != VacationKind::Compensation ? row.*field : QDate();
        };
    };
    grid.showRows(14);
    grid.column("Nimi", &ListedVacation::name).width(28);
    grid.column("Algus", date(&Puhkused::algus)).width(10);
    grid.column("Lõpp", date(&Puhkused::lopp)).width(10);
    grid.column("Päevi", [](const Puhkused& row) { return row.paevi; });
    grid.column("Liik", [](const Puhkused& row) { return QString(QLatin1Char(static_cast<char>(row.liik))); });
}

class VacationList : public Window {
public:
    explicit VacationList(Company& company)
        : Window("Puhkused"), company_(company), rows_(vacationsOfMonth(company)), grid_(grid(rows_))
    {
        addColumns(grid_, false);
        grid_.onActivate([this](ListedVacation&) { edit(); });
        // Choosing a person turns the list's actions off until showList sets person_ back to 0.
        Panel& actions = row().enabledWhen([this] { return person_ == 0; });
        actions.button("&Lisa", [this] { startAdding(); }).key("Ctrl+N");
        actions.button("&Parandada", [this] { edit(); }).key("F8");
        actions.button("&Kustutada", [this] { remove(); }).key("Ctrl+T");

        const auto adding = [this] { return adding_; };
        Panel& chooser = column().enabledWhen(adding);
        picker_ = &chooser.choice("Töötaja:", person_, registers::personChoices(registers::employees(company)))
                       .onChange([this] { checkContract(); });
        Panel& kinds = chooser.row().enabledWhen([this] { return person_ != 0; });
        kinds.button("&Korraline puhkus", [this] { add(VacationKind::Regular); });
        kinds.button("Puhkusetasu ko&mpensatsioon", [this] { add(VacationKind::Compensation); });
        kinds.button("&Lisapuhkus", [this] { add(VacationKind::Additional); });
        closeButton();
    }

private:
    void startAdding()
    {
        // The picker's panel is enabled by adding_, so the flag is set before the refresh, and the
        // refresh is made before the focus.
        adding_ = true;
        refresh();
        picker_->focus();
    }

    void checkContract()
    {
        if (!isContradictory(company_.table<Leping>().lookUp(&Leping::ik, person_)))
            return;
        teade("Vastuolulised lepingutingimused");
        showList();
    }

    // The form finishes before showList clears person_, because the argument is evaluated first.
    void add(VacationKind kind) { showList(editVacation(company_, VacationDraft(company_, person_, kind))); }

    /// As it is stored now.
    std::optional<Puhkused> chosen()
    {
        // Empty when no row is current, or when the vacation was deleted after the list was
        // loaded.
        return grid_.current() ? company_.table<Puhkused>().find(&Puhkused::id, grid_.current()->id) : std::nullopt;
    }

    void edit()
    {
        const auto vacation = chosen();
        if (!vacation)
            return cancel();
        editVacation(company_, VacationDraft(company_, *vacation));
        showList(vacation->id);
    }

    void remove()
    {
        const bool confirmed = kusimus("Kas kustutame puhkuse?");
        const auto vacation = chosen();
        if (!vacation)
            return cancel();
        // Without a confirmation nothing is locked or deleted, and the code still ends in
        // showList. The lock is held until the function returns, so it covers the deletion and the
        // reload.
        const Guard lock = confirmed ? registers::lockPerson(company_, vacation->ik) : Guard([] {});
        if (!lock)
            return showList();
        if (const QString refusal = confirmed ? deleteVacation(company_, vacation->id) : QString(); !refusal.isEmpty())
            teade2(refusal);
        showList();
    }

    void showList(std::optional<int> id = {})
    {
        adding_ = false;
        person_ = 0;
        rows_ = vacationsOfMonth(company_);
        // Comes after the reload, so that a vacation just saved can be found. An empty id equals
        // no row's id.
        grid_.select([id](const Puhkused& row) { return row.id == id; });
        grid_.focus();
    }

    Company& company_;
    // Declared before grid_, since members are initialised in this order and the grid is made from
    // these rows.
    std::vector<ListedVacation> rows_;
    Grid<ListedVacation>& grid_;
    Field* picker_ = nullptr;
    bool adding_ = false;
    int person_ = 0;
};

void showArchive(Company& company)
{
    // Declared before the window, so that the rows are destroyed after it.
    std::vector<ListedVacation> rows = withPersons(company, company.table<Puhkused>().all());
    Window window("Puhkuste arhiiv");
    auto& grid = window.grid(rows);
    addColumns(grid, true);
    const auto view = [&] { grid.current() ? viewVacation(company, *grid.current()) : window.cancel(); };
    grid.onActivate([&](ListedVacation&) { view(); });
    window.footerButton("&Vaadata", view);
    window.closeButton();
    window.run();
}

} // namespace

void pkellele(Company& company, const QString& archive)
{
    // Held until the chosen window has closed.
    const Guard inUse = company.ava<Puhkused>();
    if (archive == u"1")
        showArchive(company);
    else
        VacationList(company).run();
}

} // namespace tolvik::absence
