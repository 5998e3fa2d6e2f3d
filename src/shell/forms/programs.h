#pragma once

#include "records/program.h"
#include "widgets/desktop.h"

namespace tolvik::shell {

/// The company list. `open` is given the chosen company and says whether it could be opened; true once one was.
bool firmad(Installation& installation, const std::function<bool(const Firmad&)>& open);

enum class PasswordUse { Opening, SwitchingOff };
/// Asks for the company's password. The third wrong one ends the program.
bool getpar(Company& company, PasswordUse use);
/// Whether an entry is the password in force.
using PasswordCheck = std::function<bool(const QString&)>;
/// Asks for a new password, after the old one that `isOld` knows when it is being changed. Stores nothing: the
/// caller stores what it returns with the rest of its card.
std::optional<QString> paroolid(const PasswordCheck& isOld = {});

/// The company's particulars.
void firmpara(Company& company);
/// The general settings.
void yldpara(Company& company);
/// The help text.
void abii(Company& company);
/// The About box.
void pl_about(Company& company);
/// The licence agreement.
void litslep(Company& company);
/// The list of character printers.
void prinpara(Company& company);

inline widgets::Programs ownPrograms()
{
    return {{"firmpara", firmpara}, {"yldpara", yldpara}, {"abii", abii},
            {"pl_about", pl_about}, {"litslep", litslep}, {"prinpara", prinpara}};
}

} // namespace tolvik::shell
