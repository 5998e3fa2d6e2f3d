#pragma once

#include "widgets/desktop.h"

namespace tolvik::database {

inline widgets::Programs programs()
{
    return {};
}

} // namespace tolvik::database
