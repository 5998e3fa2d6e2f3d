/*
 * Builds payslips as flat lists of lines, from the stored accruals and the payouts of the active
 * month. payslipsOf loads the books, sheets and payouts once, and payslipOf then appends a
 * person's lines through the add functions. Groups are told apart only by the title on a line, so
 * the order of those calls is the order of the slip. On the way the base pay and gross pays also
 * build up brutokok and tundekok, from which tuntxt later gets the average hourly pay.
 */
#include "reports/payslips.h"

#include "payout/accruals.h"

namespace tolvik::reports {
namespace {

constexpr auto accrued = "Arvestatud tasud";

QString withinWidth(const Number& number, int decimals, int width, QChar point = u'.')
{
    // A number too long for its field becomes asterisks, so that no cut-off figure can be misread:
    // 1234 in a width of 3 gives "***".
    const QString text = number.toString(decimals, point);
    return text.size() > width ? QString(width, u'*') : text;
}

/// A base pay of nothing, as a board member's whose fee is all their pay, gives no line, and its hours were not paid.
void addBasePay(Payslip& slip, const Pohip& basePay)
{
    if (basePay.recno == 0 || basePay.brutopalk.isZero())
        return;
    slip.lines.push_back(
        {accrued, "Põhipalk", basePay.brutopalk, 0, {{{basePay.pohitund, "tund"}, {basePay.pohi_th, "kr/t"}}}});
    slip.brutokok += basePay.brutopalk;
    // Hours are set only here, so a slip without a base pay line has none and tuntxt stays empty.
    slip.tundekok = basePay.pohitund;
}

void addPay(Payslip& slip, const Tasud& pay, const registers::PayTypes& types)
{
    const Ttyyp& kind = types.kindOf(pay.liik);
    // Without a registered type there is neither a name for the line nor a brutosse flag to read,
    // so the pay is left out of the lines and the gross alike.
    if (!types.contains(pay.liik))
        return;
    Clipik line{accrued, types[pay.liik].liik, pay.summa};
    for (size_t place = 0; place < registers::factors.size(); ++place) {
        const registers::Factor& factor = registers::factors[place];
        // Factors keep their places: quantities 8, 1 and 1.5 fill the first and third and leave
        // the second empty. The first is shown even when it is 1.
        const Number& quantity = pay.*factor.quantity;
        // A further factor of 1 only stands in for one that is not used.
        if (!quantity.isZero() && (place == 0 || quantity != 1))
            line.factors[place] = {quantity, types.unit(kind.*factor.unit).left(5)};
    }
    slip.lines.push_back(line);
    // The line stands either way; the flag decides only whether the pay counts in the gross and
    // thus in the hourly average.
    if (types[pay.liik].brutosse)
        slip.brutokok += pay.summa;
}

void addVacation(Payslip& slip, const Puhkused& vacation)
{
    // Compensation is named without dates, other vacations with their first and last day. Vacation
    // pay does not enter brutokok, so it leaves the hourly average as it is.
    const QString name = vacation.liik == VacationKind::Compensation
                             ? QString("Puhkuse kompensatsioon ")
                             : "Puhkus " + dateText(vacation.algus) + " - " + dateText(vacation.lopp);
    slip.lines.push_back({accrued, name, vacation.tasu, 0, {{{vacation.paevi, "päeva"}, {vacation.ptasu, "kr./p"}}}});
}

void addTaxes(Payslip& slip, const std::vector<Vmaks>& payouts)
{
    // Each tax is summed over the person's payouts: 100 and 50 of income tax make one line of 150.
    // A total of zero gives no line.
    for (const auto& [name, tax] : {std::pair("Tulumaks", &Vmaks::tulumaks),
                                    {"Kogumispensioni makse", &Vmaks::kp_summa},
                                    {"Töötuskindlustusmakse", &Vmaks::tk_summa}})
        if (const Number total = sum(payouts, tax); !total.isZero())
            slip.lines.push_back({"Maksud", name, 0, total});
}

Payslip payslipOf(const Ik& person, const payout::Books& books, const std::vector<Vmaks>& payouts,
                  const std::map<int, Vmleht>& sheets)
{
    const payout::Accruals accruals = books.accrualsOf(person.ik);
    Payslip slip{person};
    // Called twice, before and after the taxes, so that enne_tm decides on which side of them a
    // deduction stands. Deductions of an unknown type are skipped.
    const auto addWithheld = [&](const QString& group, bool beforeTax) {
        for (const Kinnip& deduction : accruals.withheld)
            if (const Kpliik& type = books.deductionType(deduction); type.recno != 0 && deduction.enne_tm == beforeTax)
                slip.lines.push_back({group, type.kpnimi, 0, deduction.kpsumma});
    };

    addBasePay(slip, accruals.basePay);
    for (const Tasud& pay : accruals.pays)
        addPay(slip, pay, books.types());
    for (const Puhkused& vacation : accruals.vacations)
        addVacation(slip, vacation);
    // Received deductions carry the same title as the pays and must follow them directly, or the
    // group would be split.
    for (const Kinnip& deduction : accruals.received)
        if (const Kpliik& type = books.deductionType(deduction); type.recno != 0)
            slip.lines.push_back({accrued, type.kpnimi, deduction.kpsumma});
    addWithheld("Kinnipidamised enne tulumaksu", true);
    addTaxes(slip, payouts);
    addWithheld("Muud kinnipidamised", false);
    for (const Vmaks& payout : payouts) {
        // at() throws for an unknown sheet; payslipsOf has already dropped the payouts whose sheet
        // is not in the map.
        const Vmleht& sheet = sheets.at(payout.lehe_id);
        slip.lines.push_back({"Välja makstud", sheet.nimi.trimmed() + ' ' + dateText(sheet.kuupaev), 0, payout.net()});
    }
    // Rounding goes into summa, not summa1, so a positive one raises the amount due and a negative
    // one lowers it.
    if (const Number rounding = sum(payouts, &Vmaks::ymar); !rounding.isZero())
        slip.lines.push_back({"Ümardused", "Ümardus", rounding});
    return slip;
}

} // namespace

QString Payslip::tuntxt(QChar point) const
{
    // Returning here also keeps the division below from a zero divisor. With 160 hours and a gross
    // of 8000 the average is 50.00; from 1000.00 on it exceeds six characters and prints as
    // asterisks.
    if (tundekok.isZero())
        return {};
    return "Tunde: " + withinWidth(tundekok, 0, 3) +
           "   Kuu keskmine tunnitasu: " + withinWidth(brutokok / tundekok, 2, 6, point);
}

std::vector<Payslip> payslipsOf(Company& company, const std::vector<Ik>& persons)
{
    const payout::Books books(company);
    const auto sheets = keyedBy(company.table<Vmleht>().all(), &Vmleht::id);
    const auto payouts = groupedBy(filtered(company.table<Vmaks>().where(&Vmaks::kuunr, company.month()),
                                            [&](const Vmaks& payout) { return sheets.contains(payout.lehe_id); }),
                                   &Vmaks::ik);
    std::vector<Payslip> slips;
    slips.reserve(persons.size());
    for (const Ik& person : persons)
        slips.push_back(payslipOf(person, books, lookUp(payouts, person.ik), sheets));
    return slips;
}

QString payslipDate(QDate date)
{
    return date.isValid() ? padRight(e_kuupaev(date), 18) : QString();
}

} // namespace tolvik::reports
