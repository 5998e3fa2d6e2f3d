/*
 * Asks where a report should go and sends it there: to a preview, the printer, a text file or a
 * data export. The dialog's fields write straight into an Order, which carryOut() reads when the
 * user starts; its result decides whether the dialog closes. The preview lays the report out as
 * pages and can print it or save it as PDF. Printing, from either place, goes through one print()
 * with its retry loop and the one shared printer object.
 */
#include "widgets/print_dialog.h"

#include "printing/exports.h"
#include "printing/plain_text.h"
#include "widgets/banners.h"
#include "widgets/file_dialogs.h"
#include "widgets/messages.h"
#include "widgets/page_view.h"
#include "widgets/window.h"

#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

namespace tolvik::widgets {
namespace {

using printing::Report;

// Counts from 1 because radio buttons store the chosen place from 1. The order must match both the
// captions and the list of allowed destinations in trykk().
enum class Destination { Screen = 1, Printer, File, Export };

struct ExportFormat {
    const char* caption;
    const char* extension;
    QByteArray (*write)(const storage::Dbf&);
};

// The order here is the order of the radio buttons, and Order::format is the place from 1, so the
// starting value 2 means the fixed-width text.
constexpr std::array<ExportFormat, 4> formats{{
    {"Andmebaas (.DBF)", ".DBF", printing::exportDbf},
    {"Fikseeritud kirjepikkusega tekst (.TXT)", ".TXT", printing::exportFixedWidth},
    {"Muutuva kirjepikkusega tekst (.TXT, eraldaja \",\")", ".TXT", printing::exportCommaText},
    {"Microsoft Excel ver. 5.0 (.XLS)", ".XLS", printing::exportExcel},
}};

struct Order {
    Destination destination = Destination::Screen;
    int copies = 1;
    QString name;
    int format = 2;

    /// What the file name gets added: nothing where the user typed an extension of their own.
    QString extension() const
    {
        if (hasExtension(name))
            return "";
        return destination == Destination::Export ? formats.at(format - 1).extension
               : destination == Destination::File ? ".TXT"
                                                  : "";
    }

    QString fileName() const { return name.trimmed() + extension(); }

    /// A name such as "palk.txt" or "C:\aruanded\palk.txt"; a dot in a folder's name, or at either end of the
    /// file's own, makes none.
    static bool hasExtension(const QString& typed)
    {
        const QString trimmed = typed.trimmed();
        // Without a slash both searches give -1, and adding 1 keeps the whole name.
        const QString file = trimmed.mid(std::max(trimmed.lastIndexOf(u'/'), trimmed.lastIndexOf(u'\\')) + 1);
        const qsizetype dot = file.lastIndexOf(u'.');
        // In "palk.txt" the dot is at 4 of 8 characters, which makes an extension; ".txt" fails
        // with a dot at 0, and "palk." because nothing follows it.
        return dot > 0 && dot + 1 < file.size();
    }
};

/// Asks whether to try a printer that is not ready again.
bool ready_printer()
{
    // Only the first button counts as yes; Esc gives 0 and so gives up, like the second button.
    return showMessage({"Teade",
                        "Printer pole trükkimiseks valmis! \n (on välja lülitatud või OFF LINE rezhiimis)",
                        {"&Proovida uuesti", "&Katkestada"},
                        Mark::Warning}) == 1;
}

// Returns false when nothing was written, which leaves the dialog open for another name. An
// existing text file may be overwritten after a question, but an export is refused outright.
bool writeToFile(Company& company, const Report& report, const Order& order)
{
    if (isBlank(order.name)) {
        messageBox(" Faili nimi sisestamata! ", " T E A D E ");
        return false;
    }
    const QString name = order.fileName();
    const QString path = company.folder().pathOf(name);
    const bool exporting = order.destination == Destination::Export;
    if (QFileInfo::exists(path)) {
        constexpr auto warning = " H O I A T U S ";
        if (exporting)
            messageBox(name + " on olemas. Valige failile teine nimi", warning, Mark::Warning);
        // For an export the notice above has been shown already, and testing it first keeps the
        // question from following.
        if (exporting || !confirmBox(name + " on olemas. Kas kirjutame üle?", warning, Mark::Warning))
            return false;
    }
    storage::writeFile(path, exporting ? formats.at(order.format - 1).write(report.data())
                                       : CodePage::windows1252().encode(printing::plainText(report)));
    return true;
}

/// True when the dialog has done its work.
bool carryOut(Company& company, const Report& report, const Order& order)
{
    const bool isText = report.finishedText().has_value();
    switch (order.destination) {
    case Destination::Screen:
        preview(report);
        // A finished text leaves the dialog open after its preview, so that it can still be
        // printed or saved; other reports close it.
        return !isText;
    case Destination::Printer:
        // False here means that the user gave up on a printer that was not ready. The extra blank
        // page is for finished texts only, and only when the company's setting asks for it.
        return print(report, order.copies, isText && company.settings<Yparms>().y_aruanff ? 1 : 0);
    default:
        return writeToFile(company, report, order);
    }
}

} // namespace

bool trykk(Company& company, const QString& title, const Report& report, const PrintOptions& options)
{
    // Declared before the window because the fields and conditions refer to it until the window is
    // gone.
    Order order{.copies = options.copies};
    const auto goesTo = [&](Destination destination) { return order.destination == destination; };
    // Export needs the report's data, so it is not offered for a finished text.
    const std::array allowed{options.screen, options.printer, options.file, !report.finishedText()};
    // Starts on the first destination allowed: with the screen ruled out and the printer allowed,
    // the search stops at 1 and gives 2, the printer. At least one entry has to be true.
    order.destination = static_cast<Destination>(1 + std::ranges::find(allowed, true) - allowed.begin());

    Window window("Trükkimine");
    window.heading(title.trimmed());
    Panel& sides = window.row();
    Field& destination = sides.column().options(
        "", order.destination,
        {"Trüki ekraanile", "Trüki printerile. Koopiate arv:", "Trüki faili:", "Andmete eksport:"});
    for (int place = 1; const bool offered : allowed)
        destination.enableOption(place++, offered);
    Panel& details = sides.column();
    // Keeps the two fields level with their options.
    details.note(" ");
    details.integer("Koopiaid:", order.copies, 4).enabledWhen([&] {
        return goesTo(Destination::Printer) && options.copiesChangeable;
    });
    Panel& file = details.row().enabledWhen([&] { return goesTo(Destination::File) || goesTo(Destination::Export); });
    file.text("Faili nimi:", order.name, 200);
    // Shows what will be added to the name, and becomes empty when the name has an extension of
    // its own.
    file.note([&] { return order.extension(); });
    QStringList captions;
    for (const ExportFormat& format : formats)
        captions << format.caption;
    window.group("Ekspordi vorming")
        .enabledWhen([&] { return goesTo(Destination::Export); })
        .options("", order.format, captions);

    window
        .footerButton("&Alusta tükkimist",
                      [&] {
                          // A false result keeps the window open with everything the user has
                          // entered.
                          if (carryOut(company, report, order))
                              window.accept();
                      })
        .key("F10");
    window.closeButton("&Katkestada");
    return window.run();
}

bool previewInSeries(const Report& report)
{
    // The view and the buttons refer to these pages, so they are made before the window and
    // outlive it.
    const printing::Pages pages(report);
    const bool isUntitled = report.finishedText() || report.title().isEmpty();
    Window window(isUntitled ? " Trüki eelvaade " : "Trüki eelvaade - " + report.title());
    auto* view = new PageView(pages);
    // Makes an action that turns by a number of pages. showPage() limits the result, which lets
    // Home and End pass the whole count: from page 2 of 5, counted from 0, -5 gives -3 and so 0,
    // while +5 gives 7 and so 4.
    const auto turn = [view](int by) { return [view, by] { view->showPage(view->page() + by); }; };

    Panel& bar = window.row();
    bar.button("&Eelmine", turn(-1)).key("PgUp").enabledWhen([view] { return view->page() > 0; });
    bar.button("&Järgmine", turn(1)).key("PgDown").enabledWhen([&] { return view->page() + 1 < pages.count(); });
    bar.note([&] { return QString("Lehekülg %1 / %2").arg(view->page() + 1).arg(pages.count()); });
    bar.stretch();
    // The two factors undo each other, 0.8 times 1.25 being 1, unless a limit of the zoom was met
    // in between.
    bar.button("&Vähenda", [view] { view->zoomBy(0.8); }).key("-");
    bar.button("&Suurenda", [view] { view->zoomBy(1.25); }).key("+");
    window.custom(view).focus();
    window.onKey("Home", turn(-pages.count()));
    window.onKey("End", turn(pages.count()));
    window.onKey("Up", [view] { view->scrollBy(-1); });
    window.onKey("Down", [view] { view->scrollBy(1); });

    window
        .footerButton("Trü&kkida",
                      [&] {
                          if (choosePrinter())
                              print(report);
                      })
        .key("F3");
    window.footerButton("Salvestada &PDF", [&] {
        if (const QString path = chooseFileToSave("Salvestada PDF", report.name().toLower() + ".pdf", "PDF (*.pdf)");
            !path.isEmpty())
            storage::writeFile(path, pages.pdf());
    });
    // Esc on a preview closes that one only; a run of them is stopped here, or by Esc while its banner shows.
    if (isUnderBanner())
        window.footerButton("Katkestada t&rükkimine", [&] {
            stopUnderBanner();
            window.accept();
        });
    window.footerButton("&Tagasi", [&] { window.accept(); });
    return window.run();
}

void preview(const Report& report)
{
    previewInSeries(report);
}

// Prints the copies one by one and counts a copy only once it has gone through, so a retry repeats
// just the one that failed. If the second of three fails and the user gives up, the result is
// false although one copy is out. A count of 0 or less prints one.
bool print(const Report& report, int copies, int blankPages)
{
    const printing::Pages pages(report);
    printer().setDocName(report.title());
    for (int printed = 0; printed < std::max(copies, 1);) {
        try {
            // A printer set to PDF without a file name has nowhere to print to. Raising the same
            // fault as a printer that is not ready brings the user to the same offer to try again.
            if (printer().outputFormat() == QPrinter::PdfFormat && printer().outputFileName().isEmpty())
                throw Error(Fault::PrinterNotReady, "Printerit ei ole.");
            pages.print(printer(), blankPages);
            ++printed;
        } catch (const Error& error) {
            // Other faults are for the caller; trying again is offered for this one alone.
            if (error.fault() != Fault::PrinterNotReady)
                throw;
            if (!ready_printer())
                return false;
        }
    }
    return true;
}

bool choosePrinter()
{
    // The dialog changes the shared printer object itself, so the choice also holds for later
    // calls of print().
    return QPrintDialog(&printer(), topWindow()).exec() == QDialog::Accepted;
}

} // namespace tolvik::widgets
