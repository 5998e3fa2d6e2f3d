#include "accrual/calculation_table.h"
#include "bank/transfers.h"
#include "months/calendar.h"
#include "registers/codes.h"
#include "registers/forms/programs.h"
#include "registers/persons.h"
#include "support/support.h"

namespace tolvik::accrual {
namespace {

constexpr int saar = 1, tamm = 2, oun = 3, kask = 5;
constexpr int uksik = 20, union_ = 30, bailiff = 31;

/// The sample staff of an accrual-model month, calculated. Saar pays a before-tax maintenance of 1 200 to Üksik, who
/// receives deductions and is taxed on them; Tamm pays one of 500 to a bailiff of the register of payees, who is not
/// taxed; Kask pays a union fee of 1 % to a payee. Õunapuu has no account.
struct Calculated {
    explicit Calculated(User& user) : sample(user, false)
    {
        tools::addSampleStaff(company);
        company.transact([&] {
            company.table<Ik>().append({.ik = uksik, .isikukood = 35001010020, .pnimi = "Üksik", .enimi = "Peeter"});
            company.table<Kaader>().append({.ik = uksik, .saab_kp = true, .kptulum = true});
            company.table<Kellele>().append(
                {.kellele = union_, .nimi = "Ametiühing", .pank = 767, .arvenr = "221099887766"});
            company.table<Kinnip>().append(
                {.id = 1, .ik = saar, .kpkood = 1, .kellele = uksik, .kpsumma = 1200, .enne_tm = true});
            company.table<Kinnip>().append({.id = 2, .ik = kask, .kpkood = 3, .kellele = union_, .bpprots = 1});
            company.table<Kellele>().append(
                {.kellele = bailiff, .nimi = "Kohtutäitur", .pank = 401, .arvenr = "10220012"});
            company.table<Kinnip>().append(
                {.id = 3, .ik = tamm, .kpkood = 1, .kellele = bailiff, .kpsumma = 500, .enne_tm = true});
        });
        EXPECT_THAT(arvkoik(company).refused, IsEmpty());
    }

    std::set<int> uncalculated()
    {
        std::set<int> persons;
        for (const Tariif& row : company.table<Tariif>().where(&Tariif::atd, false))
            persons.insert(row.ik);
        return persons;
    }
    void sent(const QString& wages, const QString& deductions = "")
    {
        company.transact([&] { company.save(SentToBank{company.month().text(), wages, deductions}); });
    }

    tools::Sample sample;
    Company& company = sample.company;
};

Refusal savedPerson(Company& company, int ik, const std::function<void(registers::PersonFile&)>& change)
{
    const registers::PersonFile opened = registers::personFile(company, ik);
    registers::PersonFile edited = opened;
    change(edited);
    return registers::savePerson(company, edited, opened).refusal;
}

template <class Row, class Code>
Row rowWith(Company& company, Code Row::*code, Code value, const std::function<void(Row&)>& change)
{
    Row row = company.table<Row>().lookUp(code, value);
    change(row);
    return row;
}

struct InputSave {
    const char* what;
    std::function<Refusal(Company&)> save;
    std::set<int> readers;
};

const std::vector<InputSave> inputSaves{
    {"pension start",
     [](Company& company) {
         return savedPerson(company, tamm, [&](auto& file) { file.details.kpkuup = company.month() + 1; });
     },
     {tamm}},
    {"end of insurance",
     [](Company& company) {
         return savedPerson(company, tamm, [&](auto& file) { file.details.tk_lopp = company.month(); });
     },
     {tamm}},
    {"account cleared",
     [](Company& company) { return savedPerson(company, tamm, [](auto& file) { file.details.pkonto = 0; }); },
     {tamm}},
    {"recipient's tax flag",
     [](Company& company) { return savedPerson(company, uksik, [](auto& file) { file.details.kptulum = false; }); },
     {saar}},
    {"payee's tax flag",
     [](Company& company) {
         const Kellele opened = company.table<Kellele>().lookUp(&Kellele::kellele, bailiff);
         Kellele edited = opened;
         edited.tulum = true;
         return registers::savePayee(company, edited, opened).refusal;
     },
     {tamm}},
    {"pay type's tax box",
     [](Company& company) {
         const Tliik opened = company.table<Tliik>().lookUp(&Tliik::id, 1);
         return registers::saveAnnounced(
                    company, rowWith<Tliik>(company, &Tliik::id, 1, [](Tliik& type) { type.sotsmaks = false; }), opened)
             .refusal;
     },
     {saar}},
    {"deduction type's kind",
     [](Company& company) {
         const Kpliik opened = company.table<Kpliik>().lookUp(&Kpliik::kpkood, 3);
         Kpliik edited = opened;
         edited.ktyyp = DeductionKind::Other;
         return registers::saveNumbered(company, edited, opened, &Kpliik::kpkood, 3).refusal;
     },
     {kask}},
    {"norm hours",
     [](Company& company) {
         const Kalender opened = company.table<Kalender>().lookUp(&Kalender::kuunr, company.month());
         Kalender edited = opened;
         edited.normtund = 160;
         return months::saveWorkingTime(company, edited, opened);
     },
     {1, 2, 3, 4, 5, 6}},
};

// A save that changes what a calculation read leaves it not current, and only it; once the wage or the deduction
// that it changes has left the company, the save is refused and keeps nothing.
TEST(CalculationInputs, ASaveMarksTheCalculationsThatReadItAndIsRefusedOnceTheirWageLeft)
{
    tools::ScriptedUser user;
    for (const auto& [what, save, readers] : inputSaves) {
        SCOPED_TRACE(what);
        {
            Calculated month(user);
            EXPECT_EQ(save(month.company), Refusal());
            EXPECT_EQ(month.uncalculated(), readers);
        }
        Calculated month(user);
        // The bank has the wage of the first reader, and the maintenances passed on.
        month.sent(" " + QString::number(*readers.begin()), " 1 3");
        const auto before = filesOf(month.company);
        EXPECT_THAT(save(month.company).text, Has("panka saadetud"));
        EXPECT_THAT(changedSince(month.company, before), IsEmpty());
    }
}

TEST(CalculationInputs, WhatNoCalculationReadsMarksNobody)
{
    tools::ScriptedUser user;
    Calculated month(user);
    month.sent(" 1 2 3 4 5 6", " 1 2 3");
    EXPECT_EQ(savedPerson(month.company, tamm, [](auto& file) { file.details.kaadress = "Pikk 1"; }), Refusal());
    // The accrual engine takes the tax-free minimum from the contract.
    EXPECT_EQ(savedPerson(month.company, tamm, [](auto& file) { file.ontr = !file.ontr; }), Refusal());
    EXPECT_THAT(month.uncalculated(), IsEmpty());
}

// Paid on the cash sheet, the wage has left as surely as by the bank: an account given now would pay it again.
TEST(CalculationInputs, AnAccountIsNotGivenToAWagePaidOnTheCashSheet)
{
    tools::ScriptedUser user;
    Calculated month(user);
    Company& company = month.company;
    company.table<Tariif>().modifyWhere(&Tariif::ik, oun, [](Tariif& row) { row.v_makstud = {2004, 4, 5}; });
    const auto before = filesOf(company);
    EXPECT_THAT(savedPerson(company, oun,
                            [](auto& file) {
                                file.details.pank = 767;
                                file.details.pkonto = 221001234599;
                            })
                    .text,
                Has("palk on juba välja makstud: väljamaksuleht 05.04.2004"));
    EXPECT_THAT(changedSince(company, before), IsEmpty());
}

// What the bank passes on to a recipient, and the books post, is what the calculation withheld for them: the tax
// on their row of the journal, which the return declares, not what their flag says today.
TEST(CalculationInputs, ARecipientIsPassedOnWhatTheCalculationWithheld)
{
    tools::ScriptedUser user;
    Calculated month(user);
    Company& company = month.company;
    const Kinnip maintenance = company.table<Kinnip>().at(1);
    EXPECT_EQ(bank::passedOn(company, maintenance), 888);
    company.table<Kaader>().modifyWhere(&Kaader::ik, uksik, [](Kaader& row) { row.kptulum = false; });
    EXPECT_EQ(bank::passedOn(company, maintenance), 888);
    EXPECT_THAT(arvkoik(company).refused, IsEmpty());
    EXPECT_EQ(bank::passedOn(company, maintenance), 1200);
    company.table<Kaader>().modifyWhere(&Kaader::ik, uksik, [](Kaader& row) { row.kptulum = true; });
    EXPECT_EQ(bank::passedOn(company, maintenance), 1200);
}

class CalculationInputsScreen : public ScreenTest {
protected:
    CalculationInputsScreen() : ScreenTest(false) {}
};

// Sepp's net went to the bank; clearing his account would put him on the cash sheet and pay him twice.
TEST_F(CalculationInputsScreen, ThePersonCardRefusesToClearAnAccountThatTheBankPaid)
{
    tools::addSampleStaff(company);
    EXPECT_THAT(arvkoik(company).refused, IsEmpty());
    company.transact([&] { company.save(SentToBank{company.month().text(), " 2"}); });
    const auto before = filesOf(company);
    open(registers::isikpara, [](Driver& ui) {
        ui.press("Down Down Down Return");
        EXPECT_EQ(ui.value("Perekonnanimi:"), "Tamm");
        ui.choose("Pank:", "");
        ui.fill("Konto:", "");
        ui.press("F10");
        EXPECT_THAT(ui.answer(), Has("Isiku Jüri Tamm palk on juba panka saadetud"));
        EXPECT_EQ(ui.title(), "Isikukaart");
        ui.press("Escape");
    });
    EXPECT_THAT(changedSince(company, before), IsEmpty());
}

} // namespace
} // namespace tolvik::accrual
