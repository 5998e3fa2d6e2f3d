#include "reports/forms/print_run.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace tolvik::reports {
namespace {

constexpr auto howToStop = "Vajutage ESCAPE, kui tahate trükkimise katkestada";

/// Notes an Esc in any window. Previews follow one another without a pause, so the one that closes a preview is the
/// user's only way to stop the run.
class EscapeTrap : public QObject {
public:
    EscapeTrap() { QCoreApplication::instance()->installEventFilter(this); }

    bool isSprung() const { return sprung_; }

private:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A window takes the key press itself, but not the offer to shortcuts that comes before it.
        if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            sprung_ = true;
        return false;
    }

    bool sprung_ = false;
};

} // namespace

void printRun(Company& company, size_t count, const std::function<bool(size_t place)>& printOne)
{
    const Guard banner = company.user().busy(howToStop);
    const EscapeTrap escape;
    for (size_t place = 0; place < count; ++place) {
        if (place > 0)
            company.user().notify(howToStop);
        if (!printOne(place) || escape.isSprung() || company.user().wantsToStop())
            return;
    }
}

} // namespace tolvik::reports
