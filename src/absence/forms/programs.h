#pragma once

#include "widgets/desktop.h"

namespace tolvik::absence {

inline widgets::Programs programs()
{
    return {};
}

} // namespace tolvik::absence
