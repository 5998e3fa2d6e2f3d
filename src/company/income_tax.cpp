/*
 * Computes income tax from a month's scale of up to four bands. tulumax() fetches the scale, takes
 * off the tax-free part and hands the base to incomeTax(), which prepares base and rates for
 * bandedTax(). Rates are filled in on copies, so the table keeps its rows.
 */
#include "company/income_tax.h"

namespace tolvik::inline company {
bool hasEmptyBands(const Tulumax& rates)
{
    return !rates.tm1.isZero() && (rates.tm2.isZero() || rates.tm3.isZero() || rates.tm4.isZero());
}

void fillEmptyBands(Tulumax& rates)
{
    for (Number* rate : {&rates.tm2, &rates.tm3, &rates.tm4})
        if (rate->isZero())
            *rate = rates.tm1;
}

Number bandedTax(const Tulumax& rates, const Number& base)
{
    Number tax;
    Number from;
    for (const auto& [limit, rate] :
         {std::pair(rates.tm1sum, rates.tm1), {rates.tm2sum, rates.tm2}, {rates.tm3sum, rates.tm3}}) {
        // A base equal to the limit goes on, with nothing left for the next band. With limits 1000
        // and 2000 at 10 and 20 percent, 1500 gives 100 + 100 = 200.
        if (base < limit)
            return (tax + (base - from).percent(rate)).rounded();
        tax += (limit - from).percent(rate);
        from = limit;
    }
    return (tax + (base - from).percent(rates.tm4)).rounded();
}

Number incomeTax(const Tulumax& rates, const Number& base)
{
    if (base < 0)
        return 0;
    Tulumax scale = rates;
    // A scale with only its first rate set and no limits sends the whole base to the last band,
    // which would tax it at 0 if left unfilled.
    fillEmptyBands(scale);
    return bandedTax(scale, base.truncated());
}

Tulumax incomeTaxScale(Company& company, Month month)
{
    const auto table = company.table<Tulumax>();
    auto found = table.find(&Tulumax::kuunr, month);
    Tulumax rates = found ? *found : table.last().value_or(Tulumax());
    if (hasEmptyBands(rates))
        fillEmptyBands(rates);
    return rates;
}

Number tulumax(Company& company, TaxBase kind, const Number& amount, Month month, const Number& minimum)
{
    // Must come first: with minimum above mvaba, a zero amount would get a positive base.
    if (amount.isZero())
        return 0;
    const Tulumax rates = incomeTaxScale(company, month);
    // With mvaba 1400 and minimum 400, an amount of 5000 is taxed on 4000. A base below zero gives
    // no tax.
    return incomeTax(rates, kind == TaxBase::LessTaxFree ? amount - (rates.mvaba - minimum) : amount);
}

} // namespace tolvik::inline company
