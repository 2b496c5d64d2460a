// Large texts painted from images of their glyphs. The painter keeps its own
// glyph images only for small sizes and fills every larger glyph as an
// outline, which made an answer of many large texts take a minute; here each
// glyph of a font, size and colour is filled once and then copied.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QString>

#include <map>
#include <tuple>

class GlyphImages {
public:
    // Sizes from which the painter fills outlines itself.
    static constexpr int kFromPixelSize = 64;

    // Paints `text` with its base line starting at the painter's origin, as
    // QPainter::drawText(QPointF(0, 0), text) would.
    void Paint(QPainter& painter, const QFont& font, QColor colour, const QString& text);

private:
    struct Glyph {
        QImage image;
        QPointF offset;  // of the image's corner from the glyph's origin
    };
    // Font family and style, pixel size, glyph index, colour.
    using Key = std::tuple<QString, QString, double, quint32, QRgb>;
    std::map<Key, Glyph> glyphs_;
};
