#pragma once

#include "base/number.h"

#include <QString>

/// How the screens write numbers: the decimal sign that the company has chosen.
namespace tolvik::widgets {

QChar decimalPoint();
void useDecimalComma(bool comma);
/// A number as the screens show it.
QString formatted(const Number& number, int decimals = 2);

} // namespace tolvik::widgets
