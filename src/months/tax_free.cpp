#include "months/tax_free.h"

#include "months/calendar.h"
#include "records/tables.h"

namespace tolvik::months {
namespace {

/// Fills a row in from the active month's calculation and contract when it was accrued then (`ownRows`), and from
/// the closed month's when it was accrued earlier (`earlierRows`).
auto fillerOf(Company& company, bool ownRows, bool earlierRows)
{
    const Month month = company.month();
    return [&company, month, ownRows, earlierRows,
            results = keyedBy(company.archive<Tariif>().where(&Tariif::vmaks, month), &Tariif::ik),
            formerContracts = keyedBy(company.rowsOfMonth<Leping>(month - 1), &Leping::ik)](Vmaks& payout) {
        // A payee's tax row has no calculation or contract: a person who shares its number lends it no minimum.
        if (payout.kellelt != 0)
            return;
        if (payout.kuunr == month && ownRows) {
            payout.mvaba = company.table<Tariif>().lookUp(&Tariif::ik, payout.ik).ar_mvaba;
            payout.ontr = company.table<Leping>().lookUp(&Leping::ik, payout.ik).usesTaxFreeMinimum();
        } else if (payout.kuunr != month && earlierRows) {
            payout.mvaba = lookUp(results, payout.ik).vm_mvaba;
            payout.ontr = lookUp(formerContracts, payout.ik).usesTaxFreeMinimum();
        }
    };
}

void carry(Company& company, Month paidIn, bool ownRows, bool earlierRows)
{
    if (!ownRows && !earlierRows)
        return;
    company.transact(
        [&] { company.table<Vmaks>().modifyWhere(&Vmaks::vmaks, paidIn, fillerOf(company, ownRows, earlierRows)); });
}

} // namespace

void mvaba2vm(Company& company)
{
    carry(company, company.month(), !company.on_vma(), !followsPayoutMonth(company, company.month()));
}

std::vector<Vmaks> paidWithTaxFree(Company& company)
{
    std::vector<Vmaks> rows = company.table<Vmaks>().where(&Vmaks::vmaks, company.month());
    const bool ownRows = !company.on_vma();
    const bool earlierRows = !followsPayoutMonth(company, company.month());
    if (ownRows || earlierRows)
        std::ranges::for_each(rows, fillerOf(company, ownRows, earlierRows));
    return rows;
}

void mvaba2v2(Company& company)
{
    carry(company, company.month() + 1, true, true);
}

} // namespace tolvik::months
