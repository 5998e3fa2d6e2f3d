#include "widgets/window_stack.h"

#include <QApplication>
#include <QMainWindow>

namespace tolvik::widgets {
namespace {

std::vector<QWidget*> openWindows;

} // namespace

Guard stackWindow(QWidget* window)
{
    openWindows.push_back(window);
    return Guard([] { openWindows.pop_back(); });
}

bool isStacked(const QWidget* window)
{
    return std::ranges::count(openWindows, window) > 0;
}

QWidget* topWindow()
{
    if (!openWindows.empty())
        return openWindows.back();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && qobject_cast<QMainWindow*>(widget))
            return widget;
    return nullptr;
}

} // namespace tolvik::widgets
