#pragma once

#include "company/company.h"

namespace tolvik::inline company {

/// Stores a salted hash of the password; blanks around it do not count.
void setPassword(Company& company, const QString& password);
/// The salt in force; absent when the password table is missing or has no row.
std::optional<QString> passwordSalt(Company& company);
bool isPassword(Company& company, const QString& entry);
/// Whether opening the company asks for its password. A stored password counts whatever the settings say, so that
/// the settings file, which anybody can edit, cannot switch the question off.
bool isProtected(Company& company);
/// Removes the stored password, when protection is switched off.
void clearPassword(Company& company);

} // namespace tolvik::inline company
