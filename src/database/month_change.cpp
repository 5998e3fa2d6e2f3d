/*
 * Takes a company from one active month to another: the month left goes into archive tables, and
 * the chosen one is brought back from them or started anew. switchMonth and openMonth both work
 * through Change, which keeps a journal table from its constructor until finishChange removes it.
 * Between those, the table steps run in one transaction, and each table must be archived before
 * its rows are cleared or rewritten. openFirstMonth has no month to leave and does without the
 * journal. monthChoices decides which months can be picked and which of them would be new.
 */
#include "database/month_change.h"

#include "company/ids.h"
#include "database/archives.h"
#include "database/sort.h"
#include "database/structure.h"
#include "months/calendar.h"
#include "months/rates.h"
#include "months/tax_free.h"
#include "payout/base_pay.h"
#include "payout/statuses.h"
#include "records/tables.h"

namespace tolvik::database {
namespace {

using Tables = std::vector<const storage::Declaration*>;

template <class... Rows>
Tables tables()
{
    return {&Rows::declaration()...};
}

// Only a switch goes through this list. An opening names its tables one by one in
// closeMonthlyTables, so a new monthly table has to be entered in both places.
const Tables monthlyTables = tables<Tariif, Pohip, Avanss, Kinnip, Tasud, Fdsd, Fdsdl1, Vmleht, Vmdet>();
/// The persons come last: their journal row shows that all steps are done.
const Tables registerTables =
    tables<Ametid, Amgrupp, Isikkinn, Kaader, Kellele, Konto, Kpliik, Lisa1, Lisa2, MkLinn, Osakond, Pangad, Pkontod,
           Pomanik, Tasuliik, Tliik, TsdL4, TsdL5, TsdL6, TsdL7, Yhik, Ik>();

/// The journal's count of a table that a month's opening has rewritten.
constexpr int rewritten = 99;

// Serves a single change. run() calls the given `monthly` steps, and these call arhiivi, close and
// activate on the same object, which add to the journal.
class Change {
public:
    Change(Company& company, Month chosen) : company_(company), left_(company.month()), chosen_(chosen)
    {
        // The first row holds the codes of the two months, and the table steps append theirs after
        // it.
        company.folder().putTable(Kvlogi::declaration().file(),
                                  storage::dbfOf<Kvlogi>({{.kal1 = left_.code(), .kal2 = chosen.code()}}));
        // The journal keeps other copies out from here on, but one may have come in while the forms were open.
        if (company.onfis()) {
            // Nothing but the journal has been written yet, so it is removed and Abandoned reaches
            // the caller as it is. Inside run() the same exception becomes a CriticalFailure.
            company.folder().remove(Kvlogi::declaration().file());
            throw Abandoned();
        }
    }

    /// Stores the table steps around those of `monthly`, then finishes.
    void run(bool isSwitch, const std::function<void()>& monthly)
    {
        try {
            const Guard banner = company_.user().busy(isSwitch ? "Aktiivse kuu vahetus ... " : " Kuu lõpetamine ");
            company_.transact([&] {
                // The pays get the month left before any step archives them.
                company_.table<Tasud>().modifyAll([&](Tasud& pay) { pay.kuunr = left_; });
                // The contracts must be archived before `monthly`, because startMonth removes
                // those that have ended.
                arhiivi(Leping::declaration(), isSwitch);
                monthly();
                for (const auto* table : registerTables)
                    arhiivi(*table, isSwitch);
            });
        } catch (const Error& error) {
            // An Error is reported to the user first, while Abandoned passes without a report.
            // Either way finishChange is not reached, and the journal is not removed here.
            company_.user().report(error);
            throw CriticalFailure(current_);
        } catch (const Abandoned&) {
            throw CriticalFailure(current_);
        }
        finishChange(company_);
    }

    /// Archives the month left and, on a switch, brings the chosen one back.
    void arhiivi(const storage::Declaration& table, bool isSwitch)
    {
        const Archive archive = begin(table, table.name.toUpper());
        archive.store(left_);
        Kvlogi step{
            .fail = table.name, .arhfail = table.archive, .k1 = true, .l1 = true, .k2 = isSwitch, .k3 = isSwitch};
        // The order matters: the month left is stored before its working rows are cleared, and the
        // chosen month's rows are dropped from the archive only after they have been brought back.
        // On an opening the working rows stay and serve the new month.
        if (isSwitch) {
            archive.clearWorking();
            step.l2 = archive.bringBack(chosen_);
            archive.forget(chosen_);
        }
        company_.table<Kvlogi>().append(step);
    }

    /// Archives a monthly table when its month is closed.
    template <class Row>
    void close(const QString& status, const std::optional<std::vector<int>>& records = {})
    {
        // With `records` only those record numbers are archived. The working table is left as it
        // is, and clearing it is up to the caller.
        const storage::Declaration& table = Row::declaration();
        begin(table, status).store(left_, records);
        company_.table<Kvlogi>().append(
            {.fail = table.name, .arhfail = table.archive, .l1 = true, .k2 = true, .l2 = rewritten});
    }

    void activate(const Kalender& month)
    {
        // Here kal1 and kal2 hold record numbers of calendar rows, not month codes as in the
        // journal's first row.
        const int former = company_.table<Kalender>().lookUp(&Kalender::kuunr, left_).recno;
        company_.table<Kvlogi>().append(
            {.fail = "kalender", .kal1 = former, .kal2 = months::activate(company_, month).recno});
    }

private:
    Archive begin(const storage::Declaration& table, const QString& status)
    {
        // Set before the archive is opened, so that a failure to open it names the right table.
        current_ = table.archive;
        company_.user().progress(status);
        Archive archive(company_, table.name, table.archive);
        const Guard alone = company_.folder().open(table.archive + ".dbf", storage::Locks::Mode::Exclusive);
        // Rows stored for this month earlier are dropped first, so leaving a month for the second
        // time does not archive it twice.
        archive.forget(left_);
        return archive;
    }

    Company& company_;
    Month left_;
    Month chosen_;
    // Not reset between steps, so a failure outside an archive step carries the name of the
    // archive used last.
    QString current_;
};

// A person without a contract counts as gone. carryDeductions still finds the ended contracts and
// needs endedBefore; by the time of carryPays startMonth has removed them.
bool hasLeft(Company& company, int ik, Month month)
{
    const auto contract = company.table<Leping>().find(&Leping::ik, ik);
    return !contract || contract->endedBefore(month);
}

void closeAdvances(Company& company, Change& change, Month next)
{
    const auto advances = company.table<Avanss>();
    std::vector<int> paid;
    // Advances without a payout date are archived as well. When May is left, one paid on 31 May
    // goes into the archive and one paid on 3 June does not.
    for (const Avanss& row : advances.all())
        if (!row.vmaks.isValid() || row.vmaks <= company.month().lastDay())
            paid.push_back(row.recno);
    change.close<Avanss>("Avansside kustutamine", paid);
    company.archive<Avanss>().removeWhere(&Avanss::summa, 0);
    company.archive<Avanss>().pack();
    advances.remove(advances.select(&Avanss::kuunr, [&](Month month) { return month <= company.month(); }));
    // An earlier switch has put the vacation payouts of this month into the archive, where leaving it would drop them.
    Archive::of<Avanss>(company).reclaim(next);
}

void carryDeductions(Company& company, Month month)
{
    company.user().progress("Ühekordsete kinnipidamiste kustutamine");
    const auto deductions = company.table<Kinnip>();
    for (const Kinnip& row : deductions.all()) {
        const auto type = company.table<Kpliik>().find(&Kpliik::kpkood, row.kpkood);
        // When June is opened, a deduction that ended on 31 May is removed and one ending on 1
        // June is kept. One of an unknown type stays unchanged unless its person has left.
        if (hasLeft(company, row.ik, month) ||
            (type && (type->yhe_x || (row.lopp.isValid() && row.lopp < month.firstDay()))))
            deductions.remove(row);
        else if (type)
            deductions.modify({row}, [&](Kinnip& kept) { kept.id = getkey<Kinnip>(company); });
    }
}

void closeMonthlyTables(Company& company, Change& change, Month next)
{
    change.close<Pohip>("Põhipalga kandmine arhiivi");
    change.close<Vmleht>("Väljamaksulehtede kustutamine");
    change.close<Vmdet>("Väljamaksudetailide kustutamine");
    closeAdvances(company, change, next);
    change.close<Kinnip>("Kinnipidamiste kandmine arhiivi");
    carryDeductions(company, next);
    if (!company.on_vma())
        change.close<Tariif>("Tariifse tasu andmete kustutamine");
    change.close<Tasud>("Tasude kandmine arhiivi");
    change.close<Fdsd>(" Maksudeklaratsiooni kandmine arhiivi ... ");
    change.close<Fdsdl1>({});
    // Both tables share one archive. Going through close() would first forget the month there, and
    // with it the Fdsdl1 rows just stored.
    Archive(company, Fdsdl2::declaration().name, Fdsdl1::declaration().archive).store(company.month());
    // A switch leaves the daily allowances where they are, so their archive may already have rows of this month.
    company.user().progress("Komandeeringute kandmine arhiivi");
    // Stored without forgetting the month first, so the rows already there are kept. That is why
    // the journal row is written by hand.
    Archive::of<Komand>(company).store(company.month());
    company.table<Kvlogi>().append({.fail = Komand::declaration().name,
                                    .arhfail = Komand::declaration().archive,
                                    .l1 = true,
                                    .k2 = true,
                                    .l2 = rewritten});

    // Clearing starts only when everything above is archived. Tasud, Kinnip and Avanss are absent
    // because some of their rows carry on, and Tariif is cleared in openMonth.
    company.table<Pohip>().clear();
    company.table<Vmleht>().clear();
    company.table<Vmdet>().clear();
    company.table<Fdsd>().clear();
    company.table<Fdsdl1>().clear();
    company.table<Fdsdl2>().clear();
    company.table<Komand>().clear();
    company.table<KomanGr>().clear();
}

void carryPays(Company& company, Month month)
{
    const registers::PayTypes types(company);
    const Rounding kroonix = company.rounding();
    const auto pays = company.table<Tasud>();
    pays.remove(filtered(pays.all(),
                         [&](const Tasud& pay) { return !types[pay.liik].pysiv || hasLeft(company, pay.ik, month); }));
    pays.modifyAll([&](Tasud& pay) {
        const Ttyyp& kind = types.kindOf(pay.liik);
        // A factor with a preset keeps its quantity. Without one it becomes 1 where the kind has
        // unit 0, which leaves a product unchanged, and otherwise 0.
        for (const registers::Factor& factor : registers::factors)
            if ((types[pay.liik].*factor.preset).isZero())
                pay.*factor.quantity = kind.*factor.unit == 0 ? 1 : 0;
        // This must be the new month's base pay, so startMonth fills Pohip before it calls
        // carryPays. A pay without a percentage is a plain product: 12.5 * 8 * 1 gives 100.
        const Pohip basePay = company.table<Pohip>().lookUp(&Pohip::ik, pay.ik);
        // Rounded as the base-pay card rounds it: the status checks read the amount as it is stored.
        pay.summa = pay.protsent ? kroonix(registers::percentagePay(pay, kind, basePay.brutopalk, basePay.pohi_th))
                                 : pay.kogus1 * pay.kogus2 * pay.kogus3;
        pay.makstud = 0;
    });
}

/// The new month's rates, base pay, contracts and pays.
void startMonth(Company& company, const NewMonth& next, bool zeroHours)
{
    const Month month = next.calendar.kuunr;
    company.table<Tulumax>().save(next.rates);
    company.user().progress("Uue kuu tasusaajate nimekirja moodustamine");
    for (const Leping& contract : company.table<Leping>().all()) {
        if (contract.endedBefore(month))
            company.table<Leping>().remove(contract);
        else
            company.table<Pohip>().append(payout::openingBasePay(contract, next.calendar, zeroHours));
    }
    carryPays(company, month);
}

NewMonth confirmed(Company& company, Month month, const ConfirmMonth& confirm)
{
    // The minimum wage is taken over from the active month, or from an empty calendar row when
    // there is none. Without a `confirm` the proposals stand as they are.
    NewMonth next{months::newMonthRow(company, month, months::activeMonth(company).value_or(Kalender()).min_palk),
                  months::proposedRates(company, month, months::MissingRates::CopyLast)};
    if (confirm)
        confirm(next);
    return next;
}

} // namespace

QString monthChangeRefusal(Company& company)
{
    const QStringList tables = unconvertedTables(company);
    if (tables.isEmpty())
        return {};
    return "Kuu vahetust ei saa teha, sest järgmisi tabeleid ei ole uude struktuuri viidud:\n" + tables.join('\n') +
           "\n\nParandage need ja tehke struktuuride kontroll uuesti menüüst PÜSIANDMED/HOOLDUS.";
}

std::vector<MonthChoice> monthChoices(Company& company)
{
    const auto table = company.table<Kalender>();
    // Getting the list also tidies the calendar, and pack() rewrites the table, so nobody else may
    // have it open.
    const Guard alone = table.open(storage::Locks::Mode::Exclusive);
    company.transact([&] {
        if (table.contains(&Kalender::kuunr, Month())) {
            table.removeWhere(&Kalender::kuunr, Month());
            table.pack();
        }
        company.markActiveMonth();
    });
    const auto calendar = months::calendar(company);
    company.readActiveMonth();
    const Month active = company.month();

    // A month older than every archived list of persons has nothing to bring back.
    const auto archive = company.archive<Ik>();
    const auto hasPersons = [&](const Kalender& row) { return archive.contains(&Archived<Ik>::kuunr, row.kuunr); };
    // The first hit is the oldest only if the calendar runs in ascending order, which the use of
    // back() below relies on too.
    const auto oldest = archive.exists() ? std::ranges::find_if(calendar, hasPersons) : calendar.end();
    std::vector<MonthChoice> choices;
    const auto offer = [&](Month month, bool isNew) {
        if (!isNew || !table.contains(&Kalender::kuunr, month))
            choices.push_back(
                {month, isNew, (isNew ? "+" : "") + eestikuu(month.month()) + ' ' + QString::number(month.year())});
    };
    for (const Kalender& row : calendar) {
        // The active month is always offered. With January to May in the calendar, May active and
        // persons archived from March on, the list is March, April, May and a new June.
        if (row.kuunr != active && (!archive.exists() || (oldest != calendar.end() && row.kuunr < oldest->kuunr)))
            continue;
        // The month before is offered as new only when no earlier month made the list, and offer()
        // drops it if the calendar already has it.
        if (choices.empty() && row.kuunr == active && archive.exists())
            offer(active - 1, true);
        offer(row.kuunr, false);
    }
    if (!calendar.empty() && calendar.back().kuunr == active)
        offer(active + 1, true);
    return choices;
}

void switchMonth(Company& company, Month month)
{
    Change change(company, month);
    change.run(true, [&] {
        for (const auto* table : monthlyTables)
            change.arhiivi(*table, true);
        // value() requires the month to be in the calendar, so a new month must go to openMonth
        // instead.
        change.activate(company.table<Kalender>().find(&Kalender::kuunr, month).value());
    });
}

void openMonth(Company& company, Month month, const ConfirmMonth& confirm)
{
    // The forms come before the journal is written, so others are not kept out while the user
    // fills them in.
    const NewMonth next = confirmed(company, month, confirm);
    Change change(company, month);
    change.run(false, [&] {
        // Must come first: it takes the month left from company.month(), and startMonth then fills
        // the tables that it has cleared.
        closeMonthlyTables(company, change, month);
        change.activate(next.calendar);
        startMonth(company, next, company.settings<Yparms>().y_nulltund);
        // The archived rows keep these amounts; the ones carried on start the month from zero.
        company.table<Kinnip>().modifyAll([](Kinnip& row) { row.k_peetud = row.makstud = 0; });
        if (!company.on_vma()) {
            months::mvaba2v2(company);
            company.table<Tariif>().clear();
        }
    });
}

void openFirstMonth(Company& company, Month month, const ConfirmMonth& confirm)
{
    const NewMonth first = confirmed(company, month, confirm);
    company.transact([&] {
        // Another copy may have been quicker while the forms were open.
        if (!company.table<Kalender>().isEmpty())
            return;
        months::activate(company, first.calendar);
        // A month whose calendar was lost is under way already: starting it again would drop its one-off pays.
        if (company.table<Pohip>().contains(&Pohip::kuunr, month) ||
            company.table<Tariif>().contains(&Tariif::kuunr, month)) {
            // Its payouts keep the tax-free amounts that they were paid with.
            company.table<Tulumax>().save(first.rates);
            return;
        }
        startMonth(company, first, false);
        // No month comes before the first, so it follows the accrual model's and its payouts need their tax-free
        // amount.
        company.readActiveMonth();
        months::mvaba2v2(company);
    });
    // Also reached when the transaction returned early, so a month opened by another copy is
    // picked up here.
    company.readActiveMonth();
}

void finishChange(Company& company)
{
    company.readActiveMonth();
    // Sorting runs while the journal still exists and keeps other copies out. The closing message
    // waits until the journal is gone, so an open message holds nobody up.
    const bool sorted = sortTables(company);
    company.transact([&] {
        ikchk(company);
        company.folder().remove(Kvlogi::declaration().file());
    });
    if (sorted)
        company.user().tell(sortFinished);
}

} // namespace tolvik::database
