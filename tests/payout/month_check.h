/*
 * Reduces payouts to tuples that a test can compare whole: the four taxes of one payout, or the
 * id, month, sum and taxes of every row in the journal.
 */
#pragma once

#include "payout/payout.h"

#include <gtest/gtest.h>

namespace tolvik::payout {

inline auto fourTaxes(const Vmaks& payout)
{
    return std::tuple(payout.tulumaks, payout.sotsmaks, payout.kp_summa, payout.tk_summa);
}

inline auto journal(Company& company)
{
    std::vector<std::tuple<int, Month, Number, Number, Number, Number, Number>> rows;
    for (const Vmaks& payout : company.table<Vmaks>().all())
        rows.emplace_back(payout.id, payout.vmaks, payout.summa, payout.tulumaks, payout.sotsmaks, payout.kp_summa,
                          payout.tk_summa);
    return rows;
}

} // namespace tolvik::payout
