#pragma once

#include "widgets/desktop.h"

namespace tolvik::absence {

/// The vacations of the active month; with the argument "1", those of all months, to look at.
void pkellele(Company& company, const QString& archive);
/// The sick-leave sheets.
void haigleht(Company& company);
/// The report of vacations.
void puhkrepo(Company& company);
/// The report of sick-leave sheets.
void haigrepo(Company& company);
/// The report of vacation liabilities.
void pk_aru(Company& company);
/// Splits the vacation of this id over its months by hand.
void pjaotus(Company& company, const QString& id);
/// Splits up to three periods of a sick-leave sheet by hand: "person number 20.12.2003 10.01.2004 ...".
void hjaotus(Company& company, const QString& argument);
/// The certificate of the income subject to social tax: "person 200301 200306".
void hlehtkp(Company& company, const QString& argument);

inline widgets::Programs programs()
{
    using Program = widgets::Program;
    return {{"pkellele", Program::WithArgument(pkellele)},
            {"haigleht", haigleht},
            {"puhkrepo", puhkrepo},
            {"haigrepo", haigrepo},
            {"pk_aru", pk_aru},
            {"pjaotus", Program::WithArgument(pjaotus)},
            {"hjaotus", Program::WithArgument(hjaotus)},
            {"hlehtkp", Program::WithArgument(hlehtkp)}};
}

} // namespace tolvik::absence
