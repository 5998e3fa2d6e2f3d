#include "bank/layouts/layouts.h"

namespace tolvik::bank {

using printing::Report;

Report postingsReport(Company& company, const std::vector<Kanne>& postings)
{
    printing::Table<Kanne> table;
    table.column("Konto", &Kanne::konto).width(8);
    table.column("Osakond", &Kanne::osakond);
    table.column("Kirjeldus", &Kanne::kirjeldus);
    table.column("Deebet", &Kanne::deebet).blankZero().sum();
    table.column("Kreedit", &Kanne::kreedit).blankZero().sum();
    table.groupBy(&Kanne::grupp,
                  {.total = [](const Kanne& line) { return QString("Kanne %1 kokku").arg(line.grupp); }});

    Report report("rp_kan", "Pearaamatu kanded", company);
    report.fields({{"Kande kuupäev:", company.month().lastDay()}});
    report.add(table, postings);
    report.signatures({"Koostas", "Raamatupidaja"});
    return report;
}

} // namespace tolvik::bank
