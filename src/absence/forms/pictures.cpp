/*
 * Draws the small pictures that stand for the kinds of vacation. Both public functions go through
 * draw, which paints on a transparent 32 by 32 pixmap; a tick box gets a new icon at each change
 * of its state.
 */
#include "absence/forms/pictures.h"

#include <QAbstractButton>
#include <QPainter>

namespace tolvik::absence {
namespace {

QPixmap draw(VacationKind kind, bool dimmed)
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(dimmed ? 0.25 : 1);
    // The origin moves to the centre, so coordinates run from -16 to 16 and the rotation below
    // turns around the middle.
    painter.translate(16, 16);
    const QColor colour(kind == VacationKind::Regular      ? "#e8a013"
                        : kind == VacationKind::Additional ? "#d1495b"
                                                           : "#3d8b5f");
    painter.setPen(QPen(colour, 2));
    painter.setBrush(colour);
    if (kind == VacationKind::Regular) {
        painter.drawEllipse(QPoint(), 6, 6);
        // Each turn of 45 degrees follows a drawn ray, so eight rays complete the circle. They
        // reach from 10 to 14, clear of the disc of radius 6.
        for (int ray = 0; ray < 8; ++ray, painter.rotate(45))
            painter.drawLine(0, 10, 0, 14);
    } else if (kind == VacationKind::Additional) {
        painter.drawEllipse(QPoint(0, -5), 7, 9);
        // The string starts at the balloon's lowest point: the centre at -5 plus the vertical
        // radius of 9 gives 4.
        painter.drawLine(0, 4, -2, 14);
    } else {
        painter.drawEllipse(QPoint(), 12, 12);
        painter.setPen(QPen(Qt::white, 2));
        painter.drawEllipse(QPoint(), 8, 8);
    }
    return picture;
}

} // namespace

void showPictureOf(VacationKind kind, QAbstractButton& box)
{
    const auto show = [kind, &box](bool ticked) { box.setIcon(draw(kind, !ticked)); };
    // The signal comes only when the state changes, so the first picture has to be set by hand.
    show(box.isChecked());
    // A tick box draws its picture in one state, whether ticked or not.
    QObject::connect(&box, &QAbstractButton::toggled, &box, show);
}

QPixmap plainPictureOf(VacationKind kind)
{
    return draw(kind, false);
}

} // namespace tolvik::absence
