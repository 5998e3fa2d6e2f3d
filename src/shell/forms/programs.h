#pragma once

#include "records/program.h"
#include "widgets/desktop.h"

namespace tolvik::shell {

/// The company list. `open` is given the chosen company and says whether it could be opened; true once one was.
bool firmad(Installation& installation, const std::function<bool(const Firmad&)>& open);

enum class PasswordUse { Opening, SwitchingOff };
/// Asks for the company's password. The third wrong one ends the program.
bool getpar(Company& company, PasswordUse use);
/// Sets the password, after checking the old one when it is being changed; true when one was stored.
bool paroolid(Company& company, bool isChange);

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
