/*
 * Shows the help text, the licence agreement and the About box, and prints a configuration sheet
 * from the last of these. The help and the licence are two fields of one row shipped with the
 * program, which a single helper reads for both windows.
 */
#include "base/version.h"
#include "shell/artwork.h"
#include "shell/forms/programs.h"
#include "storage/system/system.h"
#include "widgets/print_dialog.h"
#include "widgets/window.h"

#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QUrl>

namespace tolvik::shell {
namespace {

using namespace widgets;

// With no shipped row the result is an empty record, so the windows open with an empty text and
// front() is never called on an empty list.
Litsents shippedTexts(Company& company)
{
    const auto rows = company.installation().shipped<Litsents>();
    return rows.empty() ? Litsents() : rows.front();
}

// Runs of blanks shrink to one and the ends are trimmed. A name that is empty after that gives way
// to the architecture Qt reports.
QString processor()
{
    const QString name = QString::fromStdString(storage::system::processorName()).simplified();
    return name.isEmpty() ? QSysInfo::currentCpuArchitecture() : name;
}

printing::Report texrepo1(Company& company)
{
    // The labels below are padded with blanks so that the values for processor, folder and
    // resource file all start after 18 characters. They line up only in a fixed pitch, so keep the
    // padding when changing a label.
    const QString rule(58, u'-');
    const QStringList lines{"",
                            rule,
                            "     Solvanta :  programmi ja arvuti konfiguratsioon",
                            rule,
                            "",
                            "Trükitud: " + e_kuupaev(today()) + now().toString("  HH:mm"),
                            "",
                            "",
                            rule,
                            QString("Versioon: ") + versioon + release,
                            rule,
                            "",
                            "      Protsessor: " + processor(),
                            "     Töökataloog: " + QDir::toNativeSeparators(company.folder().path()),
                            "    Ressursifail: " + company.settings<Yparms>().y_resource,
                            rule};
    printing::Report report("texrepo1", {}, company);
    report.fixedPitch(lines.join(u'\n'));
    return report;
}

} // namespace

void abii(Company& company)
{
    QString text = shippedTexts(company).help;
    Window window("Abiinfo");
    window.memo(text, 26).readOnly();
    // The address is captured by value because the button's functions run after this lambda has
    // returned and its local is gone. The button works for http and https alone; a setting without
    // a scheme leaves it disabled.
    const auto link = [&](const QString& caption, const QString& setting) {
        const QUrl address(company.installation().setting(setting));
        window.footerButton(caption, [address] { QDesktopServices::openUrl(address); }).enabledWhen([address] {
            return address.scheme().startsWith("http");
        });
    };
    link("Kasutusjuhend internetis", "abi/juhend");
    link("Solvanta - kodulehekülg internetis", "abi/koduleht");
    window.closeButton();
    window.run();
}

void litslep(Company& company)
{
    QString text = shippedTexts(company).tekst;
    Window window("Litsentsileping");
    window.memo(text, 16).readOnly();
    window.closeButton();
    window.run();
}

void pl_about(Company& company)
{
    Window window("Info programmi kohta");
    Panel& head = window.row();
    auto* picture = new QLabel;
    picture->setPixmap(logo(56));
    head.custom(picture);
    head.heading("Solvanta ");
    window.shown("Versioon:", [] { return QString(versioon) + release; });
    window.shown("Töökataloog:", [&] { return QDir::toNativeSeparators(company.folder().path()); });
    window.shown("Ressursifail:", [&] { return company.settings<Yparms>().y_resource; });
    window.shown("Ajutised failid:", [] { return QDir::toNativeSeparators(QDir::tempPath()); });
    // The sheet is built anew at each click, so it carries the time of printing. It adds the
    // processor, which the window does not show, and leaves out the folder for temporary files.
    window.footerButton("Trü&kkida", [&] { preview(texrepo1(company)); });
    window.closeButton();
    window.run();
}

} // namespace tolvik::shell
