#pragma once

#include "bank/output.h"
#include "company/company.h"
#include "records/accrual.h"
#include "records/bank.h"

namespace tolvik::bank {

// The payment orders of an accrual-model month. They are not stored: every run builds and numbers them anew.

/// Where each telebank program takes its files from, and the account (`pkontod.id`) that it pays from.
struct Mkpara {
    static constexpr auto file = "mkpara.mem";

    QString mkp_mblai, mkp_mbkood, mkp_mbharu; ///< Mikrobanker; kept, without effect
    int mkp_mbarve = 0;
    QString mkp_hbfile; ///< Telehansa's order file
    int mkp_hbarve = 0;
    QString mkp_obharu; ///< Telepank; kept, without effect
    int mkp_obarve = 0;
    QString mkp_ybharu; ///< Teleteenus's folder
    int mkp_ybarve = 0;

    void fields(auto&& visit)
    {
        SETTING(mkp_mblai), SETTING(mkp_mbkood), SETTING(mkp_mbharu), SETTING(mkp_mbarve), SETTING(mkp_hbfile);
        SETTING(mkp_hbarve), SETTING(mkp_obharu), SETTING(mkp_obarve), SETTING(mkp_ybharu), SETTING(mkp_ybarve);
    }
};

/// An order for every wage, every payout dated in the month and every deduction that is passed on, from the account
/// with this id; in the order of the payees, and numbered only by `sendOrders`.
std::vector<MKorr> monthOrders(Company& company, int payerAccount);

/// The interim payouts that `monthOrders` pays: those dated in the month, above 0, to a payee's account; when a bank
/// is given, to an account in that bank alone.
std::vector<Avanss> orderedPayouts(Company& company, std::optional<int> bank = std::nullopt);
/// Marks interim payouts as gone to the bank, once a file that pays them has been written.
void markSent(Company& company, const std::vector<Avanss>& payouts);
/// Asks first when an earlier file carried some of the payouts; true to go on.
bool mayResend(Company& company, const std::vector<Avanss>& payouts);
/// Writes the orders with their numbers and marks the payouts as sent, after `mayResend`. A file that is refused, or
/// that cannot be written, draws no number and marks nothing.
Outcome sendOrders(Company& company, const std::vector<MKorr>& orders, const std::vector<Avanss>& payouts,
                   const std::function<Outcome(const std::vector<MKorr>&)>& write);

/// An order for every pay of the month, less its share of the income tax, from the account that its type names; not
/// yet numbered.
std::vector<MKorr> payOrders(Company& company);

} // namespace tolvik::bank
