#pragma once

#include "widgets/desktop.h"

namespace tolvik::declarations {

inline widgets::Programs programs()
{
    return {};
}

} // namespace tolvik::declarations
