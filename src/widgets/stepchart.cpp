// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/stepchart.h"

#include "widgets/stepchart_geometry.h"
#include "widgets/stepchart_paint.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Sizes in logical pixels: layout() reserves TickLength + LabelGap + one label height below the
// plot for the bottom axis, and TickLength + LabelGap + the widest left label beside it;
// RowLabelGap separates the row-label column from the plot.
constexpr double TickLength = 4.0;
constexpr double LabelGap = 3.0;
constexpr double RowLabelGap = 6.0;
// Frame, ticks and axis texts are drawn in these fixed colours; they do not pass through the
// colour map that recolours series and bars.
const QColor FrameColor(64, 64, 64);
const QColor AxisTextColor(0, 0, 0);
// The outline of the item picked in a table.
const QColor HighlightColor(0, 90, 255);

// How many device pixels one logical unit is on this painter: the widget's scale, the device pixel
// ratio of an image, or the page scale of a printout.
double deviceScale(const QPainter &painter)
{
    // The square root of the transform's determinant is its linear scale: scaling by 2 on both
    // axes gives a determinant of 4 and a scale of 2, and a rotation leaves it at 1. A degenerate
    // or non-finite transform falls back to 1.
    const QTransform t = painter.deviceTransform();
    const double scale = std::sqrt(std::abs(t.m11() * t.m22() - t.m12() * t.m21()));
    return std::isfinite(scale) && scale > 0.0 ? scale : 1.0;
}

} // namespace

// Where the parts of the chart go inside one target rectangle. Computed alike for painting and for
// turning a mouse drag into an axis shift.
struct StepChart::Layout
{
    // The plot rectangle has whole-pixel edges; rowLabels is the column left of it, as tall as the
    // area inside the margins; leftLabelWidth is the widest left tick label, which fixes where the
    // left axis sits.
    QRectF plot;
    QRectF rowLabels;
    QFont labelFont;
    QFont rowFont;
    stepchart::NumberFormat bottomFormat;
    stepchart::Ticks bottomTicks;
    stepchart::Ticks leftTicks;
    double leftLabelWidth = 0.0;
};

// Qt does not erase the widget before painting; render() fills the background itself with
// m_background.
StepChart::StepChart(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

StepChart::~StepChart()
{
    // The series are deleted by QObject after our members are gone; they must not report back then.
    for (StepSeries *series : std::as_const(m_series))
        disconnect(series, nullptr, this, nullptr);
    for (ChartBars *layer : std::as_const(m_bars))
        disconnect(layer, nullptr, this, nullptr);
}

// The chart is the series' parent and so owns it. Its changed signal repaints the chart, and its
// destroyed signal takes it out of m_series, so a series deleted elsewhere leaves no stale
// pointer. Names are not checked for uniqueness.
StepSeries *StepChart::addSeries(const QString &name, const QColor &color, int lineWidth)
{
    auto *series = new StepSeries(this);
    series->setObjectName(name);
    series->setSeriesColor(color);
    series->setLineWidth(lineWidth);
    connect(series, &StepSeries::changed, this, qOverload<>(&QWidget::update));
    connect(series, &QObject::destroyed, this, [this, series] {
        m_series.removeOne(series);
        update();
    });
    m_series.append(series);
    update();
    return series;
}

// Searches in the order the series were added, so with duplicate names the first one wins; nullptr
// when none matches.
StepSeries *StepChart::series(const QString &name) const
{
    for (StepSeries *series : m_series) {
        if (series->objectName() == name)
            return series;
    }
    return nullptr;
}

// Bar layers follow the same ownership and removal rules as series.
ChartBars *StepChart::addBars(const QString &name)
{
    auto *layer = new ChartBars(this);
    layer->setObjectName(name);
    connect(layer, &ChartBars::changed, this, qOverload<>(&QWidget::update));
    connect(layer, &QObject::destroyed, this, [this, layer] {
        m_bars.removeOne(layer);
        update();
    });
    m_bars.append(layer);
    update();
    return layer;
}

ChartBars *StepChart::bars(const QString &name) const
{
    for (ChartBars *layer : m_bars)
        if (layer->objectName() == name)
            return layer;
    return nullptr;
}

// The ends may come in either order: (5, 2) stores 2 to 5. A non-finite end turns the highlight
// off, though the values are still stored.
void StepChart::setHighlight(double x0, double x1)
{
    m_highlight = std::isfinite(x0) && std::isfinite(x1);
    m_highlightFrom = std::min(x0, x1);
    m_highlightTo = std::max(x0, x1);
    update();
}

void StepChart::clearHighlight()
{
    m_highlight = false;
    update();
}

void StepChart::setWheelZoomEnabled(bool enabled)
{
    m_wheelZoom = enabled;
}

// An empty range (minimum == maximum) is accepted; a reversed or non-finite one is refused and
// leaves the range as it was. The signal is sent only on an actual change, yet the result is true
// either way.
bool StepChart::setBottomRange(double minimum, double maximum)
{
    if (!std::isfinite(minimum) || !std::isfinite(maximum) || minimum > maximum)
        return false;
    if (minimum != m_bottomMin || maximum != m_bottomMax) {
        m_bottomMin = minimum;
        m_bottomMax = maximum;
        update();
        Q_EMIT bottomRangeChanged(m_bottomMin, m_bottomMax);
    }
    return true;
}

// Checked against the current maximum, so with a range of 0..10, setBottomMin(20) fails; moving
// past the old end takes setBottomMax first, or setBottomRange.
bool StepChart::setBottomMin(double value)
{
    if (!std::isfinite(value) || value > m_bottomMax)
        return false;
    if (value != m_bottomMin) {
        m_bottomMin = value;
        update();
        Q_EMIT bottomRangeChanged(m_bottomMin, m_bottomMax);
    }
    return true;
}

bool StepChart::setBottomMax(double value)
{
    if (!std::isfinite(value) || value < m_bottomMin)
        return false;
    if (value != m_bottomMax) {
        m_bottomMax = value;
        update();
        Q_EMIT bottomRangeChanged(m_bottomMin, m_bottomMax);
    }
    return true;
}

// Unlike the bottom axis, the left range sends no signal and repaints even when the value is
// unchanged.
bool StepChart::setLeftMin(double value)
{
    if (!std::isfinite(value) || value > m_leftMax)
        return false;
    m_leftMin = value;
    update();
    return true;
}

bool StepChart::setLeftMax(double value)
{
    if (!std::isfinite(value) || value < m_leftMin)
        return false;
    m_leftMax = value;
    update();
    return true;
}

void StepChart::setBottomAxisVisible(bool visible)
{
    m_bottomAxisVisible = visible;
    update();
}

void StepChart::setLeftAxisVisible(bool visible)
{
    m_leftAxisVisible = visible;
    update();
}

void StepChart::setLabelFont(const QFont &font)
{
    m_labelFont = font;
    m_labelFontSet = true;
    update();
}

void StepChart::setBottomTimeAxis(bool enabled)
{
    m_bottomTime = enabled;
    update();
}

// On a time axis the unit comes from the larger magnitude of the two range ends, not from the
// value, so every label on the axis shares one unit; the number format is ignored there.
QString StepChart::bottomLabel(double value, const stepchart::NumberFormat &format, double step) const
{
    if (!m_bottomTime)
        return stepchart::formatTickLabel(value, format, locale(), step);
    const stepchart::TimeUnit unit =
        stepchart::timeUnitFor(std::max(std::abs(m_bottomMin), std::abs(m_bottomMax)));
    return stepchart::formatTimeLabel(value, unit, locale(), step);
}

void StepChart::setBottomLabelFormat(const QString &format)
{
    m_bottomFormat = format;
    update();
}

void StepChart::setRowLabels(const QVector<RowLabel> &labels)
{
    m_rowLabels = labels;
    update();
}

// A negative width is clamped to 0, which means no row-label column and no gap is reserved.
void StepChart::setRowLabelWidth(int width)
{
    m_rowLabelWidth = qMax(0, width);
    update();
}

// Turning panning off also ends any drag under way, so a later move does not keep shifting the
// range.
void StepChart::setPanningEnabled(bool enabled)
{
    m_panning = enabled;
    if (!enabled)
        m_dragging = false;
    if (enabled)
        setCursor(Qt::OpenHandCursor);
    else
        unsetCursor();
}

void StepChart::setPlotMargins(const QMargins &margins)
{
    m_plotMargins = margins;
    update();
}

void StepChart::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

// Widths below 1 become 1; this width is handed to the painters through PaintStyle on each render.
void StepChart::setLineWidth(int width)
{
    width = std::max(1, width);
    if (width == m_lineWidth)
        return;
    m_lineWidth = width;
    update();
}

// Each distinct colour as drawn, after the colour map, in order of first use. Points without their
// own colour draw in the series colour, which is added after the series' own point colours: for
// points [red, none, blue], red is skipped as the opening point and the result is blue, then the
// series colour. Bars are not counted.
QVariantList StepChart::seriesColors() const
{
    QVariantList colors;
    const auto add = [&](const QColor &color) {
        // The map is keyed by the specified colour's rgba value; a colour absent from it is shown
        // as it is.
        const QVariant shown = m_colorMap.value(color.rgba(), color);
        if (!colors.contains(shown))
            colors.append(shown);
    };
    for (const StepSeries *series : m_series) {
        // The first point only opens the line: its colour is never drawn.
        bool seriesColorUsed = false;
        const QVector<StepPoint> &points = series->points();
        for (qsizetype i = 1; i < points.size(); ++i) {
            const StepPoint &point = points[i];
            if (point.color.isValid())
                add(point.color);
            else
                seriesColorUsed = true;
        }
        if (seriesColorUsed)
            add(series->seriesColor());
    }
    return colors;
}

void StepChart::setColorMap(const QHash<QRgb, QColor> &map)
{
    if (map == m_colorMap)
        return;
    m_colorMap = map;
    update();
}

void StepChart::setContrastText(bool on)
{
    if (on == m_contrastText)
        return;
    m_contrastText = on;
    update();
}

void StepChart::setPlotBackground(const QColor &color)
{
    m_plotBackground = color;
    update();
}

void StepChart::setPlotFrameVisible(bool visible)
{
    m_plotFrameVisible = visible;
    update();
}

// For a point-sized font, 10 pt at 96 dpi gives qRound(10 * 96 / 72) = 13 px; a device reporting
// no DPI is treated as 96, and the result is at least 1 px.
QFont StepChart::pixelSized(const QFont &font) const
{
    // Fonts are sized in pixels of the widget so that an image or a scaled printout shows the labels
    // exactly as the screen does, whatever the resolution of the device drawn on.
    QFont sized = font;
    if (sized.pixelSize() <= 0) {
        const double dpi = logicalDpiY() > 0 ? logicalDpiY() : 96.0;
        sized.setPixelSize(qMax(1, qRound(font.pointSizeF() * dpi / 72.0)));
    }
    return sized;
}

QRectF StepChart::plotRect() const
{
    return layout(QRectF(rect())).plot;
}

// The order of the steps matters: the margins are taken first, then the row-label column, then the
// bottom axis strip. The left tick count depends on the height that remains, and the bottom tick
// count depends on the width left after the left labels.
StepChart::Layout StepChart::layout(const QRectF &target) const
{
    Layout layout;
    layout.labelFont = pixelSized(m_labelFontSet ? m_labelFont : font());
    layout.rowFont = pixelSized(font());
    layout.bottomFormat = stepchart::parseNumberFormat(m_bottomFormat);
    const QFontMetricsF labelMetrics(layout.labelFont);
    const QLocale locale;

    QRectF plot = target.adjusted(m_plotMargins.left(), m_plotMargins.top(), -m_plotMargins.right(),
                                  -m_plotMargins.bottom());
    const double rowWidth = m_rowLabelWidth > 0 ? m_rowLabelWidth : 0.0;
    layout.rowLabels = QRectF(plot.left(), plot.top(), rowWidth, plot.height());
    plot.setLeft(plot.left() + (rowWidth > 0.0 ? rowWidth + RowLabelGap : 0.0));
    if (m_bottomAxisVisible)
        plot.setBottom(plot.bottom() - TickLength - LabelGap - labelMetrics.height());

    if (m_leftAxisVisible) {
        // One tick per two label heights, but at least 24 px each: a 200 px plot with 16 px labels
        // asks for 200 / 32 = 6 ticks; never fewer than 2.
        const int wanted = static_cast<int>(plot.height() / std::max(labelMetrics.height() * 2.0, 24.0));
        layout.leftTicks = stepchart::tickValues(m_leftMin, m_leftMax, std::max(wanted, 2));
        for (const double value : std::as_const(layout.leftTicks.values)) {
            const QString text = stepchart::formatTickLabel(value, {}, locale, layout.leftTicks.step);
            layout.leftLabelWidth = std::max(layout.leftLabelWidth, labelMetrics.horizontalAdvance(text));
        }
        plot.setLeft(plot.left() + layout.leftLabelWidth + LabelGap + TickLength);
    }

    if (m_bottomAxisVisible) {
        // Room per label from the widest of the two range ends, as the labels in between are no wider.
        const double probeStep = std::abs(m_bottomMax - m_bottomMin) / 10.0;
        const double widest =
            std::max(labelMetrics.horizontalAdvance(bottomLabel(m_bottomMin, layout.bottomFormat, probeStep)),
                     labelMetrics.horizontalAdvance(bottomLabel(m_bottomMax, layout.bottomFormat, probeStep)));
        // Each label gets its width plus 24 px: a 400 px plot with 50 px labels asks for 400 / 74
        // = 5 ticks.
        const int wanted = static_cast<int>(plot.width() / (widest + 24.0));
        // With a valid format of 2 decimals the step is at least 0.01, so ticks are never closer
        // than the format can tell apart; otherwise 0 leaves the step to tickValues.
        const double minStep =
            layout.bottomFormat.valid ? std::pow(10.0, -layout.bottomFormat.decimals) : 0.0;
        layout.bottomTicks = stepchart::tickValues(m_bottomMin, m_bottomMax, std::max(wanted, 2), minStep);
    }
    // Whole-pixel edges keep the frame crisp and let the wall and its surround meet without a seam.
    layout.plot = QRectF(QPointF(std::round(plot.left()), std::round(plot.top())),
                         QPointF(std::round(plot.right()), std::round(plot.bottom())));
    return layout;
}

// The painter's state is saved and restored, so the caller's painter comes back unchanged;
// everything is clipped to target and drawn without antialiasing.
void StepChart::render(QPainter &painter, const QRectF &target) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipRect(target);
    const Layout geometry = layout(target);
    const QRectF &plot = geometry.plot;
    // A plot squeezed to 1 px or less gets only the background: no axes, series, bars or labels.
    const bool plotShown = plot.width() > 1.0 && plot.height() > 1.0;
    if (m_background.isValid()) {
        // Filling is most of the cost of a large chart: the surround and the back wall are filled
        // side by side rather than on top of each other.
        if (plotShown && m_plotBackground.isValid() && m_plotBackground.alpha() == 255) {
            const QRectF wall = plot.intersected(target);
            painter.fillRect(QRectF(target.left(), target.top(), target.width(), wall.top() - target.top()),
                             m_background);
            painter.fillRect(
                QRectF(target.left(), wall.bottom(), target.width(), target.bottom() - wall.bottom()),
                m_background);
            painter.fillRect(QRectF(target.left(), wall.top(), wall.left() - target.left(), wall.height()),
                             m_background);
            painter.fillRect(QRectF(wall.right(), wall.top(), target.right() - wall.right(), wall.height()),
                             m_background);
        } else {
            painter.fillRect(target, m_background);
        }
    }
    if (!plotShown) {
        painter.restore();
        return;
    }
    // Pens are cosmetic, so their width is in device pixels; multiplying by the device scale keeps
    // a 1-unit line one logical pixel wide, for example 2 device pixels on an image with a pixel
    // ratio of 2.
    const double scale = deviceScale(painter);
    const auto toX = [&](double x) {
        return stepchart::mapToPixel(x, m_bottomMin, m_bottomMax, plot.left(), plot.right());
    };
    const auto toY = [&](double y) {
        // The plot's bottom and top are swapped here so that larger values are drawn higher up.
        return stepchart::mapToPixel(y, m_leftMin, m_leftMax, plot.bottom(), plot.top());
    };

    if (m_plotBackground.isValid())
        painter.fillRect(plot, m_plotBackground);

    QPen axisPen(FrameColor, 1.0 * scale);
    axisPen.setCosmetic(true);
    painter.setPen(axisPen);
    if (m_plotFrameVisible)
        painter.drawRect(plot);

    const QLocale locale;
    painter.setFont(geometry.labelFont);
    const QFontMetricsF labelMetrics(geometry.labelFont);
    if (m_leftAxisVisible) {
        for (const double value : geometry.leftTicks.values) {
            const double y = toY(value);
            painter.setPen(axisPen);
            painter.drawLine(QPointF(plot.left() - TickLength, y), QPointF(plot.left(), y));
            const QString text = stepchart::formatTickLabel(value, {}, locale, geometry.leftTicks.step);
            const QRectF box(plot.left() - TickLength - LabelGap - geometry.leftLabelWidth,
                             y - labelMetrics.height() / 2.0, geometry.leftLabelWidth, labelMetrics.height());
            painter.setPen(AxisTextColor);
            painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, text);
        }
    }
    if (m_bottomAxisVisible) {
        QVector<double> centres;
        QVector<double> widths;
        QStringList texts;
        for (const double value : geometry.bottomTicks.values) {
            const double x = toX(value);
            painter.setPen(axisPen);
            painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + TickLength));
            texts.append(bottomLabel(value, geometry.bottomFormat, geometry.bottomTicks.step));
            centres.append(x);
            // Two pixels of padding per label, so that neighbouring labels placed edge to edge do
            // not touch.
            widths.append(labelMetrics.horizontalAdvance(texts.last()) + 2.0);
        }
        // Labels stay whole inside the chart: the last one moves left rather than run off the edge.
        const QVector<double> lefts =
            stepchart::placeTickLabels(centres, widths, target.left() + 1.0, target.right() - 1.0);
        painter.setPen(AxisTextColor);
        // Only labels given a finite left edge are drawn.
        for (qsizetype i = 0; i < lefts.size(); ++i)
            if (std::isfinite(lefts[i]))
                painter.drawText(
                    QRectF(lefts[i], plot.bottom() + TickLength + LabelGap, widths[i], labelMetrics.height()),
                    Qt::AlignCenter, texts[i]);
    }

    // Series are painted first and bars over them, then the highlight, and the row labels last, on
    // top of everything.
    const stepchart::PlotMapping mapping{plot, m_bottomMin, m_bottomMax, m_leftMin, m_leftMax};
    const stepchart::PaintStyle style{m_colorMap, m_lineWidth, m_contrastText};
    for (const StepSeries *series : m_series)
        stepchart::paintSeries(painter, *series, mapping, scale, style);

    if (!m_bars.isEmpty()) {
        painter.save();
        // The clip extends one pixel right and down so that bars reaching the plot's far edges
        // keep their last row and column of pixels.
        painter.setClipRect(plot.adjusted(0, 0, 1, 1));
        painter.setFont(geometry.labelFont);
        for (const ChartBars *layer : m_bars)
            stepchart::paintBars(painter, *layer, mapping, labelMetrics, scale, style);
        painter.restore();
    }
    if (m_highlight) {
        // The highlight is clamped to the visible range: 2..5 within a range of 0..10 is outlined
        // as it is, while 12..15 does not overlap and is not drawn.
        const double left = toX(std::max(m_highlightFrom, m_bottomMin));
        const double right = toX(std::min(m_highlightTo, m_bottomMax));
        if (m_highlightTo >= m_bottomMin && m_highlightFrom <= m_bottomMax) {
            QPen pen(HighlightColor, 2.0 * scale);
            pen.setCosmetic(true);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(
                QRectF(QPointF(left - 1.0, plot.top() + 1.0), QPointF(right + 1.0, plot.bottom() - 1.0)));
        }
    }

    // Each label's box is three lines tall, centred on the row's y value and word-wrapped to the
    // column's width.
    if (!m_rowLabels.isEmpty() && geometry.rowLabels.width() > 0.0) {
        painter.setFont(geometry.rowFont);
        painter.setPen(AxisTextColor);
        const double lineHeight = QFontMetricsF(geometry.rowFont).height();
        for (const RowLabel &label : m_rowLabels) {
            const double y = toY(label.y);
            const QRectF box(geometry.rowLabels.left(), y - lineHeight * 1.5, geometry.rowLabels.width(),
                             lineHeight * 3.0);
            painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, label.text);
        }
    }
    painter.restore();
}

// A widget that has no size yet, for example one never shown, gives its size hint of 400 by 250
// instead.
QSize StepChart::imageSize() const
{
    return size().isEmpty() ? sizeHint() : size();
}

QSize StepChart::sizeHint() const
{
    return {400, 250};
}

QSize StepChart::minimumSizeHint() const
{
    return {80, 40};
}

// The whole widget is rendered on each paint, whatever region the event asks for.
void StepChart::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    render(painter, rect());
}

// The start point and range are kept so that each move is measured from the press rather than from
// the previous move, and rounding does not add up over a long drag.
void StepChart::mousePressEvent(QMouseEvent *event)
{
    if (!m_panning || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_dragging = true;
    m_dragStart = event->position();
    m_dragMin = m_bottomMin;
    m_dragMax = m_bottomMax;
    setCursor(Qt::ClosedHandCursor);
    event->accept();
}

void StepChart::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const double plotWidth = layout(rect()).plot.width();
    if (!(plotWidth > 0.0))
        return;
    // Dragging right shows earlier times: the range moves against the mouse, by the same screen span.
    const double shift = -(event->position().x() - m_dragStart.x()) * (m_dragMax - m_dragMin) / plotWidth;
    const double newMin = m_dragMin + shift;
    const double newMax = m_dragMax + shift;
    // The range is set directly rather than through setBottomRange, but it sends the same signal,
    // and only when the range actually moves.
    if (!std::isfinite(newMin) || !std::isfinite(newMax) || (newMin == m_bottomMin && newMax == m_bottomMax))
        return;
    m_bottomMin = newMin;
    m_bottomMax = newMax;
    update();
    Q_EMIT bottomRangeChanged(m_bottomMin, m_bottomMax);
    event->accept();
}

void StepChart::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_dragging = false;
    setCursor(Qt::OpenHandCursor);
    event->accept();
}

void StepChart::wheelEvent(QWheelEvent *event)
{
    // Without panning, a plain wheel passes on to the parent (a surrounding scroll area, for
    // instance); only Ctrl+wheel is taken, and only for zooming.
    if (m_wheelZoom && m_panning && !(event->modifiers() & Qt::ControlModifier)) {
        // The plain wheel pans: a notch forward (or to the left) shows earlier time by an eighth of the
        // view, a notch back later; a horizontal wheel or touchpad swipe the same way across.
        const QPoint delta = event->angleDelta();
        // The horizontal delta wins when there is one, so a sideways swipe pans even if it also
        // carries a vertical component.
        const int notches = delta.x() != 0 ? delta.x() : delta.y();
        if (notches == 0) {
            QWidget::wheelEvent(event);
            return;
        }
        // One notch is 120 units: with a range of 0..80, one notch forward shifts it by -10, to
        // -10..70.
        const double shift = -(m_bottomMax - m_bottomMin) / 8.0 * notches / 120.0;
        setBottomRange(m_bottomMin + shift, m_bottomMax + shift);
        event->accept();
        return;
    }
    if (!m_wheelZoom || !(event->modifiers() & Qt::ControlModifier) || event->angleDelta().y() == 0) {
        QWidget::wheelEvent(event);
        return;
    }
    const QRectF plot = layout(rect()).plot;
    if (!(plot.width() > 0.0))
        return;
    // mapToPixel with its ranges swapped turns the mouse's pixel back into an axis value, the
    // point that stays put while zooming.
    const double at =
        stepchart::mapToPixel(event->position().x(), plot.left(), plot.right(), m_bottomMin, m_bottomMax);
    const double factor = event->angleDelta().y() > 0 ? 0.5 : 2.0;
    // Forward halves the span around that point: with a range of 0..100 and the mouse at 40, it
    // becomes 20..70, and 40 stays at 40% of the width.
    setBottomRange(at - (at - m_bottomMin) * factor, at + (m_bottomMax - at) * factor);
    event->accept();
}

void StepChart::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The press before it started the drag and its release ended it; a double click neither drags
    // nor zooms.
    if (m_panning)
        event->accept();
    else
        QWidget::mouseDoubleClickEvent(event);
}
