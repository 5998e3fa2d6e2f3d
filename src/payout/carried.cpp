#include "payout/carried.h"

#include "company/settings.h"
#include "records/payout.h"

namespace tolvik::payout {
namespace {

struct CarriedToBank {
    static constexpr auto file = "vmsaadet.mem";

    QString kuu;    ///< the month
    QString maksed; ///< "payout" or "payout:deduction", each after a blank, in the order carried
    /// The same of the other months, each "month|payouts" after a blank, with commas between the payouts: a month that
    /// the user goes back to and leaves again keeps what went, as its sheets keep their marks.
    QString muud;

    void fields(auto&& visit) { SETTING(kuu), SETTING(maksed), SETTING(muud); }
};

QString keyOf(const Carried& carried)
{
    return carried.deduction == 0 ? QString::number(carried.payout)
                                  : QString::number(carried.payout) + ':' + QString::number(carried.deduction);
}

CarriedToBank stored(Company& company)
{
    auto kept = company.settings<CarriedToBank>();
    const QString month = company.month().text();
    if (kept.kuu.trimmed() == month)
        return kept;
    CarriedToBank now{month};
    QStringList others = kept.muud.split(u' ', Qt::SkipEmptyParts);
    if (!isBlank(kept.kuu) && !isBlank(kept.maksed))
        others << kept.kuu.trimmed() + '|' + kept.maksed.simplified().replace(u' ', u',');
    for (const QString& entry : std::exchange(others, {}))
        if (entry.section(u'|', 0, 0) == month)
            for (const QString& key : entry.section(u'|', 1, 1).split(u',', Qt::SkipEmptyParts))
                now.maksed += ' ' + key;
        else
            others << entry;
    now.muud = others.join(u' ');
    return now;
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
    return sentSheets(company, carriedToBank(company));
}

std::set<int> sentSheets(Company& company, const std::vector<Carried>& carried)
{
    std::set<int> sheets;
    for (const Vmleht& sheet : company.table<Vmleht>().where(&Vmleht::saadetud, true))
        sheets.insert(sheet.id);
    const auto payouts = company.table<Vmaks>();
    for (const Carried& each : carried)
        if (const auto payout = payouts.find(&Vmaks::id, each.payout); payout && payout->lehe_id != 0)
            sheets.insert(payout->lehe_id);
    return sheets;
}

} // namespace tolvik::payout
