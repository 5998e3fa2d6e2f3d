/*
 * Gives the system time unless a living FixedClock has set the shared moment.
 */
#include "base/clock.h"

#include <utility>

namespace tolvik::inline base {
namespace {
QDateTime fixedMoment;
}

QDateTime now()
{
    return fixedMoment.isValid() ? fixedMoment : QDateTime::currentDateTime();
}

QDate today()
{
    return now().date();
}

FixedClock::FixedClock(QDate day, QTime time) : former_(std::exchange(fixedMoment, QDateTime(day, time))) {}

FixedClock::~FixedClock()
{
    // Nested clocks thus unwind to the outer one's moment.
    fixedMoment = former_;
}

} // namespace tolvik::inline base
