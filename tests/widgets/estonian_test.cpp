/*
 * Opens the kit's dialogs one after another and fails when a caption in them is one of the listed
 * English ones. `drive` runs a dialog, and while it is open the script reads its texts through
 * `captionsOf` and then ends it with a key, so that the loop can go on. A caption counts as
 * English only when the whole of it stands in `english`, so a dialog with a new kind of button
 * needs its caption added there.
 */
#include "support/support.h"
#include "widgets/error_window.h"
#include "widgets/file_dialogs.h"
#include "widgets/print_dialog.h"
#include "widgets/window.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>

namespace tolvik::widgets {
namespace {

/// The captions that Qt and habit would put on a button, a tab, a frame or a label.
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
                          "Close without Saving",
                          "Page",
                          "Paper",
                          "Orientation",
                          "Portrait",
                          "Landscape",
                          "Margins",
                          "Page size:",
                          "Page Layout",
                          "Job Options",
                          "Advanced"};

// The texts of a window in the form that `english` has them: the `&` that marks a shortcut goes
// and runs of blanks shrink to one, so "&Save  All" becomes "Save All". The window's title is not
// among them.
QStringList captionsOf(const QWidget& window)
{
    QStringList captions;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->isVisible())
            captions << button->text().remove(u'&').simplified() << button->toolTip().simplified();
    // Tab bars are not asked whether they are visible, so the tabs of a hidden one are compared
    // too.
    for (const QTabBar* tabs : window.findChildren<QTabBar*>())
        for (int tab = 0; tab < tabs->count(); ++tab)
            captions << tabs->tabText(tab).remove(u'&').simplified();
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->isVisible())
            captions << label->text().remove(u'&').simplified();
    for (const QGroupBox* group : window.findChildren<QGroupBox*>())
        if (group->isVisible())
            captions << group->title().remove(u'&').simplified();
    // A button without a tooltip leaves an empty text here. A null `QString` equals an empty one,
    // so this takes out both.
    captions.removeAll(QString());
    return captions;
}

using EstonianTest = ScreenTest;

TEST_F(EstonianTest, EveryButtonOfTheKitsDialogsIsEstonian)
{
    printing::Report report("proov", "Proov", company);
    report.text("Tere");
    // The names serve the failure messages only. Each dialog is wrapped in a function because it
    // must not open before `drive` has its script ready.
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
    // `name` is copied by its own capture, since a structured binding could not be captured
    // directly before C++20.
    for (const auto& [name, dialog] : dialogs)
        drive(dialog, [&, name = name](Driver& ui) {
            ui.with([&](QWidget& window) {
                // `captionsOf` leaves the title out, so it is compared by itself.
                EXPECT_FALSE(english.contains(window.windowTitle())) << name;
                for (const QString& caption : captionsOf(window))
                    EXPECT_FALSE(english.contains(caption)) << name << ": " << caption.toStdString();
            });
            // Enter tries the failed step again, which ends the error window without ending the program.
            ui.press(ui.title() == "Tehniline viga" ? "Return" : "Escape");
        });

    // The printer's properties, behind the printer choice.
    drive([] { choosePrinter(); },
          [&](Driver& ui) {
              // The button opens a second dialog over the first, and the captions read next are
              // those of the upper one.
              ui.click("Omadused");
              ui.with([&](QWidget& window) {
                  for (const QString& caption : captionsOf(window))
                      EXPECT_FALSE(english.contains(caption)) << caption.toStdString();
              });
              // The first Escape closes the properties, the second the printer choice below them.
              ui.press("Escape");
              ui.press("Escape");
          });

    // `NoButton` is 0, so the mask keeps its 32 bits and the box creates each standard button
    // there is. Their texts can be read without showing the box, which also covers buttons that
    // none of the dialogs above has.
    QDialogButtonBox standard(QDialogButtonBox::StandardButtons(0xffffffff & ~QDialogButtonBox::NoButton));
    for (const QAbstractButton* button : standard.buttons())
        EXPECT_FALSE(english.contains(button->text().remove(u'&'))) << button->text().toStdString();
}

} // namespace
} // namespace tolvik::widgets
