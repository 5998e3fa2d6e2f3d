#include "accrual/engine.h"
#include "support/support.h"

namespace tolvik::accrual {
namespace {

constexpr Month march(200403);
constexpr Month april(200404);

/// The rates of March, and April's, which differ in all but the social tax.
const Tulumax marchRates{
    .kuunr = march, .mvaba = 1400, .tm1 = 26, .smmaar = 33, .smkmaar = 700, .tkm_t = 1, .kpmaar = 2};
const Tulumax aprilRates{
    .kuunr = april, .mvaba = 1700, .tm1 = 24, .smmaar = 33, .smkmaar = 700, .tkm_t = 0.6_n, .kpmaar = 2};

/// A salary of 8000 for a person who pays pension and uses the tax-free minimum, paid in April; then changed.
Inputs salary(const std::function<void(Inputs&)>& change = {})
{
    const Kaader person{.ik = 1, .kpkuup = Month(200301)};
    Inputs inputs{.row = {.ik = 1,
                          .kuunr = march,
                          .vmaks = april,
                          .ar_mvaba = 1400,
                          .vm_mvaba = 1700,
                          .pohitund = 184,
                          .ta_prop = 1,
                          .pohi_th = 8000_n / 184,
                          .pohi_p = 8000},
                  .contract = {.ik = 1, .tvliik = "tr"},
                  .accrual = MonthTerms::of(march, marchRates, person),
                  .payout = MonthTerms::of(april, aprilRates, person),
                  .leastSocialTaxBase = marchRates.smkmaar,
                  .recipientScale = {.kuunr = april, .tm1 = 24, .tm1sum = 99999, .tm2 = 24, .tm3 = 24, .tm4 = 24},
                  .kroonix = {true},
                  .additionalLeaveIncomeType = "14",
                  .compensationIncomeType = "01"};
    if (change)
        change(inputs);
    return inputs;
}

void paidInMarch(Inputs& inputs)
{
    inputs.row.vmaks = march;
    inputs.payout = inputs.accrual;
}

Avanss interimPayout(const Number& net)
{
    return {
        .ik = 1, .liik = InterimKind::Interim, .lehe_nr = "1", .vmaks = {2004, 3, 15}, .kuunr = march, .summa = net};
}

const Kpliik elatis{.kpkood = 1, .kpnimi = "Elatis", .ktyyp = DeductionKind::Maintenance};
const Kpliik loan{.kpkood = 2, .kpnimi = "Laen", .ktyyp = DeductionKind::Other};

/// A field of the calculation row and what it holds.
using Stored = std::pair<Number Tariif::*, Number>;
/// The same of a journal row.
using Journaled = std::pair<Number Vmaks::*, Number>;

/// A journal row: whose it is, its payment month and its figures.
struct Entry {
    int ik;
    Month vmaks;
    std::vector<Journaled> figures;
};

struct Case {
    const char* what;
    Inputs inputs;
    std::vector<Stored> row;
    std::vector<Entry> journal;
    bool refused = false;
};

const Entry salaryInApril{1,
                          april,
                          {{&Vmaks::summa, 8000},
                           {&Vmaks::tulumaks, 1462},
                           {&Vmaks::sotsmaks, 2640},
                           {&Vmaks::tmms, 8000},
                           {&Vmaks::tk_summa, 48},
                           {&Vmaks::kp_summa, 160}}};

const Case cases[]{
    // 8000 - 48 - 160 = 7792, taxed at 24 % above April's 1700.
    {"paid next month",
     salary(),
     {{&Tariif::sotsmaks, 2640},
      {&Tariif::tk_summa, 48},
      {&Tariif::kp_summa, 160},
      {&Tariif::tmmsosa, 7792},
      {&Tariif::tulumaks, 1462},
      {&Tariif::palk_sum, 6330}},
     {salaryInApril}},
    {"without the tax-free minimum",
     salary([](Inputs& inputs) { inputs.contract.tvliik = "yk"; }),
     {{&Tariif::tmosa, 1870}, {&Tariif::palk_sum, 5922}},
     {{1, april, {{&Vmaks::tulumaks, 1870}}}}},
    // 8000 - 80 - 160 = 7760, taxed at 26 % above March's 1400; the journal's base is before the contributions.
    {"paid in the month",
     salary(paidInMarch),
     {{&Tariif::tk_summa, 80}, {&Tariif::tulumaks, 1654}, {&Tariif::palk_sum, 6106}},
     {{1, march, {{&Vmaks::summa, 8000}, {&Vmaks::tulumaks, 1654}, {&Vmaks::tmms, 8000}}}}},
    // A sheet's negative amount is no payout: it neither lowers the net nor the income tax.
    {"a negative amount on a sheet",
     salary([](Inputs& inputs) {
         paidInMarch(inputs);
         Avanss correction = interimPayout(-500);
         correction.bruto = -500;
         inputs.payouts = {correction};
     }),
     {{&Tariif::tulumaks, 1654}, {&Tariif::tmmsosa, 7760}, {&Tariif::palk_sum, 6106}},
     {{1, march, {{&Vmaks::summa, 8000}, {&Vmaks::tulumaks, 1654}, {&Vmaks::tmms, 8000}}}}},
    // (7760 + 7760 - 1400) x 26 % = 3671, of which February's pay has borne 1654.
    {"paid in the month with February's pay",
     salary([](Inputs& inputs) {
         paidInMarch(inputs);
         inputs.carried.tmmsosa = 7760;
         inputs.carried.tmosa = 1654;
     }),
     {{&Tariif::tmosa, 2017}, {&Tariif::palk_sum, 5743}},
     {{1, march, {{&Vmaks::tulumaks, 2017}}}}},
    // The net of 2000 grosses up to 2280 in March; the rest, 5720, bears April's rates.
    {"an interim payout in March",
     salary([](Inputs& inputs) { inputs.payouts = {interimPayout(2000)}; }),
     {{&Tariif::tk_summa, 57},
      {&Tariif::kp_summa, 160},
      {&Tariif::tmosa, 929},
      {&Tariif::tulumaks, 1140},
      {&Tariif::vm_tk, 5720},
      {&Tariif::palk_sum, 4643}},
     {{1,
       march,
       {{&Vmaks::summa, 0},
        {&Vmaks::tulumaks, 211},
        {&Vmaks::sotsmaks, 752},
        {&Vmaks::smms, 2280},
        {&Vmaks::tmms, 2280},
        {&Vmaks::tk_summa, 23},
        {&Vmaks::kp_summa, 46},
        {&Vmaks::tulu01, 2280}}},
      {1,
       april,
       {{&Vmaks::summa, 5720},
        {&Vmaks::tulumaks, 929},
        {&Vmaks::sotsmaks, 1888},
        {&Vmaks::smms, 5720},
        {&Vmaks::tk_summa, 34},
        {&Vmaks::kp_summa, 114},
        {&Vmaks::tulu01, 5720}}}}},
    // The row comes back as it was.
    {"payouts beyond the pay",
     salary([](Inputs& inputs) { inputs.payouts = {interimPayout(9000)}; }),
     {{&Tariif::tulumaks, 0}, {&Tariif::palk_sum, 0}},
     {},
     true},
    // 350 is half of the least monthly base.
    {"a part-time month below the least social-tax base",
     salary([](Inputs& inputs) {
         inputs.contract.osaline = true;
         inputs.row.ta_prop = 0.5_n;
         inputs.row.pohi_p = 300;
     }),
     {{&Tariif::sotsialla, 300}, {&Tariif::sotsmaks, 116}, {&Tariif::tulumaks, 0}, {&Tariif::palk_sum, 292}},
     {{1, april, {{&Vmaks::sotsmaks, 116}, {&Vmaks::smms, 300}}}}},
    // The recipient's 500 is taxed by the scale of the payout month; the payer's tax base loses it.
    {"maintenance before tax",
     salary([](Inputs& inputs) {
         inputs.deductions = {{{.ik = 1, .kpkood = 1, .kellele = 2, .kpsumma = 500, .enne_tm = true}, &elatis, true}};
     }),
     {{&Tariif::tulumaks, 1342}, {&Tariif::kinnip, 500}, {&Tariif::palk_sum, 5950}},
     {{2, april, {{&Vmaks::summa, 0}, {&Vmaks::tulumaks, 120}, {&Vmaks::tmms, 500}, {&Vmaks::tulu04, 500}}},
      {1, april, {{&Vmaks::tulumaks, 1342}, {&Vmaks::tmms, 7500}, {&Vmaks::ennetm, 500}}}}},
    // The allowance enters the gross but no tax base and no deductions; what was paid beyond it comes out of the
    // cash, which a transfer to the bank would leave below 0.
    {"a daily allowance paid beyond what is owed",
     salary([](Inputs& inputs) { inputs.allowances = {{.ik = 1, .arv_kom = 300, .maks_kom = 400}}; }),
     {{&Tariif::brutopalk, 8300}, {&Tariif::kinnip, 0}, {&Tariif::palk_sum, 6330}},
     {salaryInApril}},
    {"the same for a person paid to the bank",
     salary([](Inputs& inputs) {
         inputs.allowances = {{.ik = 1, .arv_kom = 300, .maks_kom = 400}};
         inputs.hasBankAccount = true;
     }),
     {{&Tariif::palk_sum, 6330}},
     {},
     true},
    // A pay of 1000 leaves 974 after the contributions, which does not cover a loan of 1200; only the allowance
    // still owed keeps the net above 0. The bank could be sent no transfer of -226.
    {"a deduction beyond the pay of a person paid to the bank",
     salary([](Inputs& inputs) {
         inputs.row.pohi_p = 1000;
         inputs.deductions = {{{.ik = 1, .kpkood = 2, .kpsumma = 1200}, &loan}};
         inputs.allowances = {{.ik = 1, .arv_kom = 300}};
         inputs.hasBankAccount = true;
     }),
     {{&Tariif::palk_sum, 0}},
     {},
     true},
};

TEST(Calculate, StoresTheFieldsThatTheRulesGive)
{
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Stopwatch stopwatch;
        const Calculation result = calculate(test.inputs, stopwatch);
        EXPECT_EQ(result.isRefused(), test.refused);
        for (const auto& [field, value] : test.row)
            EXPECT_EQ(result.row.*field, value) << fieldName(field).toStdString();
        if (test.refused)
            continue;
        ASSERT_EQ(result.journal.size(), test.journal.size());
        for (size_t index = 0; index < test.journal.size(); ++index) {
            const Vmaks& entry = result.journal[index];
            const auto& [ik, vmaks, figures] = test.journal[index];
            EXPECT_EQ(std::tuple(entry.ik, entry.kuunr, entry.vmaks), std::tuple(ik, march, vmaks)) << index;
            for (const auto& [field, value] : figures)
                EXPECT_EQ(entry.*field, value) << index << ' ' << fieldName(field).toStdString();
        }
    }
}

// A board member whose fee is all their pay has the month's hours and no base pay: the payslip shows no base-pay line.
TEST(Calculate, ABasePayOfNothingIsNoLineOfThePayslip)
{
    const auto earnedNames = [](const Inputs& inputs) {
        Stopwatch stopwatch;
        QStringList names;
        for (const SlipLine& line : calculate(inputs, stopwatch).earned)
            names << line.name;
        return names;
    };
    EXPECT_THAT(earnedNames(salary()), ElementsAre("Põhitasu"));
    EXPECT_THAT(earnedNames(salary([](Inputs& inputs) { inputs.row.pohi_p = inputs.row.pohi_th = 0; })), IsEmpty());
}

} // namespace

} // namespace tolvik::accrual
