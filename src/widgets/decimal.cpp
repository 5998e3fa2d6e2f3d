/*
 * Holds one decimal sign for the whole process, a comma until useDecimalComma(false) makes it a
 * full stop.
 */
#include "widgets/decimal.h"

namespace tolvik::widgets {
namespace {

QChar point = u',';

} // namespace

QChar decimalPoint()
{
    return point;
}

void useDecimalComma(bool comma)
{
    point = comma ? u',' : u'.';
}

QString formatted(const Number& number, int decimals)
{
    return number.toString(decimals, point);
}

} // namespace tolvik::widgets
