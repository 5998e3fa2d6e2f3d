#pragma once

#include "base/month.h"
#include "company/user.h"

namespace tolvik::inline company {

/// Says that a typed date is no date.
void valekuupaev(User& user);

} // namespace tolvik::inline company
