/*
 * Turns ledger postings into two tab-separated texts and one database table. The callers choose
 * the decimal sign of the texts, and the functions return the result without writing it to disk.
 */
#include "bank/posting_files.h"

#include "bank/output.h"

namespace tolvik::bank {
namespace {

// A tab inside a field becomes a blank, as it would push the later fields one column on.
QString tabbed(QStringList fields)
{
    for (QString& field : fields)
        field = oneLine(field, u"\t");
    return fields.join(u'\t');
}

} // namespace

QByteArray hansaFile(const std::vector<Kanne>& postings, QDate date, QChar point)
{
    const QString day = dateText(date);
    QStringList lines{"format\t", "1\t44\t1\t", "", "trans4\t",
                      tabbed({"", day, "Kanne programmist Solvanta", day}) + "\t\t\t\t"};
    // Hyphens in the department become commas: "10-20" is written as "10,20".
    for (const Kanne& line : postings)
        lines << tabbed({line.konto.trimmed(), line.osakond.trimmed().replace(u'-', u','), line.kirjeldus.trimmed(), "",
                         "0", "", "", line.deebet.toString(2, point), line.kreedit.toString(2, point)}) +
                     "\t\t\t\t\t";
    return fileOf(lines << "");
}

QByteArray bilvoraFile(const std::vector<Kanne>& postings, QChar point)
{
    const auto cut = [](const QString& text, int width) { return trimRight(text.left(width)).remove(u'"'); };
    QStringList lines{tabbed({"Konto", "Osakond", "Kulukoht", "Projekt", "Kirjeldus", "Deebet", "Kreedit"})};
    // The department is split at its hyphens into three columns, the last taking all that remains:
    // "10-20-30-40" gives "10", "20" and "30-40".
    for (const Kanne& line : postings)
        lines << tabbed({cut(line.konto, 12), cut(line.osakond.section(u'-', 0, 0), 12),
                         cut(line.osakond.section(u'-', 1, 1), 8), cut(line.osakond.section(u'-', 2), 8),
                         cut(line.kirjeldus, 40), line.deebet.toString(2, point), line.kreedit.toString(2, point)});
    return fileOf(lines);
}

storage::Dbf postingTable(const std::vector<Kanne>& postings, storage::Dbf::Format format)
{
    storage::Dbf table({{"konto", 'C', 12},
                        {"osakond", 'C', 12},
                        {"kirjeldus", 'C', 60},
                        {"deebet", 'N', 10, 2},
                        {"kreedit", 'N', 10, 2},
                        {"grupp", 'N', 1}},
                       format, "tvrkanne.dbf");
    // Values must follow the order of the columns above. Amounts have ten places including the
    // sign and decimal point, so 9999999.99 is the largest that fits.
    for (const Kanne& line : postings)
        table.append({oneLine(line.konto), oneLine(line.osakond), oneLine(line.kirjeldus), line.deebet, line.kreedit,
                      line.grupp});
    return table;
}

} // namespace tolvik::bank
