#pragma once

#include "base/error.h"
#include "base/guard.h"

#include <QString>

namespace tolvik::inline company {

/// The person at the screen, as the rules see them. Never tell or ask inside a transaction.
class User {
public:
    virtual ~User() = default;

    /// A notice that waits to be closed.
    virtual void tell(const QString& text) = 0;
    /// The same with a warning sign and a title.
    virtual void warn(const QString& text, const QString& title) = 0;
    /// "Jah" or "Ei"; Esc means no.
    virtual bool ask(const QString& text) = 0;
    /// The same with the focus on "Ei", for a question whose "Jah" cannot be taken back: Enter means no.
    virtual bool askNo(const QString& text) = 0;
    /// 1 or 2 for the buttons, 0 for Esc.
    virtual int choose(const QString& text, const QString& first, const QString& second) = 0;
    /// A passing notice that does not wait.
    virtual void notify(const QString& text) = 0;

    /// Shows a banner until the guard ends.
    virtual Guard busy(const QString& text) = 0;
    /// A second line for the banner; it also keeps the banner painted. Cheap enough to call for every row.
    virtual void progress(const QString& text) = 0;
    /// Whether Esc has been pressed since the banner appeared.
    virtual bool wantsToStop() = 0;

    /// Shows an error of a step that may succeed later; true to try it again.
    virtual bool retry(const Error& error) = 0;
    /// Shows an error after which a run can go on by skipping a step. Throws `Abandoned` when the user ends it all.
    virtual void report(const Error& error) = 0;
};

} // namespace tolvik::inline company
