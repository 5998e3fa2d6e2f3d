#pragma once

#include "company/company.h"
#include "records/payout.h"

#include <map>
#include <string>

namespace tolvik {

/// Checks a company's books after each step of a test, as an accountant would before signing them:
/// - every person-month's four taxes, as its payouts store them, equal those of all its payouts taken together,
///   computed afresh, in every open payment month;
/// - the items of each payout of the active month add up to its row;
/// - the declaration of the active month, the one open to be declared, holds every person of its journal, each with
///   the four taxes of their payouts;
/// - no payout that a bank file carried, or whose payment month has been closed, has changed or gone since the
///   check first saw it so.
///
/// Make one before the first step, and call it after each, naming the step:
///
///     BooksCheck books(company);
///     pay(...);
///     books("paid");
///
/// Each fault is a test failure that names the step; the call returns whether the books held.
class BooksCheck {
public:
    explicit BooksCheck(Company& company);

    bool operator()(const std::string& step = {});
    /// The merge of two persons gives every row of one number the other, those that may no longer change too.
    void renumbered(int from, int to);

private:
    void remember();

    Company& company_;
    /// By payout id: the figures of those that may no longer change.
    std::map<int, Vmaks> fixed_;
};

} // namespace tolvik
