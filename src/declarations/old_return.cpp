/*
 * Computes, stores and reloads the return of the old form, whose amounts are kept as text.
 * computeOldReturn has gather choose the candidates, assign the journal rows to them and add up a
 * line for each personal code, then writes lines and totals in one transaction. The other
 * functions read the stored texts back as numbers, change single amounts, drop empty lines or
 * store edited totals.
 */
#include "declarations/old_return.h"

#include "declarations/lines.h"
#include "payout/taxes.h"
#include "records/accrual.h"
#include "records/codes.h"

#include <set>

namespace tolvik::declarations {
namespace {

// Reading, storing and saving single amounts all go through this table, so an amount left out of
// it would be neither loaded nor kept.
constexpr std::array<std::pair<Number OldLine::*, QString Fdsdl1::*>, 7> amountFields{{
    {&OldLine::sotsmaks, &Fdsdl1::sotsmaks},
    {&OldLine::tulumaks, &Fdsdl1::tulumaks},
    {&OldLine::tulum26, &Fdsdl1::tulum26},
    {&OldLine::tulum15, &Fdsdl1::tulum15},
    {&OldLine::tulum10, &Fdsdl1::tulum10},
    {&OldLine::tulum5, &Fdsdl1::tulum5},
    {&OldLine::sotsm_tulu, &Fdsdl1::sotsm_tulu},
}};

QString storedText(const Number& amount)
{
    return padLeft(kroonText(amount), 10);
}

struct Candidate {
    int ik = 0;
    qint64 code = 0;
    QString name;
    bool isResident = true;
    // Becomes the "X" in `on_tr`. Only calculated persons can have it, from their contract.
    bool hasWorkBook = false;
    bool isPayee = false;

    /// Payees and persons share the range of numbers.
    std::pair<bool, int> key() const { return {isPayee, ik}; }
};

/// The calculated persons, the payees of deductions, then the other persons who were `paid`; each once.
std::vector<Candidate> candidatesOf(Company& company, const std::set<int>& paid)
{
    const auto calculations = company.table<Tariif>();
    // Both passes over the persons below use this list, so someone without a `Kaader` row is a
    // candidate in neither.
    const auto persons = filtered(company.table<Ik>().all(&Ik::ik), [&](const Ik& person) {
        return company.table<Kaader>().contains(&Kaader::ik, person.ik);
    });
    std::vector<Candidate> candidates;
    std::set<std::pair<bool, int>> taken;
    const auto take = [&](const Candidate& candidate) {
        // The first entry for a key stays, which makes the order of the three passes matter.
        if (taken.insert(candidate.key()).second)
            candidates.push_back(candidate);
    };
    for (const Ik& person : persons)
        if (const auto contract = company.table<Leping>().find(&Leping::ik, person.ik);
            contract && calculations.contains(&Tariif::ik, person.ik))
            take({person.ik, person.isikukood, person.fullName(), person.resi, contract->osaline});
    // One deduction with a nonzero `kpsumma` is enough to include the payee.
    for (const Kellele& payee : company.table<Kellele>().all())
        if (std::ranges::any_of(company.table<Kinnip>().where(&Kinnip::kellele, payee.kellele),
                                [](const Kinnip& deduction) { return !deduction.kpsumma.isZero(); }))
            take({payee.kellele, payee.isikukood, payee.nimi.trimmed(), true, false, true});
    for (const Ik& person : persons)
        if (paid.contains(person.ik) && !calculations.contains(&Tariif::ik, person.ik))
            take({person.ik, person.isikukood, person.fullName()});
    return candidates;
}

struct Gathered {
    // Keyed by personal code, not by number, so a person and a payee with the same code share one
    // line.
    std::map<qint64, OldLine> lineOfCode;
    /// Of the non-residents too.
    Number socialTaxBase;
};

/// The rows of the journal by whom they declare.
std::map<std::pair<bool, int>, std::vector<Vmaks>> rowsOf(const std::vector<Candidate>& candidates,
                                                          const std::vector<Vmaks>& rows)
{
    std::set<std::pair<bool, int>> known;
    for (const Candidate& candidate : candidates)
        known.insert(candidate.key());
    std::map<std::pair<bool, int>, std::vector<Vmaks>> grouped;
    for (const Vmaks& row : rows) {
        const auto [first, second] = payeeFirst(row);
        // The second choice is taken only when it is a candidate and the first is not. A row with
        // `kellelt` 0 and number 7 goes to payee 7 if there is no person 7 among the candidates.
        // If neither is known, the row stays under a key that gather never asks for.
        grouped[{known.contains({second, row.ik}) && !known.contains({first, row.ik}) ? second : first, row.ik}]
            .push_back(row);
    }
    return grouped;
}

Gathered gather(Company& company)
{
    const std::vector<Vmaks> rows = company.table<Vmaks>().where(&Vmaks::vmaks, company.month());
    std::set<int> paidPersons;
    // Rows that name a debtor belong to payees, whose numbers could be mistaken for those of
    // persons.
    for (const Vmaks& row : rows)
        if (row.kellelt == 0)
            paidPersons.insert(row.ik);
    const std::vector<Candidate> candidates = candidatesOf(company, paidPersons);
    const auto paid = rowsOf(candidates, rows);
    Gathered gathered;
    for (int done = 0; const Candidate& candidate : candidates) {
        // Counted up before the division, so the last candidate shows 100. Without candidates the
        // loop does not run and nothing is divided by zero.
        const Number share = Number(++done) * 100 / candidates.size();
        company.user().progress("Aruande koostamine " + padLeft(share.toString(0), 3) + '%');
        const Vmaks total = payout::totalOf(lookUp(paid, candidate.key()));
        // Added before non-residents are skipped, and unrounded: computeOldReturn rounds the whole
        // sum once.
        gathered.socialTaxBase += total.smms;
        if (!candidate.isResident)
            continue;
        const OldLine blank{.isikukood = codeText(candidate.code), .nimi = candidate.name};
        // An existing line for the code is kept with its first name, and the amounts below are
        // added to it. A candidate without payouts still gets a line.
        OldLine& line = gathered.lineOfCode.try_emplace(candidate.code, blank).first->second;
        // Each candidate's total is rounded before it is added: 100.4 and 100.4 make 200, not 201.
        line.sotsmaks += total.sotsmaks.rounded();
        line.tulumaks += total.tulumaks.rounded();
        line.tulum26 += total.tmms.rounded();
        line.sotsm_tulu += total.smms.rounded();
        if (candidate.hasWorkBook)
            line.on_tr = "X";
    }
    return gathered;
}

} // namespace

std::vector<OldLine> oldLines(Company& company)
{
    std::vector<OldLine> lines;
    for (const Fdsdl1& row : company.table<Fdsdl1>().all()) {
        OldLine& line = lines.emplace_back(OldLine{.isikukood = row.isikukood, .nimi = row.nimi, .on_tr = row.on_tr});
        // The record number lets saveOldAmount find the row again.
        line.recno = row.recno;
        for (const auto& [amount, text] : amountFields)
            line.*amount = numberIn(row.*text);
    }
    return lines;
}

void saveOldAmount(Company& company, const OldLine& line, Number OldLine::*amount)
{
    // The result of the search is used unchecked, so `amount` must be one of the fields in
    // amountFields, and the line must come from oldLines.
    const auto text = std::ranges::find(amountFields, amount, [](const auto& pair) { return pair.first; })->second;
    const auto table = company.table<Fdsdl1>();
    table.modify({table.at(line.recno)}, [&](Fdsdl1& row) { row.*text = storedText(line.*amount); });
}

void dropEmptyOldLines(Company& company)
{
    company.transact([&] {
        // oldLines returns a list of its own, so removing rows does not disturb the loop. Packing
        // waits until all removals are done. `sotsm_tulu` is not tested: it does not save a line
        // that has no other amount.
        for (const OldLine& line : oldLines(company))
            if (std::ranges::all_of(
                    std::array{line.sotsmaks, line.tulumaks, line.tulum26, line.tulum15, line.tulum10, line.tulum5},
                    &Number::isZero))
                company.table<Fdsdl1>().remove(line);
        company.table<Fdsdl1>().pack();
    });
}

TaxReturn storedOldReturn(Company& company)
{
    const Fdsd record = company.table<Fdsd>().last().value_or(Fdsd());
    return {.atulum = numberIn(record.tulumaks),
            .mrtulum = numberIn(record.mitterestm),
            .asots = numberIn(record.sotsmaks),
            .sotsialla = numberIn(record.sotsialla),
            .partB =
                lisaarvu(company, {.eritulum = numberIn(record.eritulumak), .erisots = numberIn(record.erisotsmak)}),
            .signers = signersOf(company),
            .kuup = today()};
}

void storeOldReturn(Company& company, const TaxReturn& tsd)
{
    company.transact([&] {
        // Read afresh and changed in four fields only, so the rest, such as the municipality that
        // saveMunicipality stores, survives. computeOldReturn calls this inside its own
        // transaction.
        Maksaru signers = signersOf(company);
        for (const auto edited :
             {&Maksaru::mar_juht, &Maksaru::mar_koostaja, &Maksaru::mar_telefon, &Maksaru::mar_kohalik})
            signers.*edited = tsd.signers.*edited;
        company.save(signers);
        storeRecord(company, recordOf(tsd));
    });
}

TaxReturn computeOldReturn(Company& company, const TaxReturn& holds)
{
    const Guard banner = company.user().busy("Arvutamine...");
    const Gathered gathered = gather(company);
    TaxReturn tsd{.sotsialla = gathered.socialTaxBase.rounded(),
                  .partB = lisaarvu(company),
                  .signers = holds.signers,
                  .kuup = today()};
    std::vector<Fdsdl1> rows;
    for (const auto& [code, line] : gathered.lineOfCode) {
        // The totals are sums of the rounded lines, so the annex adds up to the return.
        // `sotsialla` differs, as it also covers non-residents.
        tsd.atulum += line.tulumaks;
        tsd.asots += line.sotsmaks;
        Fdsdl1& row = rows.emplace_back(Fdsdl1{.isikukood = line.isikukood, .nimi = line.nimi, .on_tr = line.on_tr});
        for (const auto& [amount, text] : amountFields)
            row.*text = storedText(line.*amount);
    }
    // The map delivers the lines by code; the annex needs them by name.
    rows = sortedBy(std::move(rows), [](const Fdsdl1& row) { return annexOrder(row.nimi, row.isikukood); });
    // Lines and totals change together, so a failure cannot leave new lines beside old totals.
    company.transact([&] {
        refill(company, rows);
        company.table<Fdsdl2>().clear();
        storeOldReturn(company, tsd);
    });
    return tsd;
}

} // namespace tolvik::declarations
