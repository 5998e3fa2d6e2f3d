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

namespace tolvik::tools {
namespace {

constexpr int copies = 4;
constexpr int persons = 6;

std::vector<Number> paidTotals(Company& company)
{
    std::vector<Number> totals{sum(company.table<Tasud>().all(), &Tasud::makstud)};
    for (const Pohip& row : company.table<Pohip>().all())
        totals.push_back(row.makstud);
    return totals;
}

} // namespace

int payForever(const QStringList& arguments)
{
    ScriptedUser user;
    Installation installation(arguments[0] + "/..", user);
    Company company(installation, arguments[0], {}, 1);
    company.readActiveMonth();
    const Vmleht sheet = company.table<Vmleht>().at(arguments[1].toInt());
    for (std::mt19937 random(QCoreApplication::applicationPid());;) {
        const int ik = static_cast<int>(1 + random() % persons);
        const Guard lock = company.table<Ik>().tryLock(company.table<Ik>().lookUp(&Ik::ik, ik));
        if (!lock)
            continue;
        if (random() % 3 == 0) {
            payout::removeFromSheet(company, sheet, ik);
            continue;
        }
        const payout::Paymaster paymaster(company, sheet);
        payout::Payout payout = paymaster.open(ik);
        for (payout::PayableRow& row : payout.rows)
            row.vmax = ymar(row.onmaxta.percent(random() % 101));
        paymaster.save(payout);
    }
}

int runCrowd(const QStringList& arguments)
{
    ScriptedUser user;
    Sample sample(user);
    Company& company = sample.company;
    addSampleStaff(company);
    std::array<QProcess, copies> workers;
    const auto start = [&](int index) {
        workers[index].setProcessChannelMode(QProcess::ForwardedChannels);
        workers[index].start(QCoreApplication::applicationFilePath(),
                             {"payer", company.folder().path(), QString::number(index + 1)});
    };
    const auto kill = [&](int index) {
        workers[index].kill();
        workers[index].waitForFinished();
        return workers[index].exitStatus() == QProcess::CrashExit;
    };
    for (int index = 0; index < copies; ++index) {
        company.table<Vmleht>().append({.id = index + 1, .kuupaev = today(), .tyyp = SheetKind::CashWithoutAccount});
        start(index);
    }
    int kills = 0;
    bool allLived = true;
    std::mt19937 random(1);
    for (const QDeadlineTimer end(1000LL * arguments[0].toInt()); !end.hasExpired(); start(kills++ % copies)) {
        QThread::msleep(30 + random() % 120);
        allLived &= kill(kills % copies);
    }
    for (int index = 0; index < copies; ++index)
        allLived &= kill(index);

    const std::vector<Number> kept = paidTotals(company);
    payout::vm_check(company);
    const auto payouts = company.table<Vmaks>().all();
    const bool sound = allLived && kept == paidTotals(company) &&
                       keyedBy(payouts, &Vmaks::id).size() == payouts.size() &&
                       sum(payouts, [](const Vmaks& row) { return row.summa - row.ymar; }) ==
                           sum(company.table<Vmdet>().all(), &Vmdet::brsumma);
    std::cout << kills << " kills, " << company.folder().table("vmaks.dbf").dbf().count()
              << " payouts made: " << (sound ? "sound" : "DAMAGED") << '\n';
    return sound ? 0 : 1;
}

} // namespace tolvik::tools
