/*
 * Reads the month's facts on demand and keeps them in cache members, which the first call that
 * needs them fills. Nothing empties these caches, so an instance goes on answering from what it
 * first read.
 */
#include "payout/month_facts.h"

#include "months/rates.h"
#include "payout/carried.h"

namespace tolvik::payout {

const MonthFacts::Sent& MonthFacts::sent() const
{
    if (!sent_) {
        const std::vector<Carried> carried = carriedToBank(company_);
        Sent facts{.sheets = sentSheets(company_, carried)};
        // A payout carried more than once keeps its first place, and the places have no gaps: 7,
        // 9, 7, 4 puts 7 at 0, 9 at 1 and 4 at 2.
        for (const Carried& each : carried)
            facts.order.try_emplace(each.payout, facts.order.size());
        sent_ = std::move(facts);
    }
    return *sent_;
}

std::optional<std::size_t> MonthFacts::sendingOrder(int payoutId) const
{
    const auto found = sent().order.find(payoutId);
    return found == sent().order.end() ? std::nullopt : std::optional(found->second);
}

const Vmleht& MonthFacts::sheet(int id) const
{
    static const Vmleht none;
    if (!sheets_)
        sheets_ = keyedBy(company_.table<Vmleht>().all(), &Vmleht::id);
    const auto found = sheets_->find(id);
    return found == sheets_->end() ? none : found->second;
}

const registers::Recipients& MonthFacts::recipients() const
{
    if (!recipients_)
        recipients_.emplace(company_);
    return *recipients_;
}

const Yparms& MonthFacts::settings() const
{
    if (!settings_)
        settings_ = company_.settings<Yparms>();
    return *settings_;
}

const Tulumax& MonthFacts::rates(Month month) const
{
    auto found = rates_.find(month);
    // Map nodes stay put, so references handed out for other months survive this insertion.
    if (found == rates_.end())
        found = rates_.emplace(month, months::ratesOrLast(company_, month)).first;
    return found->second;
}

} // namespace tolvik::payout
