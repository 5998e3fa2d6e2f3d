/*
 * Times a fixed list of operations on generated companies of several sizes and prints one
 * tab-separated row for each. For every size runBenchmark has this same program build two
 * companies, then measure launches the program once more for each step; runStep does the work
 * there and prints its figures for the parent to parse. Steps share their company's folder on
 * disk, so a later one works on what earlier ones left in it.
 */
#include "accrual/answers.h"
#include "accrual/calculation_table.h"
#include "bank/layouts/layouts.h"
#include "bank/postings.h"
#include "database/backup.h"
#include "database/month_change.h"
#include "database/sort.h"
#include "declarations/return_file.h"
#include "dev/commands.h"
#include "payout/statuses.h"
#include "printing/pages.h"
#include "records/tables.h"
#include "reports/layouts/payroll.h"
#include "sample/generator.h"
#include "sample/scripted_user.h"
#include "shell/application.h"
#include "shell/main_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <iostream>

namespace tolvik::tools {
namespace {

constexpr int monthsOfHistory = 24;

// The operation is a plain function pointer, so its lambda can capture nothing and gets all it
// needs from the company.
struct Step {
    QString name;
    void (*run)(Company&);
    bool needsAccrualModel = false;
    /// Whether the step reads the active month itself, as opening the company does.
    bool opens = false;
};

/// In an order in which each finds what it needs: the month is changed first, so that there is one to pay.
const std::vector<Step> steps{
    {.name = "open",
     .run =
         [](Company& company) {
             // Without the throw, a refused opening would be recorded as a very quick one.
             if (!company.installation().sisselog(company.id()) ||
                 !shell::prepareCompany(company.installation(), company, true))
                 throw std::runtime_error("the company did not open");
             shell::MainWindow window([](const shell::Target&) {}, false);
             window.dress(company);
         },
     .opens = true},
    {"month_change", [](Company& company) { database::openMonth(company, company.month() + 1); }},
    {"pay", [](Company& company) { workMonth(company, 1); }},
    {"payslips",
     [](Company& company) {
         const auto slips = reports::payslipsOf(company, company.table<Ik>().all(Ik::byName));
         printing::Pages(reports::lipik_u(company, slips, {})).pdf();
     }},
    {"bank", [](Company& company) { sendLastSheet(company, "../orders"); }},
    {"ledger",
     [](Company& company) {
         const bool osal = company.on_vma() && payout::vmcontr(company);
         printing::Pages(bank::postingsReport(company, bank::moodusta(company, osal))).pdf();
     }},
    {"declaration",
     [](Company& company) {
         declarations::writeReturnFile(company, declarations::arvuta(company), company.folder().pathOf(".."));
     }},
    {"sort", database::pysi_idx},
    {"backup", [](Company& company) { database::makeBackup(company, company.folder().pathOf("../backup.zip")); }},
    {"accrual", [](Company& company) { accrual::arvkoik(company); }, true},
};

// Returns the program's trimmed standard output and lets its error output through to the console.
// Throws if the program cannot start, crashes or returns anything but 0, so a failed step never
// yields a row.
QString outputOf(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    // The -1 lifts the default limit of 30 seconds, which a large company could exceed.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error((program + ' ' + arguments.value(0) + " failed").toStdString());
    return process.readAll().trimmed();
}

// An exception from the work passes through, and then there is no time to report.
double secondsOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

/// The least that touching the whole company can cost: copying its tables once, or zipping them.
double floorOf(const QString& step, const QFileInfoList& tables, const QDir& scratch)
{
    const QString copy = scratch.filePath("floor");
    QDir().mkpath(copy);
    // The folder goes when the function returns, after the time has been taken, so clearing it
    // costs the figure nothing and the next step starts with an empty one.
    const Guard tidy([&] { QDir(copy).removeRecursively(); });
    QStringList paths;
    for (const QFileInfo& table : tables)
        paths << table.filePath();
    // Reading the tables counts as well as writing them; for the backup, so does starting the zip
    // program.
    return secondsOf([&] {
        if (step == u"backup")
            outputOf("zip", QStringList{"-qj", copy + "/tables.zip"} + paths);
        else
            for (const QFileInfo& table : tables)
                storage::writeDraft(copy + '/' + table.fileName(), storage::readFile(table.filePath()));
    });
}

/// Each step runs in a process of its own, so that it starts with nothing cached and has its own peak of memory.
void measure(const QString& step, const QString& persons, const QDir& scratch, const QString& company)
{
    const QFileInfoList tables = QDir(company).entryInfoList({"*.dbf", "*.fpt"}, QDir::Files);
    // Taken before the step runs, on the tables as the step will find them.
    const double floor = floorOf(step, tables, scratch);
    // The child prints two numbers with a space between them: "1.25 310" means 1.25 seconds and a
    // peak of 310 MB. Any other output of a step on standard output would shift these fields.
    const QStringList figures = outputOf(QCoreApplication::applicationFilePath(), {"step", company, step}).split(u' ');
    std::printf("%s\t%s\t%.3f\t%.3f\t%d\t%d\n", qPrintable(step), qPrintable(persons), figures[0].toDouble(), floor,
                figures[1].toInt(), (sum(tables, &QFileInfo::size) / (1 << 20)).toInt());
    // Redirected output is buffered in blocks, so without this the rows would not show up as they
    // are measured.
    std::fflush(stdout);
}

} // namespace

// Expects the company's folder and the name of a step; an unknown name gives exit code 2.
int runStep(const QStringList& arguments)
{
    ScriptedUser user;
    const auto step = std::ranges::find(steps, arguments[1], &Step::name);
    if (step == steps.end())
        return 2;
    // The installation and the company live inside the timed function, so building and destroying
    // them counts towards the step.
    const double seconds = secondsOf([&] {
        Installation installation(arguments[0] + "/..", user);
        Company company(installation, QDir(arguments[0]).absolutePath(), "Näidis OÜ", 1);
        accrual::answerInputs(company);
        // Steps that do not open the company themselves need its month read first, and that time
        // is counted too.
        if (!step->opens)
            company.readActiveMonth();
        step->run(company);
    });
    // VmHWM is the peak resident memory of this process, which Linux gives in kB. The text between
    // the label and the next "kB" is converted, so "VmHWM: 317440 kB" becomes 310 MB.
    const QString status = storage::File("/proc/self/status", storage::File::Access::Read).read(0, 4096);
    std::cout << seconds << ' ' << status.section("VmHWM:", 1).section("kB", 0, 0).toInt() / 1024 << '\n';
    return 0;
}

int runBenchmark(const QStringList& arguments)
{
    std::puts("step\tpersons\tseconds\tfloor seconds\tpeak MB\ttable MB");
    for (const QString& persons : arguments.isEmpty() ? QStringList{"500", "2000", "8000"} : arguments) {
        // A fresh folder for each size, deleted with both companies at the end of the round.
        const QTemporaryDir scratch;
        const QString payout = scratch.filePath("payout");
        const QString accrual = scratch.filePath("accrual");
        const QString months = QString::number(monthsOfHistory);
        outputOf(QCoreApplication::applicationFilePath(), {"company", payout, persons, months});
        outputOf(QCoreApplication::applicationFilePath(), {"company", "--accrual", accrual, persons, months});
        for (const Step& step : steps)
            measure(step.name, persons, scratch.path(), step.needsAccrualModel ? accrual : payout);
    }
    return 0;
}

} // namespace tolvik::tools
