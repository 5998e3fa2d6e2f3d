#pragma once

#include "widgets/desktop.h"

namespace tolvik::shell {

/// Every program and form that can be started by name.
widgets::Programs programs();

} // namespace tolvik::shell
