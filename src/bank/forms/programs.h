#pragma once

#include "widgets/desktop.h"

namespace tolvik::bank {

inline widgets::Programs programs()
{
    return {};
}

} // namespace tolvik::bank
