/*
 * Keeps one list of the open modal windows, from which `run` finds the parent of a new one and the
 * window to return to.
 */
#include "widgets/window_stack.h"

#include <QApplication>
#include <QMainWindow>

#include <ranges>

namespace tolvik::widgets {
namespace {

std::vector<QWidget*> openWindows;

} // namespace

Guard stackWindow(QWidget* window)
{
    openWindows.push_back(window);
    // Takes off the last entry, whichever it is, so guards must end in the reverse order of
    // stacking.
    return Guard([] { openWindows.pop_back(); });
}

bool isStacked(const QWidget* window)
{
    return std::ranges::count(openWindows, window) > 0;
}

QWidget* topWindow()
{
    return windowBelow(nullptr);
}

QWidget* windowBelow(const QWidget* leaving)
{
    for (QWidget* window : std::ranges::reverse_view(openWindows))
        if (window != leaving)
            return window;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && qobject_cast<QMainWindow*>(widget))
            return widget;
    return nullptr;
}

} // namespace tolvik::widgets
