#pragma once

#include "company/company.h"

namespace tolvik::inline company {

/// Stores a salted hash of the password; blanks around it do not count.
void setPassword(Company& company, const QString& password);
/// The salt in force; absent when the password table is missing or has no row.
std::optional<QString> passwordSalt(Company& company);
bool isPassword(Company& company, const QString& entry);
/// Whether the company is protected by a password: its password table has a row, whatever the settings say.
bool isProtected(Company& company);

} // namespace tolvik::inline company
