/*
 * Builds the printed reports on vacations, sick leave, vacation liabilities and taxed income. Each
 * report function fills a Report part by part and returns it, and stores nothing itself. The
 * vacation sheet is put together from helpers for the person, the daily rate, the split over
 * months and the pay; the vacation's kind, its page and the payout model decide which of them run
 * and what they print. The sick-leave sheet shares the helpers for the person and the earnings
 * base, while the period lists put a single table under a period line.
 */
#include "absence/layouts/layouts.h"

#include "absence/days.h"
#include "records/codes.h"

namespace tolvik::absence {
namespace {

using printing::money;
using printing::Report;
using printing::Table;

QString periodText(QDate first, QDate last)
{
    return dateText(first) + " - " + dateText(last);
}

// The extra fields follow the three fixed ones in the same block, which is how the sick-leave
// sheet adds the bank account.
void addPerson(Report& report, Company& company, int ik, std::vector<Report::Field> more = {})
{
    const Ik person = company.table<Ik>().lookUp(&Ik::ik, ik);
    std::vector<Report::Field> fields{{"Töötaja:", person.listName()},
                                      {"Isikukood:", QString::number(person.isikukood)},
                                      {"Amet:", occupationOf(company, ik)}};
    fields.insert(fields.end(), more.begin(), more.end());
    report.fields(fields);
}

// The headings come from the caller, because vacations and sick leave name the same two figures
// differently.
void addBase(Report& report, const EarningsBase& base, const QString& incomeHeading, const QString& daysHeading)
{
    Table<BaseMonth> table;
    table.column("Kuu", &BaseMonth::title);
    table.column(incomeHeading, &BaseMonth::tulu).sum();
    table.column(daysHeading, &BaseMonth::kal).sum();
    report.add(table, base);
}

// An additional vacation prints the daily rate alone, without a base. For the other kinds the base
// months come first, and when the month of calculation pays by working days, an average per
// working day is worked out from that base. The last rate is not worked out here: it is the one
// stored with the vacation.
void addDailyRate(Report& report, const Puhkused& vacation)
{
    std::vector<Report::Field> rates;
    if (vacation.liik != VacationKind::Additional) {
        report.heading("Kuue kuu töötasu");
        addBase(report, baseOf(vacation), "Brutopalk", baseDaysHeading(vacation));
        if (paysByWorkingDays(vacation.vmakskuu))
            rates.push_back({"Keskmine tööpäevatasu:", averagePay(baseOf(vacation)), money});
    }
    rates.push_back({"Keskmine päevatasu:", vacation.ptasu, money});
    report.fields(rates);
}

void addShares(Report& report, const Shares& shares, bool byHours)
{
    Table<Pjaotus> table;
    table.column("Kuu", [](const Pjaotus& share) { return share.kuunr.title(); });
    table.column("Riigipühi", &Pjaotus::rpyh).sum();
    table.column("Puhk.päevi", &Pjaotus::ppaevi).sum();
    table.column("Tööpäevi", &Pjaotus::tpaevi).sum();
    // The fixed-pay page prints no daily rate, so it shows the norm and the hours beside each
    // month's pay instead.
    if (byHours) {
        table.column("Norm.summa", &Pjaotus::nsumma);
        table.column("Norm.tunde", &Pjaotus::ntunnid);
        table.column("Teg.tunde", &Pjaotus::ttunnid).sum();
    }
    table.column("Summa", &Pjaotus::summa).sum();
    report.heading("Jaotus kuude lõikes");
    report.add(table, shares);
}

/// In the payout model the taxes are known only on the payout sheet.
void addPay(Report& report, const Puhkused& vacation, bool payoutModel)
{
    // Under the payout model this total stands alone. Otherwise the withheld amounts follow, then
    // the net pay that netOf derives from the row, and the month of payment.
    std::vector<Report::Field> amounts{{"Arvestatud kokku:", vacation.tasu, money}};
    if (!payoutModel)
        amounts.insert(amounts.end(), {{"Töötuskindlustusmakse:", vacation.tkmakse, money},
                                       {"Kogumispensioni makse:", vacation.kpmakse, money},
                                       {"Tulumaks:", vacation.tulumaks, money},
                                       {"Väljamaks:", netOf(vacation), money},
                                       {"Väljamaksu kuu:", vacation.vmaksk1.title()}});
    report.fields(amounts);
}

QString kindsText(const std::vector<VacationKind>& kinds)
{
    // The keys are the seven non-empty combinations of the three letters, each in the order K, L,
    // M. The letters are joined in the order of the kinds given, so regular and additional make
    // "KL", which is found, while the reverse order makes "LK", which is not a key.
    static const std::map<QString, QString> texts{
        {"K", "Arvesse on võetud korralised puhkused "},
        {"L", "Arvesse on võetud lisapuhkused "},
        {"M", "Arvesse on võetud puhkuste kompensatsioonid"},
        {"KL", "Arvesse on võetud korralised- ja lisapuhkused "},
        {"KM", "Arvesse on võetud korralised puhkused ja puhkuste kompensatsioonid"},
        {"LM", "Arvesse on võetud lisapuhkused ja puhkuste kompensatsioonid"},
        {"KLM", "Arvesse on võetud korralised-, lisapuhkused ja puhkuste kompensatsioonid"}};
    QString letters;
    for (const VacationKind kind : kinds)
        letters += QLatin1Char(static_cast<char>(kind));
    return lookUp(texts, letters);
}

} // namespace

QString titleOf(VacationKind kind)
{
    if (kind == VacationKind::Compensation)
        return "Puhkuse kompensatsioon";
    return kind == VacationKind::Additional ? "Lisapuhkus" : "Puhkus";
}

QString baseDaysHeading(const Puhkused& vacation)
{
    // Tests the same month as addDailyRate does, so "Norm.päevad" heads the days exactly when the
    // average per working day is printed.
    return paysByWorkingDays(vacation.vmakskuu) ? "Norm.päevad - haig.päevad - puhk.päevad"
                                                : "Kal.päevad - haig.päevad - puhk.päevad";
}

Report puhkprin(Company& company, const SavedVacation& saved)
{
    // Six pages, each with or without "_v", give the twelve layout names: the fixed-pay page under
    // the payout model is "korr2_v". A new page needs an entry here, because at() throws on a key
    // that it lacks.
    static const std::map<VacationPage, QString> names{
        {VacationPage::OldAverage, "korr1"},  {VacationPage::OldCompensation, "komp"},
        {VacationPage::Additional, "lapsep"}, {VacationPage::FixedPay, "korr2"},
        {VacationPage::Average, "korr1a"},    {VacationPage::Compensation, "kompa"}};
    const Puhkused& vacation = saved.row;
    // Decides two things together: the daily rate is left out and the hour columns are added to
    // the split.
    const bool byHours = pageOf(vacation) == VacationPage::FixedPay;
    // A compensation is printed with its number of days, but without dates and without a split
    // over months.
    const bool taken = vacation.liik != VacationKind::Compensation;

    Report report(names.at(pageOf(vacation)) + (company.on_vma() ? "_v" : ""),
                  titleOf(vacation.liik) + ": tasu arvestus", company);
    addPerson(report, company, vacation.ik);
    report.text("Puhkusepäevade arv: " + QString::number(vacation.paevi) +
                (taken ? " (" + periodText(vacation.algus, vacation.lopp) + ")" : QString()));
    if (!saved.pa_str.isEmpty())
        report.text(saved.pa_str);
    report.gap();
    if (!byHours)
        addDailyRate(report, vacation);
    if (taken)
        addShares(report, company.table<Pjaotus>().where(&Pjaotus::id, vacation.id), byHours);
    // Uses the same test as the "_v" suffix, so the fields printed always go with the layout named
    // above.
    addPay(report, vacation, company.on_vma());
    report.signatures({"Raamatupidaja", "Töötaja"});
    return report;
}

Report sickSheetReport(Company& company, const Hleht& sheet)
{
    Report report("hleht", "Haigusleht nr. " + sheet.hl_nr, company);
    report.period(periodText(sheet.eskp, sheet.viimkp));
    std::vector<Report::Field> account;
    // An account number of 0 means that there is none, and the line is left out. The type is 64
    // bits wide because account numbers can exceed an int.
    if (const qint64 pkonto = company.table<Kaader>().lookUp(&Kaader::ik, sheet.ik).pkonto; pkonto != 0)
        account.push_back({"Pangakonto:", QString::number(pkonto)});
    addPerson(report, company, sheet.ik, account);

    Table<Hjaotus> table;
    table.column("Algus", &Hjaotus::algus);
    table.column("Lõpp", &Hjaotus::lopp);
    table.column("Kal.päevi", &Hjaotus::kalpaevi).sum();
    table.column("Tööpäevi", &Hjaotus::toopaevi).sum();
    table.column("Riigipühi", &Hjaotus::rpyh).sum();
    report.heading("Jaotus kuude lõikes");
    report.add(table, partsOf(company, sheet));
    report.heading("Kuue kuu tulu");
    addBase(report, baseOf(sheet), "Tulu", "Päevi");
    report.signatures({"Raamatupidaja"});
    return report;
}

Report sickLeaveReport(Company& company, QDate first, QDate last)
{
    Report report("haigrepo", "Haiguslehed", company);
    report.period(periodText(first, last));
    Table<ListedSheet> table;
    table.column("Number", &Hleht::hl_nr);
    table.column("Nimi", &ListedSheet::name);
    table.column("Algus", &Hleht::eskp);
    table.column("Lõpp", &Hleht::viimkp);
    table.column("Päevi", &Hleht::h_paevi).sum();
    // The percentage has no total, since rates of different sheets do not add up to anything.
    table.column("Protsent", &Hleht::h_prots).blankZero();
    table.column("Tasu", &Hleht::h_tasu).blankZero().sum();
    report.add(table, sickSheetsIn(company, first, last));
    return report;
}

Report vacationReport(Company& company, QDate first, QDate last, const std::vector<VacationKind>& kinds)
{
    Report report("puhkrepo", "Puhkused", company);
    report.period(periodText(first, last));
    // The same kinds select the rows below, so this line tells the reader what the table was
    // limited to. Their order matters to kindsText, though the caller has to see to it.
    report.text(kindsText(kinds));
    Table<ListedVacation> table;
    table.column("Nimi", &ListedVacation::name);
    table.column("Liik", [](const Puhkused& row) { return liiginimi(row.liik); });
    table.column("Algus", &Puhkused::algus);
    table.column("Lõpp", &Puhkused::lopp);
    table.column("Päevi", &Puhkused::paevi).sum();
    table.column("Arvestuskuu", [](const Puhkused& row) { return row.vmakskuu.title(); });
    table.column("Tasu", &Puhkused::tasu).sum();
    table.column("Tulumaks", &Puhkused::tulumaks).sum();
    report.add(table, vacationsIn(company, first, last, kinds));
    return report;
}

// The rows are printed as given and are not filtered here, so the department must be the one they
// were gathered for. The date in the heading is the active month's last day, up to which
// liabilities() counts the days.
Report liabilityReport(Company& company, const std::vector<Liability>& rows, const QString& department)
{
    Report report("pk_aru", "Puhkusekohustuse aruanne", company);
    report.period("Seisuga " + dateText(company.month().lastDay()));
    // An empty department stands for all of them and prints no line. The code is trimmed for print
    // only; the lookup uses it as it was passed.
    if (!department.isEmpty())
        report.text("Osakond:" + department.trimmed() + ' ' +
                    company.table<Osakond>().lookUp(&Osakond::osakond, department).nimetus);
    Table<Liability> table;
    table.column("Nimi", &Liability::nimi);
    table.column("Kohustuse algus", &Liability::akp);
    table.column("Päevi", &Liability::pkp).sum();
    // A daily rate has no total; only the days and the amounts are summed.
    table.column("Päevatasu", &Liability::ptasu);
    table.column("Summa", &Liability::summa).sum();
    report.add(table, rows);
    return report;
}

Report taxedIncomeCertificate(Company& company, int ik, const std::vector<BaseMonth>& months)
{
    Report report("hlehtkp", "Tõend sotsiaalmaksuga maksustatud tulu kohta", company);
    // Without months the person is not looked up, and a default record fills the fields, so the
    // certificate names nobody.
    const Ik person = months.empty() ? Ik() : company.table<Ik>().lookUp(&Ik::ik, ik);
    report.fields({{"Nimi:", person.fullName()}, {"Isikukood:", QString::number(person.isikukood)}});
    Table<BaseMonth> table;
    table.column("Kuu",
                 [](const BaseMonth& row) { return QString::number(row.kuunr.year()) + ' ' + row.kuunr.name(); });
    table.column("Tulu", &BaseMonth::tulu).sum();
    table.column("Päevi", &BaseMonth::kal).sum();
    report.add(table, months);
    report.text("Tulu kokku: " + sum_sona(sum(months, &BaseMonth::tulu)));
    // sum_sona words an amount of money, so the text is cut before the first "krooni" and only the
    // number remains: "N krooni ..." becomes "N ", with its trailing space.
    report.text("Päevi kokku: " + sum_sona(sum(months, &BaseMonth::kal)).section("krooni", 0, 0));
    report.signatures({"Juht", "Raamatupidaja"});
    return report;
}

} // namespace tolvik::absence
