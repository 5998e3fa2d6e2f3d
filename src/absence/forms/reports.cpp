/*
 * The start cards of the absence reports: each asks for its terms, collects the data and opens a
 * preview. The reports of sick leave and vacations share a card for the period, the liabilities
 * can also go to a spreadsheet file, and the certificate takes its terms from the program's
 * argument without a card. The cards write straight into local variables, which are read only
 * after the card was confirmed.
 */
#include "absence/forms/pictures.h"
#include "absence/forms/programs.h"
#include "absence/layouts/layouts.h"
#include "absence/taxed_income.h"
#include "printing/exports.h"
#include "registers/forms/choices.h"
#include "storage/file.h"
#include "widgets/file_dialogs.h"
#include "widgets/messages.h"
#include "widgets/print_dialog.h"

#include <QAbstractButton>
#include <QFileInfo>

namespace tolvik::absence {
namespace {

using namespace widgets;

/// Asks for a period, which at first is the year up to the end of the active month.
struct PeriodCard : Card {
    // With June 2003 as the active month the period starts out as 01.01.2003 to 30.06.2003.
    PeriodCard(const QString& title, Month month)
        : Card(title, "&Alustada"), first(month.year(), 1, 1), last(month.lastDay())
    {
        Panel& period = row();
        period.date("Alates ", first);
        period.date("kuni ", last);
    }

    bool hasPeriod() const { return first.isValid() && last.isValid(); }

    QDate first;
    QDate last;
};

enum class Output { Preview = 1, Spreadsheet };

void exportLiabilities(Company& company, const std::vector<Liability>& rows)
{
    QString path = chooseFileToSave("Exceli tabel", company.folder().path(), "Exceli tabel (*.xls)");
    // An empty path means that no file was chosen, and nothing is written.
    if (path.isEmpty())
        return;
    // The ending is added only to a name without one: "kohustus" becomes "kohustus.xls", but
    // "kohustus.dbf" stays as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += ".xls";
    storage::writeFile(path, printing::exportExcel(storage::dbfOf(rows)));
}

} // namespace

void haigrepo(Company& company)
{
    PeriodCard card("Haiguslehed", company.month());
    card.saveWhen([&] { return card.hasPeriod(); });
    if (card.run())
        preview(sickLeaveReport(company, card.first, card.last));
}

void puhkrepo(Company& company)
{
    struct Tick {
        VacationKind kind;
        const char* caption;
        bool set = true;
    };
    // The tick boxes are bound to the set fields of these elements, so the array is declared
    // before the card and outlives it.
    std::array<Tick, 3> ticks{{{VacationKind::Regular, " Korralised puhkused"},
                               {VacationKind::Additional, " Lisapuhkused"},
                               {VacationKind::Compensation, " Puhkuse kompensatsioonid"}}};
    PeriodCard card("Puhkused", company.month());
    // The loop goes by reference, as a copy would leave the box bound to a variable that ends with
    // the round. The picture is given only when the field's widget really is a button.
    for (Tick& tick : ticks)
        if (auto* box = qobject_cast<QAbstractButton*>(card.check(tick.caption, tick.set).widget()))
            showPictureOf(tick.kind, *box);
    // At least one kind must be ticked, so the list built below is never empty.
    card.saveWhen([&] { return card.hasPeriod() && std::ranges::any_of(ticks, &Tick::set); });
    if (!card.run())
        return;
    std::vector<VacationKind> kinds;
    for (const Tick& tick : ticks)
        if (tick.set)
            kinds.push_back(tick.kind);
    preview(vacationReport(company, card.first, card.last, kinds));
}

void pk_aru(Company& company)
{
    QString department;
    bool withActiveMonth = true;
    Output output = Output::Preview;
    Card card("Puhkusekohustuse aruanne", "&Alustada");
    card.heading("Seisuga " + dateText(company.month().lastDay()));
    registers::codeWithName(card, "Osakond:", department, registers::departmentChoices(company));
    card.check("Päevatasu leidmisel arvestuskuu", withActiveMonth);
    card.options({}, output, {"Trükivorm", "Exceli tabel"}, true);
    if (!card.run())
        return;
    const std::vector<Liability> rows = liabilities(company, department, withActiveMonth);
    // An empty result is explained by a message in place of an empty printout or file, whichever
    // output was chosen.
    if (rows.empty())
        messageBox("Ei leidnud ühtegi töötajat, kellel oleks määratud puhkusepäevade arv ja puhkusekohustuse algus!",
                   "Teade", Mark::Warning);
    else if (output == Output::Preview)
        preview(liabilityReport(company, rows, department));
    else
        exportLiabilities(company, rows);
}

void hlehtkp(Company& company, const QString& argument)
{
    // The argument is cut at single spaces: in "person 200301 200306" place 1 is 200301 and place
    // 2 is 200306. A missing or unreadable part becomes 0.
    const auto number = [&](int place) { return argument.section(' ', place, place).toInt(); };
    Guard banner = company.user().busy("Arvutamine ... ");
    const auto months = taxedIncome(company, number(0), Month(number(1)), Month(number(2)));
    // The notice is taken down before the preview opens; otherwise it would stand until the end of
    // the function, while the user is reading the certificate.
    banner = {};
    preview(taxedIncomeCertificate(company, number(0), months));
}

} // namespace tolvik::absence
