/*
 * Opens the register programs and prints, edits or adds rows in them. Most rows of the table share
 * edit or printAndEdit, and the rest carry a script of their own.
 */
#include "dev/tour.h"
#include "records/tables.h"

namespace tolvik::tools {
namespace {

void edit(Driver& ui)
{
    ui.press("Return");
}

// Printing comes first, since Return opens a row and the script ends there.
void printAndEdit(Driver& ui)
{
    ui.press("F3");
    glanceAtPreview(ui);
    edit(ui);
}

// The last three rows name their fields, which lets them set the model while leaving out the data
// function between script and model.
const Tour tours[]{
    {{"amet_an", printAndEdit}},
    {{"grupp_an", printAndEdit}},
    {{"osakpara", printAndEdit}},
    {{"valdpara", printAndEdit}},
    {{"kontpara", printAndEdit}},
    {{"kpl_para", printAndEdit}},
    {{"isikpara", printAndEdit}},
    {{"pank_an", edit}},
    {{"tasud 3", edit}},
    {{"tasud 5", edit}},
    {{"kellepar", [](Driver& ui) { ui.press("Ctrl+N"); }}},
    {{"isikkinn",
      [](Driver& ui) {
          ui.press("Ctrl+N F5 Return F6 Return F3");
          glanceAtPreview(ui);
      }}},
    {{"pkonto",
      [](Driver& ui) {
          ui.click("Uus konto");
          ui.click("Uus");
          ui.press("Esc");
          ui.click("Uus#2");
      }}},
    {{.program = "tleppara",
      .script =
          [](Driver& ui) {
              // The keys go in one after another, and the last of them has to lead to the preview.
              ui.press("F5 Esc F3 F10");
              glanceAtPreview(ui);
              edit(ui);
          },
      .model = Model::Accrual}},
    {{.program = "tasud 1", .script = [](Driver& ui) { ui.press("F3 F10 Esc Return"); }, .model = Model::Accrual}},
    {{.program = "tulusyst", .script = [](Driver&) {}, .model = Model::Accrual}},
};

} // namespace

} // namespace tolvik::tools
