/*
 * Lays out three lists: the calculation table, the sheet to sign for payouts, and one person's
 * deductions. Each function describes its columns first, then adds the rows to a report and passes
 * the same records on for export. Names and occupations are looked up while the columns are
 * filled, since the rows hold only codes.
 */
#include "accrual/layouts/lists.h"

#include "accrual/calculation_table.h"
#include "accrual/staff.h"
#include "base/clock.h"

namespace tolvik::accrual {
namespace {

using printing::Report;
using printing::Table;

QString printedAt()
{
    return e_kuupaev(today()).trimmed() + ", kell " + now().toString("HH:mm");
}

} // namespace

Report plarvtab(Company& company, const std::vector<Tariif>& rows)
{
    // The column functions capture `staff` by reference, so the table can be used only while this
    // function runs.
    const Staff staff(company);
    Table<Tariif> table;
    table.column("Isik", [&](const Tariif& row) { return staff[row.ik].listName(); });
    table.column("Amet", [&](const Tariif& row) { return staff.occupation(row.ik).amnim; });
    table.column("Päevi", &Tariif::toopaevi);
    table.column("Tunde", &Tariif::pohitund).sum();
    table.column("Põhipalk", &Tariif::pohi_p).under("Arvestatud").sum();
    table.column("Lisatasu", &Tariif::tdtasu).under("Arvestatud").blankZero().sum();
    table.column("Tasud", &Tariif::tasud).under("Arvestatud").blankZero().sum();
    table.column("Puhkusetasu", &Tariif::puhk_vm).under("Arvestatud").blankZero().sum();
    // The total comes from accruedTotal rather than from a stored field, so it is worked out for
    // each row as the column is filled.
    table.column("Kokku", accruedTotal).under("Arvestatud").sum();
    table.column("Tulumaks", &Tariif::tulumaks).under("Kinni peetud").sum();
    table.column("Töötuskindl.", &Tariif::tk_summa).under("Kinni peetud").sum();
    table.column("Pension", &Tariif::kp_summa).under("Kinni peetud").sum();
    table.column("Muu", &Tariif::kinnip).under("Kinni peetud").blankZero().sum();
    table.column("Väljamaks", &Tariif::palk_sum).sum();
    table.column("Arvutatud", [](const Tariif& row) { return QString(row.atd ? "X" : ""); });

    Report report("PLARVTAB", "Palgaarvestuse tabel", company);
    report.landscape();
    report.text(printedAt());
    report.add(table, rows);
    // The export receives the whole records, including fields that have no column above.
    report.exports(rows);
    return report;
}

Report vahemaks(Company& company, InterimKind kind, const QString& title, const std::vector<Avanss>& rows)
{
    const Staff staff(company);
    Table<Avanss> table;
    table.rowNumber("Jrk");
    table.column("Nimi", [&](const Avanss& row) { return staff[row.ik].listName(); });
    table.column("Amet", [&](const Avanss& row) { return staff.occupation(row.ik).amnim; });
    table.column("Kuupäev", &Avanss::vmaks);
    table.column("Summa", &Avanss::summa).sum();
    // An empty column, 24 wide, gives each recipient room to sign.
    table.blank("Saaja allkiri", 24);
    table.boxed();

    // Table and export share this one order, so a printed line can be found at the same place in
    // the exported data.
    const auto sorted = staff.sorted(rows);
    // Any kind other than Advance is printed under the VAHEMAKS form.
    Report report(kind == InterimKind::Advance ? "AVANSS" : "VAHEMAKS", title.trimmed(), company);
    report.text(e_kuupaev(today()).trimmed());
    report.add(table, sorted);
    // The words are formed from the same rows that the Summa column adds up, so the two totals
    // agree; the order of the rows does not matter here.
    report.text("Summa sõnadega: " + sum_sona(sum(rows, &Avanss::summa)));
    report.signatures({company.settings<Yparms>().y_ylemus, "Raamatupidaja", "Kassapidaja"});
    report.exports(sorted);
    return report;
}

Report personsDeductions(Company& company, int ik)
{
    // Keyed once by code, so the name of each deduction is found without another search of the
    // table.
    const auto types = keyedBy(company.table<Kpliik>().all(), &Kpliik::kpkood);
    Table<Kinnip> table;
    table.column("Kinnipidamine", [&](const Kinnip& row) { return lookUp(types, row.kpkood).kpnimi; });
    table.column("% brutopalgast", &Kinnip::bpprots).blankZero();
    table.column("Summa", &Kinnip::kpsumma).sum();
    table.column("Enne tulumaksu", [](const Kinnip& row) { return QString(row.enne_tm ? "Jah" : "Ei"); });
    table.column("Algus", &Kinnip::algus);
    table.column("Lõpp", &Kinnip::lopp);

    // The rows are chosen by person alone, with no test of dates. Ended and future deductions are
    // listed too, which the Algus and Lõpp columns make visible.
    const auto rows = company.table<Kinnip>().where(&Kinnip::ik, ik);
    Report report("KINNI2", "Isikule määratud kinnipidamised", company);
    report.fields({{"Isik:", company.table<Ik>().lookUp(&Ik::ik, ik).listName()}, {"Koostatud:", printedAt()}});
    report.add(table, rows);
    report.exports(rows);
    return report;
}

} // namespace tolvik::accrual
