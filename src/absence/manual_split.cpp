/*
 * Supports splitting a vacation or a sick-leave sheet over months by hand. For a vacation,
 * typedShares prepares the rows, priceTypedShares derives their pay and tax from the days, and
 * saveTypedShares writes them over the stored split. For a sheet, typedParts turns periods into
 * monthly parts and saveTypedParts replaces the stored ones. Each save runs in a transaction that
 * also marks what has to be recalculated.
 */
#include "absence/manual_split.h"

#include "absence/vacations.h"

#include "company/income_tax.h"
#include "months/rates.h"
#include "registers/persons.h"

namespace tolvik::absence {
namespace {

// A vacation that reaches into a fourth month gets rows for its first three.
constexpr size_t mostMonths = 3;

// Leaves out the days, so that shares differing only in days compare as equal in saveTypedShares.
std::tuple<Month, Number, Number, Number> monthsPay(const Pjaotus& share)
{
    return {share.kuunr, share.summa, share.tulum, share.mvaba};
}

} // namespace

std::vector<TypedShare> typedShares(Company& company, const Puhkused& vacation)
{
    std::vector<TypedShare> shares{{Month::of(vacation.algus)}};
    while (shares.size() < mostMonths && shares.back().kuunr < Month::of(vacation.lopp))
        shares.push_back({shares.back().kuunr + 1});

    const Shares stored = company.table<Pjaotus>().where(&Pjaotus::id, vacation.id);
    // The stored split is taken over when all its months match the leading rows, or when its first
    // three do. Two stored months against three rows fill the first two and leave the third empty.
    const auto mismatch = std::ranges::mismatch(stored, shares, {}, &Pjaotus::kuunr, &TypedShare::kuunr);
    if (!stored.empty() && (mismatch.in1 == stored.end() || mismatch.in1 - stored.begin() == mostMonths)) {
        std::transform(stored.begin(), mismatch.in1, shares.begin(), [](const Pjaotus& row) {
            return TypedShare{row.kuunr, row.ppaevi, row.tpaevi, row.summa, row.tulum, row.mvaba};
        });
    } else if (shares.size() == 1) {
        // With a single month all the days belong to it, so nothing is left to divide.
        shares.front().ppaevi = vacation.paevi;
        shares.front().tpaevi = vacation.tpaevi;
    }
    return shares;
}

void priceTypedShares(Company& company, const Puhkused& vacation, std::vector<TypedShare>& shares)
{
    // The test for no days avoids a division by zero.
    const Number rate = vacation.paevi == 0 ? Number() : vacation.tasu / vacation.paevi;
    const bool mainEmployer = company.table<Leping>().lookUp(&Leping::ik, vacation.ik).usesTaxFreeMinimum();
    const bool taxed = company.table<Ik>().lookUp(&Ik::ik, vacation.ik).tmax;
    // Each month gets the cents that its days bring the running total to, so that the months add up to the pay.
    Number days;
    Number priced;
    for (TypedShare& share : shares) {
        const Tulumax rates = months::ratesOrLast(company, share.kuunr);
        days += share.ppaevi;
        // A pay of 100 for three days, one in each of three months, gives 33.33, then 66.67 -
        // 33.33 = 33.34, then 100 - 66.67 = 33.33. The sum holds when the typed days add up to
        // paevi.
        share.summa = ymar(rate * days) - priced;
        priced += share.summa;
        const Number pay = company.kroonix(share.summa);
        // The tax-free minimum needs more than half of the month: in one of 30 days, 15 days are
        // too few and 16 are enough. It is capped at the pay, so the taxable part does not fall
        // below zero.
        share.mvaba = std::min(pay, mainEmployer && share.ppaevi * 2 > share.kuunr.days() ? rates.mvaba : Number());
        if (taxed)
            share.tulum = bandedTax(rates, pay - share.mvaba);
    }
}

Refusal saveTypedShares(Company& company, const Puhkused& vacation, const std::vector<TypedShare>& shares)
{
    return company.transact([&] {
        const auto table = company.table<Pjaotus>();
        const Shares stored = table.where(&Pjaotus::id, vacation.id);
        auto next = stored.begin();
        for (const TypedShare& share : shares) {
            // The first share is kept even with no days, so a split never loses its last row.
            if (&share != &shares.front() && share.ppaevi.isZero())
                continue;
            // Stored rows are reused by position. With three stored and two to save, two are
            // overwritten and the third is removed after the loop.
            Pjaotus row = next == stored.end() ? Pjaotus() : *next++;
            row.id = vacation.id;
            row.ik = vacation.ik;
            row.kuunr = share.kuunr;
            row.ppaevi = share.ppaevi.rounded().toInt();
            row.tpaevi = share.tpaevi.rounded().toInt();
            row.summa = share.summa;
            row.tulum = share.tulum;
            row.mvaba = share.mvaba;
            table.save(row);
        }
        table.remove(Shares(next, stored.end()));
        // The months' pay and tax are what the interim payout withheld on; the days alone may move.
        const auto alters = [&](const Avanss&) {
            // The table is read again here and compared with the rows read before the saves, so
            // this check must follow them. A changed number of rows also counts as a change.
            return !std::ranges::equal(stored, table.where(&Pjaotus::id, vacation.id), {}, monthsPay, monthsPay);
        };
        if (Refusal refusal = sentPayoutRefusal(company, vacation.id, alters, "Selle jaotust ei saa muuta."))
            return refusal;
        markForRecalculation(company, vacation);
        return Refusal();
    });
}

void saveTypedParts(Company& company, const Hleht& sheet, const std::vector<Hjaotus>& parts)
{
    company.transact([&] {
        replaceParts(company, sheet, parts);
        // The sick days shorten the base hours of an accrual month, as when the sheet itself is saved.
        registers::markUncalculated(company, sheet.ik);
    });
}

std::vector<Hjaotus> typedParts(Company& company, const Hleht& sheet, const std::vector<Period>& periods)
{
    const auto stored = keyedBy(partsOf(company, sheet), &Hjaotus::kuunr);
    std::vector<Hjaotus> parts;
    for (const auto& [first, last] : periods)
        for (Hjaotus part : splitSickness(first, last, Holidays())) {
            // Set before the lookup below, which finds the stored working days by this month.
            part.kuunr = Month::of(part.algus);
            part.toopaevi = lookUp(stored, part.kuunr).toopaevi;
            parts.push_back(part);
        }
    return parts;
}

} // namespace tolvik::absence
