/*
 * Turns a month's journal rows and corrections into lines of annex 1 and merges those into one
 * line per person. workLines finds whom each row declares, takes the amounts through amountsOf and
 * sets name and code. mergeLines needs one person's lines side by side, so it sorts by annexOrder
 * before it absorbs neighbours and settles the results. taxFitsMinimum expects a line that has
 * been through mergeLines, because settling is what caps the tax-free amount.
 */
#include "declarations/lines.h"

#include "payout/taxes.h"
#include "records/codes.h"

namespace tolvik::declarations {
namespace {

struct Declared {
    qint64 code = 0;
    QString name;
    bool isResident = true;
};

/// Payees and persons by their number, as they were in the month. The two share the range of numbers.
struct Recipients {
    std::map<int, Declared> payees;
    std::map<int, Declared> persons;

    /// Whom a row of the journal declares.
    const Declared* of(const Vmaks& row) const
    {
        // A row with `kellelt` 0 tries the person first and falls back to a payee of the same
        // number; other rows do the reverse.
        for (const bool payee : payeeFirst(row)) {
            const auto& recipients = payee ? payees : persons;
            if (const auto found = recipients.find(row.ik); found != recipients.end())
                return &found->second;
        }
        return nullptr;
    }
};

Recipients recipientsOf(Company& company, Month month)
{
    Recipients recipients;
    // try_emplace keeps the first record of a number. Payees are given no residency here, so they
    // count as residents.
    for (const Kellele& payee : company.rowsOfMonth<Kellele>(month))
        recipients.payees.try_emplace(payee.kellele, Declared{payee.isikukood, payee.nimi.trimmed()});
    for (const Ik& person : company.rowsOfMonth<Ik>(month))
        recipients.persons.try_emplace(person.ik, Declared{person.isikukood, person.fullName(), person.resi});
    return recipients;
}

template <class Row>
void addTaxes(Lisa1& total, const Row& row)
{
    total.sotsmaks += row.sotsmaks;
    total.tulumaks += row.tulumaks;
    total.tk_summa += row.tk_summa;
    total.tk_alsum += row.tk_alsum;
    total.kp_summa += row.kp_summa;
    total.ennetm += row.ennetm;
}

template <class Row>
void addWithIncome(Lisa1& total, const Row& row)
{
    addTaxes(total, row);
    total.sotsm_tulu += row.sotsm_tulu;
    for (size_t type = 0; type < incomeFields<Row>.size(); ++type)
        total.*incomeFields<Lisa1>[type] += row.*incomeFields<Row>[type];
}

// The tax-free amount is not taken off here: settle caps it by this result, and taxFitsMinimum
// subtracts it afterwards.
Number declaredIncome(const Lisa1& line)
{
    return sum(incomeFields<Lisa1>, [&](auto field) { return line.*field; }) - line.ennetm - line.tk_summa -
           line.kp_summa;
}

void absorb(Lisa1& person, const Lisa1& line)
{
    addAmounts(person, line);
    if (line.on_tr == u"X")
        person.on_tr = line.on_tr;
    // Taken over, not added: two payouts of a month that each state 500 leave 500. A zero does not
    // wipe out an earlier amount.
    if (!line.k_mvaba.isZero())
        person.k_mvaba = line.k_mvaba;
}

void settle(Lisa1& person)
{
    // Only corrections can hold these types, and annex 1 does not carry them.
    person.tulu05 = person.tulu07 = person.tulu08 = person.tulu09 = person.tulu10 = 0;
    // Must follow the clearing above, or those types would raise the limit. With "X", 500 tax-free
    // on an income of 300 becomes 300. A negative income makes the amount negative too, which
    // leaves 0 to tax.
    person.k_mvaba = std::min(person.on_tr == u"X" ? person.k_mvaba : 0, declaredIncome(person));
}

} // namespace

QString incomeCode(size_t index)
{
    return padLeft(QString::number(index + 1), 2, u'0');
}

std::array<bool, 2> payeeFirst(const Vmaks& row)
{
    return {row.kellelt != 0, row.kellelt == 0};
}

QString codeText(qint64 code)
{
    return padLeft(QString::number(code), 11);
}

Number numberIn(const QString& text)
{
    return Number::parse(text).value_or(0);
}

Lisa1 amountsOf(const Vmaks& payout)
{
    Lisa1 line{.sotsm_tulu = payout.smms};
    addTaxes(line, payout);
    // Code "06" sets the field at index 5. `at` throws for a code outside the 15 fields, and types
    // that the list lacks stay 0.
    for (const auto& [code, field] : payout::incomeTypes)
        line.*incomeFields<Lisa1>.at(std::stoul(code) - 1) = payout.*field;
    return line;
}

Lisa1 amountsOf(const Parand& correction)
{
    Lisa1 line;
    addWithIncome(line, correction);
    return line;
}

void addAmounts(Lisa1& total, const Lisa1& line)
{
    addWithIncome(total, line);
}

Lisa1 totalOf(const std::vector<Lisa1>& lines)
{
    Lisa1 total;
    for (const Lisa1& line : lines)
        addAmounts(total, line);
    return total;
}

// Looks at neither `ennetm`, `sotsm_tulu` nor `k_mvaba`; a line with nothing else still counts as
// empty.
bool isEmptyLine(const Lisa1& line)
{
    const auto isZero = [&](Number Lisa1::*field) { return (line.*field).isZero(); };
    constexpr std::array taxes{&Lisa1::sotsmaks, &Lisa1::tulumaks, &Lisa1::tk_summa, &Lisa1::tk_alsum,
                               &Lisa1::kp_summa};
    return std::ranges::all_of(taxes, isZero) && std::ranges::all_of(incomeFields<Lisa1>, isZero);
}

std::vector<Lisa1> workLines(Company& company, Month month)
{
    return workLines(company, month, company.table<Vmaks>().where(&Vmaks::vmaks, month));
}

std::vector<Lisa1> workLines(Company& company, Month month, const std::vector<Vmaks>& paid)
{
    const Recipients recipients = recipientsOf(company, month);
    std::map<QString, QString> nameOfCode;
    // Payees go in first, so their name wins where a person has the same code.
    for (const auto* named : {&recipients.payees, &recipients.persons})
        for (const auto& [number, recipient] : *named)
            nameOfCode.try_emplace(QString::number(recipient.code), recipient.name);

    std::vector<Lisa1> lines;
    for (const Parand& correction : company.table<Parand>().where(&Parand::kuunr, month)) {
        Lisa1& line = lines.emplace_back(amountsOf(correction));
        const auto known = nameOfCode.find(correction.isikukood.trimmed());
        line.isikukood = padLeft(correction.isikukood, 11);
        // The name known for the code replaces the correction's own spelling, so that the line
        // sorts next to the person's payouts and mergeLines can join them.
        line.nimi = known == nameOfCode.end() ? correction.nimi : known->second;
    }
    for (const Vmaks& payout : paid) {
        const Declared* known = recipients.of(payout);
        if (known == nullptr || !known->isResident)
            continue;
        Lisa1& line = lines.emplace_back(amountsOf(payout));
        line.isikukood = codeText(known->code);
        line.nimi = known->name;
        line.k_mvaba = payout.mvaba;
        line.on_tr = payout.ontr ? "X" : "";
    }
    return lines;
}

std::pair<Alphabetical, QString> annexOrder(const QString& name, const QString& code)
{
    return {Alphabetical(pernim(name)), padLeft(code.trimmed(), 11)};
}

std::vector<Lisa1> mergeLines(std::vector<Lisa1> work)
{
    work = sortedBy(std::move(work), [](const Lisa1& line) { return annexOrder(line.nimi, line.isikukood); });
    std::vector<Lisa1> persons;
    for (const Lisa1& line : work) {
        // Compared as numbers, so the padding of a code does not matter. The first line of a
        // person supplies the name.
        if (!persons.empty() && numberIn(persons.back().isikukood) == numberIn(line.isikukood))
            absorb(persons.back(), line);
        else
            persons.push_back(line);
    }
    std::ranges::for_each(persons, settle);
    return persons;
}

bool taxFitsMinimum(const Lisa1& line, const Number& rate)
{
    // An income of 1000 with 500 tax-free at 26 percent fits only a tax of exactly 130.
    return (declaredIncome(line) - line.k_mvaba).percent(rate).rounded() == line.tulumaks;
}

} // namespace tolvik::declarations
