/*
 * Lays out payslips, the payroll sheets of both models and the cash payout sheet. The three sheets
 * share one helper for title and payout date. The payroll sheets also collect the numbers of the
 * persons listed, so that a note under the table can tell which deduction recipients are absent,
 * and then add the signatures. Some exports are built by lambdas that own a copy of their rows,
 * independent of the caller's vectors.
 */
#include "reports/layouts/payroll.h"

#include "payout/layouts/layouts.h"
#include "registers/persons.h"
#include "reports/accrual_sheets.h"

namespace tolvik::reports {
namespace {

using printing::Report;
using printing::Table;

// The factor column keeps a reference to the report for its number format, so the report must
// outlive the table returned here.
Table<Clipik> payslipTable(const Report& report)
{
    Table<Clipik> table;
    table.column("Nimetus", &Clipik::reanimi).width(30);
    table
        .column("Arvestus",
                [&report](const Clipik& line) {
                    QStringList factors;
                    // A zero quantity is left out as a factor. Quantities of 160 with the unit
                    // "h", 0, and 5 without a unit leave two factors joined by "×"; trimming
                    // removes the space that the missing unit leaves behind.
                    for (const auto& [kogus, yhik] : line.factors)
                        if (!kogus.isZero())
                            factors << QString(report.format(kogus) + ' ' + yhik).trimmed();
                    return factors.join(" × ");
                })
        .width(24);
    // Accruals and deductions of a line sit in separate fields, and a zero is left blank so that a
    // line shows only the side it belongs to.
    table.column("Arvestatud", &Clipik::summa).blankZero().sum();
    table.column("Kinni peetud, makstud", &Clipik::summa1).blankZero().sum();
    table.groupBy(&Clipik::grupinimi, {.title = &Clipik::grupinimi});
    return table;
}

Report sheet(const QString& name, const QString& title, Company& company, const SheetHead& head)
{
    // The coverage follows the title after a colon; without one the title stands alone, with no
    // dangling colon.
    Report report(name, isBlank(head.a_tekst) ? title : title + ": " + head.a_tekst.trimmed(), company);
    // An invalid date means that the sheet has no single payout date, as with palgal_u, and the
    // line is omitted.
    if (head.mvmaks.isValid())
        report.fields({{"Väljamaksu kuupäev:", head.mvmaks}});
    return report;
}

/// Says under the totals whom the sheet leaves out although its persons' deductions taxed them.
void addLeftOutRecipients(Report& report, Company& company, const std::set<int>& listed)
{
    const LeftOutRecipients leftOut = leftOutRecipients(company, listed);
    // With nobody left out there is no note.
    if (leftOut.count == 0)
        return;
    // The first arg fills %1 with the count. The second fills %2 and %3 in one call, so the
    // formatted amounts are not searched for further placeholders.
    report.text(QString("Lehel pole kinnipidamiste saajaid (%1): kinni peetud %2, nende tulumaks %3.")
                    .arg(leftOut.count)
                    .arg(report.format(leftOut.received), report.format(leftOut.tulumaks)));
}

void addSignatures(Report& report, Company& company)
{
    report.signatures({company.settings<Yparms>().y_ylemus, "Raamatupidaja"});
}

// A fixed-width export is read by position, so the widths of these fields do not follow their content.

storage::Dbf pkoondExport(const std::vector<Pkoond>& lines)
{
    // The name is followed by twelve amounts, and the values appended below must keep exactly this
    // order, as they are matched by position. A numeric field of width 12 with 2 decimals holds at
    // most 999999999.99, since the point counts towards the width.
    std::vector<storage::Column> fields{{"nimi", 'C', 40}};
    for (const char* name : {"ttasu", "ptasu", "lptasu", "m_tasud", "k_peetud", "sotsmaks", "tulumaks", "tk_makse",
                             "kp_makse", "ymardus", "v_makstud", "v_maksta"})
        fields.push_back({name, 'N', 12, 2});
    storage::Dbf table(fields);
    for (const Pkoond& line : lines)
        table.append({line.nimi, line.ttasu, line.ptasu, line.lptasu, line.m_tasud, line.k_peetud, line.sotsmaks,
                      line.tulumaks, line.tk_makse, line.kp_makse, line.ymardus, line.v_makstud, line.v_maksta()});
    return table;
}

storage::Dbf cashExport(const std::vector<Ykandele>& payments)
{
    // The name field is 30 wide here, against 40 in the payroll sheet's export.
    storage::Dbf table({{"nimi", 'C', 30}, {"palk_sum", 'N', 12, 2}});
    for (const Ykandele& payment : payments)
        table.append({payment.nimi, payment.summa});
    return table;
}

} // namespace

Report lipik_u(Company& company, const std::vector<Payslip>& slips, const QString& kpnimetus)
{
    const QString title = "Palgalipik: " + company.month().title();
    Report report("lipik_u", title, company);
    const Table<Clipik> table = payslipTable(report);
    for (const Payslip& slip : slips) {
        const Ik& person = slip.person;
        // Comparing addresses finds the first slip, which works because `slip` is a reference into
        // the vector; a copy would never match. The first page already has the report's title, so
        // only later slips start a page and repeat it. An empty vector skips the loop, and front
        // is not called on it.
        if (&slip != &slips.front()) {
            report.newPage();
            report.heading(title);
        }
        // A personal code of 0 means none is known and prints as blank rather than as "0".
        report.fields({{"Töötaja:", person.listName()},
                       {"Isikukood:", person.isikukood != 0 ? QString::number(person.isikukood) : QString()},
                       {"Osakond:", company.table<Osakond>().lookUp(&Osakond::osakond, person.osakond).nimetus},
                       {"Kuupäev:", kpnimetus.trimmed()}},
                      2);
        report.add(table, slip.lines);
        report.boldText("Välja maksta: " + report.format(slip.vvmaxta()), printing::Align::Right);
        // The line of hours is omitted when it would be empty. Its numbers take the decimal point
        // from the report's head, to match the amounts above.
        if (const QString hours = slip.tuntxt(report.head().decimalPoint); !hours.isEmpty())
            report.text(hours);
    }
    return report;
}

Report p_koond_u(Company& company, const std::vector<Pkoond>& lines, const SheetHead& head)
{
    Table<Pkoond> table;
    // Returning the column by reference lets the calls below add a heading to the column in the
    // table itself, not to a copy.
    const auto amount = [&](const QString& heading, auto get) -> printing::Column& {
        return table.column(heading, get).sum();
    };
    table.column("Nimi", &Pkoond::nimi);
    amount("Töötasu", &Pkoond::ttasu).under("Arvestatud");
    amount("Puhkus", &Pkoond::ptasu).under("Arvestatud");
    amount("Lisapuhkus", &Pkoond::lptasu).under("Arvestatud");
    amount("Muud tasud", &Pkoond::m_tasud).under("Arvestatud");
    amount("Kinni peetud", &Pkoond::k_peetud);
    amount("Sotsiaalmaks", &Pkoond::sotsmaks).under("Tööandja");
    amount("Tulumaks", &Pkoond::tulumaks).under("Töötaja maksud");
    amount("Töötuskindl.", &Pkoond::tk_makse).under("Töötaja maksud");
    amount("Pension", &Pkoond::kp_makse).under("Töötaja maksud");
    amount("Ümardus", &Pkoond::ymardus);
    amount("Välja makstud", &Pkoond::v_makstud);
    amount("Välja maksta", &Pkoond::v_maksta);

    Report report = sheet("p_koond_u", "Palgaleht", company, head);
    report.landscape();
    report.add(table, lines);
    // A person with several lines counts once in the set.
    std::set<int> listed;
    for (const Pkoond& line : lines)
        listed.insert(line.ik);
    addLeftOutRecipients(report, company, listed);
    addSignatures(report, company);
    // The lambda copies the lines, so the export can be made even after the caller's vector is
    // gone.
    report.exports([lines] { return pkoondExport(lines); });
    return report;
}

Report p_koond(Company& company, const std::vector<Tariif>& rows, const SheetHead& head)
{
    // The column lambdas use persons and payouts by reference. Both are declared before the table
    // and are therefore destroyed after it.
    const registers::Persons persons(company);
    const auto payouts = netPayouts(company);
    const auto payoutOf = [&](const Tariif& row) { return lookUp(payouts, row.ik); };
    // The columns are chosen so that each line adds up to its amounts to pay.
    Table<Tariif> table;
    // Gross pay is printed without vacation and allowances: a brutopalk of 1200 with a puhkus of
    // 200 and an allowance of 100 shows 900.
    table.rowNumber("Jrk");
    table.column("Nimi", [&](const Tariif& row) { return persons[row.ik].listName(); });
    // The calculation's gross holds the daily allowances, which are no pay.
    table.column("Brutopalk", [&](const Tariif& row) { return row.brutopalk - row.puhkus - payoutOf(row).allowance(); })
        .under("Arvestatud")
        .sum();
    table.column("Puhkus", &Tariif::puhk_vm).under("Arvestatud").sum();
    table.column("Muud tasud", &Tariif::polebrutos).under("Arvestatud").sum();
    // The allowance appears three times: in full here, then split further right into the part
    // already paid and the part still owed.
    table.column("Päevaraha", [&](const Tariif& row) { return payoutOf(row).allowance(); }).under("Arvestatud").sum();
    table.column("Tulumaks", &Tariif::tulumaks).under("Kinni peetud").sum();
    table.column("Töötuskindl.", &Tariif::tk_summa).under("Kinni peetud").sum();
    table.column("Pension", &Tariif::kp_summa).under("Kinni peetud").sum();
    // The separate payouts are contained in kinnip but have their own column next to this one.
    // With a kinnip of 500 and a vvkokku of 300, 200 remains here, and the 300 is not counted
    // twice.
    table.column("Muu", [](const Tariif& row) { return row.kinnip - row.vvkokku; }).under("Kinni peetud").sum();
    table.column("Väljamaksed", &Tariif::vvkokku).under("Makstud eraldi").sum();
    table.column("Päevaraha", [&](const Tariif& row) { return payoutOf(row).allowancePaid; })
        .under("Makstud eraldi")
        .sum();
    table.column("Palk", &Tariif::palk_sum).under("Välja maksta").sum();
    table.column("Päevaraha", [&](const Tariif& row) { return payoutOf(row).allowanceOwed; })
        .under("Välja maksta")
        .sum();

    Report report = sheet("p_koond", "Palgaleht", company, head);
    report.landscape();
    report.add(table, rows);
    std::set<int> listed;
    for (const Tariif& row : rows)
        listed.insert(row.ik);
    addLeftOutRecipients(report, company, listed);
    addSignatures(report, company);
    // The export holds the calculation rows themselves, not the amounts derived for the columns.
    report.exports(rows);
    return report;
}

Report cashSheet(Company& company, const std::vector<Tariif>& rows, const SheetHead& head)
{
    const registers::Persons persons(company);
    const auto payouts = netPayouts(company);
    std::vector<Ykandele> payments;
    for (const Tariif& row : rows) {
        // The reference is valid until the next emplace_back, so the payment is filled completely
        // within this pass.
        Ykandele& payment = payments.emplace_back();
        payment.nimi = persons[row.ik].listName();
        // Only the cash part of the net pay goes on this sheet. A row is kept even when that part
        // is zero, as nothing is filtered here.
        payment.summa = lookUp(payouts, row.ik).inCash;
    }

    Report report = sheet("valjamak", "Väljamaksuleht", company, head);
    payout::addCashSheet(report, company, payments);
    // As in p_koond_u, the lambda owns its copy, here because `payments` is a local of this
    // function.
    report.exports([payments] { return cashExport(payments); });
    return report;
}

} // namespace tolvik::reports
