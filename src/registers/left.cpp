/*
 * Gathers what bank files and the cash sheet have carried for persons in the active month, and
 * words the refusals that hold those amounts still. `leftOf` turns the `SentToBank` record into
 * one entry per person, for one person or for everybody. The refusal functions take such an entry
 * as an argument instead of reading it themselves, so a run over many persons can read the record
 * once and then ask about each. An empty `Refusal` means that the change may go on.
 */
#include "registers/left.h"

#include "records/codes.h"
#include "records/tables.h"
#include "registers/persons.h"

namespace tolvik::registers {
namespace {

// Without `only` everybody is taken. A person gets an entry only when an item is found, so a
// missing key means that nothing left.
std::map<int, LeftTheCompany> leftOf(Company& company, const std::optional<int>& only)
{
    std::map<int, LeftTheCompany> left;
    if (company.on_vma())
        return left;
    const SentToBank record = company.settings<SentToBank>().of(company.month());
    const auto wanted = [&](int ik) { return !only || *only == ik; };
    for (const SentItem& item : SentToBank::itemsIn(record.isikud))
        if (wanted(item.number))
            left[item.number].byBank.push_back(item);
    // There is one cash item per person: a later one in the record replaces an earlier one, while
    // bank items are collected side by side.
    for (const SentItem& item : SentToBank::itemsIn(record.kassa))
        if (wanted(item.number))
            left[item.number].inCash = item;
    // A cash sheet printed before the record kept what it paid left only its stamp on the calculation.
    if (isBlank(record.kassa))
        for (const Tariif& row : company.table<Tariif>().all())
            if (row.v_makstud.isValid() && !row.palk_sum.isZero() && wanted(row.ik) &&
                (!left.contains(row.ik) || left[row.ik].byBank.empty()))
                left[row.ik].inCash = SentItem{row.ik, row.palk_sum, "väljamaksuleht " + dateText(row.v_makstud)};
    // These items are numbered by deduction, not by person, so the table of deductions has to
    // supply the person. An item whose deduction is no longer there is dropped.
    const auto deductions = SentToBank::itemsIn(record.kinnip);
    if (deductions.empty())
        return left;
    const auto debtors = keyedBy(company.table<Kinnip>().all(), &Kinnip::id);
    for (const SentItem& item : deductions)
        if (const auto debtor = debtors.find(item.number); debtor != debtors.end() && wanted(debtor->second.ik))
            left[debtor->second.ik].deductions[item.number].push_back(item);
    return left;
}

/// "failis palk.txt: 2 094,00", each file of the items, with the amount that the table holds where an older record
/// kept none.
QString carriedText(Company& company, const std::vector<SentItem>& items, const Number& stored)
{
    QStringList parts;
    // With 2094 stored, an item without a file name and without an amount reads "varasemas failis:
    // 2 094,00".
    for (const SentItem& item : items)
        parts << (item.by.isEmpty() ? QString("varasemas failis") : "failis " + item.by) + ": " +
                     company.format(item.amount.value_or(stored));
    return parts.join(", ");
}

constexpr auto cannotChange = ".\nSeda summat muutvat muudatust ei saa salvestada.";

} // namespace

LeftTheCompany leftTheCompany(Company& company, int ik)
{
    return lookUp(leftOf(company, ik), ik);
}

std::map<int, LeftTheCompany> leftTheCompany(Company& company)
{
    return leftOf(company, std::nullopt);
}

Refusal wageLeftRefusal(Company& company, int ik, const LeftTheCompany& left)
{
    if (!left.wageLeft())
        return {};
    const QString name = company.table<Ik>().lookUp(&Ik::ik, ik).fullName();
    const Number stored = company.table<Tariif>().lookUp(&Tariif::ik, ik).palk_sum;
    // Where both cash and bank items exist, the cash sheet is the one named.
    if (left.inCash)
        return "Isiku " + name + " palk on juba välja makstud: " + left.inCash->by + ", " +
               company.format(left.inCash->amount.value_or(stored)) + cannotChange;
    return "Isiku " + name + " palk on juba panka saadetud " + carriedText(company, left.byBank, stored) + cannotChange;
}

Refusal deductionLeftRefusal(Company& company, const Kinnip& deduction, const LeftTheCompany& left)
{
    const auto sent = left.deductions.find(deduction.id);
    if (sent == left.deductions.end())
        return {};
    const QString type = company.table<Kpliik>().lookUp(&Kpliik::kpkood, deduction.kpkood).kpnimi.trimmed();
    return "Isiku " + company.table<Ik>().lookUp(&Ik::ik, deduction.ik).fullName() + " kinnipidamine \"" + type +
           "\" on juba saajale panka saadetud " + carriedText(company, sent->second, deduction.kpsumma) + cannotChange;
}

Refusal leftRefusal(Company& company, int ik, const LeftTheCompany& left)
{
    if (Refusal wage = wageLeftRefusal(company, ik, left))
        return wage;
    // The map runs by rising deduction id, so the lowest one still in the table is named.
    for (const auto& [id, items] : left.deductions)
        if (const auto deduction = company.table<Kinnip>().find(&Kinnip::id, id))
            return deductionLeftRefusal(company, *deduction, left);
    return {};
}

} // namespace tolvik::registers
