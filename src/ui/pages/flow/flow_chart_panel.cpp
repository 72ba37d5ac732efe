// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/pages/flow/flow_chart_panel.h"

#include "stream/stream_view.h"
#include "ui/Platform.h"
#include "ui/chart_commands.h"
#include "ui/form_builder.h"
#include "ui/language.h"
#include "ui/pictures.h"
#include "ui/texts.h"
#include "widgets/chartbars.h"
#include "widgets/stepchart.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Lanes of the signal chart, top to bottom.
constexpr int kLineLane = 5;
constexpr int kBytesLane = 4;
constexpr int kInterruptLane = 3;
constexpr int kReturnLane = 2;
constexpr int kRtsLane = 1;
constexpr int kCtsLane = 0;
// Lanes of the fill chart.
constexpr int kFifoLane = 1;
constexpr int kBufferLane = 0;
constexpr int kScrollSteps = 10000;

const QColor kReceivedColour{150, 210, 150};
const QColor kOverrunColour{220, 40, 40};
const QColor kOverflowColour{240, 150, 30};
const QColor kTriggerColour{60, 110, 200};
const QColor kTimeoutColour{150, 80, 180};
const QColor kReturnFrameColour{240, 200, 60, 110}; // see-through: the frame's bits show under it
const QColor kStallColour{128, 128, 128, 90};
const QColor kFillColour{9, 135, 183};
const QColor kMarkColour{200, 30, 30};
const QColor kLowMarkColour{30, 150, 60};

// A level over time as inverted-stairs points: each point holds the level before it.
QVector<StepPoint> levelPoints(const std::vector<rs232::LevelChange> &changes, double end, double low,
                               double high, double full)
{
    QVector<StepPoint> points;
    if (changes.empty())
        return points;
    points.reserve(static_cast<qsizetype>(changes.size()) + 1);
    const auto y = [&](int level) { return low + (high - low) * std::clamp(level / full, 0.0, 1.0); };
    points.push_back({changes.front().at, y(changes.front().level), QColor()});
    for (std::size_t i = 1; i < changes.size(); ++i)
        points.push_back({changes[i].at, y(changes[i - 1].level), QColor()});
    points.push_back({std::max(end, changes.back().at), y(changes.back().level), QColor()});
    return points;
}

QVector<StepPoint> markPoints(double end, double y)
{
    return {{0.0, y, QColor()}, {end, y, QColor()}};
}

} // namespace

FlowChartPanel::FlowChartPanel(Platform &platform, QWidget *parent) : QWidget(parent), m_platform(platform)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    m_signals = new StepChart;
    m_signals->setObjectName(QStringLiteral("flow_chart"));
    m_signals->setMinimumHeight(190);
    m_signals->setLeftMin(0.0);
    m_signals->setLeftMax(6.0);
    m_signals->setLeftAxisVisible(false);
    m_signals->setRowLabelWidth(86);
    m_signals->setBottomTimeAxis(true);
    m_signals->setPanningEnabled(true);
    m_signals->setWheelZoomEnabled(true);
    m_line = m_signals->addSeries(QStringLiteral("flow_line"), Qt::black, 1);
    m_returnLine = m_signals->addSeries(QStringLiteral("flow_return_line"), Qt::black, 1);
    m_rts = m_signals->addSeries(QStringLiteral("flow_rts"), form::kRtsLineColour, 2);
    m_cts = m_signals->addSeries(QStringLiteral("flow_cts"), form::kCtsLineColour, 2);
    m_bytes = m_signals->addBars(QStringLiteral("flow_bytes"));
    m_interrupts = m_signals->addBars(QStringLiteral("flow_interrupts"));
    m_returnFrames = m_signals->addBars(QStringLiteral("flow_return_frames"));
    m_stalls = m_signals->addBars(QStringLiteral("flow_stalls"));

    m_fill = new StepChart;
    m_fill->setObjectName(QStringLiteral("flow_fill_chart"));
    m_fill->setMinimumHeight(110);
    m_fill->setLeftMin(0.0);
    m_fill->setLeftMax(2.0);
    m_fill->setLeftAxisVisible(false);
    m_fill->setRowLabelWidth(86);
    m_fill->setBottomTimeAxis(true);
    m_fill->setPanningEnabled(true);
    m_fill->setWheelZoomEnabled(true);
    m_triggerMark = m_fill->addSeries(QStringLiteral("flow_trigger_mark"), kMarkColour, 1);
    m_highMark = m_fill->addSeries(QStringLiteral("flow_high_mark"), kMarkColour, 1);
    m_lowMark = m_fill->addSeries(QStringLiteral("flow_low_mark"), kLowMarkColour, 1);
    m_fifoFill = m_fill->addSeries(QStringLiteral("flow_fifo_fill"), kFillColour, 2);
    m_bufferFill = m_fill->addSeries(QStringLiteral("flow_buffer_fill"), kFillColour, 2);

    for (StepChart *chart : {m_signals, m_fill}) {
        addChartContextMenu(*chart, m_platform);
        connect(chart, &StepChart::bottomRangeChanged, this, [this, chart] { rangeChanged(chart); });
    }
    language::follow(m_signals, [this] {
        const QLocale locale = language::localeFor(language::currentLanguage());
        m_signals->setLocale(locale);
        m_fill->setLocale(locale);
        m_signals->setRowLabels({{kLineLane + 0.5, tr("Vonal")},
                                 {kBytesLane + 0.5, tr("Bájtok")},
                                 {kInterruptLane + 0.5, tr("Megszakítás")},
                                 {kReturnLane + 0.5, tr("Visszirány")},
                                 {kRtsLane + 0.5, tr("RTS (vevő)")},
                                 {kCtsLane + 0.5, tr("CTS (adó)")}});
        m_fill->setRowLabels({{kFifoLane + 0.5, tr("Vevő FIFO")}, {kBufferLane + 0.5, tr("Puffer")}});
        refresh();
    });
    column->addWidget(m_signals, 3);
    column->addWidget(m_fill, 2);

    m_scroll = new QScrollBar(Qt::Horizontal);
    m_scroll->setObjectName(QStringLiteral("flow_scroll"));
    column->addWidget(m_scroll);
    connect(m_scroll, &QScrollBar::valueChanged, this, &FlowChartPanel::scrolled);

    auto *buttons = new QHBoxLayout;
    auto *copy = new QPushButton(pictures::icon(QStringLiteral("camera")), QString());
    copy->setObjectName(QStringLiteral("flow_copy"));
    language::follow(copy, [copy] { copy->setText(texts::copyView().trimmed()); });
    connect(copy, &QPushButton::clicked, this, [this] { CopyChartImage(m_platform, *m_signals); });
    buttons->addWidget(copy);
    auto *legend = new QLabel;
    legend->setObjectName(QStringLiteral("flow_legend"));
    language::follow(legend, [legend] {
        legend->setText(tr("<span style='background:#96d296'>&nbsp;megérkezett&nbsp;</span> "
                           "<span style='background:#dc2828;color:white'>&nbsp;túlfutás&nbsp;</span> "
                           "<span style='background:#f0961e'>&nbsp;puffer megtelt&nbsp;</span> "
                           "&nbsp;<span style='color:#c81e1e'>━</span> trigger, felső vízjel "
                           "<span style='color:#1e963c'>━</span> alsó vízjel"));
    });
    buttons->addWidget(legend, 1);
    auto *whole = new QPushButton;
    whole->setObjectName(QStringLiteral("flow_whole"));
    language::follow(whole, [whole] { whole->setText(tr("Teljes futás")); });
    connect(whole, &QPushButton::clicked, this, [this] { setWindow(0.0, runEnd()); });
    buttons->addWidget(whole);
    auto *shrink = new QPushButton(pictures::icon(QStringLiteral("zoom_out")), QString());
    shrink->setObjectName(QStringLiteral("flow_shrink"));
    language::follow(shrink, [shrink] { shrink->setToolTip(tr("Kétszer akkora időtartam")); });
    auto *grow = new QPushButton(pictures::icon(QStringLiteral("zoom_in")), QString());
    grow->setObjectName(QStringLiteral("flow_grow"));
    language::follow(grow, [grow] { grow->setToolTip(tr("Feleakkora időtartam")); });
    connect(shrink, &QPushButton::clicked, this, [this] {
        const double span = windowTo() - windowFrom();
        setWindow(windowFrom() - span / 2.0, windowTo() + span / 2.0);
    });
    connect(grow, &QPushButton::clicked, this, [this] {
        const double span = windowTo() - windowFrom();
        setWindow(windowFrom() + span / 4.0, windowTo() - span / 4.0);
    });
    for (QPushButton *button : {copy, shrink, grow}) {
        button->setIconSize(QSize(20, 20));
        if (button != copy)
            buttons->addWidget(button);
    }
    column->addLayout(buttons);
}

double FlowChartPanel::runEnd() const
{
    return m_run ? std::max(m_run->end, m_run->bitTime) : 1.0;
}

double FlowChartPanel::windowFrom() const
{
    return m_signals->bottomMin();
}

double FlowChartPanel::windowTo() const
{
    return m_signals->bottomMax();
}

void FlowChartPanel::setRun(std::shared_ptr<const rs232::FlowRun> shown)
{
    m_run = std::move(shown);
    m_signals->clearHighlight();
    m_fill->clearHighlight();
    if (!m_run) {
        for (StepSeries *series : m_signals->allSeries() + m_fill->allSeries())
            series->clear();
        for (ChartBars *bars : {m_bytes, m_interrupts, m_returnFrames, m_stalls})
            bars->clear();
        return;
    }
    // What does not depend on the view: the few changes of RTS and the fill levels.
    const rs232::FlowRun &run = *m_run;
    const double end = runEnd();
    m_rts->clear();
    m_rts->addPoints(levelPoints(run.rts, end, rs232::laneLow(kRtsLane), rs232::laneHigh(kRtsLane), 1.0));
    m_cts->clear();
    m_cts->addPoints(levelPoints(run.rts, end, rs232::laneLow(kCtsLane), rs232::laneHigh(kCtsLane), 1.0));
    const rs232::FlowSettings &s = run.settings;
    const double fifoLow = rs232::laneLow(kFifoLane), fifoHigh = rs232::laneHigh(kFifoLane);
    const double bufferLow = rs232::laneLow(kBufferLane), bufferHigh = rs232::laneHigh(kBufferLane);
    m_fifoFill->clear();
    m_fifoFill->addPoints(levelPoints(run.fifoFill, end, fifoLow, fifoHigh, s.rxFifo));
    m_triggerMark->clear();
    m_triggerMark->addPoints(markPoints(end, fifoLow + (fifoHigh - fifoLow) * s.trigger / s.rxFifo));
    m_bufferFill->clear();
    m_bufferFill->addPoints(levelPoints(run.bufferFill, end, bufferLow, bufferHigh, s.buffer));
    const bool marks = s.flow == rs232::FlowControl::RtsCtsDriver || s.flow == rs232::FlowControl::XonXoff;
    m_highMark->clear();
    m_lowMark->clear();
    if (marks) {
        m_highMark->addPoints(markPoints(end, bufferLow + (bufferHigh - bufferLow) * s.highWater / s.buffer));
        m_lowMark->addPoints(markPoints(end, bufferLow + (bufferHigh - bufferLow) * s.lowWater / s.buffer));
    }
    setWindow(0.0, end);
}

void FlowChartPanel::setWindow(double from, double to)
{
    if (!m_run)
        return;
    const double end = runEnd();
    const double span = std::clamp(to - from, m_run->bitTime, end);
    from = std::clamp(from, 0.0, end - span);
    const bool unchanged = from == windowFrom() && from + span == windowTo();
    m_signals->setBottomRange(from, from + span);
    if (unchanged)
        refresh();
}

void FlowChartPanel::highlight(double from, double to)
{
    m_signals->setHighlight(from, to);
    m_fill->setHighlight(from, to);
}

void FlowChartPanel::rangeChanged(StepChart *chart)
{
    if (m_refreshing)
        return;
    // Panning either chart moves the other with it.
    StepChart *other = chart == m_signals ? m_fill : m_signals;
    {
        const QSignalBlocker blocker(other);
        other->setBottomRange(chart->bottomMin(), chart->bottomMax());
    }
    refresh();
}

void FlowChartPanel::refresh()
{
    if (!m_run || m_refreshing)
        return;
    m_refreshing = true;
    const rs232::FlowRun &run = *m_run;
    const double end = runEnd();
    double from = m_signals->bottomMin(), to = m_signals->bottomMax();
    if (from < 0.0 || to > end || to - from < run.bitTime) {
        const double span = std::clamp(to - from, std::min(run.bitTime, end), end);
        from = std::clamp(from, 0.0, end - span);
        to = from + span;
        m_signals->setBottomRange(from, to);
    }
    m_fill->setBottomRange(from, to);
    const double width = std::max(1.0, m_signals->plotRect().width());
    const rs232::ViewWindow window{from, to, (to - from) / width};

    m_line->clear();
    m_line->addPoints(form::stepPointsOf(rs232::sentLanePoints(run.sent, window, kLineLane)));
    // The return line in the return lane; its frames' bars over it name them.
    m_returnLine->clear();
    if (!run.returnLine.edges.empty()) {
        rs232::Line returnLine = run.returnLine;
        returnLine.end = end;
        m_returnLine->addPoints(form::stepPointsOf(rs232::lineLanePoints(returnLine, window, kReturnLane)));
    } else {
        m_returnLine->addPoints(markPoints(end, rs232::laneHigh(kReturnLane)));
    }

    // Only the bytes whose frames reach into the view.
    QVector<ChartBar> bytes;
    const auto first = std::lower_bound(run.bytes.begin(), run.bytes.end(), from - run.frameTime,
                                        [](const rs232::FlowByte &b, double t) { return b.start < t; });
    const int digits = run.settings.framing.dataBits > 8 ? 3 : 2;
    for (auto it = first; it != run.bytes.end() && it->start <= to; ++it) {
        const QColor colour = it->fate == rs232::ByteFate::Overrun    ? kOverrunColour
                              : it->fate == rs232::ByteFate::Overflow ? kOverflowColour
                                                                      : kReceivedColour;
        bytes.push_back({it->start, it->arrival, kBytesLane + 0.15, kBytesLane + 0.85, colour,
                         QStringLiteral("%1").arg(it->value, digits, 16, QLatin1Char('0')).toUpper()});
    }
    m_bytes->setBars(bytes);

    QVector<ChartBar> interrupts;
    for (const rs232::FlowInterrupt &irq : run.interrupts) {
        if (irq.handled < from || irq.raised > to)
            continue;
        const bool timeout = irq.cause == rs232::InterruptCause::Timeout;
        interrupts.push_back({irq.raised, irq.handled, kInterruptLane + 0.2, kInterruptLane + 0.8,
                              timeout ? kTimeoutColour : kTriggerColour,
                              timeout ? tr("idő") : QString::number(irq.moved)});
    }
    std::sort(interrupts.begin(), interrupts.end(),
              [](const ChartBar &a, const ChartBar &b) { return a.x0 < b.x0; });
    m_interrupts->setBars(interrupts);

    QVector<ChartBar> frames;
    for (const rs232::ReturnFrame &frame : run.returnFrames)
        frames.push_back({frame.start, frame.end, rs232::laneLow(kReturnLane), rs232::laneHigh(kReturnLane),
                          kReturnFrameColour,
                          frame.value == rs232::kXoff ? QStringLiteral("XOFF") : QStringLiteral("XON")});
    m_returnFrames->setBars(frames);
    QVector<ChartBar> stalls;
    for (const rs232::Stall &stall : run.stalls)
        stalls.push_back({stall.from, stall.to, rs232::laneLow(kCtsLane), rs232::laneHigh(kCtsLane),
                          kStallColour, tr("az adó vár")});
    m_stalls->setBars(stalls);

    const double span = to - from;
    const QSignalBlocker blocker(m_scroll);
    const double room = std::max(0.0, end - span);
    m_scroll->setRange(0, room > 0.0 ? kScrollSteps : 0);
    m_scroll->setPageStep(std::max(1, static_cast<int>(kScrollSteps * span / end)));
    m_scroll->setValue(room > 0.0 ? static_cast<int>(std::lround(from / room * kScrollSteps)) : 0);
    m_refreshing = false;
}

void FlowChartPanel::scrolled(int value)
{
    if (!m_run)
        return;
    const double span = windowTo() - windowFrom();
    const double from = std::max(0.0, runEnd() - span) * value / kScrollSteps;
    setWindow(from, from + span);
}
