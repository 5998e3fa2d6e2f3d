#pragma once

#include "base/refusal.h"
#include "company/company.h"
#include "records/months.h"
#include "records/persons.h"

#include <functional>

namespace tolvik::months {

/// The month's rates; all 0 when it has no row.
Tulumax ratesOf(Company& company, Month month);
/// The month's rates, else those of the table's last row.
Tulumax ratesOrLast(Company& company, Month month);

enum class MissingRates { CopyLast, Blank };

/// The month's row for editing, with the default social-tax rate when it has none; not stored.
Tulumax proposedRates(Company& company, Month month, MissingRates missing);
/// The same, stored.
Tulumax provideRates(Company& company, Month month, MissingRates missing);
/// The rates of the month after `rates`: its own row, else a copy of them, which is not stored.
Tulumax nextMonthRates(Company& company, const Tulumax& rates);
/// The row of the month after `rates`, added as a copy of them when it is missing.
Tulumax jktulum(Company& company, const Tulumax& rates);

/// The rates of the contributions that a person pays in a month; 0 for one that they do not pay then.
struct ContributionRates {
    Number pension;
    Number insurance;
};
ContributionRates contributionRates(const Tulumax& rates, const Kaader& person, Month month);

/// A rate of the rates card, with the card's label for it.
struct RateField {
    const char* label;
    Number Tulumax::*rate;
    int digits;
    int decimals;
};
inline constexpr RateField rateFields[]{
    {"Maksuvaba miinimum:", &Tulumax::mvaba, 7, 0},
    {"Tulumaksu määr (%):", &Tulumax::tm1, 2, 2},
    {"Sotsiaalmaksu määr (%):", &Tulumax::smmaar, 2, 2},
    {"Sotsiaalmaksu kuumäär:", &Tulumax::smkmaar, 5, 0},
    {"Töötaja töötuskindlustuse makse määr (%):", &Tulumax::tkm_t, 2, 2},
    {"Tööandja töötuskindlustuse makse määr (%):", &Tulumax::tkm_a, 2, 2},
    {"Kogumispensioni makse määr (%):", &Tulumax::kpmaar, 2, 2},
};

/// With the first band's rate for every base.
Tulumax flattened(Tulumax rates);
/// What the results that read a month's rates make of their change, within the transaction that stores it: why the
/// change is refused, which then stores nothing, or else what to tell the user of what followed it.
struct RatesAnswer {
    Refusal refusal;
    QString notice;
};
/// Asked before the rates are stored, so that it may note what must hold still; what it returns answers after.
using AnswerToRates = std::function<std::function<RatesAnswer()>(Company&, Month)>;

/// Stores one month's rates with a flat scale: what the card changed against the row it `opened`, refused where
/// another copy changed the same rate since. When they were `typed` in, every calculation counts as outdated. The
/// results of a model that rest on them follow through `answer`, in the same transaction.
RatesAnswer saveRates(Company& company, const Tulumax& rates, const Tulumax& opened, bool typed,
                      const AnswerToRates& answer = {});
/// The same for an accrual-model month and the next one. Calculations that used an old tax-free minimum get the new
/// one that the card set.
Refusal saveAccrualRates(Company& company, const Tulumax& active, const Tulumax& next, const Tulumax& openedActive,
                         const Tulumax& openedNext, bool typed);

} // namespace tolvik::months
