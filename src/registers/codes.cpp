/*
 * Finds where a register row's code is in use, words the refusals to delete it, and stores payees.
 * The refusals take their places from the reference map by way of placesUsing, and deleteIfUnused
 * reads an empty text as leave to delete. A payee is no target in that map, so its refusal
 * searches the deductions and the declarations itself. A new payee's code is drawn from the same
 * range as the person numbers.
 */
#include "registers/codes.h"

#include "company/posting_accounts.h"
#include "records/tables.h"
#include "registers/paid.h"
#include "registers/recipients.h"

namespace tolvik::registers {
namespace {

bool isInPostingSettings(Company& company, const QString& code)
{
    // An empty code counts as unused, and the settings are then not loaded.
    return !code.isEmpty() && KSeaded::load(company.folder()).mentions(code);
}

bool isInBankSettings(Company& company, int id)
{
    const Mkpara settings = company.settings<Mkpara>();
    // Without the test for 0, a row that has no id yet would match any of the four settings left
    // at 0.
    return id != 0 &&
           std::ranges::count(
               std::array{settings.mkp_mbarve, settings.mkp_hbarve, settings.mkp_obarve, settings.mkp_ybarve}, id) > 0;
}

// Expects a code that is not empty, which placesUsing tests first. A reference with a condition
// needs the rows themselves: deductions for a person with makstud 0 and 0 do not hold the person,
// 0 and 5 do.
template <class Reference, class To>
bool holdsCode(Company& company, const Reference& reference, const To& row)
{
    const auto rows = company.table<typename Reference::Source>();
    if (reference.holds == nullptr)
        return rows.contains(reference.field, row.*reference.code);
    return std::ranges::any_of(rows.where(reference.field, row.*reference.code), reference.holds);
}

QString refusalNaming(const QStringList& places, const QString& before, const QString& after = "")
{
    // No places must give no text, since callers take any text as a refusal.
    return places.isEmpty() ? "" : before + places.join(", ") + after;
}

} // namespace

template <class To>
QStringList placesUsing(Company& company, const To& row)
{
    QStringList places;
    // Several references can share a place: a department held by both osakond and p_osakond of
    // contracts is still reported once.
    const auto add = [&](const QString& place) {
        if (!places.contains(place))
            places << place;
    };
    // The settings are no reference in the map, so they are tested at the first reference visited,
    // whose member pointer gives the code. That puts them at the head of the list, and the
    // exchange keeps them from being read again for the later references. A type with settings
    // therefore needs at least one reference in the map.
    [[maybe_unused]] bool first = true;
    forEachReferenceTo<To>([&](const auto& reference) {
        if constexpr (inPostingSettings<To>)
            if (std::exchange(first, false) && isInPostingSettings(company, row.*reference.code))
                add("kontode seadistustes");
        if constexpr (inBankSettings<To>)
            if (std::exchange(first, false) && isInBankSettings(company, row.*reference.code))
                add("maksekorralduste parameetrites");
        // References without a place do not count as use. The test for an empty code comes before
        // the search, or a row without a code would seem to be held by all rows that leave the
        // field blank.
        if (reference.place != nullptr && !Value(row.*reference.code).isEmpty() && holdsCode(company, reference, row))
            add(reference.place);
    });
    return places;
}

// The template's body is only in this file, so each register type needs its line here, or callers
// elsewhere do not link. A new target in the map needs one too.
template QStringList placesUsing(Company&, const Ametid&);
template QStringList placesUsing(Company&, const Amgrupp&);
template QStringList placesUsing(Company&, const Osakond&);
template QStringList placesUsing(Company&, const Pangad&);
template QStringList placesUsing(Company&, const MkLinn&);
template QStringList placesUsing(Company&, const Konto&);
template QStringList placesUsing(Company&, const Pkontod&);
template QStringList placesUsing(Company&, const Kpliik&);
template QStringList placesUsing(Company&, const Tliik&);
template QStringList placesUsing(Company&, const Ttyyp&);
template QStringList placesUsing(Company&, const Ik&);

QString deletionRefusal(Company& company, const Ametid& occupation)
{
    return refusalNaming(placesUsing(company, occupation), "Ametit ei saa kustutada, kuna ta on ", " kasutusel.");
}

QString deletionRefusal(Company& company, const Amgrupp& group)
{
    return placesUsing(company, group).isEmpty()
               ? ""
               : "Ametigruppi ei saa kustutada, kuna ta on ametite tabelis kasutusel.";
}

QString deletionRefusal(Company& company, const Osakond& department)
{
    return refusalNaming(placesUsing(company, department), "Osakonda ei saa kustutada, kuna ta on kasutusel ");
}

QString deletionRefusal(Company& company, const Pangad& bank)
{
    return refusalNaming(placesUsing(company, bank), "Panka ei saa kustutada, kuna ta on ", " kasutusel.");
}

QString deletionRefusal(Company& company, const MkLinn& municipality)
{
    const QStringList places = placesUsing(company, municipality);
    // Only the first place is named, so personal data come before sick leaves. Taking the first of
    // an empty list gives an empty list, and so no text.
    return refusalNaming(places.mid(0, 1), "Linna/valda ei saa kustutada, kuna ta on ", " kasutusel.");
}

QString deletionRefusal(Company& company, const Konto& account)
{
    return refusalNaming(placesUsing(company, account), "Kontot ei saa kustutada, kuna ta on kasutusel ");
}

QString deletionRefusal(Company& company, const Pkontod& account)
{
    return refusalNaming(placesUsing(company, account), "Kontot ei saa kustutada, kuna ta on kasutusel ");
}

QString deletionRefusal(Company& company, const Kpliik& type)
{
    const QStringList places = placesUsing(company, type);
    if (places.isEmpty())
        return {};
    // When a deduction holds the type, the refusal names that deduction's person instead of the
    // place.
    const auto deduction = company.table<Kinnip>().find(&Kinnip::kpkood, type.kpkood);
    if (!deduction)
        return refusalNaming(places, "Kinnipidamise liiki ei saa kustutada, kuna ta on kasutusel ");
    return "Kinnipidamise liiki ei saa kustutada, kuna ta on isiku [" +
           company.table<Ik>().lookUp(&Ik::ik, deduction->ik).fullName() + "] juures kasutusel.";
}

QString deletionRefusal(Company& company, const Tliik& type)
{
    return refusalNaming(placesUsing(company, type), "Tasuliiki ei saa kustutada, kuna ta on ", " kasutusel ");
}

QString deletionRefusal(Company& company, const Ttyyp& kind)
{
    return refusalNaming(placesUsing(company, kind), "Tasu tüüpi ei saa kustutada, kuna ta on ", " kasutusel.");
}

QString deletionRefusal(Company& company, const Ik& person)
{
    const QStringList places = placesUsing(company, person);
    // By the order of the map a contract is named before a paid deduction, and only one of the two
    // is told.
    return refusalNaming(places.mid(0, 1), "Ei saa kustutada isikut, kellel on ");
}

QString deletionRefusal(Company& company, const Kellele& payee)
{
    // The tests go from the payee's deductions to the declarations, and the first that applies
    // gives the text. A deduction with makstud 0 and k_peetud 15 that no bank file passed on gets
    // through the first test and is refused by the second.
    const auto deductions = company.table<Kinnip>().where(&Kinnip::kellele, payee.kellele);
    // Passed on by a payout, or by a bank file of an accrual-model month.
    if (std::ranges::any_of(deductions, [&](const Kinnip& deduction) {
            return deduction.makstud > 0 || isPassedOnByBank(company, deduction);
        }))
        return "Ei saa kustutada isikut, kellel on väljamakstud kinnipidamine";
    // A payee has no payout of their own: what is owed to them is what the debtors' payouts withheld.
    if (std::ranges::any_of(deductions, [](const Kinnip& deduction) { return !deduction.k_peetud.isZero(); }))
        return "Ei saa kustutada isikut, kelle kasuks on kinnipidamine kinni peetud";
    // The declaration names a recipient's rows by the payee, so they would drop out of it.
    if (Refusal declared = payeeDeclared(company, payee.kellele))
        return declared.text;
    return paidOrDeclared(company, payee.kellele).text;
}

int nextPayeeCode(Company& company)
{
    // Nor the number that the counter hands to the next person.
    return std::max(highestPersonNumber(company.folder()) + 1, counter(company, "ik"));
}

SavedPayee savePayee(Company& company, const Kellele& edited, const Kellele& opened)
{
    // The code is drawn in the transaction that stores the row, so that two copies adding payees
    // do not get the same one.
    return company.transact([&]() -> SavedPayee {
        Kellele row = edited;
        if (row.recno == 0)
            row.kellele = nextPayeeCode(company);
        else if (row.tulum != company.table<Kellele>().at(row.recno).tulum &&
                 std::ranges::any_of(
                     company.table<Kinnip>().where(&Kinnip::kellele, row.kellele),
                     [](const Kinnip& deduction) { return deduction.enne_tm && !deduction.k_peetud.isZero(); }))
            return {opened, "Maksustamist ei saa muuta, sest isiku kasuks on kinnipidamine juba kinni peetud."};
        // Read before the save, which overwrites it. A new payee has no earlier row, and then
        // nothing is announced.
        const auto before = row.recno == 0 ? std::nullopt : std::optional(company.table<Kellele>().at(row.recno));
        row = company.table<Kellele>().save(row, opened);
        if (Answer answer = announceSaved(company, row, before, row.kellele); answer.refusal)
            return {opened, answer.refusal};
        return {row, {}};
    });
}

void dropIncompleteLinks(Company& company)
{
    const auto links = company.table<Isikkinn>();
    // One missing side is enough: a link with person 12 and type 0 goes.
    links.remove(filtered(links.all(), [](const Isikkinn& row) { return row.ik == 0 || row.kpkood == 0; }));
}

} // namespace tolvik::registers
