/*
 * Checks maxuar against a table of expected figures. Each case gives the rows of one payout, the
 * result of an earlier payout, the tax terms and the Vmaks fields to compare. The terms, sample
 * rows and earlier payout are namespace constants set up before the table that uses them, and a
 * single loop runs the cases.
 */
#include "payout/taxes.h"
#include "support/support.h"

namespace tolvik::payout {
namespace {

// Rates are percentages, and the expected taxes are whole numbers: 8000 less 160, 80 and 1400
// leaves 6360, and 26 % of that, 1653.60, becomes 1654.
const TaxTerms usual{.incomeTax = 26,
                     .socialTax = 33,
                     .pension = 2,
                     .insurance = 1,
                     .basicMinimum = 1400,
                     .ontr = true,
                     .rounding = {true}};

// The social and insurance flags separate this row from the benefit below, which sets neither and
// expects zero for sotsmaks, kp_summa and tk_summa.
PayableRow basePay(const Number& amount)
{
    return {.tyyp = ItemKind::BasePay,
            .onmaxta = amount,
            .vmax = amount,
            .taxes = {.income = true, .social = true, .insurance = true, .incomeType = &Vmaks::tulu01}};
}

/// A field of the payout and what it holds.
using Figure = std::pair<Number Vmaks::*, Number>;

struct Case {
    const char* what;
    std::vector<PayableRow> rows;
    Vmaks earlier;
    TaxTerms terms;
    // Only the fields listed here are compared, so a wrong value in any other field passes
    // unnoticed.
    std::vector<Figure> expected;
};

// Changes a copy, so a case can vary one term while the others keep the shared terms.
TaxTerms usualWith(const std::function<void(TaxTerms&)>& change)
{
    TaxTerms terms = usual;
    change(terms);
    return terms;
}

// With no basic minimum asked for, 1234.56 bears 311 + 25 + 12 = 348, which leaves the net of
// 886.56 that toFiveCents brings down by 0.01.
const TaxTerms inCents{.incomeTax = 26, .pension = 2, .insurance = 1, .toFiveCents = true};
// Computed by maxuar itself, so the cases that use it also rest on the half-salary case. It must
// stay below the terms it reads, since constants of one file are initialised from top to bottom.
const Vmaks firstHalf = maxuar(std::vector{basePay(4000)}, {}, usual);
const PayableRow benefit{
    .tyyp = ItemKind::Pay, .onmaxta = 1000, .vmax = 1000, .taxes = {.income = true, .incomeType = &Vmaks::tulu01}};
// Negative and subject to income tax, so it lowers the taxed income: 8000 - 500 = 7500.
const PayableRow maintenance{.tyyp = ItemKind::DeductionWithheld, .onmaxta = -500, .vmax = -500, .taxes = {true}};
// Carries no income flag, so it lowers summa to 7920 while tmms stays 8000 and the tax stays 1654.
const PayableRow unionFee{
    .tyyp = ItemKind::DeductionWithheld, .onmaxta = -80, .vmax = -80, .taxes = {.unionRecipient = 9}};

const Case cases[]{
    // (8000 - 160 - 80 - 1400) x 26 %
    {"a salary in full",
     {basePay(8000)},
     {},
     usual,
     {{&Vmaks::summa, 8000},
      {&Vmaks::tulumaks, 1654},
      {&Vmaks::sotsmaks, 2640},
      {&Vmaks::kp_summa, 160},
      {&Vmaks::tk_summa, 80},
      {&Vmaks::tmms, 8000},
      {&Vmaks::smms, 8000},
      {&Vmaks::tk_alsum, 8000},
      {&Vmaks::tulu01, 8000},
      {&Vmaks::mvaba, 1400}}},
    // (4000 - 80 - 40 - 1400) x 26 %
    {"half a salary", {basePay(4000)}, {}, usual, {{&Vmaks::tulumaks, 645}, {&Vmaks::sotsmaks, 1320}}},
    // The month's taxes on 8000 less what the first 4000 bore: 1654 - 645.
    {"the second half of a salary",
     {basePay(4000)},
     firstHalf,
     usual,
     {{&Vmaks::tulumaks, 1009},
      {&Vmaks::sotsmaks, 1320},
      {&Vmaks::kp_summa, 80},
      {&Vmaks::tk_summa, 40},
      {&Vmaks::tmms, 4000}}},
    {"without the basic minimum",
     {basePay(8000)},
     {},
     usualWith([](TaxTerms& terms) { terms.ontr = false; }),
     {{&Vmaks::tulumaks, 2018}, {&Vmaks::mvaba, 0}}},
    {"with an additional tax-free amount",
     {basePay(8000)},
     {},
     usualWith([](TaxTerms& terms) { terms.mvaba_p = 300; }),
     {{&Vmaks::tulumaks, 1576}, {&Vmaks::mvaba, 1700}}},
    {"a pay that bears income tax only, within the tax-free amount",
     {benefit},
     {},
     usual,
     {{&Vmaks::summa, 1000},
      {&Vmaks::tulumaks, 0},
      {&Vmaks::sotsmaks, 0},
      {&Vmaks::kp_summa, 0},
      {&Vmaks::tk_summa, 0},
      {&Vmaks::tmms, 1000},
      {&Vmaks::smms, 0}}},
    // (7500 - 160 - 80 - 1400) x 26 %; the contributions stay on the whole salary.
    {"maintenance withheld before tax",
     {basePay(8000), maintenance},
     {},
     usual,
     {{&Vmaks::summa, 7500},
      {&Vmaks::tulumaks, 1524},
      {&Vmaks::kp_summa, 160},
      {&Vmaks::tmms, 7500},
      {&Vmaks::ennetm, 500}}},
    {"a trade-union fee",
     {basePay(8000), unionFee},
     {},
     usual,
     {{&Vmaks::summa, 7920}, {&Vmaks::tulumaks, 1654}, {&Vmaks::aymaks, 80}, {&Vmaks::tmms, 8000}}},
    // A net of 886.56 is paid as 886.55.
    {"a net in cents, to five cents",
     {basePay(1234.56_n)},
     {},
     inCents,
     {{&Vmaks::tulumaks, 311},
      {&Vmaks::kp_summa, 25},
      {&Vmaks::tk_summa, 12},
      {&Vmaks::ymar, -0.01_n},
      {&Vmaks::summa, 1234.55_n}}},
    // Nothing paid takes nothing back of what the first payout withheld.
    {"nothing paid",
     {basePay(0)},
     firstHalf,
     usual,
     {{&Vmaks::summa, 0}, {&Vmaks::tulumaks, 0}, {&Vmaks::sotsmaks, 0}, {&Vmaks::kp_summa, 0}}},
};

TEST(Maxuar, TaxesEachPayoutByItsBasesAndTheMonthsEarlierPayouts)
{
    for (const Case& test : cases) {
        // Names the case in a failure message, as the cases share one assertion.
        SCOPED_TRACE(test.what);
        const Vmaks payout = maxuar(test.rows, test.earlier, test.terms);
        for (const auto& [field, value] : test.expected)
            EXPECT_EQ(payout.*field, value) << fieldName(field).toStdString();
    }
}

} // namespace

} // namespace tolvik::payout
