/*
 * Builds companies filled with generated data, either one of a requested size in a given folder or
 * a demonstration one that is packed into demo.zip next to a drawn splash picture. Both commands
 * go through generateInto, which leaves the finished tables on disk for them.
 */
#include "accrual/answers.h"
#include "dev/commands.h"
#include "sample/generator.h"
#include "sample/sample.h"
#include "sample/scripted_user.h"
#include "shell/artwork.h"
#include "storage/zip.h"

#include <QDir>
#include <QPainter>

#include <iostream>

namespace tolvik::tools {
namespace {

// The installation gets a temporary folder of its own, so only the company's files remain in the
// given path. Locals are destroyed in reverse order, so the company is closed before that folder
// is deleted.
void generateInto(const QString& path, const QString& name, const CompanyPlan& plan)
{
    QDir().mkpath(path);
    const QTemporaryDir programFolder;
    ScriptedUser user;
    Installation installation(programFolder.path(), user);
    Company company(installation, QDir(path).absolutePath(), name, 1);
    accrual::answerInputs(company);
    generateCompany(company, plan);
}

QPixmap splashPicture()
{
    QPixmap picture(420, 160);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawPixmap(32, 32, shell::logo(96));
    painter.setPen(QColor(0x2f5d94));
    // A thin pen draws one pixel beyond the rectangle's width and height; without the -1 the right
    // and bottom edges would fall outside the picture.
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    painter.setFont(QFont(painter.font().families(), 22, QFont::Bold));
    painter.drawText(152, 80, shell::productTitle);
    painter.setFont(QFont(painter.font().families(), 12));
    painter.drawText(154, 106, "Palgaarvestus");
    return picture;
}

} // namespace

int makeCompany(const QStringList& arguments)
{
    QStringList words = arguments;
    // Taken out first, because the remaining words are read by position: folder, persons, months,
    // seed.
    const bool accrual = words.removeAll("--accrual") > 0;
    CompanyPlan plan{words.value(1).toInt(), words.value(2).toInt(), words.value(3, "1").toUInt()};
    plan.accrualMonths = accrual ? plan.months : 0;
    // A missing or non-numeric count reads as 0 and is refused here, before words[0] is touched
    // when there are no words at all.
    if (plan.persons < 1 || plan.persons > 9999 || plan.months < 1 || !QDir(words[0]).isEmpty()) {
        std::cerr << "needs an empty folder, 1 to 9999 persons and at least one month\n";
        return 2;
    }
    generateInto(words[0], "Näidis OÜ", plan);
    return 0;
}

int makeDemo(const QStringList& arguments)
{
    const QTemporaryDir folder(scratchPattern());
    generateInto(folder.path(), "Demo", demoPlan);
    std::vector<storage::ZipEntry> files;
    for (const QFileInfo& file :
         QDir(folder.path()).entryInfoList({"*.dbf", "*.fpt", "*.mem", "vers.txt"}, QDir::Files))
        files.push_back({file.fileName(), storage::readFile(file.filePath())});
    const QDir target(arguments[0]);
    storage::writeFile(target.filePath("demo.zip"), storage::makeZip(files));
    return splashPicture().save(target.filePath("splash.png")) ? 0 : 1;
}

} // namespace tolvik::tools
