/*
 * Keeps the person register: it reads and saves a person with their details, takes leavers back
 * from the archive, merges two numbers into one and deletes persons with what hangs on them. The
 * active month and the model of the `Company` decide which rows count and which table holds the
 * calculation. `savePerson` does its checks and writes in one transaction and ends with `ikchange`
 * when the person is to be merged into a leaver's number. Merging and deleting both ask
 * `paidOrDeclared` before they write, so a number with payouts in the open months stays as it is.
 */
#include "registers/persons.h"

#include "company/ids.h"
#include "company/settings.h"
#include "records/tables.h"
#include "registers/codes.h"
#include "registers/paid.h"
#include "registers/recipients.h"

namespace tolvik::registers {
namespace {

// `Owner` is separate from `Row` because the rows of an archive are `Archived<Row>`, while the
// field pointer still belongs to the plain row type.
template <class Row, class Owner>
void renumberIn(const storage::Table<Row>& table, int Owner::*field, int from, int to)
{
    table.modifyWhere(field, from, [&](Row& row) { row.*field = to; });
}

template <class Row>
void renumber(Company& company, int Row::*field, int from, int to)
{
    renumberIn(company.table<Row>(), field, from, to);
    // An empty archive name in the declaration means that the type has no archive to renumber.
    if (!Row::declaration().archive.isEmpty())
        renumberIn(company.archive<Row>(), field, from, to);
}

void saveTaxFreeFlag(Company& company, int ik, bool ontr)
{
    const auto table = company.table<Mvaba>();
    const auto found =
        filtered(table.where(&Mvaba::ik, ik), [&](const Mvaba& row) { return row.kuunr == company.month(); });
    // The flag is kept by month: the active month's row is updated or, if there is none, added,
    // and the rows of other months keep their value.
    Mvaba row = found.empty() ? Mvaba{.ik = ik, .kuunr = company.month()} : found.front();
    row.ontr = ontr;
    table.save(row);
}

void updateArchives(Company& company, const PersonFile& file, const PersonFile& opened)
{
    // Only these fields are carried back into archived months, and only when the card changed
    // them; the rest of the archive stays as it was in its month.
    if (file.person.isikukood != opened.person.isikukood)
        company.archive<Ik>().modifyWhere(&Ik::ik, file.person.ik,
                                          [&](Ik& row) { row.isikukood = file.person.isikukood; });
    if (file.details.kpkuup != opened.details.kpkuup || file.details.tk_lopp != opened.details.tk_lopp)
        company.archive<Kaader>().modifyWhere(&Kaader::ik, file.person.ik, [&](Kaader& row) {
            row.kpkuup = file.details.kpkuup;
            row.tk_lopp = file.details.tk_lopp;
        });
}

QString takenBy(const Ik& other, bool archived)
{
    return "Isikukood " + QString::number(other.isikukood) + " on juba isikul " + other.fullName() +
           " (kood programmis " + QString::number(other.ik) + (archived ? ", arhiivis" : "") + ").";
}

/// A personal code names one person, to the tax office too: one that another number holds in the register or in the
/// archive is refused, but for the merge into that leaver's number. Codes already stored stay as they are.
Refusal codeRefusal(Company& company, const Ik& person, const Ik& opened, int mergeInto)
{
    // Code 0 stands for no code and may be shared by many. An unchanged code of a stored person
    // passes too, so that an old duplicate does not block other edits.
    if (person.isikukood == 0 || (opened.recno != 0 && person.isikukood == opened.isikukood))
        return {};
    for (const Ik& other : company.table<Ik>().where(&Ik::isikukood, person.isikukood))
        if (other.ik != person.ik)
            return takenBy(other, false);
    for (const Archived<Ik>& other : company.archive<Ik>().where(&Ik::isikukood, person.isikukood))
        if (other.ik != person.ik && other.ik != mergeInto)
            return takenBy(other, true);
    return {};
}

} // namespace

std::vector<Ik> employees(Company& company)
{
    const auto contracts = keyedBy(company.table<Leping>().all(), &Leping::ik);
    return filtered(company.table<Ik>().all(Ik::byName), [&](const Ik& person) {
        // A contract that ends within the active month still counts; a person without a contract
        // is left out.
        return contracts.contains(person.ik) && !contracts.at(person.ik).endedBefore(company.month());
    });
}

Guard lockPerson(Company& company, int ik)
{
    const auto person = company.table<Ik>().find(&Ik::ik, ik);
    // With no such person there is nothing to lock, so the guard has an empty release. When the
    // lock is held elsewhere the returned guard tests false, and the caller must check it.
    if (!person)
        return Guard([] {});
    Guard lock = company.table<Ik>().tryLock(*person);
    // Named, since a run over many persons tells of each one that it leaves out.
    if (!lock)
        company.user().tell(person->listName() + " - " + personInUse);
    return lock;
}

void markUncalculated(Company& company, int ik)
{
    // Only the flag is cleared; the amounts stay. `calculatedWage` therefore still finds a net
    // amount, but no longer a gross without a net.
    company.table<Tariif>().modifyWhere(&Tariif::ik, ik, [](Tariif& row) { row.atd = false; });
}

void setPayoutStatus(Company& company, int ik, PayoutStatus status)
{
    company.table<Ik>().modifyWhere(&Ik::ik, ik, [&](Ik& person) { person.c_tun = status; });
}

// Each model keeps its "must be calculated again" mark in another place: the payout model on the
// person, the accrual model on the calculation row. Call this for everyone whose inputs change.
void markChanged(Company& company, int ik)
{
    if (company.on_vma())
        setPayoutStatus(company, ik, PayoutStatus::Unknown);
    else
        markUncalculated(company, ik);
}

PersonFile newPersonFile()
{
    return {{.resi = true, .tmax = true, .sugu = "M"}, {}};
}

// Bank and account must come together. `savePerson` does not ask this: it clears a bank without an
// account by itself, so the question has to be put before saving.
QString savingRefusal(const PersonFile& file)
{
    if (file.details.pkonto != 0 && file.details.pank == 0)
        return "Kontonumbri juurde tuleb valida ka pank!";
    return file.details.pkonto == 0 && file.details.pank != 0 ? "Panga juurde tuleb sisestada ka kontonumber!" : "";
}

PersonFile personFile(Company& company, int ik)
{
    PersonFile file{company.table<Ik>().lookUp(&Ik::ik, ik), company.table<Kaader>().lookUp(&Kaader::ik, ik),
                    company.table<Leping>().lookUp(&Leping::ik, ik).usesTaxFreeMinimum()};
    // The contract gives the starting value of the flag, and a row for the active month overrides
    // it.
    for (const Mvaba& row : company.table<Mvaba>().where(&Mvaba::ik, ik))
        if (row.kuunr == company.month())
            file.ontr = row.ontr;
    return file;
}

std::vector<Archived<Ik>> leaversWithCode(Company& company, qint64 code)
{
    std::vector<Archived<Ik>> leavers;
    // Keying by number gives a leaver archived in many months just once. A number that is back in
    // the register is no leaver and is passed over.
    for (const auto& [ik, row] : keyedBy(company.archive<Ik>().where(&Ik::isikukood, code), &Ik::ik))
        if (code != 0 && !company.table<Ik>().contains(&Ik::ik, ik))
            leavers.push_back(row);
    return leavers;
}

void takeFromArchive(Company& company, PersonFile& file, const Archived<Ik>& leaver)
{
    // What was typed is put aside first, because the archived details overwrite it and two of its
    // dates are put back afterwards. If the archive has no details for the leaver's month, the
    // typed ones stay whole.
    const Kaader typed = file.details;
    file.person = leaver;
    file.person.sugu = "M";
    for (const auto& details : company.archive<Kaader>().where(&Kaader::ik, leaver.ik))
        if (details.kuunr == leaver.kuunr)
            file.details = details;
    file.details.kpkuup = typed.kpkuup;
    file.details.tk_lopp = typed.tk_lopp;
    // The record numbers came from the archive. At 0 the next save adds new rows to the register
    // instead of writing over whatever rows have those numbers there.
    file.person.recno = file.details.recno = 0;
}

bool isArchived(Company& company, int ik)
{
    return company.archive<Ik>().contains(&Ik::ik, ik);
}

SavedPerson savePerson(Company& company, const PersonFile& edited, const PersonFile& opened, int mergeInto)
{
    return company.transact([&]() -> SavedPerson {
        PersonFile file = edited;
        Ik& person = file.person;
        // This has to be settled before the row is saved, as later steps depend on whether the
        // person existed before.
        const bool isNew = person.recno == 0;
        // Without an account the bank is dropped; with one, a blank owner becomes the person.
        if (file.details.pkonto == 0)
            file.details.pank = 0;
        else if (isBlank(file.details.pomanik))
            file.details.pomanik = person.fullName();
        // Another copy may have taken the same leaver back meanwhile.
        if (person.ik == 0 || (isNew && company.table<Ik>().contains(&Ik::ik, person.ik)))
            person.ik = ikkey(company);
        // The number is final only from here on, so the details take it now, along with the record
        // number of any details row that already exists under it, which is then replaced and not
        // doubled.
        file.details.ik = person.ik;
        file.details.recno = company.table<Kaader>().lookUp(&Kaader::ik, person.ik).recno;

        // This check needs the final number, because it tells the person's own rows from those of
        // others by it.
        if (Refusal refusal = codeRefusal(company, person, opened.person, mergeInto))
            return {0, refusal};
        // The stored state must be read before the saves below; afterwards the old values, which
        // the announcement compares with, would be gone.
        const PersonFile stored = isNew ? PersonFile() : personFile(company, person.ik);
        company.table<Ik>().save(person, opened.person);
        company.table<Kaader>().save(file.details);
        saveTaxFreeFlag(company, person.ik, file.ontr);
        Answer answer;
        if (!isNew) {
            updateArchives(company, file, opened);
            // Details and tax-free flag go out as one list, so that a single answer covers them. A
            // refusal returns from the transaction and undoes the rows already written.
            InputChanges changes = changedInputs(file.details, stored.details, person.ik);
            std::ranges::move(changedInputs(Mvaba{.ontr = file.ontr}, Mvaba{.ontr = stored.ontr}, person.ik),
                              std::back_inserter(changes));
            answer = company.announce(changes);
            if (answer.refusal)
                return {0, answer.refusal};
        }
        // If the leaver's number has meanwhile come back into the register, the merge is skipped
        // and the person keeps their own number.
        if (mergeInto == 0 || company.table<Ik>().contains(&Ik::ik, mergeInto))
            return {person.ik, {}, answer.notice};
        // Refused after the person was written, which the transaction then drops too.
        if (Refusal refusal = ikchange(company, person.ik, mergeInto))
            return {0, refusal};
        // After the merge the person is found under the leaver's number, so that one is returned.
        return {mergeInto, {}, answer.notice};
    });
}

// Everything under `from` moves to `to`. The register should not already hold `to`, since its row
// is not removed here; `savePerson` checks this before it calls.
Refusal ikchange(Company& company, int from, int to)
{
    return company.transact([&]() -> Refusal {
        // Both numbers are asked, since a payout under either one would end up with the merged
        // person.
        for (const int ik : {from, to})
            if (Refusal paid = paidOrDeclared(company, ik))
                return "Isikuid ei saa ühendada. " + paid.text;
        const auto taxFree = company.table<Mvaba>();
        const auto kept = keyedBy(taxFree.where(&Mvaba::ik, from), &Mvaba::kuunr);
        // Both numbers may have a flag for the same month, and renumbering would leave two. The
        // rows of `from` win: if it has March and `to` has February and March, only the March row
        // of `to` goes.
        taxFree.remove(
            filtered(taxFree.where(&Mvaba::ik, to), [&](const Mvaba& row) { return kept.contains(row.kuunr); }));

        renumber(company, &Ik::ik, from, to);
        const SentToBank before = company.settings<SentToBank>();
        SentToBank sent = before;
        sent.renumber(from, to);
        if (std::tie(sent.isikud, sent.muud) != std::tie(before.isikud, before.muud))
            company.save(sent);
        forEachReferenceTo<Ik>([&](const auto& reference) { renumber(company, reference.field, from, to); });
        return {};
    });
}

void removeDeductions(Company& company, const std::vector<Kinnip>& deductions)
{
    // A deduction touches two people: the debtor's net and what its recipient gets. Both are
    // marked before the rows go.
    for (const Kinnip& deduction : deductions) {
        markChanged(company, deduction.ik);
        setPayoutStatus(company, deduction.kellele, PayoutStatus::Unknown);
    }
    company.table<Kinnip>().remove(deductions);
}

void removeDeductionsAbsencesAndPayouts(Company& company, int ik, bool allMonths)
{
    const Month month = company.month();
    removeDeductions(company, company.table<Kinnip>().where(&Kinnip::ik, ik));
    for (const Hleht& sheet : company.table<Hleht>().where(&Hleht::ik, ik))
        if (allMonths || (Month::of(sheet.eskp) <= month && month <= Month::of(sheet.viimkp))) {
            // The parts are found by person as well as sheet number, so parts of the same number
            // under another person stay.
            company.table<Hjaotus>().remove(filtered(company.table<Hjaotus>().where(&Hjaotus::ik, ik),
                                                     [&](const Hjaotus& part) { return part.hl_nr == sheet.hl_nr; }));
            company.table<Hleht>().remove(sheet);
        }
    // This also takes parts whose sheet no longer exists, which the loop above cannot reach.
    if (allMonths)
        company.table<Hjaotus>().removeWhere(&Hjaotus::ik, ik);
    for (const Puhkused& vacation : company.table<Puhkused>().where(&Puhkused::ik, ik))
        if (allMonths || vacation.vmakskuu == month) {
            // The vacation's parts hang on its id and go first, in the same step as the vacation.
            company.table<Pjaotus>().removeWhere(&Pjaotus::id, vacation.id);
            company.table<Puhkused>().remove(vacation);
        }
    // Only what nobody was paid: `paidOrDeclared` keeps the rows with figures, and the journal keeps other months.
    // A payee's tax row under the same number follows its debtor's payouts instead.
    const auto payouts = company.table<Vmaks>();
    // `allMonths` does not widen this step: even a full delete takes journal rows of the active
    // month only.
    payouts.remove(filtered(payouts.where(&Vmaks::ik, ik), [&](const Vmaks& row) {
        return row.kuunr == month && row.lehe_id == 0 && row.kellelt == 0;
    }));
}

// The refusals all come before the first removal. The person's and details' archive rows are not
// removed here, but the archived calculations are, whichever model is active.
Refusal kustuisi(Company& company, int ik)
{
    return company.transact([&]() -> Refusal {
        if (QString refusal = deletionRefusal(company, Ik{{}, ik}); !refusal.isEmpty())
            return refusal;
        // Whether or not the person is still marked as a recipient, a deduction must not be left to nobody.
        if (company.table<Kinnip>().contains(&Kinnip::kellele, ik))
            return "Ei saa kustutada isikut, kellele on määratud kinnipidamine";
        if (Refusal paid = paidOrDeclared(company, ik))
            return paid;
        company.table<Ik>().removeWhere(&Ik::ik, ik);
        company.table<Kaader>().removeWhere(&Kaader::ik, ik);
        // The active calculation is kept in a different table in each model, so only the current
        // model's table is cleared.
        if (company.on_vma())
            company.table<Pohip>().removeWhere(&Pohip::ik, ik);
        else
            company.table<Tariif>().removeWhere(&Tariif::ik, ik);
        company.archive<Tariif>().removeWhere(&Tariif::ik, ik);
        company.table<Pjaotus>().removeWhere(&Pjaotus::ik, ik);
        // With the person gone nothing may be left pointing to the number, so absences of all
        // months go, not just those of the active one.
        removeDeductionsAbsencesAndPayouts(company, ik, true);
        return {};
    });
}

} // namespace tolvik::registers
