/*
 * Delivers the month's ledger postings and edits the accounts they are set up with. `rp_kan` asks
 * for an output, builds the postings with `moodusta` and gives them to `deliver`, which previews a
 * report or writes one of four kinds of file. `k_seade` edits the settings through a flat list of
 * rows in the order of `gridOrder`, and copies them back by position when saving.
 */
#include "bank/forms/programs.h"
#include "bank/layouts/layouts.h"
#include "bank/posting_files.h"
#include "bank/posting_settings.h"
#include "payout/statuses.h"
#include "printing/exports.h"
#include "registers/forms/choices.h"
#include "storage/file.h"
#include "widgets/file_dialogs.h"
#include "widgets/grid.h"
#include "widgets/messages.h"
#include "widgets/print_dialog.h"
#include "widgets/window.h"

#include <QDir>

namespace tolvik::bank {

using namespace widgets;
using storage::Dbf;

namespace {

// The values follow the order of the captions in `rp_kan`. A new output needs its place in both,
// and a case in `deliver`.
enum class Output { Report = 1, Hansa, BilvoraTable, Spreadsheet, BilvoraText };

/// False when no folder was chosen or nothing could be written into it.
bool exportToFolder(Company& company, const QString& file, const QByteArray& content, const QString& announcedAs = {})
{
    const QString folder = chooseFolder("Ekspordifaili kataloog", company.folder().path());
    if (folder.isEmpty())
        return false;
    const QString path = storage::resolve(folder, file);
    // The message can show another spelling of the name than the one written: for the Bilvora
    // text, `b2003.txt` goes to the disk and `B2003.TXT` is shown.
    const QString shown = QDir::toNativeSeparators(announcedAs.isEmpty() ? path : QDir(folder).filePath(announcedAs));
    return announce(placed(writeWhole(
        path, [&] { return content; }, "Loodi ekspordifailfail: " + shown, "Ei suuda luua ekspordifaili")));
}

// One posting without an account refuses the whole file, before a folder is asked for. An empty
// list has no such posting and goes on to the export.
void hanskan(Company& company, const std::vector<Kanne>& postings, QChar point)
{
    if (std::ranges::any_of(postings, isBlank, &Kanne::konto))
        announce(refusal("Kannet ei saa teha, kuna kandes on määramata kontosid"));
    else
        exportToFolder(company, "tvrhansa.txt", hansaFile(postings, company.month().lastDay(), point));
}

void exportSpreadsheet(Company& company, const std::vector<Kanne>& postings)
{
    // The proposed name gives the dialog its extension, so that it asks about the very file that would be replaced.
    const QString path =
        chooseFileToSave("Exceli fail", company.folder().pathOf("kanded.xls"), "Exceli failid (*.xls)");
    // An empty path means that the dialog was cancelled, and nothing is written.
    if (!path.isEmpty())
        storage::writeFile(path, printing::exportExcel(postingTable(postings, Dbf::Format::Plain)));
}

/// Whether the form has done its work.
bool deliver(Company& company, const std::vector<Kanne>& postings, Output output)
{
    // The decimal separator, a comma when `y_koma` is set. Only the Hansa and Bilvora text files
    // receive it; the report and the tables are made without it.
    const QChar point = company.settings<Yparms>().y_koma ? u',' : u'.';
    switch (output) {
    case Output::Report:
        preview(postingsReport(company, postings));
        break;
    case Output::Hansa:
        hanskan(company, postings, point);
        break;
    case Output::BilvoraTable:
        // The result of the export is passed on, so a cancelled folder choice or a failed write
        // gives false here. The table holds the same postings as the spreadsheet, in another
        // format.
        return exportToFolder(company, "tvrkanne.dbf", postingTable(postings, Dbf::Format::PlainDos).bytes());
    case Output::Spreadsheet:
        exportSpreadsheet(company, postings);
        break;
    case Output::BilvoraText:
        return exportToFolder(company, "b2003.txt", bilvoraFile(postings, point), "B2003.TXT");
    }
    return true;
}

/// The rows that have an account, with those of the reserve and those of the insurance together.
std::vector<Posting> gridOrder()
{
    // The loop takes the rows numbered from 1 up to, but not including, `ReserveShare`: were its
    // value 9, rows 1 to 8 would come. `ReserveShare` is left out because `k_seade` edits it as a
    // percentage. The rows after it are listed by hand, so a row added there appears in the grid
    // only when it is named here too.
    std::vector<Posting> order;
    for (int row = 1; Posting(row) != Posting::ReserveShare; ++row)
        order.push_back(Posting(row));
    order.insert(order.end(), {Posting::ReserveInsuranceCost, Posting::ReserveInsurance, Posting::EmployeeInsurance,
                               Posting::FundedPension, Posting::InsuranceCost, Posting::VacationInsurance,
                               Posting::EmployerInsurance, Posting::Rounding});
    return order;
}

} // namespace

void rp_kan(Company& company)
{
    if (const QString why = postingsRefusal(company); !why.isEmpty())
        return teade2(why);
    // `vmcontr` is called only when `on_vma` holds. The answer is settled once, before the card
    // opens, and serves each save.
    const bool osal = company.on_vma() && payout::vmcontr(company);
    Output output = Output::Report;

    Card card("Pearaamatu kanded", "&Alustada");
    card.options("", output, {"Aruanne", "Kanded Hansasse", "Kanded Bilvora 5.5", "Exceli faili", "Kanded Bilvora "});
    // The postings are built anew at each save, after the output has been chosen.
    card.onSave([&] { return deliver(company, moodusta(company, osal), output); });
    card.run();
}

void k_seade(Company& company)
{
    using Row = KSeaded::Row;
    // Kept unchanged beside the edited copy, because `save` is given both the new settings and
    // those from which the edits began.
    const KSeaded opened = settingsForEditing(company);
    KSeaded settings = opened;
    const std::vector<Posting> order = gridOrder();
    std::vector<Row> lines;
    lines.reserve(order.size());
    // Line n of the grid is a copy of the row `order[n]`. The copy back in the save handler relies
    // on this, so `lines` must keep its length and order.
    for (const Posting row : order)
        lines.push_back(settings[row]);

    Card card("Kontode seadistus");
    card.onCloseBox([] {});
    auto& grid = card.grid(lines);
    grid.showRows(18);
    grid.column(" ", &Row::label);
    grid.column("Konto", &Row::konto).choices(registers::accountChoices(company)).showing(&Row::konto).width(14);
    grid.column("Osakond", &Row::osakond)
        .choices(registers::departmentChoices(company))
        .showing(&Row::osakond)
        .width(14);
    Panel& share = card.row();
    // Bound straight to `settings`, unlike the grid's rows, so it needs no copying back.
    share.number(settings[Posting::ReserveShare].label, settings.reservePercent, 3, 3);
    share.note("%");
    card.onSave([&] {
        for (size_t line = 0; line < lines.size(); ++line)
            settings[order[line]] = lines[line];
        const base::Refusal refusal = settings.save(company.folder(), opened);
        if (refusal)
            messageBox(refusal.text);
        // False after a refusal, so that the card stays open with the edits. A second save copies
        // the lines again, so nothing is left over from the first.
        return !refusal;
    });
    card.run();
}

} // namespace tolvik::bank
