/*
 * Walks through the programs on sample companies, writing pictures of their windows and PDFs of
 * their layouts, and can also open one program for use by hand. takeScreens adds a plan with an
 * empty script for each installed program that has no tour. Each walk has its own sample company
 * and its own Album, which is shown the windows while the script drives the program and is saved
 * when the walk ends. A window off the screen or an exception fails that walk and the exit status,
 * but the other walks still run.
 */
#include "dev/commands.h"
#include "dev/tour.h"
#include "sample/sample.h"
#include "widgets/messages.h"
#include "widgets/page_view.h"
#include "widgets/screen_user.h"
#include "widgets/window.h"

#include <QDir>
#include <QScreen>
#include <QTabWidget>

#include <iostream>
#include <set>

namespace tolvik::tools {
namespace {

void run(Company& company, const QString& program)
{
    // The first word is the program, the rest its argument: "a b c" starts "a" with "b c".
    widgets::runProgram(company, program.section(u' ', 0, 0), program.section(u' ', 1));
}

/// Keeps the latest picture of every window, and of every page of it.
class Album {
public:
    Album(const QDir& folder, QString name) : folder_(folder), name_(std::move(name)) {}

    void see(QWidget& window)
    {
        // The text is the key of a set, so a window seen again at the same place and size is
        // reported once.
        if (const QRect screen = window.screen()->availableGeometry(); !screen.contains(window.frameGeometry()))
            misfits_.insert(QString("%1: %2 x %3 at %4, %5")
                                .arg(window.windowTitle())
                                .arg(window.frameGeometry().width())
                                .arg(window.frameGeometry().height())
                                .arg(window.frameGeometry().x())
                                .arg(window.frameGeometry().y()));
        // A page view is written as a PDF instead of a picture; the same layout seen again in this
        // walk overwrites the file.
        if (const auto* view = dynamic_cast<widgets::PageView*>(window.findChild<QScrollArea*>())) {
            const QString layout = view->pages().report().name();
            storage::writeFile(folder_.filePath(name_ + '-' + layout + ".pdf"), view->pages().pdf());
            return;
        }
        // The title alone would merge windows that share it, so the number of child widgets is
        // added. Dividing by 8 lets small changes pass: 40 to 47 widgets all give 5, while 48 give
        // 6 and a new picture.
        QString key = window.windowTitle() + QString::number(window.findChildren<QWidget*>().size() / 8);
        for (const auto* pages : window.findChildren<QTabWidget*>())
            key += '/' + QString::number(pages->currentIndex());
        if (!keys_.contains(key))
            keys_ << key;
        // Numbers follow the order of first sight, from 1. A known key replaces its picture, so
        // the latest state is kept.
        pictures_[keys_.indexOf(key) + 1] = window.grab();
    }

    void save() const
    {
        for (const auto& [number, picture] : pictures_)
            picture.save(folder_.filePath(QString("%1-%2.png").arg(name_).arg(number)));
    }
    /// The windows that did not fit on the screen, with their place.
    const std::set<QString>& misfits() const { return misfits_; }

private:
    QDir folder_;
    QString name_;
    // A key's position gives its picture number, so keys may only be appended.
    QStringList keys_;
    std::map<qsizetype, QPixmap> pictures_;
    std::set<QString> misfits_;
};

bool walk(const Tour::Plan& plan, Album album)
{
    // Set up outside the try, so that the pictures taken before a failure are saved too.
    const Guard save([&] { album.save(); });
    // Every window fits the smallest screen that the program is used on, or what lies off it cannot be reached.
    const Guard report([&] {
        for (const QString& misfit : album.misfits())
            std::cerr << plan.program.toStdString() << ": off the screen: " << misfit.toStdString() << '\n';
    });
    try {
        Sample sample(widgets::screenUser(), plan.model == Model::Payout);
        addSampleStaff(sample.company);
        if (plan.prepare)
            plan.prepare(sample.company);
        drive([&] { plan.start != nullptr ? plan.start(sample.company) : run(sample.company, plan.program); },
              plan.script, [&](QWidget& window) { album.see(window); });
        return album.misfits().empty();
    } catch (const std::exception& error) {
        std::cerr << plan.program.toStdString() << ": " << error.what() << '\n';
        return false;
    }
}

} // namespace

int takeScreens(const QStringList& arguments)
{
    const QDir folder(arguments.first());
    folder.mkpath(".");
    // A plan may carry an argument after the program's name, so only the first word is compared.
    const auto nameOf = [](const Tour::Plan& plan) { return plan.program.section(u' ', 0, 0); };
    std::vector<Tour::Plan> plans = Tour::all();
    for (const widgets::Program& program : widgets::installedPrograms())
        if (std::ranges::count(plans, program.name, nameOf) == 0)
            plans.push_back({program.name, [](Driver&) {}});

    bool allWalked = true;
    std::map<QString, int> walks;
    for (const Tour::Plan& plan : plans) {
        const QString name = nameOf(plan);
        // The first walk of a program writes NAME-1.png and so on, the second NAME.2-1.png, so
        // they do not overwrite each other.
        const int number = ++walks[name];
        // &= calls walk even after a failure, where && would skip the remaining plans.
        if (arguments.size() == 1 || arguments.mid(1).contains(name))
            allWalked &= walk(plan, Album(folder, number == 1 ? name : name + '.' + QString::number(number)));
    }
    return allWalked ? 0 : 1;
}

int openProgram(const QStringList& arguments)
{
    QStringList words = arguments;
    // removeAll both strips the option and tells whether it was there, so this must come before
    // the words are joined into the program's name and argument.
    Sample sample(widgets::screenUser(), words.removeAll("--accrual") == 0);
    addSampleStaff(sample.company);
    widgets::runEventLoop([&] {
        run(sample.company, words.join(u' '));
        widgets::endProgram();
    });
    return 0;
}

} // namespace tolvik::tools
