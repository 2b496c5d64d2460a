#include "tools/PngWriter.h"

#include <QByteArray>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QString>

#include <memory>

namespace {

QColor ToQColor(std::uint32_t rgb)
{
    return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>(rgb & 0xFF));
}

QPainterPath ToPath(const std::vector<std::vector<PxPoint>>& paths, bool closed)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const auto& ring : paths) {
        if (ring.empty()) continue;
        path.moveTo(ring[0].x, ring[0].y);
        for (std::size_t k = 1; k < ring.size(); ++k) path.lineTo(ring[k].x, ring[k].y);
        if (closed) path.closeSubpath();
    }
    return path;
}

void PaintStroke(QPainter& painter, const Primitive& p)
{
    QPen pen(ToQColor(p.rgb));
    pen.setWidthF(p.width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    if (!p.dash.empty()) {
        // Qt counts dashes in pen widths.
        QList<qreal> pattern;
        for (const double d : p.dash) pattern.append(d / p.width);
        if (pattern.size() % 2 != 0) pattern.append(pattern.back());
        pen.setDashPattern(pattern);
    }
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(ToPath(p.paths, p.closed));
}

void PaintFill(QPainter& painter, const Primitive& p)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(ToQColor(p.rgb));
    painter.drawPath(ToPath(p.paths, true));
}

void PaintText(QPainter& painter, const Primitive& p)
{
    QFont font = painter.font();
    font.setPixelSize(std::max(1, static_cast<int>(p.fontPx + 0.5)));
    painter.save();
    painter.setFont(font);
    painter.setPen(ToQColor(p.rgb));
    painter.translate(p.at.x, p.at.y);
    painter.rotate(p.angleDeg);
    painter.drawText(QPointF(0, 0), QString::fromStdU16String(p.text));
    painter.restore();
}

}  // namespace

bool WritePng(const Picture& pic, const std::string& path)
{
    // Text needs the GUI application object; without a display it runs on
    // the offscreen platform, unless the caller has chosen one.
    std::unique_ptr<QGuiApplication> app;
    if (!QGuiApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
        static int argc = 1;
        static char name[] = "subhost";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    QImage image(pic.width, pic.height, QImage::Format_RGB32);
    if (image.isNull()) return false;
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        // Pixel centres lie at half coordinates: thin lines on whole
        // coordinates then cover one pixel row instead of two half-grey ones.
        painter.translate(0.5, 0.5);
        for (const Primitive& p : pic.prims) {
            switch (p.kind) {
                case Primitive::Kind::Stroke:
                    PaintStroke(painter, p);
                    break;
                case Primitive::Kind::Fill:
                    PaintFill(painter, p);
                    break;
                case Primitive::Kind::Text:
                    PaintText(painter, p);
                    break;
            }
        }
    }
    return image.save(QString::fromStdString(path), "PNG");
}
