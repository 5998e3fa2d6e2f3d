/*
 * Chooses the rows of the calculation table for payslips, payroll sheets and cash sheets, and
 * splits each net between bank and cash. The functions that return rows change no table;
 * markOnPayrollSheet and markPaidInCash stamp the rows of a finished sheet, and the row functions
 * read those stamps the next time. netPayouts is the common source of the split, so that the cash
 * sheet and the record of wages paid in cash rest on the same figures.
 */
#include "reports/accrual_sheets.h"

#include "accrual/pay_sums.h"
#include "registers/left.h"

namespace tolvik::reports {
namespace {

SheetRows orRefusal(std::vector<Tariif> rows, const QString& whenEmpty)
{
    return rows.empty() ? SheetRows{.refusal = whenEmpty} : SheetRows{std::move(rows)};
}

/// Finds the rows by person, as the table may have been rebuilt while the print dialog was open.
void mark(Company& company, const std::vector<Tariif>& rows, const std::function<void(Tariif&)>& change)
{
    // One transaction covers all the rows, so that a failure does not leave a sheet half stamped.
    company.transact([&] {
        for (const Tariif& row : rows)
            company.table<Tariif>().modifyWhere(&Tariif::ik, row.ik, change);
    });
}

} // namespace

std::vector<Tariif> payslipRows(Company& company, const PersonChoice& choice)
{
    const bool onlyWithPay = company.settings<Palgalht>().plg_null;
    return filtered(chosenCalculations(company, choice),
                    [&](const Tariif& row) { return !onlyWithPay || !row.brutopalk.isZero(); });
}

SheetRows payrollRows(Company& company, const PersonChoice& choice, bool again)
{
    if (const QString refusal = refusalOf(company, choice); !refusal.isEmpty())
        return {.refusal = refusal};
    std::vector<Tariif> rows = chosenCalculations(company, choice);
    // The check comes before the rows already on a sheet are taken out, so an uncalculated row
    // among those counts too. Persons picked by hand are exempt from it.
    if (const QString notice = uncalculatedNotice(rows); !notice.isEmpty() && choice.scope != Scope::Picked)
        return {.refusal = notice + "\n\nPalgalehte ei saa teha!", .uncalculated = true};
    if (!again)
        std::erase_if(rows, [](const Tariif& row) { return row.paleht_tr; });
    if (rows.empty() && choice.scope == Scope::Picked)
        return {.refusal = nobodyPicked};
    // The payouts are computed once, when the lambda is made, and not for each row. The allowance
    // is tested as well, so that a person with nothing but a daily allowance stays on the sheet.
    if (company.settings<Palgalht>().plg_null)
        std::erase_if(rows, [payouts = netPayouts(company)](const Tariif& row) {
            return row.vvkokku.isZero() && row.palk_sum.isZero() && row.kinnip.isZero() &&
                   lookUp(payouts, row.ik).allowance().isZero();
        });
    return orRefusal(std::move(rows), "  Palgalehel pole ühtegi isikut ");
}

std::vector<Tariif> olderPayrollRows(Company& company, const PersonChoice& choice, bool again)
{
    const auto settings = company.settings<Palgalht>();
    return filtered(chosenCalculations(company, choice), [&](const Tariif& row) {
        // The older sheet has its own idea of an empty row: it looks at gross, leave and other
        // accruals, and not at the net or the deductions as payrollRows does.
        const bool isIdle = row.brutopalk.isZero() && row.puhk_vm.isZero() && row.lapsepuhk.isZero() &&
                            row.polebrutos.isZero() && row.vvkokku.isZero();
        const bool toBank = company.table<Kaader>().lookUp(&Kaader::ik, row.ik).pkonto != 0;
        return (again || !row.paleht_tr) && !(settings.plg_null && isIdle) && !(settings.plg_pank && toBank);
    });
}

void markOnPayrollSheet(Company& company, const std::vector<Tariif>& rows)
{
    mark(company, rows, [](Tariif& row) { row.paleht_tr = true; });
}

std::map<int, NetPayout> netPayouts(Company& company)
{
    const auto details = keyedBy(company.table<Kaader>().all(), &Kaader::ik);
    const auto allowances = groupedBy(company.table<Komand>().all(), &Komand::ik);
    std::map<int, NetPayout> payouts;
    const auto left = registers::leftTheCompany(company);
    for (const Tariif& row : company.table<Tariif>().all()) {
        // With a net of 1000, allowances of 50 and 20 of them paid at once, 30 is still owed. A
        // person paid by bank gets toBank 1000 and inCash 30; one paid in cash gets inCash 1030.
        NetPayout& payout = payouts[row.ik];
        payout.allowancePaid = sum(lookUp(allowances, row.ik), &Komand::maks_kom);
        payout.allowanceOwed = sum(lookUp(allowances, row.ik), &Komand::arv_kom) - payout.allowancePaid;
        // The calculation pays to the account of the personnel card, and so do the bank files; a wage that has left
        // the company goes the way it went, whatever the card says since.
        const registers::LeftTheCompany& gone = lookUp(left, row.ik);
        // What has already happened outranks the card: a wage paid in cash stays cash even if an
        // account was added afterwards, and one sent by bank stays with the bank even if the
        // account was removed.
        const bool toBank = gone.inCash ? false : !gone.byBank.empty() || lookUp(details, row.ik).paidToBank();
        (toBank ? payout.toBank : payout.inCash) += row.palk_sum;
        payout.paidInCash = gone.inCash.has_value();
        payout.inCash += payout.allowanceOwed;
    }
    return payouts;
}

std::vector<Tasud> calculatedPays(Company& company)
{
    const auto calculations = keyedBy(company.table<Tariif>().all(), &Tariif::ik);
    const auto types = keyedBy(company.table<Tliik>().all(), &Tliik::id);
    // The person must have a calculation row as well, since a pay in force for somebody outside
    // the table was never counted.
    return filtered(company.table<Tasud>().all(), [&](const Tasud& pay) {
        return calculations.contains(pay.ik) && accrual::countsIn(company.month(), pay, lookUp(types, pay.liik));
    });
}

SheetRows cashRows(Company& company, const PersonChoice& choice)
{
    if (const QString refusal = refusalOf(company, choice); !refusal.isEmpty())
        return {.refusal = refusal};
    const Guard banner = company.user().busy("Väljamaksulehe tegemine ... ");
    std::vector<Tariif> rows = chosenCalculations(company, choice);
    if (rows.empty() && choice.scope == Scope::Picked)
        return {.refusal = nobodyPicked};
    // Stamped rows are held back only from a sheet for everybody, and only with this setting. A
    // narrower choice can therefore repeat the sheet of a person who has been paid.
    const bool onlyOnce = choice.scope == Scope::Everybody && company.settings<Yparms>().y_vmakstr;
    const auto payouts = netPayouts(company);
    // This runs before the check for uncalculated pay, so that a person with nothing to get in
    // cash does not stop the sheet for the others.
    std::erase_if(rows, [&](const Tariif& row) {
        const NetPayout& payout = lookUp(payouts, row.ik);
        return (onlyOnce && (row.v_makstud.isValid() || payout.paidInCash)) || payout.inCash.isZero();
    });
    // A net that is not calculated with the present inputs is not yet the one that the person is owed.
    if (const QString notice = uncalculatedNotice(rows); !notice.isEmpty())
        return {.refusal = notice + "\n\nVäljamaksulehte ei saa teha!", .uncalculated = true};
    return orRefusal(std::move(rows), "  Väljamaksulehel pole ühtegi isikut ");
}

void markPaidInCash(Company& company, const std::vector<Tariif>& rows, QDate payday)
{
    // The stamps and the record of cash wages share a transaction: a stamp without its record
    // would leave the bank files unaware that the wage is paid.
    company.transact([&] {
        mark(company, rows, [&](Tariif& row) { row.v_makstud = payday; });
        // The wage that the sheet paid, as the table holds it now, is the record that the bank files read.
        const auto payouts = netPayouts(company);
        SentToBank record = company.settings<SentToBank>().of(company.month());
        const SentToBank before = record;
        for (const Tariif& printed : rows) {
            const Tariif row = company.table<Tariif>().lookUp(&Tariif::ik, printed.ik);
            // Only a wage is recorded. A person whose net of 1000 goes to the bank and who got 30
            // of allowances on the sheet is stamped but not recorded, as the bank still has to pay
            // the 1000. Taking the old entry out first keeps a repeated sheet from recording the
            // wage twice.
            if (lookUp(payouts, row.ik).toBank.isZero() && !row.palk_sum.isZero())
                record.kassa = SentToBank::with(SentToBank::without(record.kassa, row.ik),
                                                {row.ik, row.palk_sum, "väljamaksuleht " + dateText(payday)});
        }
        if (record.kassa != before.kassa)
            company.save(record);
    });
}

} // namespace tolvik::reports
