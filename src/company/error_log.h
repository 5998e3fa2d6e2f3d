#pragma once

#include "company/company.h"

namespace tolvik::inline company {

/// Adds the error to the folder's table `vead`, if it has one, with a dump of the program's state beside it.
/// The dump holds only the values that are named here, so no password can get into it.
void recordError(storage::Folder& folder, const Error& error, const Company* company);

} // namespace tolvik::inline company
