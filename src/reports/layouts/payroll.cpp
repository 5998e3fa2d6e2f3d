#include "reports/layouts/payroll.h"

#include "payout/layouts/layouts.h"
#include "registers/persons.h"

namespace tolvik::reports {
namespace {

using printing::Report;
using printing::Table;

Table<Clipik> payslipTable(const Report& report)
{
    Table<Clipik> table;
    table.column("Nimetus", &Clipik::reanimi).width(30);
    table
        .column("Arvestus",
                [&report](const Clipik& line) {
                    QStringList factors;
                    for (const auto& [kogus, yhik] : line.factors)
                        if (!kogus.isZero())
                            factors << QString(report.format(kogus) + ' ' + yhik).trimmed();
                    return factors.join(" × ");
                })
        .width(24);
    table.column("Arvestatud", &Clipik::summa).blankZero().sum();
    table.column("Kinni peetud, makstud", &Clipik::summa1).blankZero().sum();
    table.groupBy(&Clipik::grupinimi, {.title = &Clipik::grupinimi});
    return table;
}

Report sheet(const QString& name, const QString& title, Company& company, const SheetHead& head)
{
    Report report(name, isBlank(head.a_tekst) ? title : title + ": " + head.a_tekst.trimmed(), company);
    if (head.mvmaks.isValid())
        report.fields({{"Väljamaksu kuupäev:", head.mvmaks}});
    return report;
}

void addSignatures(Report& report, Company& company)
{
    report.signatures({company.settings<Yparms>().y_ylemus, "Raamatupidaja"});
}

} // namespace

Report lipik_u(Company& company, const std::vector<Payslip>& slips, const QString& kpnimetus)
{
    const QString title = "Palgalipik: " + company.month().title();
    Report report("lipik_u", title, company);
    const Table<Clipik> table = payslipTable(report);
    for (const Payslip& slip : slips) {
        const Ik& person = slip.person;
        if (&slip != &slips.front()) {
            report.newPage();
            report.heading(title);
        }
        report.fields({{"Töötaja:", person.listName()},
                       {"Isikukood:", person.isikukood != 0 ? QString::number(person.isikukood) : QString()},
                       {"Osakond:", company.table<Osakond>().lookUp(&Osakond::osakond, person.osakond).nimetus},
                       {"Kuupäev:", kpnimetus.trimmed()}},
                      2);
        report.add(table, slip.lines);
        report.boldText("Välja maksta: " + report.format(slip.vvmaxta()), printing::Align::Right);
        if (const QString hours = slip.tuntxt(); !hours.isEmpty())
            report.text(hours);
    }
    return report;
}

Report p_koond_u(Company& company, const std::vector<Pkoond>& lines, const SheetHead& head)
{
    Table<Pkoond> table;
    const auto amount = [&](const QString& heading, auto get, const QString& field) -> printing::Column& {
        return table.column(heading, get).field(field).sum();
    };
    table.column("Nimi", &Pkoond::nimi).field("nimi");
    amount("Töötasu", &Pkoond::ttasu, "ttasu").under("Arvestatud");
    amount("Puhkus", &Pkoond::ptasu, "ptasu").under("Arvestatud");
    amount("Lisapuhkus", &Pkoond::lptasu, "lptasu").under("Arvestatud");
    amount("Muud tasud", &Pkoond::m_tasud, "m_tasud").under("Arvestatud");
    amount("Kinni peetud", &Pkoond::k_peetud, "k_peetud");
    amount("Sotsiaalmaks", &Pkoond::sotsmaks, "sotsmaks").under("Tööandja");
    amount("Tulumaks", &Pkoond::tulumaks, "tulumaks").under("Töötaja maksud");
    amount("Töötuskindl.", &Pkoond::tk_makse, "tk_makse").under("Töötaja maksud");
    amount("Pension", &Pkoond::kp_makse, "kp_makse").under("Töötaja maksud");
    amount("Ümardus", &Pkoond::ymardus, "ymardus");
    amount("Välja makstud", &Pkoond::v_makstud, "v_makstud");
    amount("Välja maksta", &Pkoond::v_maksta, "v_maksta");

    Report report = sheet("p_koond_u", "Palgaleht", company, head);
    report.landscape();
    report.add(table, lines);
    addSignatures(report, company);
    return report;
}

Report p_koond(Company& company, const std::vector<Tariif>& rows, const SheetHead& head)
{
    const registers::Persons persons(company);
    const auto allowances = groupedBy(company.table<Komand>().all(), &Komand::ik);
    // The columns are chosen so that each line adds up to its amount to pay.
    Table<Tariif> table;
    table.rowNumber("Jrk");
    table.column("Nimi", [&](const Tariif& row) { return persons[row.ik].listName(); });
    table.column("Brutopalk", [](const Tariif& row) { return row.brutopalk - row.puhkus; }).under("Arvestatud").sum();
    table.column("Puhkus", &Tariif::puhk_vm).under("Arvestatud").sum();
    table.column("Muud tasud", &Tariif::polebrutos).under("Arvestatud").sum();
    table.column("Tulumaks", &Tariif::tulumaks).under("Kinni peetud").sum();
    table.column("Töötuskindl.", &Tariif::tk_summa).under("Kinni peetud").sum();
    table.column("Pension", &Tariif::kp_summa).under("Kinni peetud").sum();
    table.column("Muu", [](const Tariif& row) { return row.kinnip - row.vvkokku; }).under("Kinni peetud").sum();
    table.column("Väljamaksed", &Tariif::vvkokku).under("Makstud eraldi").sum();
    table.column("Päevaraha", [&](const Tariif& row) { return sum(lookUp(allowances, row.ik), &Komand::arv_kom); })
        .under("Makstud eraldi")
        .sum();
    table.column("Välja maksta", &Tariif::palk_sum).sum();

    Report report = sheet("p_koond", "Palgaleht", company, head);
    report.landscape();
    report.add(table, rows);
    addSignatures(report, company);
    report.exports(rows);
    return report;
}

Report cashSheet(Company& company, const std::vector<Tariif>& rows, const SheetHead& head)
{
    const registers::Persons persons(company);
    std::vector<Ykandele> payments;
    for (const Tariif& row : rows) {
        Ykandele& payment = payments.emplace_back();
        payment.nimi = persons[row.ik].listName();
        payment.summa = row.palk_sum;
    }
    Table<Ykandele> aruanne;
    aruanne.column("Nimi", &Ykandele::nimi).field("nimi");
    aruanne.column("Summa", &Ykandele::summa).field("palk_sum");

    Report report = sheet("valjamak", "Väljamaksuleht", company, head);
    payout::addCashSheet(report, company, payments);
    report.exports(aruanne, payments);
    return report;
}

} // namespace tolvik::reports
