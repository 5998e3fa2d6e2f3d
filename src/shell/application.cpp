#include "shell/application.h"
#include "accrual/answers.h"

#include "company/error_log.h"
#include "company/password.h"
#include "database/forms/programs.h"
#include "database/recovery.h"
#include "database/structure.h"
#include "database/update.h"
#include "records/months.h"
#include "shell/companies.h"
#include "shell/forms/programs.h"
#include "widgets/error_window.h"
#include "widgets/messages.h"
#include "widgets/print_dialog.h"
#include "widgets/screen_user.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QThread>

namespace tolvik::shell {

using namespace widgets;

Application::Application(const QString& programFolder)
    : installation_(programFolder, screenUser()),
      window_([this](const Target& target) { run(target); },
              QFileInfo::exists(installation_.folder().pathOf("develop.cfg")))
{
    errorLog_ = onError([this](const Error& error) {
        closeSplash();
        recordError(company_ ? company_->folder() : installation_.folder(), error, company_.get());
    });
}

Application::~Application()
{
    installation_.valjalog();
}

void Application::showSplash()
{
    const QPixmap picture(installation_.folder().pathOf("splash.png"));
    if (picture.isNull())
        return;
    auto splash = std::make_unique<QLabel>(nullptr, Qt::SplashScreen | Qt::WindowStaysOnTopHint);
    splash->setPixmap(picture);
    splash->setCursor(Qt::WaitCursor);
    splash->move(splash->screen()->geometry().center() - picture.rect().center());
    splash->show();
    splash_ = std::move(splash);
    splashShown_.start();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Application::closeSplash()
{
    for (; splash_ && !splashShown_.hasExpired(2000); QThread::msleep(20))
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    splash_.reset();
}

void Application::start()
{
    window_.showMaximized();
    showSplash();
    storage::Folder& folder = installation_.folder();
    sweepTemporaryFiles(folder.path());
    folder.removeLeftovers();
    provideCompanyList(installation_);
    provideDemo(installation_);
    closeSplash();
    // Once the splash is gone, which would hide the notice of a settings file made anew.
    provideSettings<Firma>(folder, installation_.user());
    memmid(folder, installation_.user());

    const auto last = installation_.table<Firmad>().find(&Firmad::pv, true);
    bool opened = false;
    if (last && QFileInfo(folder.pathOf(last->kataloog)).isDir())
        guarded([&] { opened = open(*last, true); });
    if (!opened && !chooseCompany())
        return endProgram();
    if (database::isTestMode(installation_))
        run("updat quiet");
}

void Application::run(const Target& target)
{
    if (target == exitTarget)
        return endProgram();
    guarded([&] {
        if (target == chooseCompanyTarget)
            chooseCompany();
        else if (target == choosePrinterTarget)
            choosePrinter();
        else
            runProgram(*company_, target.section(u' ', 0, 0), target.section(u' ', 1));
    });
    if (!isEnding())
        guarded([this] { window_.dress(*company_); });
}

bool Application::chooseCompany()
{
    sweepTemporaryFiles(installation_.folder().path());
    return firmad(installation_, [this](const Firmad& row) { return open(row, false); });
}

void Application::registerFor(int companyId, const QString& companyFolder)
{
    if (installation_.sisselog(companyId, companyFolder))
        return;
    endProgram();
    throw Abandoned();
}

namespace {

/// Whether opening the company asks for its password. The conversion drops a password that an older release left
/// when protection was switched off, so that one is not asked for on the way there either.
bool asksPassword(Company& company)
{
    return isProtected(company) && !database::hasLeftOverPassword(company);
}

} // namespace

bool Application::open(const Firmad& row, bool atStart)
{
    const QString folder = installation_.folder().pathOf(row.kataloog);
    // A row that an older list holds on the program folder would have the company's tables made there.
    if (installation_.holdsProgramFolder(folder)) {
        installation_.user().notify("Kataloogi " + row.kataloog.trimmed() + " ei saa kasutada!");
        return false;
    }
    bool opened = false;
    // Run once the company below is closed: a folder that the opening leaves as it was holds no lock file of ours.
    const Guard tidy([&, hadLocks = QFileInfo::exists(folder + '/' + storage::Locks::fileName)] {
        if (!opened && !hadLocks)
            removeUnusedLocks(folder);
    });
    auto company = std::make_unique<Company>(installation_, row.kataloog, row.nimetus, row.id);
    accrual::answerInputs(*company);
    if (asksPassword(*company) && !getpar(*company, PasswordUse::Opening))
        return false;
    registerFor(row.id, row.kataloog);
    bool ready = false;
    if (!guarded([&] { ready = prepareCompany(installation_, *company, atStart); }) || !ready) {
        // Nobody may be kept out of a company that this copy did not open.
        if (company_)
            registerFor(company_->id(), company_->folder().path());
        else
            installation_.valjalog();
        return false;
    }
    company_ = std::move(company);
    opened = true;
    company_->onMonthRead([this] { window_.showCaption(*company_); });
    window_.dress(*company_);
    markOpenedLast(installation_, row.id);
    return true;
}

bool prepareCompany(Installation& installation, Company& company, bool atStart)
{
    storage::Folder& folder = company.folder();
    const auto calendar = company.table<Kalender>();
    // Asked before anything is written: "Ei" leaves the folder as it was, and the user chooses another company.
    const bool createTables = !calendar.exists();
    if (createTables && !kusimus("Puuduvad tähtsad failid. Kas tekitame?"))
        return false;
    sweepTemporaryFiles(folder.path());
    folder.removeLeftovers();
    provideSettings(folder, company.user(), atStart ? loadSettings<Firma>(installation.folder()) : Firma());
    const bool hadGeneralSettings = hasSettingsFile(folder, Yparms::file);
    memmid(folder, company.user(), atStart ? &installation.folder() : nullptr);
    if (!hadGeneralSettings)
        settleProtection(company);
    useDecimalComma(company.settings<Yparms>().y_koma);

    // The upgrade first, so that older data is in its safety archive before any table is rebuilt.
    if (!database::withProgress(company, database::upgrade))
        return false;
    if (createTables && !calendar.exists() && !company.onfis())
        database::withProgress(company, database::strcontt);
    company.markActiveMonth();
    company.readActiveMonth();
    if (database::wasInterrupted(company)) {
        if (company.onfis())
            return false;
        // Closed to this company only: ending here would keep every other company out as well, at every start.
        if (!database::kvtagasi(company))
            return false;
    }
    if (calendar.exists() && calendar.isEmpty())
        database::uuskuu2(company);
    return true;
}

} // namespace tolvik::shell
