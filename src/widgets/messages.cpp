/*
 * Shows message windows and turns the button pressed into an answer. All but `teade_x` go through
 * `showMessage`, which returns the number of the button counted from 1, or 0 when the window was
 * closed without one. The yes-or-no functions differ in how they read that 0, so each comparison
 * matters.
 */
#include "widgets/messages.h"

#include "widgets/window.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QStyle>

namespace tolvik::widgets {
namespace {

// The order is part of the meaning: yes is answer 1 and no is answer 2 in the comparisons below.
const QStringList yesOrNo{"&Jah", "&Ei"};
const QStringList back{"&Tagasi"};

// Any mark other than a question or a warning gets the information icon, so the caller has to
// leave out `Mark::None` itself.
QLabel* picture(Mark mark)
{
    const auto icon = mark == Mark::Question  ? QStyle::SP_MessageBoxQuestion
                      : mark == Mark::Warning ? QStyle::SP_MessageBoxWarning
                                              : QStyle::SP_MessageBoxInformation;
    auto* label = new QLabel;
    label->setPixmap(QApplication::style()->standardIcon(icon).pixmap(32));
    label->setAlignment(Qt::AlignTop);
    label->setContentsMargins(0, 0, 6, 0);
    return label;
}

} // namespace

int showMessage(const Message& message)
{
    Window window(message.title);
    window.dialog().setMinimumWidth(320);
    Panel& body = window.row();
    if (message.mark != Mark::None)
        body.custom(picture(message.mark));
    // Dropping the carriage returns leaves plain line feeds: "a\r\nb\r\n" is shown as "a\nb".
    body.note(QString(message.text).remove(u'\r').trimmed());
    int answer = 0;
    for (int number = 1; const QString& caption : message.buttons) {
        // `number` is captured by value because the loop goes on counting; `answer` and `window`
        // are references, valid as long as `run` below has not returned.
        Button& button = window.footerButton(caption, [&, number] {
            answer = number;
            window.accept();
        });
        // With nothing to type into, the access letter works without Alt too.
        if (const qsizetype mark = caption.indexOf(u'&'); mark >= 0)
            button.key(caption.mid(mark + 1, 1));
        // The increment must happen for each button, as it also numbers the next one. With
        // `preselected` 2 and the yes-or-no pair, the focus goes to "&Ei".
        if (number++ == message.preselected)
            button.focus();
    }
    // Closing this way sets no button number, so the answer stays 0.
    if (message.closesOnAnyKey)
        window.onOtherKey([&] { window.cancel(); });
    // Has to sound before `run`, which returns only when the window is closed.
    if (message.bell)
        QApplication::beep();
    window.run();
    return answer;
}

void teade(const QString& text)
{
    showMessage({.title = "Teade", .text = text, .buttons = back, .bell = true, .closesOnAnyKey = true});
}

// Returns 1 for the first button, 2 for the second and 0 if neither was chosen.
int teade(const QString& text, const QString& first, const QString& second)
{
    return showMessage({.title = "Küsimus", .text = text, .buttons = {first, second}, .bell = true});
}

void teade2(const QString& text)
{
    showMessage({"Teade", text, back, Mark::Information, true});
}

// Closing the window without an answer counts as no.
bool askTeade2(const QString& text)
{
    return showMessage({"Küsimus", text, yesOrNo, Mark::Information, true}) == 1;
}

// Unlike `askTeade2`, this is false only for an explicit no: closing the window gives 0, which
// counts as yes.
bool teade2a(const QString& text)
{
    return showMessage({"Küsimus", text, yesOrNo, Mark::Information, true}) != 2;
}

void teade3(const QString& first, const QString& second)
{
    showMessage({"Teade", first + '\n' + second, back, Mark::None, true});
}

bool teade4(const QString& statement, const QString& question)
{
    return showMessage({"Küsimus", statement + '\n' + question, yesOrNo, Mark::None, true}) == 1;
}

// Longer texts are cut to their first 256 characters.
void teade5(const QString& text)
{
    showMessage({"Teade", text.left(256), back});
}

bool kusimus(const QString& text)
{
    return showMessage({"Küsimus", text, yesOrNo, Mark::Question}) == 1;
}

// Like `kusimus`, but the focus starts on no, so that a hasty key press does not confirm.
bool kusimusEi(const QString& text)
{
    return showMessage(
               {.title = "Küsimus", .text = text, .buttons = yesOrNo, .mark = Mark::Question, .preselected = 2}) == 1;
}

bool teade_x(const QString& text)
{
    // The memo gets a variable of its own, as `text` is constant. It is declared before the window
    // and so outlives it.
    QString shown = text;
    Window window("Teade");
    window.memo(shown, 16).readOnly();
    window.footerButton("&Jätkata", [&] { window.accept(); });
    window.closeButton("&Katkestada");
    return window.run();
}

void veakdis(const QString& text)
{
    showMessage({" NB! ", text, back, Mark::Warning});
}

// Asks again until one of the buttons is chosen, so callers get 1 or 2 and never 0. `again` is
// false for the first showing and true for each repeat.
int veakdis(const QString& text, const QString& first, const QString& second)
{
    for (bool again = false;; again = true)
        if (const int answer = showMessage({" NB! ", text, {first, second}, Mark::Warning, again}))
            return answer;
}

void messageBox(const QString& text, const QString& title, Mark mark)
{
    showMessage({title, text, back, mark});
}

// True only for yes; a window closed without an answer counts as no.
bool confirmBox(const QString& text, const QString& title, Mark mark)
{
    return showMessage({title, text, yesOrNo, mark}) == 1;
}

} // namespace tolvik::widgets
