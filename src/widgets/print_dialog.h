#pragma once

#include "printing/report.h"

namespace tolvik::widgets {

struct PrintOptions {
    int copies = 1;
    bool copiesChangeable = true;
    bool screen = true;
    bool printer = true;
    bool file = true;
};

/// The print dialog: sends a report to the screen, the printer or a text file, or exports its data. False when nothing
/// went out: the user cancelled, gave up on the printer or had the file refused; a step that marks what was printed
/// marks nothing then.
bool trykk(Company& company, const QString& title, const printing::Report& report, const PrintOptions& options = {});

/// Shows the pages, from where they can be printed or saved as PDF. Under a run's banner a button stops the run too.
void preview(const printing::Report& report);
/// The same for one report of many: "Tagasi" goes on to the next, Esc gives false to end the series.
bool previewInSeries(const printing::Report& report);

/// Prints on the chosen printer. False when it was not ready and the user gave up.
bool print(const printing::Report& report, int copies = 1, int blankPages = 0);

/// The system's dialog for choosing the printer; false when it was cancelled.
bool choosePrinter();

} // namespace tolvik::widgets
