/*
 * Gathers rows for the pay, deduction and contract reports and hands their layouts to the preview
 * or the print dialog. `amgruaru`, `kinisik` and `kinliik` first ask `on_vma()`: a payout-model
 * month goes to the shared pay or deduction analysis, another month to a report of its own.
 * `tasuaru` collects a `PayAnalysis` on a card and ends in the same `printPayAnalysis`. Rows come
 * before layouts, so an empty result can be answered with a message instead of a report.
 */
#include "accrual/pay_sums.h"
#include "months/calendar.h"
#include "registers/forms/choices.h"
#include "reports/forms/analyses.h"
#include "reports/forms/composing.h"
#include "reports/layouts/analyses.h"
#include "widgets/messages.h"
#include "widgets/print_dialog.h"

namespace tolvik::reports {

using namespace widgets;

namespace {

constexpr auto nothingPasses = "Filtritele vastavaid kirjeid pole!";
// Shares the pay type list with 0 for all pay and with the register's own ids. It has to stay
// below zero, because saving tests `payType <= 0` for base pay.
constexpr int basePayOnly = -1;

void printPayAnalysis(Company& company, const PayAnalysis& analysis)
{
    // The banner of `composed` ends with this statement, so neither the message nor the print
    // dialog opens underneath it.
    const auto rows = composed(company, [&] { return analysePay(company, analysis); });
    if (rows.empty())
        return teade2(nothingPasses);
    trykk(company, "Tasude", payAnalysisLayout(company, analysis, rows));
}

void printDeductionAnalysis(Company& company, DeductionOrder order)
{
    const auto rows = kinniaru(company, order);
    if (rows.empty())
        return teade2(nothingPasses);
    trykk(company, "Kinnipidamiste", deductionAnalysisLayout(company, rows, order));
}

/// The register by name, after the `leading` items.
template <class Row, class Code, class Name>
Choices registerAfter(Choices leading, Company& company, Code code, Name name)
{
    // The rows go behind the leading items, so "Kõik ..." stays on top although the register is
    // sorted by name.
    std::ranges::move(choicesOf(company.table<Row>().all(Row::byName), code, name), std::back_inserter(leading));
    return leading;
}

void addFilterFields(Panel& panel, Company& company, AnalysisFilter& filter)
{
    // In these four lists the first item stands for no restriction: an empty code for the text
    // registers, 0 for the numeric occupation.
    panel.choice("Konto:", filter.konto,
                 registerAfter<Konto>({{"", "Kõik kontod"}}, company, &Konto::konto, &Konto::nimi));
    panel.choice("Osakond:", filter.osakond,
                 registerAfter<Osakond>({{"", "Kõik osakonnad"}}, company, &Osakond::osakond, &Osakond::nimetus));
    panel.choice("Amet:", filter.amet,
                 registerAfter<Ametid>({{0, "Kõik ametid"}}, company, &Ametid::amkood, &Ametid::amnim));
    panel.choice("Ametigrupp:", filter.amgr,
                 registerAfter<Amgrupp>({{"", "Kõik ametigrupid"}}, company, &Amgrupp::amgrupp, &Amgrupp::grupinimi));
}

void printDeductionsOfType(Company& company, int code)
{
    // The card that leads here stays open between runs, so the month is read anew before the type
    // and its lines are looked up.
    company.readActiveMonth();
    const auto type = company.table<Kpliik>().find(&Kpliik::kpkood, code);
    if (!type)
        return teade2("Kinnipidamise liik on valimata");
    const QString name = type->kpnimi.trimmed();
    const auto lines = deductionsOfType(company, code);
    // An absent result means that the month has no deduction of this type, which gets a message of
    // its own, apart from the unknown type above.
    if (!lines)
        return teade2(" Käesoleval kuul kinnipidamisi liigist [" + name + "] ei ole.");
    trykk(company, "Kinnipidamised isikute lõikes: " + name.toUpper(), deductionTypeLayout(company, *type, *lines));
}

} // namespace

void amgruaru(Company& company, const QString& variant)
{
    // Only "2" groups by occupation; another variant gives the totals by pay type.
    const bool byGroup = variant == u"2";
    if (company.on_vma())
        return printPayAnalysis(company,
                                {.first = company.month(),
                                 .last = company.month(),
                                 .vajapuhk = VacationCost::ByAccrualMonth,
                                 .det_y = byGroup ? AnalysisDetail::ByOccupationGroup : AnalysisDetail::ByItemName});
    accrual::tasukont(company);
    if (company.table<Ik>().isEmpty())
        return messageBox("Puuduvad andmed isikute kohta");
    const QString title = byGroup ? " Palk ametigruppide ja tasuliikide lõikes " : " Palk tasuliikide lõikes ";
    const auto rows = composed(company, [&] { return analyseAccruedPay(company, byGroup); });
    trykk(company, title, accruedPayLayout(company, title, rows, byGroup));
}

void tasuaru(Company& company)
{
    // Both ends start at the active month, so starting the card unchanged analyses one month.
    PayAnalysis analysis{.first = company.month(), .last = company.month()};
    bool vacationsOnly = false;
    const Choices payoutMonths = choicesOf(filtered(months::calendar(company), &Kalender::vma), &Kalender::kuunr,
                                           [](const Kalender& month) { return month.kuunr.title(); });

    Card card("Tasude aruanne", "&Alustada");
    Panel& period = card.row();
    period.choice("Periood:", analysis.first, payoutMonths).required();
    period.choice("-", analysis.last, payoutMonths).required();
    card.choice("Isik:", analysis.person, registerAfter<Ik>({{0, "Kõik isikud"}}, company, &Ik::ik, &Ik::listName));
    Field& payType = card.choice(
        "Tasuliik:", analysis.payType,
        registerAfter<Tliik>({{0, "Kõik tasud"}, {basePayOnly, "Ainult põhitasu"}}, company, &Tliik::id, &Tliik::liik));
    addFilterFields(card, company, analysis.filter);
    Field& vacations =
        card.options("Puhkused:", analysis.vajapuhk, {"Reservi arvestus", "Arvestuskuu järgi", "Puhkuse kuu järgi"});
    card.options("Aruanne", analysis.det_y,
                 {"Detaline", "Summaarne isikute ja tasuliikide lõikes", "Summaarne tasuliikide lõikes",
                  "Summaarne ametigruppide ja tasuliikde lõikes"});

    // A single pay type has no vacations of its own, and vacations have no reserve.
    const auto reconcile = [&] {
        // The order matters. Resetting the pay type first lets the next test see 0, so ticking
        // "Ainult puhkused" with type 5 and the reserve chosen gives type 0 and then
        // `ByAccrualMonth`. Tested the other way round, type 5 would put the reserve back.
        if (vacationsOnly)
            analysis.payType = 0;
        if (analysis.payType != 0)
            analysis.vajapuhk = VacationCost::Reserve;
        else if (vacationsOnly && analysis.vajapuhk == VacationCost::Reserve)
            analysis.vajapuhk = VacationCost::ByAccrualMonth;
        // Options count from 1, in the order of the captions. Vacations alone disable the reserve;
        // a pay type other than 0, `basePayOnly` included, leaves only the reserve.
        vacations.enableOption(1, !vacationsOnly);
        vacations.enableOption(2, analysis.payType == 0).enableOption(3, analysis.payType == 0);
    };
    payType.onChange(reconcile).enabledWhen([&] { return !vacationsOnly; });
    card.check("Ainult puhkused", vacationsOnly).onChange(reconcile);
    card.onSave([&] {
        // Type 0 asks for both base pay and the other pay, -1 for base pay alone, and 7 for the
        // other pay alone. With vacations only, both flags are false.
        analysis.vajapoh = !vacationsOnly && analysis.payType <= 0;
        analysis.vajatasu = !vacationsOnly && analysis.payType != basePayOnly;
        printPayAnalysis(company, analysis);
    });
    card.run();
}

void kinisik(Company& company)
{
    if (company.on_vma())
        return printDeductionAnalysis(company, DeductionOrder::ByPerson);
    // `composed` returns before `preview` is called, so its banner is closed by then.
    preview(deductionStatementLayout(company, composed(company, [&] { return deductionStatement(company); })));
}

void kinliik(Company& company)
{
    if (company.on_vma())
        return printDeductionAnalysis(company, DeductionOrder::ByType);
    // No type is chosen at first; starting like that passes 0 on, and the lookup in
    // `printDeductionsOfType` answers it.
    int type = 0;
    Card card("Kinnipidamised liikide lõikes", "&Alustada");
    card.choice("Kinnipidamise liik:", type,
                choicesOf(company.table<Kpliik>().all(&Kpliik::kpkood), &Kpliik::kpkood, [](const Kpliik& row) {
                    // Padding to three places lines the names up: 7 takes the same width as 112.
                    return padLeft(QString::number(row.kpkood), 3) + "  " + row.kpnimi;
                }));
    // Stays open for another type.
    card.onSave([&] { return printDeductionsOfType(company, type), false; });
    card.run();
}

// One report serves both kinds of month, so there is no branch on the model.
void lepkuup(Company& company)
{
    preview(contractDatesLayout(company, contractDates(company)));
}

} // namespace tolvik::reports
