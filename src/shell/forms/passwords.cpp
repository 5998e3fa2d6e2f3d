/*
 * Asks for a company's password and for a new one to replace it. Both dialogs count wrong entries
 * with the same small counter, but a third one ends the program in the first dialog and merely
 * closes the card in the second.
 */
#include "company/password.h"
#include "shell/forms/programs.h"
#include "widgets/messages.h"
#include "widgets/window.h"

namespace tolvik::shell {
namespace {

using namespace widgets;

constexpr auto thirdTime = "Vale parool juba kolmandat korda";

// The exception leaves the dialog even if endProgram returns, which is what lets callers rely on
// this never coming back.
[[noreturn]] void endWith(const QString& message)
{
    messageBox(message);
    endProgram();
    throw Abandoned();
}

/// Counts the wrong entries of one dialog.
struct Attempts {
    bool accepted = false;
    int wrong = 0;

    bool isOver() const { return wrong >= 3; }
    // A blank entry may be left and costs no try, and the check is not even called for it. Wrong
    // entries 1 and 2 show the message; the third stays silent, because the caller sees isOver and
    // gives its own.
    Leave check(const PasswordCheck& isRight, const QString& entry)
    {
        accepted = !isBlank(entry) && isRight(entry);
        if (accepted || isBlank(entry))
            return Leave::Allow;
        if (++wrong < 3)
            messageBox("Vale parool");
        return Leave::Stay;
    }
};

} // namespace

bool getpar(Company& company, PasswordUse use)
{
    const auto salt = passwordSalt(company);
    // Refused, not ended: ending here would keep every other company out as well, at every start.
    if (!salt) {
        messageBox("Kasutajaõigustega seotud failid on kadunud või rikutud!");
        return false;
    }
    QString entry;
    Attempts attempts;
    const bool opening = use == PasswordUse::Opening;
    Card card("Parooli kontroll", opening ? "&Siseneda" : "&Sisestada",
              opening ? "&Valida teine firma" : "&Katkestada");
    card.note("Palun sisestage salasõna firmale:");
    card.heading(company.name());
    // Typing withdraws the acceptance, so a changed entry has to be checked again before the card
    // can be saved.
    card.text("Salasõna:", entry, 40).password().onType([&] { attempts.accepted = false; }).onLeave([&] {
        if (isBlank(entry) || attempts.accepted)
            return Leave::Allow;
        // A damaged table refuses the company only, as a lost one does.
        const auto refuse = [&](const QString& message) {
            messageBox(message);
            card.cancel();
            return Leave::Allow;
        };
        // The salt is read again to notice a table that was lost or changed since the dialog
        // opened. This comes before the check, so such a table does not use up a try.
        const auto present = passwordSalt(company);
        if (!present)
            return refuse("Kasutajaõiguste fail on tühi");
        if (present->isEmpty() || present != salt)
            return refuse("Viga kasutajaõiguste failis");
        const Leave verdict = attempts.check([&](const QString& typed) { return isPassword(company, typed); }, entry);
        if (attempts.isOver())
            endWith(thirdTime);
        return verdict;
    });
    card.saveWhen([&] { return attempts.accepted; });
    return card.run();
}

std::optional<QString> paroolid(const PasswordCheck& isOld)
{
    // Without a function for the old password there is nothing to check, so the new fields are
    // open from the start.
    const bool isChange = bool(isOld);
    QString old;
    QString first;
    QString second;
    Attempts attempts{.accepted = !isChange};
    Card card("Parooli määramine");
    const auto mayEnterNew = [&] { return attempts.accepted; };
    const auto agree = [&] { return first == second || (messageBox("Erinevad paroolid"), false); };
    card.text("Vana parool:", old, 40).password().enabledWhen([&] { return isChange; }).onLeave([&] {
        const Leave verdict = attempts.check(isOld, old);
        if (attempts.isOver()) {
            messageBox(thirdTime);
            card.cancel();
        }
        return verdict;
    });
    card.text("Uus parool esimest korda:", first, 40).password().enabledWhen(mayEnterNew);
    // An empty second field may be left without complaint, so the user can go back and correct the
    // first.
    card.text("Uus parool teist korda:", second, 40).password().enabledWhen(mayEnterNew).onLeave([&] {
        return second.isEmpty() || agree() ? Leave::Allow : Leave::Stay;
    });
    // Equality is tested again here, because the first field can be changed after the second was
    // left.
    card.saveWhen([&] { return attempts.accepted && !isBlank(first) && first == second; });
    return card.run() ? std::optional(first) : std::nullopt;
}

} // namespace tolvik::shell
