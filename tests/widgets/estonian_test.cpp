#include "support/support.h"
#include "widgets/error_window.h"
#include "widgets/file_dialogs.h"
#include "widgets/print_dialog.h"
#include "widgets/window.h"

#include <QAbstractButton>
#include <QDialogButtonBox>

namespace tolvik::widgets {
namespace {

/// The captions that Qt and habit would put on a button.
const QStringList english{"OK",
                          "Cancel",
                          "Yes",
                          "No",
                          "Open",
                          "Save",
                          "Close",
                          "Apply",
                          "Reset",
                          "Help",
                          "Discard",
                          "Abort",
                          "Retry",
                          "Ignore",
                          "Print",
                          "Choose",
                          "Delete",
                          "Rename",
                          "Back",
                          "Forward",
                          "Options",
                          "Browse",
                          "Properties",
                          "Restore Defaults",
                          "Yes to All",
                          "No to All",
                          "Save All",
                          "Don't Save",
                          "Next",
                          "Finish",
                          "Parent Directory",
                          "Create New Folder",
                          "List View",
                          "Detail View",
                          "Close without Saving"};

QStringList captionsOf(const QWidget& window)
{
    QStringList captions;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->isVisible())
            captions << button->text().remove(u'&').simplified() << button->toolTip().simplified();
    captions.removeAll(QString());
    return captions;
}

using EstonianTest = ScreenTest;

TEST_F(EstonianTest, EveryButtonOfTheKitsDialogsIsEstonian)
{
    printing::Report report("proov", "Proov", company);
    report.text("Tere");
    const std::vector<std::pair<const char*, std::function<void()>>> dialogs{
        {"messageBox", [] { messageBox("Palun käivitage programm uuesti!"); }},
        {"confirmBox", [] { confirmBox("Kas jätkame?", "Küsimus"); }},
        {"teade", [] { teade("Tere"); }},
        {"teade2", [] { teade2("Tere"); }},
        {"askTeade2", [] { askTeade2("Tere?"); }},
        {"kusimus", [] { kusimus("Tere?"); }},
        {"teade_x", [] { teade_x("Pikk tekst"); }},
        {"veakdis", [] { veakdis("Viga", "Jah", "Ei"); }},
        {"err_hndl", [] { err_hndl(Error(Fault::CannotWrite, "Ketas on täis."), Retry::Offered); }},
        {"trykk", [&] { trykk(company, "Proov", report); }},
        {"preview", [&] { preview(report); }},
        {"chooseFile", [&] { chooseFile("Fail", company.folder().path(), "Tabelid (*.dbf)"); }},
        {"chooseFileToSave", [&] { chooseFileToSave("Fail", company.folder().pathOf("a.txt"), "Tekst (*.txt)"); }},
        {"chooseFolder", [&] { chooseFolder("Kataloog", company.folder().path()); }},
        {"choosePrinter", [] { choosePrinter(); }},
    };
    for (const auto& [name, dialog] : dialogs)
        drive(dialog, [&, name = name](Driver& ui) {
            ui.with([&](QWidget& window) {
                EXPECT_FALSE(english.contains(window.windowTitle())) << name;
                for (const QString& caption : captionsOf(window))
                    EXPECT_FALSE(english.contains(caption)) << name << ": " << caption.toStdString();
            });
            // Enter tries the failed step again, which ends the error window without ending the program.
            ui.press(ui.title() == "Tehniline viga" ? "Return" : "Escape");
        });

    QDialogButtonBox standard(QDialogButtonBox::StandardButtons(0xffffffff & ~QDialogButtonBox::NoButton));
    for (const QAbstractButton* button : standard.buttons())
        EXPECT_FALSE(english.contains(button->text().remove(u'&'))) << button->text().toStdString();
}

} // namespace
} // namespace tolvik::widgets
