#pragma once

#include "company/user.h"

namespace tolvik::widgets {

/// The `User` that rules talk to through the kit's dialogs, banners and passing notices.
User& screenUser();

} // namespace tolvik::widgets
