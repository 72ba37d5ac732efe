// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/stepchart_paint.h"

#include "widgets/chartbars.h"
#include "widgets/stepchart_geometry.h"
#include "widgets/stepseries.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace stepchart {

namespace {

// Pixel coordinates far outside any device are clamped so that the painter never sees them.
constexpr double PixelLimit = 1.0e6;

QPointF clampPixel(double x, double y)
{
    return {std::clamp(x, -PixelLimit, PixelLimit), std::clamp(y, -PixelLimit, PixelLimit)};
}

} // namespace

double PlotMapping::toX(double x) const
{
    return mapToPixel(x, xMin, xMax, plot.left(), plot.right());
}

double PlotMapping::toY(double y) const
{
    return mapToPixel(y, yMin, yMax, plot.bottom(), plot.top());
}

void paintSeries(QPainter &painter, const StepSeries &series, const PlotMapping &mapping, double scale,
                 const PaintStyle &style)
{
    const auto toX = [&](double x) { return mapping.toX(x); };
    const auto toY = [&](double y) { return mapping.toY(y); };
    const int lineWidth = std::max(series.lineWidth(), style.minLineWidth);
    QPen pen(style.shown(series.seriesColor()), lineWidth * scale);
    pen.setCosmetic(true);
    // Square caps fill the corner where a stroke of one colour meets the next colour's.
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    const auto lines = stepPolylines(series.points(), series.seriesColor(), mapping.xMin, mapping.xMax);
    if (lineWidth <= 1) {
        // Thin lines go out as one drawLines per colour: a dense view alternates colours at every
        // stroke, and one call per short polyline would cost more than the strokes themselves. The
        // colours are drawn in the order they first appear, so the picture does not depend on hashing.
        QVector<std::pair<QRgb, QVector<QLineF>>> strokes;
        for (const StepPolyline &line : lines) {
            const QRgb rgba = line.color.rgba();
            auto it = std::find_if(strokes.begin(), strokes.end(),
                                   [rgba](const auto &entry) { return entry.first == rgba; });
            if (it == strokes.end())
                it = strokes.insert(strokes.end(), {rgba, {}});
            for (qsizetype i = 1; i < line.points.size(); ++i)
                it->second.append(QLineF(clampPixel(toX(line.points[i - 1].x()), toY(line.points[i - 1].y())),
                                         clampPixel(toX(line.points[i].x()), toY(line.points[i].y()))));
        }
        for (const auto &[rgba, segments] : std::as_const(strokes)) {
            pen.setColor(style.shown(QColor::fromRgba(rgba)));
            painter.setPen(pen);
            painter.drawLines(segments);
        }
        return;
    }
    for (const StepPolyline &line : lines) {
        QPolygonF pixels;
        pixels.reserve(line.points.size());
        for (const QPointF &point : line.points)
            pixels.append(clampPixel(toX(point.x()), toY(point.y())));
        pen.setColor(style.shown(line.color));
        painter.setPen(pen);
        painter.drawPolyline(pixels);
    }
}

void paintBars(QPainter &painter, const ChartBars &layer, const PlotMapping &mapping,
               const QFontMetricsF &metrics, double scale, const PaintStyle &style)
{
    const auto width = [&](const QString &text) { return metrics.horizontalAdvance(text); };
    const auto shapes =
        barShapes(layer.bars(), mapping.xMin, mapping.xMax, mapping.yMin, mapping.yMax, mapping.plot, width);
    // Ticks go out in one drawLines per colour.
    QHash<QRgb, QVector<QLineF>> ticks;
    for (const BarShape &shape : shapes) {
        if (shape.rect.width() <= 1.0) {
            ticks[shape.color.rgba()].append(
                QLineF(shape.rect.left(), shape.rect.top(), shape.rect.left(), shape.rect.bottom()));
            continue;
        }
        const QColor fill = style.shown(shape.color);
        painter.fillRect(shape.rect, fill);
        if (style.contrastText) {
            // Light fills are told apart by their outline too, not by their colour alone.
            QPen outline(Qt::black, 1.0 * scale);
            outline.setCosmetic(true);
            painter.setPen(outline);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(shape.rect.adjusted(0, 0, -1, -1));
        }
        if (!shape.text.isEmpty()) {
            QColor text = qGray(fill.rgb()) < 150 ? Qt::white : Qt::black;
            if (style.contrastText) {
                const auto luminance = [](const QColor &c) {
                    const auto channel = [](double v) {
                        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
                    };
                    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
                           0.0722 * channel(c.blueF());
                };
                // Black reads better than white when it gives the higher contrast ratio.
                const double l = luminance(fill);
                text = (l + 0.05) / 0.05 >= 1.05 / (l + 0.05) ? Qt::black : Qt::white;
            }
            painter.setPen(text);
            painter.drawText(shape.rect, Qt::AlignCenter, shape.text);
        }
    }
    for (auto it = ticks.cbegin(); it != ticks.cend(); ++it) {
        QPen pen(style.shown(QColor::fromRgba(it.key())), std::max(1, style.minLineWidth) * scale);
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.drawLines(it.value());
    }
}

} // namespace stepchart
