#include "tools/PngWriter.h"

#include "tools/GlyphImages.h"
#include "tools/TextCells.h"

#include <QByteArray>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {

QColor ToQColor(std::uint32_t rgb)
{
    return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>(rgb & 0xFF));
}

QPainterPath ToPath(const Picture& pic, const Primitive& p, bool closed)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (std::uint32_t i = 0; i < p.pathCount; ++i) {
        const auto ring = pic.paths.Path(p.firstPath + i);
        if (ring.empty()) continue;
        path.moveTo(ring[0].x, ring[0].y);
        for (std::size_t k = 1; k < ring.size(); ++k) path.lineTo(ring[k].x, ring[k].y);
        if (closed) path.closeSubpath();
    }
    return path;
}

QPen PenOf(const Picture& pic, const Primitive& p)
{
    QPen pen(ToQColor(p.rgb));
    pen.setWidthF(p.width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    const auto& dash = pic.dashes[p.dash];
    if (!dash.empty()) {
        // Qt counts dashes in pen widths.
        QList<qreal> pattern;
        for (const double d : dash) pattern.append(d / p.width);
        if (pattern.size() % 2 != 0) pattern.append(pattern.back());
        pen.setDashPattern(pattern);
    }
    // The painter only translates, so a cosmetic pen (sized in pixels) draws
    // the same line, through the rasterizer's fast path for thin pens.
    pen.setCosmetic(true);
    return pen;
}

// Consecutive strokes of single segments in one pen are painted in one call:
// a large answer is mostly that, and a call per segment is what made it slow.
class SegmentBatch {
public:
    explicit SegmentBatch(QPainter& painter) : painter_(painter) {}
    ~SegmentBatch() { Flush(); }

    static bool Fits(const Picture& pic, const Primitive& p)
    {
        if (p.kind != Primitive::Kind::Stroke || p.closed || (p.pathCount != 1 && !p.separate)) return false;
        for (std::uint32_t k = 0; k < p.pathCount; ++k)
            if (pic.paths.Path(p.firstPath + k).size() != 2) return false;
        return true;
    }

    void Add(const Picture& pic, const Primitive& p)
    {
        if (!lines_.empty() && (p.rgb != rgb_ || p.width != width_ || p.dash != dash_)) Flush();
        if (lines_.empty()) {
            rgb_ = p.rgb, width_ = p.width, dash_ = p.dash;
            pen_ = PenOf(pic, p);
        }
        for (std::uint32_t k = 0; k < p.pathCount; ++k) {
            const auto s = pic.paths.Path(p.firstPath + k);
            lines_.append(QLineF(s[0].x, s[0].y, s[1].x, s[1].y));
            if (lines_.size() >= 4096) Flush();
        }
    }

    void Flush()
    {
        if (lines_.empty()) return;
        painter_.setPen(pen_);
        painter_.setBrush(Qt::NoBrush);
        painter_.drawLines(lines_);
        lines_.clear();
    }

private:
    QPainter& painter_;
    QList<QLineF> lines_;
    QPen pen_;
    std::uint32_t rgb_ = 0;
    double width_ = 0;
    std::uint32_t dash_ = 0;
};

void PaintStroke(QPainter& painter, const Picture& pic, const Primitive& p)
{
    painter.setPen(PenOf(pic, p));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(ToPath(pic, p, p.closed));
}

void PaintFill(QPainter& painter, const Picture& pic, const Primitive& p)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(ToQColor(p.rgb));
    painter.drawPath(ToPath(pic, p, true));
}

void PaintString(QPainter& painter, GlyphImages& glyphs, const QFont& font, QColor colour, const QString& text)
{
    if (font.pixelSize() >= GlyphImages::kFromPixelSize)
        glyphs.Paint(painter, font, colour, text);
    else
        painter.drawText(QPointF(0, 0), text);
}

void PaintText(QPainter& painter, GlyphImages& glyphs, const PictureLabel& l, const Primitive& p)
{
    QFont font = painter.font();
    const int px = std::max(1, static_cast<int>(l.fontPx + 0.5));
    font.setPixelSize(px);
    const QColor colour = ToQColor(p.rgb);
    painter.save();
    painter.setFont(font);
    painter.setPen(colour);
    painter.translate(l.at.x, l.at.y);
    painter.rotate(l.angleDeg);
    if (l.charPx <= 0.0) {
        PaintString(painter, glyphs, font, colour, QString::fromStdU16String(l.text));
    } else {
        // Each character in its own cell, its glyph stretched to the cell's
        // width: the text's width and spacing, not the font's.
        const QFontMetricsF metrics(font);
        const std::u16string_view text = l.text;
        for (const subhost::TextCell& cell : subhost::TextCells(text, l.charPx, l.spacingPx)) {
            const QString one = QString::fromStdU16String(std::u16string(text.substr(cell.first, cell.units)));
            const double natural = metrics.horizontalAdvance(one);
            if (natural <= 0.0) continue;
            painter.save();
            painter.translate(cell.start, 0.0);
            painter.scale(cell.width / natural, 1.0);
            PaintString(painter, glyphs, font, colour, one);
            painter.restore();
        }
    }
    painter.restore();
}

// Whether a text can touch the rows [top, top + height): within a circle of
// its whole length around its base point, whatever its direction.
bool Reaches(const PictureLabel& l, int top, int height)
{
    const double length = l.charPx > 0.0 ? subhost::TextLength(l.text, l.charPx, std::abs(l.spacingPx))
                                         : l.fontPx * static_cast<double>(l.text.size());
    const double reach = length + 2.0 * l.fontPx;
    return l.at.y + reach >= top && l.at.y - reach <= top + height;
}

void PaintBand(QImage& band, int top, const Picture& pic)
{
    QPainter painter(&band);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setClipRect(0, 0, band.width(), band.height());
    // Pixel centres lie at half coordinates: thin lines on whole
    // coordinates then cover one pixel row instead of two half-grey ones.
    painter.translate(0.5, 0.5 - top);
    SegmentBatch segments(painter);
    GlyphImages glyphs;
    for (const Primitive& p : pic.prims) {
        if (SegmentBatch::Fits(pic, p)) {
            segments.Add(pic, p);
            continue;
        }
        segments.Flush();
        switch (p.kind) {
            case Primitive::Kind::Stroke:
                PaintStroke(painter, pic, p);
                break;
            case Primitive::Kind::Fill:
                PaintFill(painter, pic, p);
                break;
            case Primitive::Kind::Text:
                if (Reaches(pic.labels[p.label], top, band.height()))
                    PaintText(painter, glyphs, pic.labels[p.label], p);
                break;
        }
    }
    segments.Flush();
}

// Bands pay off only for many primitives or paths; a small picture is one
// band.
int BandCount(const Picture& pic)
{
    return pic.prims.size() + pic.paths.PathCount() < 20000 || pic.height < 64 ? 1 : 8;
}

// Qt's note that it made up a runtime folder (no XDG_RUNTIME_DIR: a shell
// without a login session) says nothing about the picture; every other
// message goes on as before.
QtMessageHandler g_qtMessages = nullptr;

void QuietRuntimeFolderNote(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
    if (g_qtMessages)
        g_qtMessages(type, context, message);
    else
        std::fputs(qPrintable(qFormatLogMessage(type, context, message) + QLatin1Char('\n')), stderr);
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
        g_qtMessages = qInstallMessageHandler(QuietRuntimeFolderNote);
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    QImage image(pic.width, pic.height, QImage::Format_RGB32);
    if (image.isNull()) return false;
    image.fill(Qt::white);
    // A large answer is painted in horizontal bands, several at once: every
    // band is a view of the same pixels, painted through a translation by
    // whole pixels and a clip to the band. The bands are fixed by the picture
    // alone, so the result does not depend on the machine's core count.
    const int bands = BandCount(pic);
    const int bandHeight = (pic.height + bands - 1) / bands;
    uchar* const pixels = image.bits();
    const auto paintBand = [&](int b) {
        const int top = b * bandHeight;
        const int height = std::min(bandHeight, pic.height - top);
        if (height <= 0) return;
        QImage band(pixels + static_cast<std::ptrdiff_t>(top) * image.bytesPerLine(), pic.width, height,
                    image.bytesPerLine(), QImage::Format_RGB32);
        PaintBand(band, top, pic);
    };
    const int workers = std::min(bands, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    std::vector<std::thread> threads;
    for (int w = 1; w < workers; ++w)
        threads.emplace_back([&, w] {
            for (int b = w; b < bands; b += workers) paintBand(b);
        });
    for (int b = 0; b < bands; b += workers) paintBand(b);
    for (std::thread& t : threads) t.join();
    return image.save(QString::fromStdString(path), "PNG");
}
