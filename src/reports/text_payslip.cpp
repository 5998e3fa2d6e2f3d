/*
 * Lays out a finished calculation as a fixed-pitch form, with earnings on the left and deductions
 * on the right, and writes it to the company's folder. Figures formats the numbers and the left
 * cells, entryLines pairs the two columns row by row, and writeTextPayslip adds the frame, heading
 * and totals. The parts share one measure: a row is 79 characters, 45 for the left cell and 34 for
 * the right, so a changed width in one place must be made up in the others.
 */
#include "reports/text_payslip.h"

#include "base/code_page.h"

namespace tolvik::reports {
namespace {

using accrual::SlipLine;

constexpr QChar dash = u'—';

/// Figures with the decimal separator of the company's settings.
class Figures {
public:
    explicit Figures(QChar point) : point_(point) {}

    QString figure(const Number& number, int width) const { return padLeft(number.toString(2, point_), width); }

    // Zero becomes spaces of the same width, which keeps the columns to its right in place.
    QString figureOrBlank(const Number& number, int width) const
    {
        return number.isZero() ? QString(width, u' ') : figure(number, width);
    }

    /// A quantity or a rate. From 10000 on it gives up decimals that are 0, to stay within its column.
    QString factor(const Number& number) const
    {
        constexpr int width = 7;
        const QString text = figureOrBlank(number, width);
        // 12000.00 takes eight characters and is shortened to "  12000". 12000.50 keeps its
        // decimals, since dropping them would change the value.
        return text.size() > width && number == number.rounded() ? padLeft(number.toString(0), width) : text;
    }

    QString payCells(const SlipLine& pay) const
    {
        // One times a rate says nothing that the amount does not.
        const QString factors = pay.quantity == 1 ? QString(14, u' ') : factor(pay.quantity) + factor(pay.rate);
        // The widths add up to 45: 2 for the frame, 20 for the name, 14 for the two factors and 9
        // for the amount. An empty SlipLine gives a blank cell.
        return "| " + padRight(pay.name, 20) + factors + figureOrBlank(pay.amount, 9);
    }

private:
    QChar point_;
};

QStringList entryLines(const accrual::Calculation& calculation, const Figures& figures)
{
    // Past the end of the shorter column an empty entry is returned, so its cells print blank.
    const auto entry = [](const std::vector<SlipLine>& column, size_t place) {
        return place < column.size() ? column[place] : SlipLine();
    };
    QStringList lines;
    // The longer column sets the number of rows: 3 earnings and 5 deductions give 5. The 1 keeps a
    // blank row in the frame when both are empty.
    for (size_t place = 0; place < std::max({calculation.earned.size(), calculation.withheld.size(), size_t(1)});
         ++place) {
        const SlipLine withheld = entry(calculation.withheld, place);
        lines << figures.payCells(entry(calculation.earned, place)) + " | " + padRight(withheld.name, 20) +
                     figures.figureOrBlank(withheld.amount, 9) + " |";
    }
    return lines;
}

} // namespace

void writeTextPayslip(Company& company, const accrual::Calculation& calculation, const QString& kpnimetus)
{
    const Tariif& row = calculation.row;
    const Ik person = company.table<Ik>().lookUp(&Ik::ik, row.ik);
    const QString monthName = company.table<Kalender>().lookUp(&Kalender::kuunr, row.kuunr).kuunimi;
    // Pay that goes to the bank is added to the printed sum of deductions only. With 2000 withheld
    // and 5000 sent to the bank that line shows 7000, while the total earned below still adds just
    // the 2000.
    const Number toBank = company.table<Kaader>().lookUp(&Kaader::ik, row.ik).paidToBank() ? row.palk_sum : 0;
    const QString rule(79, dash);
    const Figures figures(company.settings<Yparms>().y_koma ? u',' : u'.');

    QStringList lines;
    lines << "."
          << person.pnimi.trimmed() + ", " + padRight(person.enimi, 10) + "  " + QString::number(row.kuunr.year()) +
                 ". a. " + monthName + ' ' + company.name()
          << rule
          << "| A R V E S T A T U D      Tööpäevi " + padLeft(QString::number(row.toopaevi), 2) +
                 "        | K I N N I    P E E T U D      |"
          << rule << "| Tasuliik              T/P    Hinne/%  Summa | Kinnipidamine           Summa |" << rule
          << entryLines(calculation, figures) << figures.payCells({}) + ' ' + QString(33, dash)
          << figures.payCells({}) + " | Kinnipidamised     " +
                 figures.figureOrBlank(calculation.mkokkukinni + toBank, 10) + " |"
          << rule
          << "| ARVESTATUD KOKKU                 " +
                 figures.figure(calculation.mvaljasum + calculation.mkokkukinni, 10) + " | VÄLJA MAKSTAV SUMMA" +
                 figures.figure(calculation.vmsumma, 10) + " |"
          << rule << "| Kuupäev: " + padRight(kpnimetus, 18) + "                 | Saaja allkiri:                |"
          << rule << ".";

    // Every line gets a left margin of seven spaces, outside the 79 characters, and a CR LF
    // ending.
    QString text;
    for (const QString& line : lines)
        text += QString(7, u' ') + line + "\r\n";
    // Windows-1252 has one byte for the dash of the rules and for the Estonian letters, so a
    // character is one column in the file too.
    company.folder().write(lipifile, CodePage::windows1252().encode(text + "\r\n\r\n\r\n"));
}

} // namespace tolvik::reports
