/*
 * Guards and stores the deductions of a company's persons. Before a write, a deduction is compared
 * with its stored row, so that money already withheld or sent on keeps its recipient and tax rule.
 * A change then resets the payer's calculation and the payout status of payer and recipient, since
 * both depend on the row. Check and write share one transact call, and a refused save hands back
 * the row as it was opened, with the reason beside it.
 */
#include "accrual/deductions.h"

#include "accrual/calculation_table.h"
#include "payout/accruals.h"
#include "payout/statuses.h"
#include "registers/codes.h"
#include "registers/left.h"
#include "registers/paid.h"
#include "registers/persons.h"
#include "registers/recipients.h"

namespace tolvik::accrual {
namespace {

// The payer alone loses the calculation; payer and recipient both get the status Unknown, because
// the same money leaves one and reaches the other.
void markPersons(Company& company, const Kinnip& deduction)
{
    registers::markUncalculated(company, deduction.ik);
    for (const int ik : {deduction.ik, deduction.kellele})
        registers::setPayoutStatus(company, ik, PayoutStatus::Unknown);
}

/// Whether the change would take back from the recipient what a bank file sent them, or send it by another rule.
bool changesWhatWasSent(Company& company, const Kinnip& row, const Kinnip& stored)
{
    // A percentage's amount is the calculation's.
    const bool sameAmount = row.bpprots == stored.bpprots && (!row.bpprots.isZero() || row.kpsumma == stored.kpsumma);
    // Dates are judged on the new row: an end before the active month counts as a change even when
    // recipient, tax and amount are equal. A sum differing from the stored one matters for fixed
    // amounts only, so 10 percent with 0 typed against a stored 120 is still the same amount.
    return row.kellele != stored.kellele || row.enne_tm != stored.enne_tm || !sameAmount ||
           !isInForce(row, company.month());
}

/// What the payouts have withheld stays with its recipient and by its rule of tax; what a bank file has passed on
/// stays as the bank was sent it.
Refusal changeRefusal(Company& company, const Kinnip& row, const Kinnip& opened)
{
    // A new deduction has no stored row that could have been withheld or sent.
    if (opened.recno == 0)
        return {};
    // The comparison is with what the table holds now, not with the caller's opened copy, which
    // need not show what has been withheld since.
    const Kinnip stored = company.table<Kinnip>().at(opened.recno);
    if (registers::isPassedOnByBank(company, stored) && changesWhatWasSent(company, row, stored))
        return "Kinnipidamise saajat, summat ega maksustamist ei saa muuta ega kinnipidamist lõpetada, sest "
               "kinnipidamine on jooksvas kuus juba panka saadetud.";
    // Past the bank check an amount may change freely: raising 100 to 150 passes here even if 100
    // has been withheld, as long as recipient and tax rule stay.
    if (row.kellele == stored.kellele && row.enne_tm == stored.enne_tm)
        return {};
    if (!company.on_vma() || (stored.k_peetud.isZero() && stored.makstud.isZero()))
        return {};
    return "Kinnipidamise saajat ega maksustamist ei saa muuta, sest kinnipidamine on juba väljamaksest kinni "
           "peetud.\nTühistage enne see väljamakse.";
}

/// A change of a person's deductions changes their net, which may have left the company already.
Refusal keepsWhatLeftOf(Company& company, const Kinnip& opened, const Kinnip& row)
{
    // An edit can move the deduction from one person to another, so both are checked; 0 stands for
    // the missing earlier person of a new row.
    for (const int ik : {opened.ik, row.ik})
        if (Refusal refusal = ik == 0 ? Refusal() : keepsWhatLeft(company, ik))
            return refusal;
    return {};
}

} // namespace

QString deductionsRefusal(Company& company)
{
    const auto types = company.table<Kpliik>().all();
    if (company.table<Ik>().isEmpty())
        return "Puuduvad andmed isikute kohta.";
    if (types.empty())
        return "Teil pole ühtegi kinnipidamise liiki";
    // An empty list would pass this test, which is why having no types at all is refused
    // separately before it.
    if (!std::ranges::all_of(types, &Kpliik::hasKind))
        return "Teil on määramata kinnipidamise liikide tüübid.\nKinnipidamise liikide tabelis tuleb kõik liigid "
               "läbi\nkäia ja määrata tüüp.";
    return {};
}

std::vector<Ik> recipients(Company& company)
{
    const auto marked = keyedBy(company.table<Kaader>().where(&Kaader::saab_kp, true), &Kaader::ik);
    return filtered(company.table<Ik>().all(Ik::byName), [&](const Ik& person) { return marked.contains(person.ik); });
}

// Fixed sums never count as overpaid. A percentage that now gives 80 after 100 was passed on does;
// one that gives exactly 100 does not.
bool isOverpaid(Company& company, const Kinnip& deduction)
{
    return company.on_vma() && !deduction.bpprots.isZero() && deduction.kpsumma < deduction.makstud;
}

SavedDeduction saveDeduction(Company& company, const Kinnip& edited, const Kinnip& opened)
{
    return company.transact([&]() -> SavedDeduction {
        Kinnip row = edited;
        // The tax rule follows from the type, whatever the edited row says. It must be set before
        // changeRefusal, which compares it, so that a switch to or from maintenance is noticed.
        row.enne_tm = company.table<Kpliik>().lookUp(&Kpliik::kpkood, row.kpkood).ktyyp == DeductionKind::Maintenance;
        if (Refusal refusal = changeRefusal(company, row, opened))
            return {opened, refusal};
        if (!row.bpprots.isZero())
            row.kpsumma = 0;
        // A row already in the table may still lack an id and takes a key here; a new one goes to
        // saveWithId as it is.
        if (row.recno != 0 && row.id == 0)
            row.id = getkey<Kinnip>(company);
        row = registers::saveWithId(company, row, opened);
        if (company.on_vma() && !row.bpprots.isZero())
            payout::Books(company).kparvut(row);
        // Both versions are marked, so a former payer or recipient is reset too. This has to
        // precede settleStatus below, or the settled statuses would be overwritten with Unknown.
        markPersons(company, opened);
        markPersons(company, row);
        // Asked once the change is written, as the question is what the new state does to pay that
        // has left.
        if (Refusal refusal = keepsWhatLeftOf(company, opened, row))
            return {opened, refusal};
        if (company.on_vma()) {
            const payout::Books books(company);
            for (const int ik : {opened.ik, opened.kellele, row.ik, row.kellele})
                if (ik != 0)
                    payout::settleStatus(books, ik);
        }
        return {row, {}};
    });
}

QString deletionRefusal(Company& company, const Kinnip& deduction, const QString& type)
{
    // Judged by the stored sums, so a caller's older copy cannot hide a payout made since it was
    // read.
    const Kinnip stored = company.table<Kinnip>().at(deduction.recno);
    if (stored.makstud > 0)
        return "Kinnipidamist \"" + type + "\" ei saa kustutada, sest see on saajale välja makstud";
    if (registers::isPassedOnByBank(company, stored))
        return "Kinnipidamist \"" + type + "\" ei saa kustutada, sest see on jooksvas kuus saajale panka saadetud";
    // Withheld from a wage that has left the company, it went with it.
    if (isInForce(stored, company.month()) && (!stored.kpsumma.isZero() || !stored.bpprots.isZero()))
        if (const Refusal left =
                registers::wageLeftRefusal(company, stored.ik, registers::leftTheCompany(company, stored.ik)))
            return left.text;
    // The accrual calculation withholds again from what is left; a payout keeps what it withheld.
    if (company.on_vma() && stored.k_peetud != 0)
        return "Kinnipidamist \"" + type + "\" ei saa kustutada, sest see on väljamaksest kinni peetud.\n" +
               "Tühistage enne see väljamakse.";
    return {};
}

bool deleteDeduction(Company& company, const Kinnip& deduction)
{
    return company.transact([&] {
        if (!deletionRefusal(company, deduction, {}).isEmpty())
            return false;
        company.table<Kinnip>().remove(deduction);
        markPersons(company, deduction);
        return true;
    });
}

SavedDeduction amendDeduction(Company& company, const Kinnip& edited, const Kinnip& opened)
{
    return company.transact([&]() -> SavedDeduction {
        if (Refusal refusal = changeRefusal(company, edited, opened))
            return {opened, refusal};
        // Unlike saveDeduction, this neither derives the tax rule from the type nor clears a
        // percentage's sum: the row goes to the table as typed.
        markPersons(company, edited);
        const Kinnip saved = company.table<Kinnip>().save(edited, opened);
        if (Refusal refusal = keepsWhatLeftOf(company, opened, saved))
            return {opened, refusal};
        return {saved, {}};
    });
}

void addMarkedDeductions(Company& company, const std::vector<Isikkinn>& links)
{
    company.transact([&] {
        // The new rows have neither sum nor percentage; tidyDeductions deletes those that have not
        // been filled in by the time it runs.
        for (const Isikkinn& link : links)
            if (!isBlank(link.lisada))
                registers::saveWithId(company, Kinnip{.ik = link.ik, .kpkood = link.kpkood});
        company.table<Isikkinn>().modifyAll([](Isikkinn& link) { link.lisada.clear(); });
    });
}

void tidyDeductions(Company& company)
{
    company.transact([&] {
        const auto table = company.table<Kinnip>();
        // One that a payout has withheld or passed on stays: the payout's items refer to it.
        table.remove(filtered(table.all(), [](const Kinnip& row) {
            return row.ik == 0 ||
                   (row.bpprots.isZero() && row.kpsumma.isZero() && row.k_peetud.isZero() && row.makstud.isZero());
        }));
        // Removal comes first, so dates go just to rows that stay. Starting on the month's first
        // day puts the deduction in force from the active month on.
        table.modifyAll([&](Kinnip& row) {
            if (!row.algus.isValid())
                row.algus = company.month().firstDay();
        });
    });
}

} // namespace tolvik::accrual
