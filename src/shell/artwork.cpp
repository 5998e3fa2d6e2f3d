#include "shell/artwork.h"

#include <QPainter>

namespace tolvik::shell {

QPixmap logo(int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setWindow(0, 0, 64, 64);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2f6db5));
    painter.drawRoundedRect(0, 0, 64, 64, 12, 12);
    // A stack of coins.
    painter.setPen(QPen(QColor(0x2f6db5), 2));
    painter.setBrush(Qt::white);
    for (const int top : {36, 28, 20, 12})
        painter.drawEllipse(14, top, 36, 17);
    return picture;
}

} // namespace tolvik::shell
