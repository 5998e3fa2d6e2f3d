#include "payout/answers.h"

#include "payout/payees_tax.h"
#include "payout/payout.h"
#include "registers/persons.h"

namespace tolvik::payout {
namespace {

/// The person's payouts of the active month that are on a sheet.
std::vector<Vmaks> openPayouts(Company& company, int ik)
{
    return filtered(company.table<Vmaks>().where(&Vmaks::ik, ik), [&](const Vmaks& payout) {
        return payout.lehe_id != 0 && payout.kuunr == company.month() && !isRecipientsRow(payout);
    });
}

/// The first of the recipient's open payouts that passed on a deduction withheld from someone else, named.
Refusal receivedRefusal(Company& company, int recipient)
{
    for (const Vmaks& payout : openPayouts(company, recipient))
        for (const Vmdet& item : company.table<Vmdet>().where(&Vmdet::vm_id, payout.id))
            if (item.tyyp == ItemKind::DeductionReceived && !item.brsumma.isZero()) {
                const Vmleht sheet = company.table<Vmleht>().lookUp(&Vmleht::id, payout.lehe_id);
                return "Maksustamist ei saa muuta, sest isikule on kinnipidamine jooksvas kuus välja makstud: " +
                       registers::Persons(company)[recipient].listName() + ", leht " + sheet.nimi.trimmed() + " " +
                       dateText(sheet.kuupaev);
            }
    return {};
}

} // namespace

Answer answerPayouts(Company& company, const InputChanges& changes)
{
    if (!company.on_vma())
        return {};
    std::set<std::pair<int, Month>> months;
    for (const InputChange& change : changes) {
        if ((change.readers & Reader::PayoutTaxes) == 0)
            continue;
        if (change.whose == Whose::Debtors) {
            if (Refusal refusal = receivedRefusal(company, change.key))
                return {{}, refusal};
        } else if (change.whose == Whose::Owner) {
            // The active month too, for the vacations that no payout pays yet.
            months.insert({change.key, company.month()});
            for (const Vmaks& payout : openPayouts(company, change.key))
                months.insert({change.key, payout.vmaks});
        }
    }
    if (months.empty())
        return {};
    Retaxing retaxed = retaxMonths(company, months);
    if (retaxed.refusal)
        return {{}, retaxed.refusal};
    return {retaxNotice(company, retaxed.changed), {}};
}

} // namespace tolvik::payout
