#pragma once

#include "company/company.h"
#include "records/program.h"

namespace tolvik::shell {

// The program folder's list of companies.

/// Creates the list and its counter when they are missing, and widens an older list.
void provideCompanyList(Installation& installation);
/// Unpacks `demo.zip` when there is no folder `demo`, and only then lists the company.
void provideDemo(Installation& installation);
/// Deletes the folder's `*.TMP` files, except those that another copy holds.
void sweepTemporaryFiles(const QString& folder);
/// Deletes the lock file that an opening which failed made in the folder, unless another copy uses it meanwhile.
void removeUnusedLocks(const QString& folder);

/// The folder that is proposed for a new company.
QString proposedFolder(Installation& installation, const QString& name);
/// Relative with backslashes when it lies below the program folder, else absolute.
QString storedFolder(Installation& installation, const QString& typed);
/// Gives a new company the program folder's settings, unless its folder already has some of its own.
void copySettingsTemplate(Company& company);
void markOpenedLast(Installation& installation, int id);

} // namespace tolvik::shell
