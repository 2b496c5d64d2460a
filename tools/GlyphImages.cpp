// Glyph images for large texts, filled once per font, size, glyph and colour.
#include "tools/GlyphImages.h"

#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <QTextLine>

#include <cmath>

void GlyphImages::Paint(QPainter& painter, const QFont& font, QColor colour, const QString& text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) return;
    // The layout puts the base line at the line's ascent; drawText at 0.
    const double baseline = line.ascent();
    // A turned or stretched text samples its glyph images smoothly, as such
    // an outline would be filled.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, painter.transform().type() > QTransform::TxTranslate);
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype k = 0; k < indexes.size(); ++k) {
            const Key key{raw.familyName(), raw.styleName(), raw.pixelSize(), indexes[k], colour.rgb()};
            auto it = glyphs_.find(key);
            if (it == glyphs_.end()) {
                const QPainterPath outline = raw.pathForGlyph(indexes[k]);
                const QRectF box = outline.boundingRect();
                Glyph g;
                // A pixel of border keeps the edge's antialiasing.
                g.offset = {std::floor(box.left()) - 1, std::floor(box.top()) - 1};
                const int w = static_cast<int>(std::ceil(box.right()) - g.offset.x()) + 1;
                const int h = static_cast<int>(std::ceil(box.bottom()) - g.offset.y()) + 1;
                if (!outline.isEmpty() && w > 0 && h > 0) {
                    g.image = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
                    g.image.fill(Qt::transparent);
                    QPainter p(&g.image);
                    p.setRenderHint(QPainter::Antialiasing, true);
                    p.translate(-g.offset);
                    p.fillPath(outline, colour);
                }
                it = glyphs_.emplace(key, std::move(g)).first;
            }
            if (it->second.image.isNull()) continue;  // a blank
            const QPointF origin(positions[k].x(), positions[k].y() - baseline);
            painter.drawImage(origin + it->second.offset, it->second.image);
        }
    }
}
