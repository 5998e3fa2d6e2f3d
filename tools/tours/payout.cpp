/*
 * Drives the payout programs, with no data function, so the scripts themselves enter what they
 * need.
 */
#include "dev/tour.h"

namespace tolvik::tools {
namespace {

// Adds a sheet of the given kind, and numbers it before paying. The payment is confirmed with
// "Jah", after which the sheet is printed and the row of one person opened.
void payAndPrint(Driver& ui, const QString& kind)
{
    ui.click("Lisa");
    ui.choose("Väljamakse viis:", kind);
    ui.press("F10");
    ui.fill("Lehe nr:", "3-1");
    ui.click("Maksa välja");
    ui.answer("Jah");
    ui.press("F3");
    glanceAtPreview(ui);
    ui.selectRow("Saar");
    ui.press("Return F3 Esc");
}

const Tour tours[]{
    {{"pohip 1",
      [](Driver& ui) {
          ui.press("F3");
          glanceAtPreview(ui);
          ui.press("Return");
      }}},
    {{"tasu_v", [](Driver& ui) { ui.press("Return F3 Esc"); }}},
    {{"vmlehed", [](Driver& ui) { payAndPrint(ui, "Kassa(kõik"); }}},
    {{"vmlehed", [](Driver& ui) { payAndPrint(ui, "Kõik pangakontod"); }}},
    {{"kinni",
      [](Driver& ui) {
          ui.press("Ctrl+N");
          ui.choose("Kinnipidamise liik:", "Elatis");
      }}},
};

} // namespace

} // namespace tolvik::tools
