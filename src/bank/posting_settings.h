#pragma once

#include "company/company.h"
#include "company/posting_accounts.h"

namespace tolvik::bank {

/// The posting account settings for a posting run. A file that is missing, or shorter than the active month's model
/// needs, is brought up to date.
KSeaded settingsForPosting(Company& company);
/// The same for the settings form, which creates no file before it is saved, and deletes one that is too old to read.
KSeaded settingsForEditing(Company& company);

} // namespace tolvik::bank
