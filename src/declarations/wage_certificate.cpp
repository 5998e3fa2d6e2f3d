/*
 * Lays out a wage certificate for one person as lines of plain text, with a heading, the wage of
 * each month, a total and the deductions made before income tax. wageCertificate turns the dates
 * into whole months and collects the pays and deductions of those months from the active tables
 * and the archive. The other functions format them into columns made with blanks, so the text
 * needs a fixed-width font.
 */
#include "declarations/wage_certificate.h"

#include "declarations/payout_certificate.h"
#include "records/accrual.h"
#include "records/codes.h"
#include "records/months.h"
#include "registers/recipients.h"

namespace tolvik::declarations {
namespace {

constexpr int lineWidth = 80;

QString indented(int blanks, const QString& text)
{
    return QString(blanks, u' ') + text;
}

QString amountText(const Number& amount, int width)
{
    return padLeft(amount.toString(2), width);
}

// Serves both the month rows and the total, so the two follow one rule. With pohi_p 5000, tdtasu
// 300, tasud 200, polebrutos 100, puhk_vm 400 and lapsepuhk 50 the wage is 5750.
Number wageOf(const Tariif& pay)
{
    return pay.pohi_p + pay.tdtasu + pay.tasud - pay.polebrutos + pay.puhk_vm - pay.lapsepuhk;
}

std::vector<Tariif> paysOf(Company& company, int ik, const MonthRange& months)
{
    std::vector<Tariif> pays = company.table<Tariif>().where(&Tariif::ik, ik);
    // An archived row of the active month is passed over, because that month is already taken from
    // the open table and would be listed and summed twice.
    for (const Tariif& closed : company.archive<Tariif>().where(&Tariif::ik, ik))
        if (closed.kuunr != company.month())
            pays.push_back(closed);
    return sortedBy(filtered(std::move(pays), [&](const Tariif& pay) { return months.contains(pay.kuunr); }),
                    &Tariif::kuunr);
}

/// The active month's deductions count once there is a pay to withhold them from.
std::vector<Kinnip> deductionsOf(Company& company, int ik, const MonthRange& months)
{
    const Month active = company.month();
    std::vector<Kinnip> deductions;
    // The month must be tested here, as only the `Kinnip` part of an archived row goes into the
    // result.
    for (const Archived<Kinnip>& closed : company.archive<Kinnip>().where(&Kinnip::ik, ik))
        if (closed.kuunr != active && months.contains(closed.kuunr))
            deductions.push_back(closed);
    const Tariif pay = company.table<Tariif>().lookUp(&Tariif::ik, ik);
    // One non-zero amount, gross pay or income tax, is enough. A deduction then counts if it is in
    // force on the first day of the month: for March, one that starts on 5 March is left out, one
    // that ends on 1 March is in, and one without an end date runs on.
    if (months.contains(active) && !(pay.brutopalk.isZero() && pay.tulumaks.isZero()))
        for (const Kinnip& open : company.table<Kinnip>().where(&Kinnip::ik, ik))
            if (open.algus <= active.firstDay() && (!open.lopp.isValid() || open.lopp >= active.firstDay()))
                deductions.push_back(open);
    return filtered(std::move(deductions), &Kinnip::enne_tm);
}

/// Name and address of the one whom the deductions were withheld for.
QString recipientText(Company& company, int number)
{
    constexpr int nameWidth = 20;
    const registers::Recipient recipient = registers::recipientOf(company, number);
    // leftJustified does not cut, so a name longer than 20 characters pushes the address to the
    // right.
    return recipient.name.leftJustified(nameWidth) + "  " + recipient.address;
}

QStringList headLines(Company& company, const Ik& person, QDate start, QDate end)
{
    const auto firm = company.settings<Firma>();
    // The indents make the labels from the employer to the address all end at column 18. The
    // period shows the dates as given, although the wages cover whole months.
    return {"",
            "",
            indented(9, "Tööandja: " + company.name()),
            indented(10, "Asukoht: " + firm.firma_addr),
            indented(6, "Registri nr. " + firm.firma_regn),
            "",
            indented(31, "T Õ E N D"),
            indented(31, QString(9, u'=')),
            indented(3, "isikule arvestatud palga kogusumma kohta"),
            indented(14, dateText(start) + " - " + dateText(end)),
            "",
            indented(3, QString(57, u'_') + " esitamiseks"),
            "",
            indented(3, person.fullName().toUpper()),
            indented(8, "Isikukood: " + codeText(person.isikukood)),
            indented(10, "Aadress: " + company.table<Kaader>().lookUp(&Kaader::ik, person.ik).kaadress),
            ""};
}

QStringList wageLines(Company& company, const std::vector<Tariif>& pays)
{
    // The rule is 22 wide, like the rows under it: 9 for the month, 3 blanks and 10 for the
    // amount. The total line has 11 for its label and 11 for the sum, so the amounts end in the
    // same column.
    const QString rule = indented(15, QString(22, u'-'));
    QStringList lines{indented(15, "KUU             PALK  "), rule};
    for (const Tariif& pay : pays) {
        const QString month = company.table<Kalender>().lookUp(&Kalender::kuunr, pay.kuunr).kuunimi;
        lines << indented(15, padRight(month, 9) + "   " + amountText(wageOf(pay), 10) + "      ");
    }
    return lines << rule << indented(15, "KOKKU:     " + amountText(sum(pays, wageOf), 11)) << "";
}

QStringList deductionLines(Company& company, const std::vector<Kinnip>& deductions)
{
    if (deductions.empty())
        return {};
    QStringList lines{"Kinni peetud enne tulumaksuga maksustamist:", ""};
    // One line for each pair of deduction kind and recipient. 100.00 in each of two months to the
    // same recipient shows as 200.00, while the same kind for two recipients takes two lines.
    for (const auto& [key, group] :
         groupedBy(deductions, [](const Kinnip& row) { return std::pair(row.kpkood, row.kellele); }))
        lines << padRight(company.table<Kpliik>().lookUp(&Kpliik::kpkood, key.first).kpnimi, 15) +
                     amountText(sum(group, &Kinnip::kpsumma), 9) + "  " + recipientText(company, key.second);
    return lines;
}

} // namespace

QStringList wageCertificate(Company& company, const Ik& person, QDate start, QDate end)
{
    // Days are dropped here: 15 January to 10 March covers January, February and March in full.
    const MonthRange months{Month::of(start), Month::of(end)};
    const std::vector<Tariif> pays = paysOf(company, person.ik, months);
    // No pay in these months gives an empty list, not a certificate with a zero total.
    if (pays.empty())
        return {};
    const Leping contract = company.table<Leping>().lookUp(&Leping::ik, person.ik);
    QStringList lines = headLines(company, person, start, end) + wageLines(company, pays);
    lines << "Töölepingu algus: " + dateText(contract.algus) << " Töölepingu lõpp: " + dateText(contract.lopp) << "";
    lines << deductionLines(company, deductionsOf(company, person.ik, months)) << ""
          << "";
    lines << "Asutuse \\ ettevõtte juht: " + QString(40, u'_') << "";
    lines << "Raamatupidamise eest vastutav isik: " + QString(30, u'_') << "";
    // Comes last so that it covers every line, whichever function made it. Long names and
    // addresses lose their end; shorter lines stay as they are.
    for (QString& line : lines)
        line.truncate(lineWidth);
    return lines;
}

} // namespace tolvik::declarations
