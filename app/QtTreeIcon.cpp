/*
 * Paints the window icon at run time: a recursive branching line, drawn afresh for each pixmap
 * size and gathered in one QIcon.
 */
#include "app/QtTreeIcon.h"

#include <QPainter>
#include <QPixmap>

#include <cmath>
#include <numbers>

namespace {

// Draws one segment, then recurses twice from its tip, so 5 levels give 31 lines; y is subtracted
// because pixmap rows grow downwards.
void Branch(QPainter& p, QPointF from, double length, double angle, int levels)
{
    if (levels == 0) return;
    const QPointF to(from.x() + length * std::cos(angle), from.y() - length * std::sin(angle));
    p.drawLine(from, to);
    const double spread = std::numbers::pi / 6.0;
    Branch(p, to, length * 0.7, angle + spread, levels - 1);
    Branch(p, to, length * 0.7, angle - spread, levels - 1);
}

}  // namespace

QIcon TreeIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(QColor(192, 220, 192));
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 96, 0), size / 16.0));
        // The tallest path climbs about 0.79 of the size, so the tree stays inside the pixmap.
        Branch(p, QPointF(size / 2.0, size - 1.0), size * 0.3, std::numbers::pi / 2.0, 5);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
