#pragma once

#include <QPixmap>

namespace tolvik::shell {

inline constexpr auto productTitle = "Solvanta 2004";

/// The program's mark, a square of this size.
QPixmap logo(int size);

} // namespace tolvik::shell
