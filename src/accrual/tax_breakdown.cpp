/*
 * Lays out a calculation's incomes and taxes as text lines of fixed width. taxBreakdown lists the
 * incomes first, then a block of terms and figures for the accrual month and, if the payout falls
 * later, a second block for that month. The Breakdown collects the lines and a running sum of the
 * figures, which addTotal prints and clears. The figures keep the order of taxFigures throughout,
 * and the column heading and the hand-made list of interim sums have to match it.
 */
#include "accrual/tax_breakdown.h"

#include "base/text.h"
#include "payout/taxes.h"

namespace tolvik::accrual {
namespace {

using Figures = std::array<Number, taxFigures.size()>;

Figures figuresOf(const Tariif& row)
{
    Figures figures;
    std::ranges::transform(taxFigures, figures.begin(), [&](auto field) { return row.*field; });
    return figures;
}

class Breakdown {
public:
    explicit Breakdown(QChar point) : point_(point) {}

    QStringList lines;

    void addIncome(const Vmaks& entry)
    {
        // One entry may give several lines, one for each income type with an amount, or none if
        // all are zero.
        for (const auto& [code, field] : payout::incomeTypes)
            if (!(entry.*field).isZero())
                lines << code + (" - " + number(entry.*field, 10, 2)) + "    " + eestikuu(entry.vmaks.month()) + ' ' +
                             QString::number(entry.vmaks.year());
    }

    void addTerms(const MonthTerms& terms, const Number& taxFree)
    {
        lines << QString()
              << "Maksuvaba summa (" + terms.month.title() + ") " + number(taxFree, 5, 0) +
                     "    tulumaks: " + number(terms.incomeTax, 6, 2) + "% TKM:" + number(terms.insurance, 4, 1) + '%' +
                     (terms.paysPension ? " KPM:" + number(terms.pension, 4, 1) + '%' : QString())
              << QString();
    }

    void addMonth(const MonthTerms& terms, const Figures& figures)
    {
        const QString name = terms.month.name();
        // Centres the name in the label: one of 5 letters gets (15 - 5) / 2 = 5 blanks before it
        // and is then filled up to 15.
        addLine(padRight(QString((labelWidth - name.size()) / 2, u' ') + name, labelWidth), figures, terms);
        count(figures);
    }

    // Adds to the running sum without printing a line.
    void count(const Figures& figures) { std::ranges::transform(sums_, figures, sums_.begin(), std::plus()); }

    void addTotal(const MonthTerms& terms)
    {
        lines << QString(labelWidth, u' ') + QString(68, u'-');
        // The sum is taken out and reset in one step, so a block that follows starts from nothing.
        addLine(padLeft("Kokku ", labelWidth), std::exchange(sums_, {}), terms);
    }

private:
    static constexpr int labelWidth = 15;

    QString number(const Number& value, int width, int decimals) const
    {
        return padLeft(value.toString(decimals, point_), width);
    }

    /// The pension is the last figure.
    void addLine(QString line, const Figures& figures, const MonthTerms& terms)
    {
        // Without pension payments the last column is dropped, as addTerms drops its rate; the sum
        // still includes it.
        for (const Number& figure : std::span(figures).first(figures.size() - (terms.paysPension ? 0 : 1)))
            line += ' ' + number(figure, 9, 2);
        lines << line;
    }

    QChar point_;
    Figures sums_;
};

} // namespace

QStringList taxBreakdown(Company& company, const Calculation& calculation)
{
    const Tariif& row = calculation.row;
    const MonthTerms& accrual = calculation.accrual;
    const MonthTerms& payout = calculation.payout;
    Breakdown text(company.settings<Yparms>().y_koma ? u',' : u'.');
    // What others' calculations have written for the person, then the person's own rows as this calculation has
    // them, which are stored only when it is kept.
    for (const Vmaks& entry : company.table<Vmaks>().where(&Vmaks::ik, row.ik))
        if (entry.kuunr == accrual.month && entry.kellelt != 0)
            text.addIncome(entry);
    for (const Vmaks& entry : calculation.journal)
        if (entry.ik == row.ik)
            text.addIncome(entry);

    text.addTerms(accrual, row.ar_mvaba);
    text.lines << QString(17, u' ') + " Sotsmaks MaksustSM Tulumaks MaksustTM  TKmakse MaksustTKM KPmakse";
    const auto earlier = company.archive<Tariif>().where(&Tariif::ik, row.ik);
    // Archived rows of this person whose payment month is the accrual month; the first one found
    // is shown.
    if (const auto carried = std::ranges::find(earlier, accrual.month, &Tariif::vmaks); carried != earlier.end())
        text.addMonth(accrual, figuresOf(*carried));
    // The social tax is worked out here from its base, and seebrvv fills two base columns, the one
    // for social tax and the one for insurance. Without such a base the line is left out.
    if (const WorkingSums& paid = calculation.sums; paid.seebrvv > 0)
        text.addMonth(accrual, {paid.seebrvv.percent(accrual.socialTax).rounded(), paid.seebrvv, paid.seetmvv,
                                paid.toobrvv, paid.tk_vv, paid.seebrvv, paid.kp_vv});

    // For May paid in June, May's lines get their total here and June's terms and line follow
    // without one. For May paid in May this is skipped, and the total comes at the end over all
    // the lines.
    if (payout.month > accrual.month) {
        text.addTotal(accrual);
        text.addTerms(payout, row.vm_mvaba);
    }
    // A refused calculation gets no line of its own; the figures of its row go into the running
    // sum alone.
    if (calculation.isRefused())
        text.count(figuresOf(row));
    else
        text.addMonth(payout, figuresOf(row));
    if (payout.month == accrual.month)
        text.addTotal(payout);
    return text.lines;
}

} // namespace tolvik::accrual
