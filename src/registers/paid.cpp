#include "registers/paid.h"

#include "company/settings.h"
#include "records/tables.h"
#include "registers/recipients.h"

namespace tolvik::registers {
namespace {

bool isOpen(Company& company, Month month)
{
    return month >= company.month();
}

bool carriesFigures(const Vmaks& row)
{
    return !row.summa.isZero() || !row.tulumaks.isZero() || !row.sotsmaks.isZero() || !row.smms.isZero() ||
           !row.tmms.isZero() || !row.tk_summa.isZero() || !row.kp_summa.isZero() || !row.aymaks.isZero();
}

/// The sheet that paid it: one of the active month, or one that went to the archive with the payout's month, as an
/// earlier month's wage paid on a sheet dated in this one did.
Vmleht sheetOf(Company& company, const Vmaks& payout)
{
    if (const auto sheets = company.table<Vmleht>(); sheets.contains(&Vmleht::id, payout.lehe_id))
        return sheets.lookUp(&Vmleht::id, payout.lehe_id);
    for (const Archived<Vmleht>& sheet : company.archive<Vmleht>().where(&Vmleht::id, payout.lehe_id))
        if (sheet.kuunr == payout.kuunr)
            return sheet;
    return {};
}

/// "12-A, 15.03.2004", or the date alone for a sheet without a number.
QString sheetText(const QString& number, const QDate& day)
{
    return number.trimmed().isEmpty() ? dateText(day) : number.trimmed() + ", " + dateText(day);
}

Refusal onSheet(Company& company, const Vmaks& payout)
{
    const Vmleht sheet = sheetOf(company, payout);
    return paidRefusal + sheetText(sheet.nimi, sheet.kuupaev) + ", " + company.format(payout.net());
}

/// A row of the accrual engine, or of older data, that goes into the declaration of its payment month.
Refusal declared(Company& company, const Vmaks& payout)
{
    return "Ei saa kustutada, sest isiku väljamakse kuulub deklareerimisele: arvestuskuu " + payout.kuunr.title() +
           ", väljamakse kuu " + payout.vmaks.title() + ", bruto " + company.format(payout.summa) + ", tulumaks " +
           company.format(payout.tulumaks);
}

/// The person's rows of the journal that the open months hold, as accrual or as payment month, with a figure.
std::vector<Vmaks> openRows(Company& company, int ik)
{
    return filtered(company.table<Vmaks>().where(&Vmaks::ik, ik), [&](const Vmaks& row) {
        return (isOpen(company, row.kuunr) || isOpen(company, row.vmaks)) && carriesFigures(row);
    });
}

/// Whether a row of the journal declares the person of its number: a row of tax on deductions received (`kellelt` =
/// the debtor) declares the payee of the register that has the number, as the declaration lines take it, and the
/// person only where no payee has it.
bool declaresPerson(Company& company, const Vmaks& row)
{
    return row.kellelt == 0 || !company.table<Kellele>().contains(&Kellele::kellele, row.ik);
}

} // namespace

QString calculatedWage(Company& company, int ik)
{
    for (const Tariif& calculation : company.table<Tariif>().where(&Tariif::ik, ik))
        // A calculated gross counts too, where deductions leave no net; an estimate not yet calculated does not.
        if (!calculation.palk_sum.isZero() || (calculation.atd && !calculation.brutopalk.isZero()))
            return "isikule on jooksvas kuus arvutatud palk: " + calculation.kuunr.title() + ", väljamaksta " +
                   company.format(calculation.palk_sum);
    return {};
}

Refusal paidOrDeclared(Company& company, int ik)
{
    const auto open = filtered(openRows(company, ik), [&](const Vmaks& row) { return declaresPerson(company, row); });
    for (const Vmaks& payout : open)
        if (payout.lehe_id != 0)
            return onSheet(company, payout);
    for (const Avanss& interim : company.table<Avanss>().where(&Avanss::ik, ik))
        if (isOpen(company, interim.kuunr) && (!interim.summa.isZero() || interim.saadetud))
            return paidRefusal + sheetText(interim.lehe_nr, interim.vmaks) + ", " + company.format(interim.summa);
    if (const QString wage = calculatedWage(company, ik); !wage.isEmpty())
        return "Ei saa kustutada, sest " + wage;
    // A wage recalculated after its file went still went: the bank has it, whatever the table says now.
    if (SentToBank::numbersIn(company.settings<SentToBank>().of(company.month()).isikud).contains(ik))
        return "Ei saa kustutada, sest isiku palk on jooksvas kuus panka saadetud: " + company.month().title();
    if (std::ranges::any_of(company.table<Kinnip>().where(&Kinnip::ik, ik),
                            [&](const Kinnip& deduction) { return isPassedOnByBank(company, deduction); }))
        return "Ei saa kustutada, sest isiku kinnipidamine on jooksvas kuus panka saadetud: " + company.month().title();
    // Paid in cash, not through the journal: the allowances of the active month say it themselves.
    for (const Komand& allowance : company.table<Komand>().where(&Komand::ik, ik))
        if (!allowance.maks_kom.isZero())
            return "Ei saa kustutada, sest isikule on jooksvas kuus välja makstud päevaraha: " +
                   dateText(allowance.maks_kp) + ", " + company.format(allowance.maks_kom);
    if (!open.empty())
        return declared(company, open.front());
    return {};
}

Refusal payeeDeclared(Company& company, int payee)
{
    for (const Vmaks& row : openRows(company, payee))
        if (row.kellelt != 0)
            return declared(company, row);
    return {};
}

} // namespace tolvik::registers
