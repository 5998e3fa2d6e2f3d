/*
 * Keeps the sheets of interim payouts and advances in the `avanss` table, where a sheet exists
 * only through its rows: it is made by appending them and renumbered by rewriting them. Changes
 * run inside company.transact, so the checks and the writes they permit belong together. Rows
 * already sent to the bank are protected by sentRefusal or by their `saadetud` mark. Where a
 * stored payout is altered or removed, keepsWhatLeft is asked after the write and its refusal
 * becomes the result of the transaction.
 */
#include "accrual/interim.h"

#include "accrual/calculation_table.h"
#include "accrual/gross_up.h"
#include "months/rates.h"
#include "registers/persons.h"

namespace tolvik::accrual {
namespace {

constexpr auto numberMissing = "    Lehe number ja väljamaksu kuupäev \n    peavad olema täidetud ";
constexpr auto numberTaken = "    Sellise numbriga leht on juba olemas. \n    Valige uus number. ";

bool hasNumber(const Avanss& row, const QString& number)
{
    return row.lehe_nr.trimmed() == number.trimmed();
}

// The row starts without an amount; summa_va fills it in later, and dropEmptyRows removes the rows
// that never got one.
void appendEmptyRow(Company& company, const InterimSheet& sheet, int ik)
{
    company.table<Avanss>().append({.ik = ik,
                                    .liik = sheet.kind,
                                    .lehe_nr = sheet.number.trimmed(),
                                    .vmaks = sheet.date,
                                    .kuunr = company.month(),
                                    .arve = company.table<Kaader>().lookUp(&Kaader::ik, ik).avansarve});
}

// Finds the gross by taxing the month's whole net at once and leaving to this row what is not yet
// covered. With nothing carried or tax free, a rate of 20, others of 800 net and 1000 gross, and
// 400 for this row, the month's tax on 1200 is 300; 200 is already borne, so the gross is 400 +
// 100 = 500.
Number grossOf(Company& company, const Avanss& row)
{
    const Month month = company.month();
    // The table still holds this row with its former amount, so its sheet is left out here and
    // row.summa is added separately below.
    const PayoutSums others = paidIn(month, company.table<Avanss>().where(&Avanss::ik, row.ik), &row);
    const auto earlier = company.archive<Tariif>().where(&Tariif::ik, row.ik);
    // Wages of an earlier calculation that are paid out in this month share its tax. Without such
    // a row, an empty Tariif contributes zeros.
    const auto found = std::ranges::find(earlier, month, &Tariif::vmaks);
    const Tariif carried = found == earlier.end() ? Tariif() : Tariif(*found);

    Number taxFree;
    // The allowance is capped by the income known so far, so a small payout does not use more of
    // it than there is income.
    if (company.table<Leping>().lookUp(&Leping::ik, row.ik).usesTaxFreeMinimum())
        taxFree = std::min(company.table<Tariif>().lookUp(&Tariif::ik, row.ik).ar_mvaba,
                           carried.brsosa + others.gross + row.summa);
    const Number monthTax = taxWithinNet(carried.tmmsosa - carried.tmosa + others.net + row.summa, taxFree,
                                         months::ratesOf(company, month).tm1);
    // When the others and the carried wage already cover the month's tax, the difference is held
    // at zero and the gross equals the net.
    return row.summa + std::max<Number>(monthTax - (others.gross - others.net) - carried.tmosa, 0);
}

} // namespace

std::vector<InterimSheet> interimSheets(Company& company, std::initializer_list<InterimKind> kinds)
{
    const auto rows = filtered(company.table<Avanss>().all(),
                               [&](const Avanss& row) { return std::ranges::count(kinds, row.liik) > 0; });
    std::vector<InterimSheet> sheets;
    // Rows are grouped by number alone, so two of the requested kinds that share a number yield
    // one sheet, with the kind and date of a single row.
    for (const auto& [number, first] : keyedBy(rows, [](const Avanss& row) { return row.lehe_nr.trimmed(); }))
        sheets.push_back({first.liik, number, first.vmaks});
    return sheets;
}

std::vector<Avanss> rowsOn(Company& company, const InterimSheet& sheet)
{
    return filtered(company.table<Avanss>().all(),
                    [&](const Avanss& row) { return row.liik == sheet.kind && hasNumber(row, sheet.number); });
}

std::vector<Avanss> printedRows(Company& company, InterimKind kind, const QString& number)
{
    // Rows without an amount are left out, so a person whose payout is not filled in does not
    // appear on the printout.
    return filtered(company.table<Avanss>().all(), [&](const Avanss& row) {
        return hasNumber(row, number) && !row.summa.isZero() &&
               (row.liik == kind || row.liik == InterimKind::VacationPay || row.liik == InterimKind::AdditionalLeave);
    });
}

QString newSheetRefusal(Company& company, const InterimSheet& sheet)
{
    if (isBlank(sheet.number))
        return numberMissing;
    // rowsOn compares the kind too, so a number used by a sheet of another kind is still free
    // here.
    return rowsOn(company, sheet).empty() ? QString() : numberTaken;
}

QString makeSheet(Company& company, const InterimSheet& sheet, const std::vector<int>& persons)
{
    return company.transact([&] {
        QString refusal = newSheetRefusal(company, sheet);
        // The set drops repeated persons: 7, 7, 9 makes two rows.
        if (refusal.isEmpty())
            for (std::set<int> taken; const int ik : persons)
                if (taken.insert(ik).second)
                    appendEmptyRow(company, sheet, ik);
        return refusal;
    });
}

QString changeSheet(Company& company, const InterimSheet& from, const InterimSheet& to)
{
    return company
        .transact([&]() -> Refusal {
            // This copy is taken before anything changes. Once the rows carry the new number, a
            // search for the old sheet would no longer find them for the final check.
            const auto rows = rowsOn(company, from);
            if (to.number.trimmed() != from.number.trimmed()) {
                if (isBlank(to.number))
                    return numberMissing;
                // Joining must not give a person two rows on one sheet. If the old sheet holds 5
                // and 6 and the target already holds 6, the whole change is refused.
                const auto joined = keyedBy(rowsOn(company, to), &Avanss::ik);
                if (std::ranges::any_of(rows, [&](const Avanss& row) { return joined.contains(row.ik); }))
                    return numberTaken;
            }
            // The bank paid a sent row on the day that the sheet said.
            if (to.date != from.date)
                for (const Avanss& row : rows)
                    if (QString refusal = sentRefusal(company, row); !refusal.isEmpty())
                        return refusal;
            // The rows copied above still show their old month. One from another month is moved
            // into the company's current month below, so its person has to be calculated anew.
            for (const Avanss& row : rows)
                if (row.kuunr != company.month())
                    registers::markUncalculated(company, row.ik);
            company.table<Avanss>().modify(rows, [&](Avanss& row) {
                row.lehe_nr = to.number.trimmed();
                row.kuunr = company.month();
                if (to.date != from.date)
                    row.vmaks = to.date;
            });
            for (const Avanss& row : rows)
                if (Refusal refusal = keepsWhatLeft(company, row.ik))
                    return refusal;
            return {};
        })
        .text;
}

bool addToSheet(Company& company, const InterimSheet& sheet, int ik)
{
    return company.transact([&] {
        if (std::ranges::count(rowsOn(company, sheet), ik, &Avanss::ik) > 0)
            return false;
        appendEmptyRow(company, sheet, ik);
        return true;
    });
}

QString sentRefusal(Company& company, const Avanss& row)
{
    // The stored record is read again, because the caller's copy may date from before the row was
    // sent.
    const Avanss present = company.table<Avanss>().at(row.recno);
    if (!present.saadetud)
        return {};
    return "Väljamakse lehel " + present.lehe_nr.trimmed() + " (" + dateText(present.vmaks) + ", " +
           company.format(present.summa) + ") on juba panka saadetud. Seda ei saa muuta ega kustutada.";
}

QString removeFromSheet(Company& company, const Avanss& row)
{
    return company
        .transact([&] {
            // The sent check has to precede the removal. The later refusal comes after it, and is
            // returned as a Refusal so that the row stays.
            QString refusal = sentRefusal(company, row);
            if (refusal.isEmpty()) {
                company.table<Avanss>().remove(row);
                registers::markUncalculated(company, row.ik);
                refusal = keepsWhatLeft(company, row.ik).text;
            }
            return Refusal(refusal);
        })
        .text;
}

void dropEmptyRows(Company& company, const InterimSheet& sheet)
{
    company.transact([&] {
        company.table<Avanss>().remove(
            filtered(rowsOn(company, sheet), [](const Avanss& row) { return row.summa.isZero(); }));
    });
}

SavedInterim summa_va(Company& company, const Avanss& row, const Number& net)
{
    return company.transact([&] {
        // Only the record number and person are taken from the caller's row; the rest comes from
        // the table. A row already sent is returned as stored, without a refusal.
        Avanss changed = company.table<Avanss>().at(row.recno);
        if (changed.saadetud)
            return SavedInterim{changed};
        // The new net must be in place before grossOf, which reads it from the row.
        changed.summa = net;
        changed.bruto = grossOf(company, changed);
        // This gross holds no contributions; those of the former amount would be taken out of its income tax.
        changed.tkmakse = changed.kpmakse = 0;
        registers::markUncalculated(company, row.ik);
        const Avanss saved = company.table<Avanss>().save(changed);
        return SavedInterim{saved, keepsWhatLeft(company, row.ik)};
    });
}

} // namespace tolvik::accrual
