#pragma once

#include "company/company.h"

namespace tolvik::inline company {

/// Stores a salted hash of the password; blanks around it do not count.
void setPassword(Company& company, const QString& password);
/// The salt in force; absent when the password table is missing, has no row or cannot be read.
std::optional<QString> passwordSalt(Company& company);
bool isPassword(Company& company, const QString& entry);
/// Whether opening the company asks for its password. A stored password counts whatever the settings say, so that
/// the settings file, which anybody can edit, cannot switch the question off; so does a table that cannot be read.
bool isProtected(Company& company);
/// Removes the stored password, when protection is switched off.
void clearPassword(Company& company);
/// Makes settings that were made anew say what the table says, so that they are taken neither for protection switched
/// off nor for a protection that no password guards.
void settleProtection(Company& company);
/// Whether the table holds a row although the settings say that protection is off, as older releases left it when
/// protection was switched off. Whether the row is such a left-over, the release that stamped the data tells.
bool hasPasswordWithProtectionOff(Company& company);

} // namespace tolvik::inline company
