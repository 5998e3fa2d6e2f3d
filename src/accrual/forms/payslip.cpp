/*
 * Recalculates one stored row and turns the result into a payslip on screen or on paper.
 * tellRefusals stands between the two steps: it reports why a calculation was refused, and lipik
 * then ends before any slip is laid out.
 */
#include "accrual/forms/payslip.h"

#include "accrual/layouts/payslip.h"
#include "accrual/run.h"
#include "widgets/messages.h"
#include "widgets/print_dialog.h"

namespace tolvik::accrual {

bool tellRefusals(const Calculation& calculation, const QString& whose)
{
    const QString outcome = "Palgaarvestus jääb lõpetamata." + (whose.isEmpty() ? QString() : '\n' + whose);
    for (const bool refused : {calculation.payoutsExceedPay, calculation.cashIsNegative()})
        if (refused)
            widgets::teade3("Väljamakse ületab arvestuse!", outcome);
    if (calculation.changesWhatLeft)
        widgets::teade3(calculation.changesWhatLeft.text, outcome);
    return calculation.isRefused();
}

bool lipik(Company& company, const Tariif& row, int copies, bool onScreen, const QString& kpnimetus)
{
    // The lambda limits the busy banner to the calculation, so it is gone before a refusal or the
    // preview appears.
    const Calculation calculation = [&] {
        const Guard banner = company.user().busy(calculatingBanner);
        return recalculate(company, row);
    }();
    // A refused calculation stores nothing: its slip would show a transfer that no bank file sends.
    if (tellRefusals(calculation))
        return true;
    // The slip is laid out from the calculation just made, not from `row`, which may hold older
    // figures.
    const printing::Report report = palklip(company, calculation, copies, kpnimetus);
    if (!onScreen)
        return widgets::print(report);
    widgets::preview(report);
    return true;
}

} // namespace tolvik::accrual
