#pragma once

#include "widgets/banners.h"

#include <QStringList>

/// Notices, questions and banners. In a text, "\n" starts a new line.
namespace tolvik::widgets {

enum class Mark { None, Information, Question, Warning };

struct Message {
    QString title;
    QString text;
    QStringList buttons;
    Mark mark = Mark::None;
    bool bell = false;
    bool closesOnAnyKey = false;
    /// The button that has the focus, from 1.
    int preselected = 1;
};

/// The button that was pressed, from 1; 0 for Esc.
int showMessage(const Message& message);

/// A notice that any key closes.
void teade(const QString& text);
/// A question with two captions of the caller's: 1 or 2, or 0 for Esc.
int teade(const QString& text, const QString& first, const QString& second);
/// A notice with the information mark and the bell.
void teade2(const QString& text);
/// The same as a question; Esc means no.
bool askTeade2(const QString& text);
/// The same, but Esc means yes.
bool teade2a(const QString& text);
/// A notice of two texts.
void teade3(const QString& first, const QString& second);
/// A question of two texts; Esc means no.
bool teade4(const QString& statement, const QString& question);
/// A silent notice of several lines, cut to 256 characters.
void teade5(const QString& text);
/// A silent question; Esc means no.
bool kusimus(const QString& text);
/// The same with the focus on "Ei".
bool kusimusEi(const QString& text);
/// A long text to read before going on; true for "Jätkata".
bool teade_x(const QString& text);
/// A notice titled " NB! ".
void veakdis(const QString& text);
/// The same as a question that Esc does not leave: 1 or 2.
int veakdis(const QString& text, const QString& first, const QString& second);
/// A plain box with "Tagasi", the one button of every notice.
void messageBox(const QString& text, const QString& title = "Teade", Mark mark = Mark::Information);
/// A plain box with "Jah" and "Ei".
bool confirmBox(const QString& text, const QString& title, Mark mark = Mark::Question);

} // namespace tolvik::widgets
