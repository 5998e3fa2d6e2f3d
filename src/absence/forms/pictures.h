#pragma once

#include "records/absence.h"

#include <QPixmap>

class QAbstractButton;

namespace tolvik::absence {

/// A sun, a balloon or a coin.
QPixmap plainPictureOf(VacationKind kind);
/// Gives the tick box the kind's picture, dimmed while it is not ticked.
void showPictureOf(VacationKind kind, QAbstractButton& box);

} // namespace tolvik::absence
