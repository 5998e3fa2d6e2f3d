#pragma once

#include "base/guard.h"

class QWidget;

/// The kit's modal windows that are open, the newest last.
namespace tolvik::widgets {

/// Stacks the window until the guard ends.
Guard stackWindow(QWidget* window);
bool isStacked(const QWidget* window);

/// The window that a new one belongs over: the topmost open one, else the main window.
QWidget* topWindow();
/// The window that is left on top when `leaving` goes: the topmost other open one, else the main window.
QWidget* windowBelow(const QWidget* leaving);

} // namespace tolvik::widgets
