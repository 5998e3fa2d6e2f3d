/*
 * Starts the summary reports: checks that there is data, asks for a person, period or year where
 * one is needed, computes the figures and passes them to a layout. The computing runs inside
 * composed, which hands back the result of its callback. Some reports then go to trykk with a
 * title, the others straight to preview. Where the data is missing, a message takes the place of
 * the report.
 */
#include "accrual/pay_sums.h"
#include "reports/forms/analyses.h"
#include "reports/forms/composing.h"
#include "reports/forms/person_and_period.h"
#include "reports/layouts/analyses.h"
#include "widgets/messages.h"
#include "widgets/print_dialog.h"
#include "widgets/window.h"

namespace tolvik::reports {

using namespace widgets;

namespace {

constexpr auto composingStatement = " Deklaratsiooni koostamine ";

/// Says so when there are none.
bool hasPersons(Company& company)
{
    // The comma operator shows the message and then yields false. Short-circuiting keeps the
    // message away when the table has rows.
    return !company.table<Ik>().isEmpty() || (teade("   Puuduvad andmed isikute kohta. "), false);
}

} // namespace

void kontoaru(Company& company)
{
    if (company.table<Tariif>().isEmpty())
        return teade(" Puuduvad andmed, mida aruandesse võtta \n (jooksva kuu palgaarvestus on tegemata)");
    // This report is laid out as finished text, so the page text is built inside composed together
    // with the figures.
    const QString text = composed(company, [&] { return wageFundText(company, wageFund(company)); });
    trykk(company, "Palgafondi jaotus kontode lõikes", printing::Report::ofText("kontoaru", text));
}

void kinkont(Company& company)
{
    preview(deductionsByAccountLayout(company, composed(company, [&] { return deductionsByAccount(company); })));
}

void kontoar(Company& company)
{
    // This has to run before the callback below collects the pay by account; palkoond keeps the
    // same order.
    accrual::tasukont(company);
    preview(payByAccountLayout(company, composed(company, [&] { return payByAccount(company); })));
}

void kom_aru(Company& company, const QString& variant)
{
    if (const QString refusal = allowanceReportRefusal(company); !refusal.isEmpty())
        return teade(refusal);
    // Any variant other than "1", an empty one included, gives the report by occupation group. The
    // flag goes to both allowanceLines and the layout, which must agree because the layout's group
    // bands rely on matching rows.
    const bool byGroup = variant != u"1";
    const QString title = byGroup ? " Komandeeringud ametigruppide lõikes " : " Komandeeringud isikute lõikes ";
    const auto lines = composed(company, [&] { return allowanceLines(company, byGroup); });
    trykk(company, title, allowancesLayout(company, title, lines, byGroup));
}

void palkoond(Company& company)
{
    accrual::tasukont(company);
    preview(payrollSummaryLayout(company, composed(company, [&] { return payrollSummary(company); })));
}

void valdmaks(Company& company)
{
    if (!hasPersons(company))
        return;
    const QString title = " Tulumaks linnade/valdade lõikes ";
    const auto rows = composed(company, [&] { return taxByMunicipality(company); });
    trykk(company, title, municipalTaxLayout(company, title, rows));
}

void tul_isik(Company& company)
{
    const QDate endOfLastMonth = algkp(today()).addDays(-1);
    // The period offered first ends with last month and starts 180 days earlier: in a non-leap
    // year an end on 30 April gives a start on 1 November.
    PersonAndPeriod choice{.aalgus = endOfLastMonth.addDays(-180), .alopp = endOfLastMonth};
    // The order matters: without persons the dialog is not opened at all.
    if (!hasPersons(company) || !askPersonAndPeriod(company, choice))
        return;
    // The statement covers one calendar year, that of the period's end. A period from November to
    // April therefore gives the year of that April.
    const int year = choice.alopp.year();
    const QString name = company.table<Ik>().lookUp(&Ik::ik, choice.ik).fullName();
    const auto statement = composed(
        company, [&] { return incomeStatement(company, choice.ik, year); }, composingStatement);
    // An empty result means that there is nothing to state for this person and year. It has to be
    // caught here, before the layout call dereferences it.
    if (!statement)
        return teade2("  Isikul [" + name + "] puuduvad andmed \n  " + QString::number(year) +
                      ". aasta töötasude ja \n  tulumaksu kohta. ");
    trykk(company, "Tuludeklaratsioon: " + name, incomeStatementLayout(company, *statement));
}

void tul_koik(Company& company)
{
    if (!hasPersons(company))
        return;
    if (company.table<Kaader>().isEmpty())
        return teade2("  Puuduvad andmed isikuandmete kohta. ");
    int year = today().year();
    Card card(" Tuludeklaratsioon ", "&Alustada");
    card.saveKey("F6");
    Panel& question = card.row();
    question.integer("Tuludeklaratsioon koostada aasta", year, 4);
    question.note("kohta");
    // The field writes into `year`, so its value is read only after the card was accepted.
    if (!card.run())
        return;

    const auto incomes = composed(
        company, [&] { return yearIncomes(company, year); }, composingStatement);
    // As in tul_isik, the result may be empty and is dereferenced only after this test.
    if (!incomes)
        return teade2("  Puuduvad andmed " + QString::number(year) + ". aasta \n  töötasude ja tulumaksu kohta. ");
    const QString title = " Isikute palgad ja tulumaksud ";
    trykk(company, title, yearIncomesLayout(company, title, year, *incomes));
}

void mkoond(Company& company)
{
    // The current calendar year is offered first, from its first day to its last.
    QDate start(today().year(), 1, 1);
    QDate end(today().year(), 12, 31);
    DeclaredView view = DeclaredView::ByMonth;
    Card card("Maksudeklaratsioonide koondaruanded", "&Alustada");
    Panel& period = card.row();
    period.date("Ajavahemik:", start);
    period.date("-", end);
    card.options("", view, {"Kuude lõikes (detailne)", "Isikute lõikes (detailne)", "Kuude lõikes (summaarne)"});
    card.onSave([&] {
        // Both days are reduced to their months: 15 March and 2 April pass on March and April,
        // while the heading of the report still shows the days as entered.
        const auto lines = declaredLines(company, Month::of(start), Month::of(end), view);
        if (lines.empty())
            teade2("Selles perioodis ei ole ühtegi maksudeklaratsiooni");
        else
            preview(declaredLinesLayout(company, dateText(start) + " – " + dateText(end), lines, view));
        // The answer is false after a preview as well as after the message.
        return false;
    });
    card.run();
}

} // namespace tolvik::reports
