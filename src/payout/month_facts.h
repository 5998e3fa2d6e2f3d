#pragma once

#include "company/company.h"
#include "records/months.h"
#include "records/payout.h"
#include "registers/recipients.h"

#include <map>
#include <optional>
#include <set>

namespace tolvik::payout {

/// What the taxes of every payout of the active month rest on beside the person's own rows: which sheets have gone to
/// the bank and in what order their payouts went, the sheets, the recipients, the rates and the settings. Saving a
/// payout changes none of it, so an action that saves many within one transaction makes it once, after its own changes
/// to the sheets, and hands it to each save; read anew for each person, it made paying a month grow with the square of
/// its persons. Each fact is read on first use.
class MonthFacts {
public:
    /// Within the transaction that it serves.
    explicit MonthFacts(Company& company) : company_(company) {}

    /// Whether the sheet has gone to the bank, as `sentSheets` has it.
    bool isSent(int sheetId) const { return sent().sheets.contains(sheetId); }
    /// Where a bank file of the month carried the payout's net or a deduction of it, counted from 0 in the order in
    /// which they went; none for a payout that no file carried.
    std::optional<std::size_t> sendingOrder(int payoutId) const;
    /// The sheet, or a blank one.
    const Vmleht& sheet(int id) const;
    const registers::Recipients& recipients() const;
    const Yparms& settings() const;
    /// `months::ratesOrLast` of the month.
    const Tulumax& rates(Month month) const;

private:
    struct Sent {
        std::set<int> sheets;
        std::map<int, std::size_t> order;
    };
    const Sent& sent() const;

    Company& company_;
    mutable std::optional<Sent> sent_;
    mutable std::optional<std::map<int, Vmleht>> sheets_;
    mutable std::optional<registers::Recipients> recipients_;
    mutable std::optional<Yparms> settings_;
    mutable std::map<Month, Tulumax> rates_;
};

} // namespace tolvik::payout
