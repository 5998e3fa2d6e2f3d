#pragma once

#include "widgets/desktop.h"

namespace tolvik::reports {

inline widgets::Programs programs()
{
    return {};
}

} // namespace tolvik::reports
