#pragma once

#include "records/absence.h"

#include <QIcon>

namespace tolvik::absence {

/// A sun, a balloon or a coin; dimmed in its state `QIcon::Off`.
QIcon pictureOf(VacationKind kind);
/// The same at full strength in every state.
QPixmap plainPictureOf(VacationKind kind);

} // namespace tolvik::absence
