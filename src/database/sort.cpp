/*
 * Runs the housekeeping of a company's tables as a series of labelled steps. Most steps take one
 * table exclusively, let an optional function mend its rows, then pack it. Each goes through run,
 * which wraps it in a transaction and hands it to Steps::attempt, where a failure is reported and
 * remembered so that the next step can still go on. Order matters: the persons come first because
 * other tables are checked against them, and the id steps follow only once the KEYS step has
 * succeeded.
 */
#include "database/sort.h"

#include "company/holidays.h"
#include "company/ids.h"
#include "company/income_tax.h"
#include "payout/statuses.h"
#include "records/references.h"
#include "registers/paid.h"

#include <QFileInfo>

namespace tolvik::database {
namespace {

using Mode = storage::Locks::Mode;

struct Step {
    const char* label;
    std::function<void(Company&)> run;
};

/// Has the table to itself, and packs it after `mend`.
template <class Row>
Step tidy(const char* label, std::function<void(Company&, const storage::Table<Row>&)> mend = {})
{
    // The lambda keeps its own copy of mend, because the Step outlives this call. Packing comes
    // last, so rows that mend removes are dropped in the same step, and the exclusive lock lasts
    // until then.
    return {label, [mend](Company& company) {
                const auto table = company.table<Row>();
                const Guard alone = table.open(Mode::Exclusive);
                if (mend)
                    mend(company, table);
                table.pack();
            }};
}

template <class Row, class Key>
void keepFirstOfEach(const storage::Table<Row>& table, std::vector<Row> rows, Key key)
{
    std::set<KeyOf<Row, Key>> seen;
    // insert reports false for a key already seen, so of keys 5, 5, 7 only the second 5 is
    // removed. Which row survives depends on the order in which the caller passes them.
    table.remove(filtered(std::move(rows), [&](const Row& row) { return !seen.insert(std::invoke(key, row)).second; }));
}

template <class Row>
void oneForEachPerson(Company&, const storage::Table<Row>& table)
{
    keepFirstOfEach(table, table.all(), &Row::ik);
}

/// The rows of persons without a contract, or whose contract ended before the active month. Without an active month
/// no contract counts as ended: today's date says nothing of the month that the tables hold. A leaver whom the open
/// months paid, such as a last wage paid on a sheet of this month, keeps what that payout paid and withheld, as the
/// deletes keep it, until the month closes.
template <class Row>
std::vector<Row> ofLeavers(Company& company, const storage::Table<Row>& table)
{
    const auto contracts = keyedBy(company.table<Leping>().all(), &Leping::ik);
    std::map<int, bool> leavers;
    const auto isLeaver = [&](int ik) {
        // Each person is judged once: added is true only at the first row, and later rows reuse
        // the stored answer. The payouts are looked up only for a person whose contract is absent
        // or has ended.
        const auto [known, added] = leavers.try_emplace(ik);
        if (added)
            known->second = (!contracts.contains(ik) || contracts.at(ik).endedBefore(company.month())) &&
                            !registers::paidOrDeclared(company, ik);
        return known->second;
    };
    return filtered(table.all(), [&](const Row& row) { return isLeaver(row.ik); });
}

/// Gives new ids to the rows whose id is 0 or not the first of its kind, and raises the counter above them.
template <class Row>
void id_uniq(Company& company, const storage::Table<Row>& table)
{
    const QString& name = Row::declaration().name;
    int highest = highestOf(company.folder(), name, "id");
    std::set<int> seen;
    // With 0 already in the set, even the first row with id 0 is renumbered. In Yhik one row may
    // keep 0, and only a further one gets a new id.
    if (!std::same_as<Row, Yhik>)
        seen.insert(0);
    // If the highest id is 7 and the rows hold 0, 3, 3 and 7, the 0 and the second 3 become 8 and
    // 9, and the counter ends at 10 or more.
    table.modify(filtered(table.all(&Row::id), [&](const Row& row) { return !seen.insert(row.id).second; }),
                 [&](Row& row) { row.id = ++highest; });
    // The counter is never lowered here: one that already stands above the ids in use is kept.
    setCounter(company, name, std::max(counter(company, name), highest + 1));
}

// Unlike the deductions and pays of leavers, these rows stay and only their three amounts are
// cleared.
void zeroLeaversBasePay(Company& company, const storage::Table<Pohip>& table)
{
    table.modify(ofLeavers(company, table), [](Pohip& row) { row.brutopalk = row.pohitund = row.pohi_th = 0; });
}

void mendDeductions(Company& company, const storage::Table<Kinnip>& table)
{
    // Leavers' rows go first, so that no new key is spent on a row about to be removed.
    table.remove(ofLeavers(company, table));
    table.modifyWhere(&Kinnip::id, 0, [&](Kinnip& row) { row.id = getkey<Kinnip>(company); });
}

void oneForEachMonth(Company&, const storage::Table<Tulumax>& table)
{
    // Negating tkm_t puts the largest first: of two rows for one month with 500 and 700, the one
    // with 700 is kept.
    keepFirstOfEach(table, table.all([](const Tulumax& row) { return -row.tkm_t; }), &Tulumax::kuunr);
    // The rates' lookup fills empty bands only for its answer; here they are stored so.
    table.modify(filtered(table.all(), hasEmptyBands), fillEmptyBands);
}

void markActiveMonth(Company& company, const storage::Table<Kalender>&)
{
    company.markActiveMonth();
}

// Relies on the IK step having run, since each person there without a row here gets one holding
// just the number. Duplicates are removed beforehand.
void mendPersonnel(Company& company, const storage::Table<Kaader>& table)
{
    oneForEachPerson(company, table);
    for (const Ik& person : company.table<Ik>().all())
        if (!table.contains(&Kaader::ik, person.ik))
            table.append({.ik = person.ik});
}

// A kind of 100 stays, 101 is unset. The archive gets the same correction, but only the working
// table is packed by this step.
void clearStrayKinds(Company& company, const storage::Table<Kpliik>& table)
{
    const auto isStray = [](DeductionKind kind) { return static_cast<int>(kind) > 100; };
    const auto clear = [](Kpliik& type) { type.ktyyp = DeductionKind::Unset; };
    table.modify(table.select(&Kpliik::ktyyp, isStray), clear);
    company.archive<Kpliik>().modify(company.archive<Kpliik>().select(&Kpliik::ktyyp, isStray), clear);
}

/// A payout that is only marked deleted still counts as there.
void dropOrphanItems(Company& company, const storage::Table<Vmdet>& table)
{
    // With no items there is nothing to check, and the payouts are not touched.
    const auto items = table.all();
    if (items.empty())
        return;
    storage::CachedTable& payouts = company.folder().table(Vmaks::declaration().file());
    const int id = payouts.dbf().column("id");
    table.remove(filtered(items, [&](const Vmdet& item) { return payouts.recordsWith(id, item.vm_id).empty(); }));
}

void mendPays(Company& company, const storage::Table<Tasud>& table)
{
    table.remove(ofLeavers(company, table));
    id_uniq(company, table);
}

void mendPayKinds(Company& company, const storage::Table<Ttyyp>& table)
{
    registers::refreshPayKinds(company);
    id_uniq(company, table);
}

/// The rows whose reference names a row of the table that is gone.
template <class To>
void dropDangling(Company& company, const storage::Table<To>& table)
{
    // Visits each table that refers to To, and deletes the referring rows themselves rather than
    // blanking their reference.
    forEachReferenceTo<To>([&](const auto& reference) {
        using From = typename std::decay_t<decltype(reference)>::Source;
        const auto rows = company.table<From>();
        rows.remove(filtered(rows.all(),
                             [&](const From& row) { return !table.contains(reference.code, row.*reference.field); }));
    });
}

void mendPayTypes(Company& company, const storage::Table<Tliik>& table)
{
    // Types without a kind go before the references are checked, so that rows naming them are
    // dropped in the same step.
    table.removeWhere(&Tliik::tyyp, 0);
    id_uniq(company, table);
    dropDangling(company, table);
}

// The counter is set outright to one above the highest number, 42 after 41, without regard to its
// former value.
void setPersonCounter(Company& company, const storage::Table<Keys>&)
{
    setCounter(company, "ik", highestPersonNumber(company.folder()) + 1);
}

const std::vector<Step> tableSteps{
    tidy<Archived<Ik>>("IK ARHIIV"),
    tidy<Ametid>("AMETID"),
    tidy<Leping>("LEPING"),
    tidy<Pohip>("POHIP", zeroLeaversBasePay),
    tidy<Archived<Pohip>>("POHIP ARHIIV"),
    tidy<Archived<Leping>>("LEPINGUTE ARHIIV"),
    tidy<Tariif>("TARIIF", oneForEachPerson<Tariif>),
    tidy<Kinnip>("KINNIP", mendDeductions),
    tidy<Mvaba>("MVABA"),
    tidy<Tulumax>("Tulumaks", oneForEachMonth),
    tidy<Hleht>("HLEHT"),
    tidy<Amgrupp>("AMGRUPP"),
    tidy<Avanss>("AVANSS"),
    tidy<Kaader>("KAADER", mendPersonnel),
    tidy<Kalender>("KALENDER", markActiveMonth),
    tidy<Kellele>("KELLELE"),
    tidy<Konto>("KONTO"),
    tidy<Kpliik>("KPLIIK", clearStrayKinds),
    tidy<Pank>("PANK"),
    tidy<Tasuliik>("TASULIIK"),
    tidy<Vmdet>("VMDET", dropOrphanItems),
    tidy<Osakond>("OSAKOND"),
    tidy<Puhkused>("PUHKUSED"),
    tidy<Pomanik>("POMANIK"),
    {"VMAKS", payout::vm_check},
    {"YHIK", registers::chkyhik},
};

// Some of these tables were already packed among the table steps; here their ids are put right as
// well.
const std::vector<Step> idSteps{
    tidy<Puhkused>("PUHKUSED", id_uniq<Puhkused>),
    tidy<Pomanik>("POMANIK", id_uniq<Pomanik>),
    tidy<Pkontod>("PKONTOD", id_uniq<Pkontod>),
    tidy<Yhik>("YHIK", id_uniq<Yhik>),
    tidy<Tasud>("TASUD", mendPays),
    tidy<Archived<Tasud>>("TASUD ARHIIV"),
    tidy<Ttyyp>("TTYYP", mendPayKinds),
    tidy<Tliik>("TLIIK", mendPayTypes),
    tidy<Archived<Tliik>>("TLIIK ARHIIV"),
};

bool run(Company& company, Steps& steps, const Step& step, const QString& status = " Andmebaaside sorteerimine: ")
{
    company.user().progress(status + step.label);
    // The transaction lies inside attempt, so an error has left it before being caught, and each
    // step is stored apart from the others.
    return steps.attempt([&] { company.transact([&] { step.run(company); }); });
}

bool isDamage(const Error& error)
{
    return error.fault() == Fault::TableDamaged || error.fault() == Fault::MemoDamaged;
}

} // namespace

// Only Error and Abandoned are caught; another exception ends the whole run. Once a step fails,
// allDone stays false for the life of the object.
bool Steps::attempt(const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const Error& error) {
        allDone_ = false;
        // Damage is matched by file name in capitals, so the folder and the case of the path make
        // no difference. Without a file name it cannot be matched and is reported each time.
        if (!isDamage(error) || error.file().isEmpty())
            company_.user().report(error);
        else if (const QString table = QFileInfo(error.file()).fileName().toUpper(); !damaged_.contains(table)) {
            damaged_ << table;
            company_.user().report(error);
        }
    } catch (const Abandoned&) {
        // The user has declined to try again.
        allDone_ = false;
    }
    return false;
}

bool attempt(Company& company, const std::function<void()>& step)
{
    return Steps(company).attempt(step);
}

bool sortTables(Company& company, Steps& steps)
{
    const Guard banner = company.user().busy("Andmebaaside sorteerimine ... ");
    keepHolidayList(company);
    // Without a usable person table the run stops here, because later steps delete or add rows
    // according to it.
    if (!run(company, steps, tidy<Ik>("IK", oneForEachPerson<Ik>)))
        return false;
    for (const Step& step : tableSteps)
        run(company, steps, step);
    constexpr auto checkingKeys = " Võtmete kontroll ..... ";
    if (run(company, steps, tidy<Keys>("", setPersonCounter), checkingKeys))
        for (const Step& step : idSteps)
            run(company, steps, step, checkingKeys);
    if (company.on_vma())
        steps.attempt([&] { payout::teec2(company); });
    // This covers the caller's earlier steps too: a conversion step that failed before the sort
    // makes the result false and withholds the closing notice.
    return steps.allDone();
}

bool sortTables(Company& company)
{
    Steps steps(company);
    return sortTables(company, steps);
}

void pysi_idx(Company& company, Steps& steps)
{
    if (sortTables(company, steps))
        company.user().tell(sortFinished);
}

void pysi_idx(Company& company)
{
    Steps steps(company);
    pysi_idx(company, steps);
}

// Both deletions share one transaction. If the person table is empty, every contract and base pay
// row counts as an orphan.
void ikchk(Company& company)
{
    company.transact([&] {
        const auto isOrphan = [&](int ik) { return !company.table<Ik>().contains(&Ik::ik, ik); };
        company.table<Pohip>().remove(company.table<Pohip>().select(&Pohip::ik, isOrphan));
        company.table<Leping>().remove(company.table<Leping>().select(&Leping::ik, isOrphan));
    });
}

} // namespace tolvik::database
