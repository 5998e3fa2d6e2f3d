#pragma once

#include "database/conversions.h"
#include "database/sort.h"
#include "database/structure.h"
#include "widgets/desktop.h"

namespace tolvik::database {

/// The choice of the active month.
void uuskuu(Company& company);
/// Asks for a company's first month and opens it.
void uuskuu2(Company& company);
/// The maintenance dialog.
void hooldus(Company& company);
/// The backup form.
void varu(Company& company);
/// The restore form.
void taas(Company& company);
/// The update from the server; with an argument it is quiet unless there is one.
void updat(Company& company, const QString& quiet);
/// The update from a file.
void updat_d(Company& company);
/// Any table with all its rows and fields, to mend by hand.
void browseTable(const QString& path);

/// Runs structure control, or an upgrade, with its log on the screen.
bool withProgress(Company& company, bool (*run)(Company&, const StructureLog&));

inline widgets::Programs programs()
{
    return {{"uuskuu", uuskuu},
            {"hooldus", hooldus},
            {"varu", varu},
            {"taas", taas},
            {"pysi_idx", pysi_idx},
            {"y2003", y2003},
            {"updat", updat},
            {"updat_d", updat_d},
            {"strcontt", [](Company& company) { withProgress(company, strcontt); }}};
}

} // namespace tolvik::database
