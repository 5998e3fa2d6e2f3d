#pragma once

#include <QDateTime>

namespace tolvik::inline base {

QDateTime now();
QDate today();

/// Stops the clock at a moment for as long as it lives.
class FixedClock {
public:
    explicit FixedClock(QDate day, QTime time = {12, 0});
    ~FixedClock();
    Q_DISABLE_COPY_MOVE(FixedClock)

private:
    QDateTime former_;
};

} // namespace tolvik::inline base
