#pragma once

#include "months/rates.h"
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

/// Every person-month's taxes, as its payouts store them, equal those of all its payouts taken together.
inline void expectMonthsTaxedWhole(Company& company)
{
    std::map<std::pair<int, Month>, std::vector<Vmaks>> months;
    for (const Vmaks& payout : company.table<Vmaks>().all())
        months[{payout.ik, payout.vmaks}].push_back(payout);
    for (const auto& [key, payouts] : months) {
        const auto& [ik, paymentMonth] = key;
        const Vmaks total = totalOf(payouts);
        const TaxMonth month{paymentMonth, months::ratesOrLast(company, paymentMonth), company.settings<Yparms>()};
        const Vmaks whole = taxed(total, total.summa - total.ymar, {}, taxTerms(company, ik, month));
        EXPECT_EQ(fourTaxes(total), fourTaxes(whole)) << "person " << ik << ", " << paymentMonth.text().toStdString();
    }
}

} // namespace tolvik::payout
