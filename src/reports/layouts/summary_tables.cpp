/*
 * Lays out the contract, allowance, tax and income reports and the fixed-pitch payroll summary.
 * Most builders describe a table by pointers to the row's members, put it into a Report and return
 * that; the payroll summary instead writes its page line by line as text. Names given with field
 * identify columns apart from their printed headings. The helpers at the top keep the employer's
 * details and the blank for an unknown personal code the same in both income reports.
 */
#include "reports/layouts/analyses.h"

namespace tolvik::reports {

using printing::Report;
using printing::Table;

namespace {

void addEmployer(Report& report, Company& company)
{
    const auto firm = company.settings<Firma>();
    report.fields({{"Tööandja:", company.name()}, {"Registrikood:", firm.firma_regn}, {"Aadress:", firm.firma_addr}});
}

QString codeOf(const Ik& person)
{
    // 0 stands for an unknown code and must not appear as a number.
    return person.isikukood == 0 ? QString() : QString::number(person.isikukood);
}

} // namespace

Report contractDatesLayout(Company& company, const std::vector<ContractDates>& rows)
{
    Table<ContractDates> table;
    table.rowNumber("Jrk");
    table.column("Perekonnanimi", &ContractDates::pnimi);
    table.column("Eesnimi", &ContractDates::enimi);
    table.column("Lepingu algus", &ContractDates::algus);
    table.column("Lepingu lõpp", &ContractDates::lopp);
    Report report("lepkuup", "Töölepingud", company);
    report.add(table, rows);
    return report;
}

Report allowancesLayout(Company& company, const QString& title, const std::vector<AllowanceLine>& lines, bool byGroup)
{
    using Line = AllowanceLine;
    Table<Line> table;
    table.column("Perekonnanimi", &Line::pnimi).field("pnimi");
    table.column("Eesnimi", &Line::enimi).field("enimi");
    table.column("Osakond", &Line::osak).field("osak");
    table.column("Amet", &Line::amnim).field("amnim");
    table.column("Makse kuupäev", &Line::maks_kp).field("maks_kp");
    table.column("Arvestatud", &Line::arv_kom).field("arv_kom").sum();
    table.column("Makstud", &Line::maks_kom).field("maks_kom").sum();
    // The bands expect lines sorted by group, so `byGroup` must be the value with which the lines
    // were collected.
    if (byGroup)
        groupByOccupationGroup(table, &Line::amgrupp, &Line::grupinimi);
    Report report(byGroup ? "KOM_ARU2" : "KOM_ARU1", title, company);
    report.add(table, lines);
    addCompiledOn(report);

    // These columns belong to the export alone. They are added after the table has gone into the
    // printed report; placed any earlier, they would appear on paper as columns without a heading.
    table.column("", &Line::ik).field("ik");
    table.column("", &Line::amkood).field("amkood");
    table.column("", &Line::amgrupp).field("amgrupp");
    table.column("", &Line::grupinimi).field("grupinimi");
    report.exports(table, lines);
    return report;
}

// One line of the page a line, as it is printed.
// NOLINTNEXTLINE(readability-function-size)
Report payrollSummaryLayout(Company& company, const PayrollSummary& sums)
{
    // The title is empty because the page text below brings its own heading.
    Report report("texrepo1", {}, company);
    // `end` is the column in which the amount ends; parts of a sum stand further left.
    const auto row = [&](const QString& label, const Number& amount, int end = 64) {
        // The amount is padded to fill what the label leaves free. "5.  Arvestatud haigusraha" has
        // 25 characters, so its amount gets a width of 39 and ends in column 64. This lines up
        // only in a fixed-pitch font.
        return label + padLeft(report.format(amount), end - static_cast<int>(label.size()));
    };
    // The rules are 67 characters wide and so reach a little beyond the last amount column.
    const QString single(67, u'-');
    const QString twin(67, u'=');
    const QString vacations = "2.  Arvestatud puhkuseraha (koos lisapuhkusega)";
    const Number refunded = sums.benefits + sums.additionalLeave;
    const Number passedOn = sums.withheld() - sums.maintenanceTax;
    const QStringList lines{
        "",
        "          P A L G A A R V E S T U S E   K O O N D",
        "",
        company.monthName().trimmed() + ' ' + QString::number(company.month().year()),
        "",
        QString(6, u' ') + company.name(),
        QString(49, u' ') + "EEK",
        twin,
        row("1.  Töötasu", sums.wages + sums.otherPay),
        sums.vacationPay.isZero() ? vacations : row(vacations, sums.vacationPay, 63),
        row("3.  sh. jooksva kuu puhkuseraha", sums.vacationPay - sums.laterVacationPay, 54),
        row("4.  sh. järgmiste kuude puhkuseraha", sums.laterVacationPay, 54),
        row("5.  Arvestatud haigusraha", sums.sickPay),
        single,
        row("6.  ARVESTATUD KOKKU", sums.accrued()),
        row("7.a.Tulumaks töötasult ja puhkuserahalt", -sums.incomeTax),
        row("7.b.Tulumaks alimentidelt", -sums.maintenanceTax),
        row("8.  Kinnipidamised kokku (tulumaksuta)", -passedOn),
        row("9.  Ülekanded hoiustele ", -sums.toBank),
        single,
        row("10. VÄLJAMAKS KOKKU", sums.wagesInCash() + sums.additionalLeave),
        "",
        row("11. Brutopalk (ilma lisapuhkuseta)", sums.gross(), 63),
        row("12. Sotsiaalmaks", sums.socialTax),
        row("12.a.Töötuskindlustusmakse (tööandja)", sums.employerInsurance),
        single,
        row("13. TÖÖJÕUKULUD KOKKU", sums.labourCost()),
        "",
        row("14. Palga ja haigusraha väljamaksed", sums.wagesInCash()),
        row("15. Sotsiaalrahade väljamaksed", refunded),
        single,
        row("16. SULARAHA VÄLJAMAKSED KOKKU", sums.cash()),
        "",
        row("17. Sotsiaalmaksu ülekantav summa", sums.socialTax),
        row("17.a.Töötuskindlustusmakse (tööandja)", sums.employerInsurance),
        row("18. Tagasi saada olev sotsiaalmaks", -refunded),
        row("19. Üksikisiku tulumaks (koos alim. tulumaksuga)", sums.incomeTax + sums.maintenanceTax),
        row("20. Kinnipidamised kokku (tulumaksuta)", passedOn),
        row("21. Ülekanded hoiustele ", sums.toBank),
        single,
        row("22. ÜLEKANDERAHA MAKSED KOKKU", sums.transfers()),
        "",
        twin,
        row("23. RAHAVAJADUS KOKKU", sums.cash() + sums.transfers()),
    };
    // The join puts no newline after the last line, so the three appended here end it and leave
    // two empty lines.
    report.fixedPitch(lines.join(u'\n') + "\n\n\n");
    return report;
}

Report municipalTaxLayout(Company& company, const QString& title, const std::vector<MunicipalTax>& rows)
{
    Table<MunicipalTax> table;
    table.column("Kood", &MunicipalTax::mk_linn).field("mk_linn");
    // Only code and name are given field names here; the tax column has just its heading.
    table.column("Linn/vald", &MunicipalTax::nimi).field("nimi");
    table.column("Tulumaks", &MunicipalTax::tulumaks).sum();
    Report report("VALDMAKS", title, company);
    report.add(table, rows);
    addCompiledOn(report, true);
    return report;
}

Report incomeStatementLayout(Company& company, const IncomeStatement& statement)
{
    Report report("tul_isik", "Tuludeklaratsioon", company);
    report.period(QString::number(statement.year) + ". aasta");
    addEmployer(report, company);
    report.gap();
    report.fields({{"Töötaja:", statement.person.fullName()},
                   {"Isikukood:", codeOf(statement.person)},
                   {"Elukoht:", statement.elukoht},
                   {"Lepingu algus:", statement.contract.algus},
                   {"Lepingu lõpp:", statement.contract.lopp}});
    report.gap();
    // The two amounts are passed with the money format, unlike the plain texts and dates above.
    report.fields({{"Arvestatud tulu:", statement.bruto, printing::money},
                   {"Kinni peetud tulumaks:", statement.maks, printing::money}});

    Table<PreTaxDeduction> table;
    table.column("Kinnipidamine enne tulumaksu", &PreTaxDeduction::kpnimi).field("kpnimi");
    table.column("Saaja", &PreTaxDeduction::kellele).field("kellele");
    table.column("Saaja aadress", &PreTaxDeduction::keladdr).field("keladdr");
    table.column("Summa", &PreTaxDeduction::summa).sum();
    report.gap();
    // Without such deductions a sentence replaces the table on paper. The export still gets the
    // table's columns, with one default-constructed row in place of none.
    if (statement.ennetm.empty()) {
        report.text("Kinnipidamisi enne tulumaksu ei ole.");
        report.exports(table, std::vector<PreTaxDeduction>(1));
    } else {
        report.add(table, statement.ennetm);
    }
    report.signatures({company.settings<Yparms>().y_ylemus, "Raamatupidaja"});
    return report;
}

Report yearIncomesLayout(Company& company, const QString& title, int year, const std::vector<YearIncome>& incomes)
{
    Table<YearIncome> table;
    // The number, codes and names lie in the nested person, which a single member pointer cannot
    // reach, hence the lambdas.
    table.column("Nr", [](const YearIncome& row) { return row.person.ik; }).field("ik");
    table.column("Isikukood", [](const YearIncome& row) { return codeOf(row.person); });
    table.column("Perekonnanimi", [](const YearIncome& row) { return row.person.pnimi; }).field("pnimi");
    table.column("Eesnimi", [](const YearIncome& row) { return row.person.enimi; }).field("enimi");
    table.column("Elukoht", &YearIncome::elukoht);
    table.column("Tulu", &YearIncome::bruto).field("bruto").sum();
    table.column("Tulumaks", &YearIncome::maks).field("maks").sum();
    Report report("TULUDEK", title, company);
    report.period(QString::number(year) + ". aasta");
    addEmployer(report, company);
    report.add(table, incomes);
    return report;
}

Report declaredLinesLayout(Company& company, const QString& period, const std::vector<DeclaredLine>& lines,
                           DeclaredView view)
{
    using Line = DeclaredLine;
    const auto month = [](const Line& line) { return line.kuunr.title(); };
    // This text serves as both key and title of the person's band. Since it contains the personal
    // code, namesakes with different codes stay apart.
    const auto person = [](const Line& line) { return line.nimi + "  " + line.isikukood; };
    Table<Line> table;
    // By month, each month is a band and the persons are its lines. The other two views have the
    // month as a column; of these, only the one by person adds bands, so the summary by month is a
    // plain list.
    if (view == DeclaredView::ByMonth) {
        table.groupBy(&Line::kuunr, {.title = month, .total = [](const Line&) { return "Kuu kokku"; }});
        table.column("Isikukood", &Line::isikukood);
        table.column("Nimi", &Line::nimi);
    } else {
        table.column("Kuu", month);
    }
    if (view == DeclaredView::ByPerson)
        table.groupBy(person, {.title = person, .total = [](const Line&) { return "Isik kokku"; }});
    // The four income columns differ only in rate and member. The first entry spells out the pair
    // type, and the braced ones after it are converted to that type.
    for (const auto& [rate, income] : {std::pair("26 %", &Line::tulum26),
                                       {"15 %", &Line::tulum15},
                                       {"10 %", &Line::tulum10},
                                       {"5 %", &Line::tulum5}})
        table.column(rate, income).under("Tulu maksumääraga").decimals(0).sum();
    // Like the incomes before them, the taxes are printed in whole units, without decimals.
    table.column("Tulumaks", &Line::tulumaks).decimals(0).sum();
    table.column("Sots.maksuga tulu", &Line::sotsm_tulu).decimals(0).sum();
    table.column("Sotsiaalmaks", &Line::sotsmaks).decimals(0).sum();

    // The names are in the order of the view's numeric value, counted from 1: a value of 1 picks
    // "maksk_k". A new view needs its name here, or the index runs past the list. The title says
    // "isikute" for the view by person and "kuude" for the other two.
    static const QStringList names{"maksk_k", "maksk_i", "maksks_k"};
    Report report(names.at(static_cast<int>(view) - 1),
                  QString("Maksudeklaratsioonide koond ") + (view == DeclaredView::ByPerson ? "isikute" : "kuude") +
                      " lõikes",
                  company);
    report.period(period);
    report.add(table, lines);
    addCompiledOn(report);
    return report;
}

} // namespace tolvik::reports
