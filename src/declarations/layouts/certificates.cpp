/*
 * Builds the printed certificates that a company gives to the people it pays, and a control report
 * of payouts declared in a later month. Each sheet builder returns a finished printing::Report and
 * keeps nothing between calls: payer and signers are read anew from the settings in Company. The
 * payout, year and social-tax certificates share one head, then add their table and figures and
 * close with the same signer block. The wage certificate and the control report start from a bare
 * Report instead. The year certificate fetches its own months through certifiedYear, while the
 * others print the data handed to them.
 */
#include "declarations/layouts/certificates.h"

#include "registers/persons.h"

namespace tolvik::declarations {
namespace {

using printing::money;
using printing::Report;
using printing::Table;
using Fields = std::vector<Report::Field>;

/// A certificate's title with who gives it and whom it is about.
Report certificateHead(Company& company, const QString& layout, const QString& title, const QString& period,
                       const Fields& recipient, const Fields& payerDetails = {})
{
    const auto firm = company.settings<Firma>();
    Fields fields{
        {"Väljamakse tegija:", company.name()}, {"Registrikood:", firm.firma_regn}, {"Aadress:", firm.firma_addr}};
    // The payer's extra details go in before the empty field, which parts the payer from the
    // recipient; inserted after it, they would read as the recipient's.
    fields.insert(fields.end(), payerDetails.begin(), payerDetails.end());
    fields.push_back({});
    fields.insert(fields.end(), recipient.begin(), recipient.end());
    // The period is shown as a field and also handed to the report itself, both from one string so
    // that they cannot differ.
    fields.push_back({"Ajavahemik:", period});
    Report report(layout, title, company);
    report.period(period);
    report.fields(fields);
    return report;
}

Fields personFields(const QString& name, qint64 code, const QString& address)
{
    return {{"Väljamakse saaja:", name}, {"Isikukood:", QString::number(code)}, {"Elukoht:", address}};
}

// Looks the person up by ik, name and code in Ik and the address in Kaader, and leaves the labels
// to the overload above. payoutHead calls that overload directly, because a PayoutCertificate
// carries its own name, code and address.
Fields personFields(Company& company, int ik)
{
    const Ik person = company.table<Ik>().lookUp(&Ik::ik, ik);
    return personFields(person.listName(), person.isikukood, company.table<Kaader>().lookUp(&Kaader::ik, ik).kaadress);
}

// The signers come from the settings and not from the certificate, and the date is the day on
// which the sheet is built. The same certificate built on another day bears another date.
void addSigners(Report& report, Company& company)
{
    const auto signers = company.settings<Maksaru>();
    report.gap();
    report.fields({{"Juht:", signers.mar_juht},
                   {"Kuupäev:", today()},
                   {"Koostaja:", signers.mar_koostaja},
                   {"Telefon:", signers.mar_telefon},
                   {"Maksuamet:", signers.mar_kohalik},
                   {"E-post:", signers.mar_epost}},
                  2);
    report.signatures({"Juhi allkiri", "Koostaja allkiri"});
}

// The upper part of both TSM sheets. The rows are a separate argument because
// plainCertificateSheet passes one row of its own in place of certificate.incomes.
Report payoutHead(Company& company, const QString& layout, const PayoutCertificate& certificate,
                  const std::vector<PayoutCertificate::Income>& incomes)
{
    using Income = PayoutCertificate::Income;
    Fields recipient = personFields(certificate.nimi, certificate.isikukood, certificate.addr);
    recipient.push_back({"Elukoha vald või linn:", certificate.vald});
    // A blank number drops the word "nr" as well; "12 " gives the title "Väljamaksete tõend TSM nr
    // 12".
    const QString number = isBlank(certificate.number) ? "" : " nr " + certificate.number.trimmed();
    Report report = certificateHead(company, layout, "Väljamaksete tõend TSM" + number,
                                    dateText(certificate.algus) + " - " + dateText(certificate.lopp), recipient,
                                    {{"Asukoha vald või linn:", certificate.firmavald}});
    Table<Income> table;
    // The test looks at the certificate's own list, not at the rows passed in, so a certificate
    // without a breakdown by type gets no code column even when the plain sheet passes a row.
    if (!certificate.incomes.empty())
        table.column("Kood", &Income::liik);
    table.column("Väljamakse liik", &Income::vmliik).width(44);
    table.column("Summa", &Income::summa).width(14).sum();
    table.column("Kinnipeetud tulumaks", &Income::tmax).sum();
    table.boxed();
    report.add(table, incomes);
    return report;
}

// Both TSM sheets print these four lines. The social-tax figures are rounded only here, for
// printing, while elatis is shown as it stands.
Fields socialTaxFields(const PayoutCertificate& certificate)
{
    return {{"Kinnipeetud enne tulumaksu (elatis):", certificate.elatis, money},
            {"Sotsiaalmaksuga maksustatavad väljamaksed:", certificate.sotssumma.rounded(), money},
            {"Arvestatud sotsiaalmaks:", certificate.sotsmaks.rounded(), money},
            {"Makstud sotsiaalmaks:", certificate.msotsmaks.rounded(), money}};
}

QString periodText(Month first, Month last)
{
    return first.title() + " - " + last.title();
}

} // namespace

Report payoutCertificateSheet(Company& company, const PayoutCertificate& certificate)
{
    // Named by its year, which is the name that its PDF is offered.
    Report report =
        payoutHead(company, "tul" + QString::number(certificate.algus.year()), certificate, certificate.incomes);
    // The four shared lines end up in the middle: bruto goes in front of them, the insurance,
    // pension and union amounts behind, nine lines in all.
    Fields figures = socialTaxFields(certificate);
    figures.insert(figures.begin(), {"Tulumaksuga maksustatavad väljamaksed:", certificate.bruto, money});
    figures.insert(figures.end(), {{"Töötuskindlustusmakse alus:", certificate.tk_alsum, money},
                                   {"Kinnipeetud töötuskindlustusmakse:", certificate.tk_summa, money},
                                   {"Kinnipeetud kogumispensioni makse:", certificate.kp_summa, money},
                                   {"Kinnipeetud ametiühingu liikmemaks:", certificate.aymaks, money}});
    report.fields(figures);
    // The union is named only when its name is filled in; the amount of its fee is printed above
    // either way.
    if (!isBlank(certificate.aynimi))
        report.text(QString("Liikmemaksu saaja: %1, kood %2")
                        .arg(certificate.aynimi.trimmed(), QString::number(certificate.ayrkood)));
    addSigners(report, company);
    return report;
}

// One row made from bruto and tulum stands in for the breakdown by type, so the table's sums equal
// that row. The insurance, pension and union figures of the full sheet are left out.
Report plainCertificateSheet(Company& company, const PayoutCertificate& certificate)
{
    Report report =
        payoutHead(company, "tulisik", certificate, {{certificate.liik, {}, certificate.bruto, certificate.tulum}});
    report.fields(socialTaxFields(certificate));
    addSigners(report, company);
    return report;
}

// A kind other than Insurance gets the title for fees paid out.
QString titleOf(YearCertificate kind)
{
    return kind == YearCertificate::Insurance ? "Töötuskindlustusmaksete tõend" : "Väljamakstud tasude tõend";
}

// Both kinds share one table. Insurance changes the heading of the brtasu column, adds the holiday
// pay, and picks another layout name and title.
Report yearCertificateSheet(Company& company, YearCertificate kind, int ik, Month last)
{
    const bool isInsurance = kind == YearCertificate::Insurance;
    const std::vector<CertifiedMonth> months = certifiedYear(company, kind, ik, last);
    Table<CertifiedMonth> table;
    table.column("Aasta", [](const CertifiedMonth& month) { return QString::number(month.kuunr.year()); });
    table.column("Kuu", [](const CertifiedMonth& month) { return month.kuunr.name(); });
    table.column(isInsurance ? "Makse aluseks olev tasu" : "Väljamakstud tasu", &CertifiedMonth::brtasu).sum();
    if (isInsurance)
        table.column("Puhkusetasu", &CertifiedMonth::phtasu).sum();
    table.column("Tululiik 13", &CertifiedMonth::hyvit).sum();
    table.column("Töötuskindlustusmakse", &CertifiedMonth::tkmakse).sum();
    table.boxed();
    // front() must not be called on an empty list, so without months the period runs from `last`
    // to `last`. Otherwise it starts at the first month found and ends at `last`, even if the
    // final row is an earlier month.
    Report report =
        certificateHead(company, isInsurance ? "tktoend" : "plktoend", titleOf(kind),
                        periodText(months.empty() ? last : months.front().kuunr, last), personFields(company, ik));
    report.add(table, months);
    addSigners(report, company);
    return report;
}

// Needs at least one month, in order of time, because the period is read from the first and the
// last element. The sums in words and the income per day are worked out from the same list as the
// table.
Report hlehtkp(Company& company, int ik, const std::vector<TaxedMonth>& months)
{
    Table<TaxedMonth> table;
    table.column("Kuu", [](const TaxedMonth& month) { return month.kunr.title(); }).width(20);
    table.column("Sotsiaalmaksuga maksustatud tulu", &TaxedMonth::tulu).sum();
    table.column("Kalendripäevi", &TaxedMonth::kal).sum();
    table.boxed();
    Report report = certificateHead(company, "hlehtkp", "Sotsiaalmaksuga maksustatud tulu tõend",
                                    periodText(months.front().kunr, months.back().kunr), personFields(company, ik));
    report.add(table, months);
    report.text("Tulu sõnadega: " + sum_sona(sum(months, &TaxedMonth::tulu)));
    // sum_sona words its number as money, so only the text before the first "kroon" is kept: "kuus
    // krooni" would leave "kuus".
    report.text("Päevade arv sõnadega: " + sum_sona(sum(months, &TaxedMonth::kal)).section("kroon", 0, 0).trimmed());
    report.boldText("Kalendripäeva tulu: " + report.format(incomePerDay(months)));
    addSigners(report, company);
    return report;
}

// The text arrives as finished lines, so no head, table or signers are added. Fixed pitch gives
// each character the same width, which keeps any alignment made with spaces.
Report wageCertificateSheet(Company& company, const QStringList& lines)
{
    Report report("TEXREPO1", {}, company);
    report.fixedPitch(lines.join(u'\n'));
    // The export needs a table of its own, since the printed text is one joined string. Each line
    // becomes a row with the single field `tekst`; the row is the string itself, hence
    // std::identity as the getter.
    Table<QString> exported;
    exported.column("Tekst", std::identity()).field("tekst").width(80);
    report.exports(exported, {lines.begin(), lines.end()});
    return report;
}

Report taxDebtSheet(Company& company, const std::vector<Vmaks>& payouts)
{
    // The name and code columns both look up payout.ik in this one register. They hold it by
    // reference, so it must outlive their use.
    const registers::Persons persons(company);
    Table<Vmaks> table;
    table.column("Nimi", [&](const Vmaks& payout) { return persons[payout.ik].listName(); });
    table.column("Isikukood", [&](const Vmaks& payout) { return persons[payout.ik].isikukood; }).blankZero();
    table.column("Väljamakse kuu", [](const Vmaks& payout) { return payout.vmaks.title(); });
    table.column("Väljamakse", &Vmaks::summa).sum();
    table.column("Tulumaks", &Vmaks::tulumaks).sum();
    table.column("Sotsiaalmaks", &Vmaks::sotsmaks).sum();
    table.column("Töötuskindlustus", &Vmaks::tk_summa).sum();
    table.column("Kogumispension", &Vmaks::kp_summa).sum();
    Report report("mv_kontr", "Deklareerimata maksuvõlgade kontrollaruanne", company);
    report.landscape();
    // The month named here is the active one, in which the fees were accrued; each row's own month
    // says when they are paid out.
    report.text("Arvestuskuu " + company.month().title() +
                ": tasud, mis makstakse välja ja deklareeritakse hilisemas kuus.");
    report.add(table, payouts);
    return report;
}

} // namespace tolvik::declarations
