#include "payout/payout.h"
#include "payout/sheets.h"
#include "registers/persons.h"
#include "support/support.h"

namespace tolvik::payout {
namespace {

/// Kukk, who pays pension and insurance and uses the tax-free minimum, paid 3 000 on the 15th and the rest of his
/// 8 000 on the 31st.
struct PaidTwice {
    explicit PaidTwice(User& user) : sample(user)
    {
        pay(first, 3000);
        pay(second, {});
    }

    Vmleht sheetOn(QDate day)
    {
        Vmleht sheet = addSheet(company, static_cast<int>(SheetKind::CashWithoutAccount));
        sheet.kuupaev = day;
        return company.table<Vmleht>().save(sheet);
    }
    void pay(const Vmleht& sheet, std::optional<Number> amount)
    {
        const Paymaster paymaster(company, sheet);
        Payout payout = paymaster.open(kukk);
        payout.rows[0].vmax = amount.value_or(payout.rows[0].vmax);
        EXPECT_EQ(paymaster.save(payout).refusal, Refusal());
    }
    Vmaks month() { return totalOf(company.table<Vmaks>().where(&Vmaks::ik, kukk)); }
    registers::SavedPerson saved(const std::function<void(registers::PersonFile&)>& change)
    {
        const registers::PersonFile opened = registers::personFile(company, kukk);
        registers::PersonFile edited = opened;
        change(edited);
        return registers::savePerson(company, edited, opened);
    }

    tools::Sample sample;
    Company& company = sample.company;
    const int kukk = tools::addEmployee(company, "Kukk", "Kai", 8000);
    const Vmleht first = sheetOn({2004, 3, 15});
    const Vmleht second = sheetOn({2004, 3, 31});
};

struct CardChange {
    const char* what;
    std::function<void(registers::PersonFile&)> change;
    /// The figure that it changes, which the month's payouts bear before it and after.
    Number Vmaks::*figure;
    int before;
    int after;
};

const CardChange cardChanges[]{
    {"no pension", [](auto& file) { file.details.kpkuup = {}; }, &Vmaks::kp_summa, 160, 0},
    {"insurance ended", [](auto& file) { file.details.tk_lopp = Month(200403); }, &Vmaks::tk_summa, 80, 0},
    // 26 % of 8 000 less pension and insurance, with the minimum of 1 400 and without.
    {"no tax-free minimum", [](auto& file) { file.ontr = false; }, &Vmaks::tulumaks, 1654, 2018},
};

// The person card's fields that the payouts' taxes read tax the month's payouts again, with the notice; where that
// would change a payout whose sheet went to the bank, and no unsent one is left to carry the month, the card is
// refused, naming it, and keeps nothing.
TEST(PayoutInputs, APersonCardFieldThatTheTaxesReadRetaxesTheMonthOrIsRefused)
{
    tools::ScriptedUser user;
    for (const auto& [what, change, figure, was, is] : cardChanges) {
        SCOPED_TRACE(what);
        {
            PaidTwice paid(user);
            EXPECT_EQ(paid.month().*figure, was);
            const registers::SavedPerson saved = paid.saved(change);
            EXPECT_EQ(saved.refusal, Refusal());
            EXPECT_THAT(saved.notice, Has("Kuu maksud arvutati ümber. Muutusid väljamaksed:\nKukk, Kai  leht"));
            EXPECT_EQ(paid.month().*figure, is);
            EXPECT_THAT(retaxMonth(paid.company, paid.kukk, Month(200403), payout::MonthFacts(paid.company)),
                        IsEmpty());
        }
        // The unsent payout carries the month while there is one; with both sheets sent nothing can.
        PaidTwice paid(user);
        paid.company.table<Vmleht>().modifyWhere(&Vmleht::saadetud, false, [](Vmleht& row) { row.saadetud = true; });
        const auto before = filesOf(paid.company);
        EXPECT_THAT(paid.saved(change).refusal.text,
                    Has("panka saadetud väljamaksed:\nKukk, Kai  leht " + paid.first.nimi.trimmed()));
        EXPECT_THAT(changedSince(paid.company, before), IsEmpty());
    }
}

// What a payout passed on to a person who receives deductions was taxed by their flag when it was paid.
TEST(PayoutInputs, ARecipientsTaxFlagStaysWhileAPayoutPassedTheirDeductionOn)
{
    tools::ScriptedUser user;
    tools::Sample sample(user);
    Company& company = sample.company;
    const int kukk = tools::addEmployee(company, "Kukk", "Kai", 8000);
    const int mother = tools::addEmployee(company, "Ema", "Ene", 0);
    company.table<Kaader>().modifyWhere(&Kaader::ik, mother, [](Kaader& row) { row.saab_kp = row.kptulum = true; });
    company.table<Kinnip>().append({.id = 1, .ik = kukk, .kellele = mother, .kpsumma = 1000, .enne_tm = true});
    Vmleht sheet = addSheet(company, static_cast<int>(SheetKind::CashWithoutAccount));
    sheet.kuupaev = {2004, 3, 31};
    sheet = company.table<Vmleht>().save(sheet);
    payInBulk(company, sheet, {{.ik = kukk}, {.ik = mother}}, Bulk::PayAll);
    const registers::PersonFile opened = registers::personFile(company, mother);
    registers::PersonFile edited = opened;
    edited.details.kptulum = false;
    const auto before = filesOf(company);
    EXPECT_THAT(registers::savePerson(company, edited, opened).refusal.text,
                Has("isikule on kinnipidamine jooksvas kuus välja makstud: Ema, Ene, leht"));
    EXPECT_THAT(changedSince(company, before), IsEmpty());
}

} // namespace
} // namespace tolvik::payout
