#include "months/tax_free.h"

#include "months/calendar.h"
#include "records/tables.h"

namespace tolvik::months {
namespace {

void carry(Company& company, Month paidIn, bool ownRows, bool earlierRows)
{
    if (!ownRows && !earlierRows)
        return;
    const Month month = company.month();
    company.transact([&] {
        const auto results = keyedBy(company.archive<Tariif>().where(&Tariif::vmaks, month), &Tariif::ik);
        const auto formerContracts = keyedBy(company.rowsOfMonth<Leping>(month - 1), &Leping::ik);
        company.table<Vmaks>().modifyWhere(&Vmaks::vmaks, paidIn, [&](Vmaks& payout) {
            if (payout.kuunr == month && ownRows) {
                payout.mvaba = company.table<Tariif>().lookUp(&Tariif::ik, payout.ik).ar_mvaba;
                payout.ontr = company.table<Leping>().lookUp(&Leping::ik, payout.ik).usesTaxFreeMinimum();
            } else if (payout.kuunr != month && earlierRows) {
                payout.mvaba = lookUp(results, payout.ik).vm_mvaba;
                payout.ontr = lookUp(formerContracts, payout.ik).usesTaxFreeMinimum();
            }
        });
    });
}

} // namespace

void mvaba2vm(Company& company)
{
    carry(company, company.month(), !company.on_vma(), !followsPayoutMonth(company, company.month()));
}

void mvaba2v2(Company& company)
{
    carry(company, company.month() + 1, true, true);
}

} // namespace tolvik::months
