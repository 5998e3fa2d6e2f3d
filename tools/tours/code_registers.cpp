/*
 * Opens four register programs, prints the list of each through the preview and then presses
 * Return on a row.
 */
#include "dev/tour.h"

namespace tolvik::tools {
namespace {

void printAndEdit(Driver& ui)
{
    ui.press("F3");
    glanceAtPreview(ui);
    ui.press("Return");
}

const Tour tours[]{{{"amet_an", printAndEdit}},
                   {{"grupp_an", printAndEdit}},
                   {{"osakpara", printAndEdit}},
                   {{"valdpara", printAndEdit}}};

} // namespace
} // namespace tolvik::tools
