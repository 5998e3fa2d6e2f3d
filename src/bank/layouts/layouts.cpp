#include "bank/layouts/layouts.h"

#include "payout/layouts/layouts.h"
#include "payout/sheets.h"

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

Report transferSheet(Company& company, const QString& a_tekst, const std::vector<Ykandele>& transfers,
                     const std::vector<LeftOut>& deductionsLeftOut)
{
    // The shared table shows whose pay it is beside the holder of the account that it goes to.
    std::vector<Ykandele> lines = transfers;
    for (Ykandele& line : lines)
        line.pomanik = std::exchange(line.nimi, Ik{.pnimi = line.pnimi, .enimi = line.enimi}.listName());

    Report report("ykandele", "Palkade ülekande leht", company);
    if (!isBlank(a_tekst))
        report.boldText(a_tekst.trimmed());
    payout::addTransfers(report, lines);
    // The sheet is signed as what is paid: a deduction that it leaves out is named, as the files name it.
    if (!deductionsLeftOut.empty()) {
        report.gap();
        for (const QString& line : deductionsLeftOutNotice(deductionsLeftOut, "ülekannetest").trimmed().split(u'\n'))
            report.text(line);
    }
    report.signatures({company.settings<Yparms>().y_ylemus, "Raamatupidaja"});
    report.exports(filtered(transfers, [](const Ykandele& row) { return payout::isPayable(row.summa); }));
    return report;
}

} // namespace tolvik::bank
