// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/pages/stream/tolerance_bar.h"

#include "ui/theme.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

// Sets a minimum height of 30 pixels, which the pointer triangles and the two strips between them
// share. Registers with the theme so that any theme change repaints the bar with the colours of
// the new theme.
ToleranceBar::ToleranceBar(QWidget *parent) : QWidget(parent)
{
    setMinimumHeight(30);
    theme::follow(this, [this](const Theme &) { update(); });
}

// Stores the five percentages as given, with no checks, and schedules a repaint. A NaN ratio means
// there is no measured ratio, and paintEvent then draws no pointer.
void ToleranceBar::setRange(double slow, double fast, double noiseFreeSlow, double noiseFreeFast, double ratio)
{
    m_slow = slow;
    m_fast = fast;
    m_noiseFreeSlow = noiseFreeSlow;
    m_noiseFreeFast = noiseFreeFast;
    m_ratio = ratio;
    update();
}

void ToleranceBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // A NaN ratio leaves out the pointer and the sign, but the strips and the 100% line are still
    // drawn.
    const bool known = !std::isnan(m_ratio);
    // The scale spans the range with room on both sides, and always reaches the ratio.
    const double half = std::max({100.0 - m_slow, m_fast - 100.0, known ? std::abs(m_ratio - 100.0) : 0.0, 1.0}) * 1.3;
    // Example: slow 95, fast 104 and ratio 110 give max(5, 4, 10, 1) = 10, so half is 13 and the
    // scale runs from 87 to 113. The 1.0 floor keeps the scale from collapsing to zero width when
    // every value is 100.
    const double low = 100.0 - half, high = 100.0 + half;
    const double middle = height() / 2.0;
    // Two 6-pixel strips sit 2 pixels apart around the vertical middle, and the track is their
    // union.
    const QRectF upper(4.0, middle - 7.0, width() - 8.0, 6.0);
    const QRectF lower(4.0, middle + 1.0, width() - 8.0, 6.0);
    const QRectF track = upper.united(lower);
    const auto toX = [&](double percent) {
        return track.left() + (percent - low) / (high - low) * track.width();
    };
    const Theme &theme = Theme::of(this);
    // Both strips are first filled red, and the green ranges are painted over them, so whatever
    // shows red lies outside the ranges.
    painter.fillRect(upper, theme.colour(QColor(220, 120, 120)));
    painter.fillRect(lower, theme.colour(QColor(220, 120, 120)));
    painter.fillRect(QRectF(QPointF(toX(m_slow), upper.top()), QPointF(toX(m_fast), upper.bottom())),
                     theme.colour(QColor(90, 180, 90)));
    painter.fillRect(
        QRectF(QPointF(toX(m_noiseFreeSlow), lower.top()), QPointF(toX(m_noiseFreeFast), lower.bottom())),
        theme.colour(QColor(40, 130, 40)));
    painter.setPen(QPen(QColor(60, 60, 60), 1.0));
    // The neutral 100% line reaches 3 pixels beyond the track on each side.
    painter.drawLine(QPointF(toX(100.0), track.top() - 3.0), QPointF(toX(100.0), track.bottom() + 3.0));
    if (!known)
        return;
    // Inside is judged against the slow-to-fast range only, not against the noise-free range on
    // the lower strip.
    const bool inside = m_ratio >= m_slow && m_ratio <= m_fast;
    // The clamp keeps the pointer within the scale's ends.
    const double x = toX(std::clamp(m_ratio, low, high));
    QPolygonF mark;
    // The upper triangle has its tip just above the track and its base 1 pixel below the widget's
    // top edge.
    mark << QPointF(x, track.top() - 1.0) << QPointF(x - 5.0, 1.0) << QPointF(x + 5.0, 1.0);
    painter.setBrush(theme.colour(inside ? QColor(0, 110, 0) : QColor(200, 0, 0)));
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(mark);
    mark.clear();
    // The lower triangle mirrors the upper one: tip just under the track, base 1 pixel above the
    // bottom edge.
    mark << QPointF(x, track.bottom() + 1.0) << QPointF(x - 5.0, height() - 1.0)
         << QPointF(x + 5.0, height() - 1.0);
    painter.drawPolygon(mark);
    // Inside or outside the range is told by a mark beside the pointer too, not by its colour alone.
    if (const QString sign = theme.verdictMark(inside); !sign.isEmpty()) {
        painter.setPen(Qt::black);
        const QFontMetricsF metrics(painter.font());
        const double w = metrics.horizontalAdvance(sign);
        // The sign goes 7 pixels to the right of the pointer, unless it would run past the
        // widget's right edge. In that case it goes 7 pixels to the left.
        const double left = x + 7.0 + w <= width() ? x + 7.0 : x - 7.0 - w;
        painter.drawText(QRectF(left, 0.0, w, height()), Qt::AlignVCenter | Qt::AlignLeft, sign);
    }
}
