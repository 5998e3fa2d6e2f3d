#include "payout/carried.h"

#include "company/settings.h"
#include "records/payout.h"

namespace tolvik::payout {
namespace {

struct CarriedToBank {
    static constexpr auto file = "vmsaadet.mem";

    QString kuu;    ///< the month
    QString maksed; ///< "payout" or "payout:deduction", each after a blank, in the order carried

    void fields(auto&& visit) { SETTING(kuu), SETTING(maksed); }
};

QString keyOf(const Carried& carried)
{
    return carried.deduction == 0 ? QString::number(carried.payout)
                                  : QString::number(carried.payout) + ':' + QString::number(carried.deduction);
}

CarriedToBank stored(Company& company)
{
    const auto kept = company.settings<CarriedToBank>();
    return kept.kuu.trimmed() == company.month().text() ? kept : CarriedToBank{company.month().text()};
}

} // namespace

std::vector<Carried> carriedToBank(Company& company)
{
    std::vector<Carried> carried;
    for (const QString& key : stored(company).maksed.split(u' ', Qt::SkipEmptyParts))
        carried.push_back({key.section(u':', 0, 0).toInt(), key.section(u':', 1, 1).toInt()});
    return carried;
}

void rememberCarried(Company& company, const std::vector<Carried>& carried)
{
    CarriedToBank kept = stored(company);
    const std::vector<Carried> before = carriedToBank(company);
    for (const Carried& each : carried)
        if (std::ranges::find(before, each) == before.end())
            kept.maksed += ' ' + keyOf(each);
    company.save(kept);
}

std::set<int> sentSheets(Company& company)
{
    std::set<int> sheets;
    for (const Vmleht& sheet : company.table<Vmleht>().where(&Vmleht::saadetud, true))
        sheets.insert(sheet.id);
    const auto payouts = company.table<Vmaks>();
    for (const Carried& carried : carriedToBank(company))
        if (const auto payout = payouts.find(&Vmaks::id, carried.payout); payout && payout->lehe_id != 0)
            sheets.insert(payout->lehe_id);
    return sheets;
}

} // namespace tolvik::payout
