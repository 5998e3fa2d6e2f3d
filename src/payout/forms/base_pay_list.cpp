/*
 * Lists the base-pay rows and leads from them to the contract card, to deletion and to the printed
 * table. The list's load function fetches the rows together with the names and the persons who can
 * still get a contract, so that a reload brings all three up to date. A single Filter is shared by
 * the three choices, the load function and the heading of the printout.
 */
#include "payout/base_pay.h"
#include "payout/forms/programs.h"
#include "registers/contracts.h"
#include "registers/persons.h"
#include "widgets/list.h"
#include "widgets/messages.h"
#include "widgets/print_dialog.h"

namespace tolvik::payout {
namespace {

using namespace widgets;

/// At most one of the three is set.
struct Filter {
    QString department;
    int occupation = 0;
    QString group;

    // A criterion that is blank or 0 lets every row through. The group is not on the contract but
    // on its occupation, hence the second argument.
    bool passes(const Leping& contract, const Ametid& held) const
    {
        return (department.isEmpty() || contract.osakond == department) &&
               (occupation == 0 || contract.amkood == occupation) && (group.isEmpty() || held.amgrupp == group);
    }
    QString text(Company& company) const
    {
        if (!department.isEmpty())
            return "Osakond: " + company.table<Osakond>().lookUp(&Osakond::osakond, department).nimetus;
        if (occupation != 0)
            return "Amet: " + company.table<Ametid>().lookUp(&Ametid::amkood, occupation).amnim;
        return group.isEmpty() ? ""
                               : "Ametigrupp: " + company.table<Amgrupp>().lookUp(&Amgrupp::amgrupp, group).grupinimi;
    }
};

std::vector<Pohip> basePayRows(Company& company, const Filter& filter)
{
    // Both tables are read once and keyed, so that the filter needs no query for each row.
    const auto contracts = keyedBy(company.table<Leping>().all(), &Leping::ik);
    const auto occupations = keyedBy(company.table<Ametid>().all(), &Ametid::amkood);
    return registers::Persons(company).sorted(filtered(company.table<Pohip>().all(), [&](const Pohip& row) {
        const Leping& contract = lookUp(contracts, row.ik);
        return filter.passes(contract, lookUp(occupations, contract.amkood));
    }));
}

void addFilters(List<Pohip>& list, Company& company, Filter& filter)
{
    const auto only = [&]<class T>(T Filter::*chosen) {
        // `chosen` is captured by value because it is gone by the time the handler runs; the
        // references lead to objects of the caller, which outlive the list's run.
        return [&, chosen] {
            // Clears all three criteria and puts back just the one chosen. With department "02"
            // set and occupation 7 picked, the filter goes from {"02", 7, ""} to {"", 7, ""}.
            const T value = std::exchange(filter, {}).*chosen;
            filter.*chosen = value;
            // A filter that matches nobody is dropped altogether, so the user gets the full list
            // rather than an empty one. An emptied choice is not tested.
            if (!Value(value).isEmpty() && basePayRows(company, filter).empty()) {
                messageBox("Filtriga sobivaid isikuid pole!", "Teade", Mark::Warning);
                filter = {};
            }
            list.reload();
            list.grid().focus();
        };
    };
    Panel& row = list.row();
    row.choice("Osakonna filter:", filter.department,
               choicesOf(company.table<Osakond>().all(Osakond::byName), &Osakond::osakond, &Osakond::nimetus))
        .onChange(only(&Filter::department));
    row.choice("Ameti filter:", filter.occupation,
               choicesOf(company.table<Ametid>().all(Ametid::byName), &Ametid::amkood, &Ametid::amnim))
        .onChange(only(&Filter::occupation));
    row.choice("Ametigrupi filter:", filter.group,
               choicesOf(company.table<Amgrupp>().all(Amgrupp::byName), &Amgrupp::amgrupp, &Amgrupp::grupinimi))
        .onChange(only(&Filter::group));
}

void remove(Company& company, int ik)
{
    // Asked before the question, so that the user does not confirm a deletion that cannot happen.
    // deleteContract looks again, since a payout may come while the question is open; its refusals
    // are shown by the same loop.
    QStringList refusals = contractDeletionRefusals(company, ik);
    if (refusals.isEmpty() && kusimus(registers::contractDeletionQuestion(company.table<Ik>().lookUp(&Ik::ik, ik)))) {
        // Ends with this block, so the banner is gone before any refusal is shown.
        const Guard banner = company.user().busy("Kustutamine ... ");
        refusals = deleteContract(company, ik);
    }
    for (const QString& refusal : refusals)
        teade2(refusal);
}

printing::Report tableLayout(Company& company, const std::vector<Pohip>& rows, const std::map<int, QString>& names,
                             const QString& filter)
{
    printing::Table<Pohip> table;
    table.rowNumber("Jrk");
    table.column("Töötaja nimi", [&](const Pohip& row) { return lookUp(names, row.ik); });
    table.column("Normtunde", &Pohip::normtund).sum();
    table.column("Põhitunde", &Pohip::pohitund).sum();
    table.column("Tööpäevi", &Pohip::toopaevi);
    // A monthly or hourly rate gets no total, as adding up rates of different persons says
    // nothing.
    table.column("Kuupalk", &Pohip::kuupalk).blankZero();
    table.column("Tunnihinne", &Pohip::pohi_th).blankZero();
    table.column("Brutopalk", &Pohip::brutopalk).sum();
    printing::Report report("POH_TAB", "Palgaarvestuse tabel", company);
    // Without a filter the text would end in the blanks that follow the time; trimming removes
    // them.
    report.text((e_kuupaev(today()) + now().toString("  HH:mm   ") + filter).trimmed());
    report.add(table, rows);
    return report;
}

} // namespace

void pohip(Company& company, const QString& mida)
{
    // These three are captured by reference in the list's callbacks, so they are declared before
    // it and live until its run ends.
    Filter filter;
    std::map<int, QString> names;
    std::vector<Ik> candidates;
    List<Pohip> list(mida == u"1" ? "Põhipalga arvestused" : "Töölepingud", [&] {
        names = namesWithOccupation(company);
        // Lacking either record is enough: a person with a contract but no base-pay row is not in
        // the list and could not be opened from there.
        candidates = filtered(company.table<Ik>().all(Ik::byName), [&](const Ik& person) {
            return !company.table<Leping>().contains(&Leping::ik, person.ik) ||
                   !company.table<Pohip>().contains(&Pohip::ik, person.ik);
        });
        return basePayRows(company, filter);
    });
    list.column("Töötaja nimi", [&](const Pohip& row) { return lookUp(names, row.ik); }).width(34);
    list.column("Põhitunde", &Pohip::pohitund);
    list.column("Normtunde", &Pohip::normtund);
    list.column("Brutopalk", &Pohip::brutopalk);
    list.column("Kuupalk", &Pohip::kuupalk);
    addFilters(list, company, filter);

    Button& add = list.footerButton("&Lisa", [&] {
        det_lep(company, 0, candidates);
        list.reload();
        list.grid().setCurrentIndex(0);
        list.grid().focus();
    });
    // The condition also sets the tip, so the number of persons in it follows each reload: " isik"
    // for one, " isikut" for more.
    add.key("Ctrl+N").enabledWhen([&] {
        add.tip(candidates.empty() ? "Teil pole isikuid, kellel puudub leping"
                                   : QString::number(candidates.size()) +
                                         (candidates.size() > 1 ? " isikut" : " isik") + ", kellel puudub leping");
        return !candidates.empty();
    });
    list.withButtons({}, "&Paranda", "K&ustuta", "T&rüki");
    list.onKey("Ctrl+U", [&] { list.accept(); });
    list.onEdit([&](const Pohip& row) { det_lep(company, row.ik); });
    list.onDelete([&](const Pohip& row) { remove(company, row.ik); });
    list.onPrint([&] {
        // Prints the rows that the list holds at that moment, so the filter applies to the
        // printout as well.
        trykk(company, " Palgaarvestuse tabel ", tableLayout(company, list.rows(), names, filter.text(company)));
    });
    list.run();
}

} // namespace tolvik::payout
