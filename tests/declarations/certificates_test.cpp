#include "declarations/layouts/certificates.h"
#include "declarations/monthly_income.h"
#include "declarations/payout_certificate.h"
#include "declarations/wage_certificate.h"
#include "payouts.h"
#include "sample/generator.h"
#include "sample/scripted_user.h"
#include "support/support.h"

#include <QDir>

namespace tolvik::declarations {
namespace {

class CertificateTest : public RuleTest {
protected:
    CertificateTest() : RuleTest(false) { tools::addEmployee(company, "Tamm", "Jüri", 10000); }

    QStringList lineTaxes(const MonthRange& months)
    {
        const PayoutHistory history(company);
        QStringList taxes;
        for (const auto& income : history.certificate(history.persons().at(0), months).incomes)
            taxes << income.liik + '=' + income.tmax.toString(0);
        return taxes;
    }
};

// Each line bears what the months that paid it withheld: a month's tax goes to its one type, or is shared by its
// types' sums, and a correction's by itself; the lines' whole kroons add up to the tax withheld.
TEST_F(CertificateTest, TheLineTaxesAreThoseOfTheRowsThatPaidThemAndAddUpToTheTaxWithheld)
{
    pay(company, {.ik = 1, .kuunr = march, .vmaks = march, .tulumaks = 2418, .tulu01 = 10000, .tulu02 = 1000});
    pay(company, {.ik = 1, .kuunr = march, .vmaks = march + 1, .tulumaks = 400, .tulu02 = 1000});
    company.table<Parand>().append({.kuunr = march + 1, .isikukood = "37001010001", .tulu07 = 1000});
    EXPECT_THAT(lineTaxes({march, march}), ElementsAre("01=2198", "02=220"));
    EXPECT_THAT(lineTaxes({march + 1, march + 1}), ElementsAre("02=400", "07=0"));
    EXPECT_THAT(lineTaxes({march + 1, march}), IsEmpty());

    // A small wage beside a board member's fee: the fee of the months without wages bore 146 each.
    company.table<Vmaks>().clear();
    company.table<Parand>().clear();
    const Month january(2005, 1);
    pay(company, {.ik = 1, .kuunr = january, .vmaks = january, .tulumaks = 256, .tulu01 = 238, .tulu02 = 2000});
    pay(company, {.ik = 1, .kuunr = january + 1, .vmaks = january + 1, .tulumaks = 510, .tulu01 = 200, .tulu02 = 2000});
    for (const Month month : {january + 2, january + 3})
        pay(company, {.ik = 1, .kuunr = month, .vmaks = month, .tulumaks = 146, .tulu02 = 2000});
    moveTo(company, january + 3);
    EXPECT_THAT(lineTaxes({january, january + 11}), ElementsAre("01=74", "02=984"));
    EXPECT_THAT(lineTaxes({january + 2, january + 3}), ElementsAre("02=292"));
}

TEST_F(CertificateTest, APersonIsFollowedThroughTheArchiveByTheirCode)
{
    company.archive<Ik>().append({{.ik = 5, .isikukood = 37001010001, .pnimi = "Vana"}, march - 2});
    pay(company, standardPayout(5, march - 1));
    pay(company, standardPayout(6, march - 1));
    pay(company, standardPayout(1));
    const PayoutHistory history(company);
    ASSERT_THAT(history.persons(), SizeIs(1));
    const PayoutCertificate certificate = history.certificate(history.persons()[0], {march - 2, march});
    EXPECT_EQ(certificate.nimi, "Tamm,Jüri");
    EXPECT_EQ(certificate.bruto, 20000);
}

TEST_F(CertificateTest, InsuranceGoesByAccrualAndFeesByPaymentOfTheYearsAccruals)
{
    pay(company, {.ik = 1, .kuunr = march - 12, .vmaks = march - 11, .tk_alsum = 500, .tulu01 = 500});
    pay(company, {.ik = 1, .kuunr = march - 11, .vmaks = march - 11, .tk_alsum = 300, .tulu01 = 300});
    pay(company, {.ik = 1, .kuunr = march, .vmaks = march + 1, .tk_alsum = 1234.5_n, .tulu01 = 1234.5_n});
    for (const VacationKind kind : {VacationKind::Regular, VacationKind::Additional})
        company.table<Puhkused>().append({.ik = 1, .liik = kind, .tasu = 70, .vmakskuu = march});

    const auto insurance = certifiedYear(company, YearCertificate::Insurance, 1, march);
    ASSERT_THAT(insurance, SizeIs(12));
    EXPECT_EQ(sum(insurance, &CertifiedMonth::brtasu), 1535);
    EXPECT_EQ(insurance.back().phtasu, 70);
    const auto fees = certifiedYear(company, YearCertificate::PaidFees, 1, march);
    EXPECT_EQ(fees.front().brtasu, 300);
    EXPECT_EQ(fees.back().brtasu, 0);
    EXPECT_THAT(certifiedYear(company, YearCertificate::Insurance, 1, {2002, 6}), SizeIs(6));
    EXPECT_THAT(undeclaredPayouts(company), SizeIs(1));
}

TEST_F(CertificateTest, LeaveAndSicknessComeOffTheSixMonths)
{
    const Month january(2004, 1);
    company.archive<Tariif>().append({{.ik = 1, .kuunr = january, .brutopalk = 5000}});
    company.table<Puhkused>().append({.id = 4, .ik = 1, .liik = VacationKind::Additional});
    company.table<Pjaotus>().append({.id = 4, .ik = 1, .kuunr = january, .ppaevi = 3, .summa = 198});
    company.table<Hjaotus>().append({.ik = 1, .algus = {2004, 1, 12}, .kalpaevi = 5});
    const auto months = sixMonthsBefore(company, 1, march, {{march - 1, 77, 7}});
    EXPECT_EQ(months.at(4).tulu, 4802);
    EXPECT_EQ(months.at(4).kal, 23);
    EXPECT_EQ(months.at(5).tulu, 77);
    EXPECT_EQ(incomePerDay({{march, 100, 0}}), 0);
}

TEST_F(CertificateTest, TheWageCertificateSumsMonthsAndNamesTheRecipient)
{
    const int recipient = tools::addEmployee(company, "Aru", "Anu", 0);
    company.table<Kpliik>().append({.kpkood = 1, .kpnimi = "Elatis"});
    company.table<Tariif>().modifyAll([](Tariif& row) { row.pohi_p = row.brutopalk = 9000; });
    company.archive<Tariif>().append({{.ik = 1, .kuunr = march - 1, .pohi_p = 800, .puhk_vm = 300, .lapsepuhk = 100}});
    const Kinnip alimony{.ik = 1, .kpkood = 1, .kellele = recipient, .kpsumma = 500, .enne_tm = true};
    company.archive<Kinnip>().append({alimony, march - 1});
    company.table<Kinnip>().append(alimony);
    const Ik person = company.table<Ik>().at(1);

    const QString text = wageCertificate(company, person, {2004, 2, 15}, {2004, 3, 1}).join(u'\n');
    EXPECT_THAT(text, Has("MÄRTS          9000.00"));
    EXPECT_THAT(text, Has("KOKKU:        10000.00"));
    EXPECT_THAT(text, Has("Elatis           1000.00  Anu Aru"));
    EXPECT_THAT(wageCertificate(company, person, {}, {}), IsEmpty());

    // A payee of older data with her number is not the one whom she receives deductions as, and whom the bank pays.
    company.table<Kaader>().modifyWhere(&Kaader::ik, recipient, [](Kaader& row) { row.saab_kp = true; });
    company.table<Kellele>().append({.kellele = recipient, .nimi = "Kohtutäitur Kask", .aadress = "Kalda 3"});
    EXPECT_THAT(wageCertificate(company, person, {2004, 2, 15}, {2004, 3, 1}).join(u'\n'),
                Has("Elatis           1000.00  Anu Aru"));
}

/// A year of an accrual-model company whose persons are paid interim payouts within the month.
class GeneratedYearTest : public testing::Test {
protected:
    GeneratedYearTest()
    {
        QDir(directory.path()).mkdir("firma");
        tools::generateCompany(company, {.persons = 25, .months = 13, .accrualMonths = 13});
    }

    /// The annex lines of every month of the year, as the returns declare them.
    QStringList declaredYear()
    {
        QStringList declared;
        for (Month month = year.first; month <= year.last; month = month + 1)
            for (const Lisa1& line : mergeLines(workLines(company, month))) {
                QString text = month.text() + ' ' + line.isikukood.trimmed();
                for (const Number& amount : {line.tulumaks, line.sotsmaks, line.sotsm_tulu, line.tk_summa,
                                             line.tk_alsum, line.kp_summa, line.k_mvaba})
                    text += ' ' + amount.toString(2);
                for (Number Lisa1::*income : incomeFields<Lisa1>)
                    text += ' ' + (line.*income).toString(2);
                declared << text;
            }
        return declared;
    }

    const MonthRange year{{2004, 1}, {2004, 12}};
    QTemporaryDir directory{tools::scratchPattern()};
    tools::ScriptedUser user;
    Installation installation{directory.path(), user};
    Company company{installation, "firma", "Näidis OÜ", 1};
};

// The journal's rows of the month's own payouts and of the rest that a later month pays give their income-tax base
// alike, before the contributions; the returns declare the incomes and taxes, which the base does not change.
TEST_F(GeneratedYearTest, EveryCertificateTaxesTheWholeIncomeAndTheReturnsDoNotReadTheBase)
{
    const auto journal = company.table<Vmaks>().all();
    ASSERT_TRUE(std::ranges::any_of(journal, [](const Vmaks& row) {
        return row.kuunr == row.vmaks && row.summa.isZero() && row.kellelt == 0 && !row.tk_summa.isZero();
    }));
    const PayoutHistory history(company);
    ASSERT_THAT(history.persons(), SizeIs(25));
    for (const ListedName& person : history.persons()) {
        const PayoutCertificate certificate = history.certificate(person, year);
        EXPECT_EQ(certificate.bruto, sum(certificate.incomes, &PayoutCertificate::Income::summa))
            << person.nimi.toStdString();
    }

    const QStringList declared = declaredYear();
    ASSERT_THAT(declared, SizeIs(testing::Ge(12 * 25)));
    company.transact([&] { company.table<Vmaks>().modifyAll([](Vmaks& row) { row.tmms -= row.tk_summa; }); });
    EXPECT_EQ(declaredYear(), declared);
}

// The demo's board member is paid a fee every month and a wage in some: no line shows a negative tax.
TEST(DemoCertificateTest, TheBoardMembersFeeBearsWhatItsMonthsWithheld)
{
    QTemporaryDir directory{tools::scratchPattern()};
    QDir(directory.path()).mkdir("firma");
    tools::ScriptedUser user;
    Installation installation{directory.path(), user};
    Company company{installation, "firma", "Näidis OÜ", 1};
    tools::generateCompany(company, tools::demoPlan);

    const PayoutHistory history(company);
    const auto person =
        std::ranges::find_if(history.persons(), [](const ListedName& name) { return name.nimi.startsWith("Õunapuu"); });
    ASSERT_NE(person, history.persons().end());
    const PayoutCertificate certificate = history.certificate(*person, {{2004, 1}, {2004, 12}});
    QStringList lines;
    for (const auto& income : certificate.incomes)
        lines << income.liik + ' ' + income.summa.toString(0) + ' ' + income.tmax.toString(0);
    // February paid the wage with two fees and withheld 766 on the three, March a fee and 146.
    EXPECT_THAT(lines, ElementsAre("01 438 76", "02 6000 836"));
    EXPECT_EQ(certificate.tulum, 912);
    PayoutCertificate shown = certificate;
    shown.algus = {2004, 1, 1};
    EXPECT_EQ(payoutCertificateSheet(company, shown).name(), "tul2004");
}

} // namespace

} // namespace tolvik::declarations
