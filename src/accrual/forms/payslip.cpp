#include "accrual/forms/payslip.h"

#include "accrual/layouts/payslip.h"
#include "accrual/run.h"
#include "widgets/messages.h"
#include "widgets/print_dialog.h"

namespace tolvik::accrual {

void tellRefusals(const Calculation& calculation, const QString& whose)
{
    const QString outcome = "Palgaarvestus jääb lõpetamata." + (whose.isEmpty() ? QString() : '\n' + whose);
    for (const bool refused : {calculation.payoutsExceedPay, calculation.cashIsNegative()})
        if (refused)
            widgets::teade3("Väljamakse ületab arvestuse!", outcome);
}

bool lipik(Company& company, const Tariif& row, int copies, bool onScreen, const QString& kpnimetus)
{
    const Calculation calculation = [&] {
        const Guard banner = company.user().busy(calculatingBanner);
        return recalculate(company, row);
    }();
    tellRefusals(calculation);
    const printing::Report report = palklip(company, calculation, copies, kpnimetus);
    if (!onScreen)
        return widgets::print(report);
    widgets::preview(report);
    return true;
}

} // namespace tolvik::accrual
