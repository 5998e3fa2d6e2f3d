/*
 * Checks that payouts stay consistent when several processes pay from the same tables and are
 * killed at random moments. runCrowd starts four copies of this program, each looping in
 * payForever on a sheet of its own, and keeps killing and restarting them in turn. The copies
 * share nothing but the company's folder on disk. Once all are stopped, bookFaults compares
 * payouts, items and totals.
 */
#include "accrual/answers.h"
#include "dev/commands.h"
#include "payout/payout.h"
#include "payout/sheets.h"
#include "payout/statuses.h"
#include "sample/sample.h"
#include "sample/scripted_user.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <iostream>
#include <random>
#include <set>

namespace tolvik::tools {
namespace {

constexpr int copies = 4;
// Few enough that four copies often pick the same person and compete for the lock.
constexpr int persons = 6;

// The overall sum comes first, then one total for each row of Pohip in table order, so two such
// lists are equal only if every total agrees.
std::vector<Number> paidTotals(Company& company)
{
    std::vector<Number> totals{sum(company.table<Tasud>().all(), &Tasud::makstud)};
    for (const Pohip& row : company.table<Pohip>().all())
        totals.push_back(row.makstud);
    return totals;
}

/// What is wrong with the books: empty when paid totals equal their items and every id is unique.
QStringList bookFaults(Company& company)
{
    // The totals are taken before and after vm_check, and any difference between the two lists
    // counts as a fault.
    QStringList faults;
    const std::vector<Number> kept = paidTotals(company);
    payout::vm_check(company);
    if (kept != paidTotals(company))
        faults << "paid totals differ from their items";
    // For each payout id, the amount that no item has accounted for yet. A payout with summa 100
    // and ymar 0.40 enters 99.60; items of 60 and 39.60 bring it to 0, and any other rest is a
    // fault.
    std::map<int, Number> unexplained;
    std::set<std::pair<int, int>> paidOnSheet;
    for (const Vmaks& payout : company.table<Vmaks>().all()) {
        if (unexplained.contains(payout.id))
            faults << QString("payout id %1 is used twice").arg(payout.id);
        if (!paidOnSheet.insert({payout.lehe_id, payout.ik}).second)
            faults << QString("person %1 is twice on sheet %2").arg(payout.ik).arg(payout.lehe_id);
        unexplained[payout.id] += payout.summa - payout.ymar;
    }
    // An item whose payout is missing is only reported. Subtracting it would create an entry in
    // the map and report the same trouble again as a difference.
    for (const Vmdet& item : company.table<Vmdet>().all())
        if (!unexplained.contains(item.vm_id))
            faults << QString("an item of payout %1, which is gone").arg(item.vm_id);
        else
            unexplained[item.vm_id] -= item.brsumma;
    for (const auto& [id, rest] : unexplained)
        if (rest != 0)
            faults << QString("payout %1 differs from its items by %2").arg(id).arg(rest.toString(2));
    faults.removeDuplicates();
    return faults;
}

} // namespace

// Expects the company's folder, the sheet's id and a seed. The loop has no exit, so a copy that
// ends normally is a fault to runCrowd.
int payForever(const QStringList& arguments)
{
    ScriptedUser user;
    Installation installation(arguments[0] + "/..", user);
    Company company(installation, arguments[0], {}, 1);
    accrual::answerInputs(company);
    company.readActiveMonth();
    const Vmleht sheet = company.table<Vmleht>().at(arguments[1].toInt());
    for (std::mt19937 random(arguments.value(2).toUInt());;) {
        const int ik = static_cast<int>(1 + random() % persons);
        // The lock on the person's row lasts until the end of the round, so it covers both opening
        // and saving the payout. If another copy holds it, the round is dropped and a new person
        // drawn.
        const Guard lock = company.table<Ik>().tryLock(company.table<Ik>().lookUp(&Ik::ik, ik));
        if (!lock)
            continue;
        if (random() % 3 == 0) {
            payout::removeFromSheet(company, sheet, ik);
            continue;
        }
        const payout::Paymaster paymaster(company, sheet);
        payout::Payout payout = paymaster.open(ik);
        // Each row gets a whole percentage of its onmaxta, from 0 to 100, so payouts may be empty,
        // partial or full.
        for (payout::PayableRow& row : payout.rows)
            row.vmax = ymar(row.onmaxta.percent(random() % 101));
        paymaster.save(payout);
    }
}

// Expects the number of seconds to run and optionally a seed, which is 1 by default.
int runCrowd(const QStringList& arguments)
{
    ScriptedUser user;
    Sample sample(user);
    Company& company = sample.company;
    addSampleStaff(company);
    std::array<QProcess, copies> workers;
    std::mt19937 random(arguments.value(1, "1").toUInt());
    const auto start = [&](int index) {
        workers[index].setProcessChannelMode(QProcess::ForwardedChannels);
        // Each start draws a new seed, so a restarted copy does not repeat its earlier choices.
        workers[index].start(QCoreApplication::applicationFilePath(),
                             {"payer", company.folder().path(), QString::number(index + 1), QString::number(random())});
    };
    // Tells whether the copy was still running: a killed process is reported as CrashExit, one
    // that returned by itself as NormalExit.
    const auto kill = [&](int index) {
        workers[index].kill();
        workers[index].waitForFinished();
        return workers[index].exitStatus() == QProcess::CrashExit;
    };
    for (int index = 0; index < copies; ++index) {
        // The sheet has to be in the table before its copy starts and looks it up.
        company.table<Vmleht>().append({.id = index + 1, .kuupaev = today(), .tyyp = SheetKind::CashWithoutAccount});
        start(index);
    }
    int kills = 0;
    bool allLived = true;
    // The copy just killed is the one restarted, since the counter moves on only in the loop's
    // last step: with kills at 5, copy 1 is killed and started again, then kills becomes 6. All
    // four are therefore running when the time is up.
    for (const QDeadlineTimer end(1000LL * arguments[0].toInt()); !end.hasExpired(); start(kills++ % copies)) {
        QThread::msleep(30 + random() % 120);
        allLived &= kill(kills % copies);
    }
    // The copies must all be stopped before the check, or they would change the tables while it
    // reads them. These last kills are not counted.
    for (int index = 0; index < copies; ++index)
        allLived &= kill(index);

    QStringList faults = bookFaults(company);
    if (!allLived)
        faults.prepend("a copy ended by itself");
    std::cout << kills << " kills, " << company.folder().table("vmaks.dbf").dbf().count()
              << " payouts made; on the sheets of the four copies now:";
    for (int sheet = 1; sheet <= copies; ++sheet)
        std::cout << ' ' << company.table<Vmaks>().where(&Vmaks::lehe_id, sheet).size();
    std::cout << '\n' << (faults.isEmpty() ? "sound" : faults.join('\n').toStdString()) << '\n';
    return faults.isEmpty() ? 0 : 1;
}

} // namespace tolvik::tools
