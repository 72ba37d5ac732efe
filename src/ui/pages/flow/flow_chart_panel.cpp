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
// Each signal lane takes one unit of the signal chart's 0 to 6 height, and each row label sits at
// its lane's middle (lane + 0.5); the fill chart's two lanes fill its 0 to 2 height the same way.
constexpr int kBytesLane = 4;
constexpr int kInterruptLane = 3;
constexpr int kReturnLane = 2;
constexpr int kRtsLane = 1;
constexpr int kCtsLane = 0;
// Lanes of the fill chart.
constexpr int kFifoLane = 1;
constexpr int kBufferLane = 0;
// The scroll bar's integer range stands for the time the window can move through; refresh maps the
// window start onto 0..kScrollSteps and scrolled maps it back.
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
const QColor kInFlightColour{200, 200, 200}; // a byte on the line whose stop bit has not come yet
const QColor kCursorColour{0, 90, 255};

// A level over time as inverted-stairs points: each point holds the level before it.
QVector<StepPoint> levelPoints(const std::vector<rs232::LevelChange> &changes, double end, double low,
                               double high, double full)
{
    // An empty change list gives an empty series, so nothing is drawn for that level.
    QVector<StepPoint> points;
    if (changes.empty())
        return points;
    points.reserve(static_cast<qsizetype>(changes.size()) + 1);
    // The level is scaled by `full` and clamped to the lane's height: with full 16, level 8 lands
    // halfway between low and high, and level 20 stays at high.
    const auto y = [&](int level) { return low + (high - low) * std::clamp(level / full, 0.0, 1.0); };
    // The first point takes its own level, since nothing comes before it.
    points.push_back({changes.front().at, y(changes.front().level), QColor()});
    for (std::size_t i = 1; i < changes.size(); ++i)
        points.push_back({changes[i].at, y(changes[i - 1].level), QColor()});
    // The closing point carries the last level on to the run's end, or to the last change if that
    // is later, so the stair never stops short.
    points.push_back({std::max(end, changes.back().at), y(changes.back().level), QColor()});
    return points;
}

// The changes up to a step's instant, the level after the step's event last: a change later at the same
// instant is not shown yet.
std::vector<rs232::LevelChange> changesUpTo(const std::vector<rs232::LevelChange> &changes, double at,
                                            int levelAfter)
{
    // The changes must be in time order: the loop stops at the first one at or after `at`.
    std::vector<rs232::LevelChange> out;
    for (const rs232::LevelChange &change : changes) {
        // A change exactly at `at` is dropped and replaced by the level after the step's event.
        // For example, changes at 0, 10 and 20 with at 10 keep only the one at 0 and then add {10,
        // levelAfter}.
        if (change.at >= at)
            break;
        out.push_back(change);
    }
    // The closing change makes levelPoints end the stair at the cut instant with the level after
    // the event.
    out.push_back({at, levelAfter});
    return out;
}

// A flat line at height y from time 0 to `end`, used for the trigger level and the water marks.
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

    // The signal chart's left range 0..6 holds the six lanes, and its own left axis is hidden
    // because the row labels name the lanes.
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
    m_cursor = m_signals->addBars(QStringLiteral("flow_step_cursor"));

    // The fill chart's left range 0..2 holds the FIFO lane above the buffer lane.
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
    m_fillCursor = m_fill->addBars(QStringLiteral("flow_fill_step_cursor"));

    // Each chart's bottom range change goes through rangeChanged, which keeps the other chart on
    // the same time span and redraws.
    for (StepChart *chart : {m_signals, m_fill}) {
        addChartContextMenu(*chart, m_platform);
        connect(chart, &StepChart::bottomRangeChanged, this, [this, chart] { rangeChanged(chart); });
    }
    // On a language change the locale and the lane names are set again, then the charts are
    // redrawn so their wording follows.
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

    // The scroll bar's value drives scrolled; refresh sets its range and value with its signals
    // blocked.
    m_scroll = new QScrollBar(Qt::Horizontal);
    m_scroll->setObjectName(QStringLiteral("flow_scroll"));
    column->addWidget(m_scroll);
    connect(m_scroll, &QScrollBar::valueChanged, this, &FlowChartPanel::scrolled);

    auto *buttons = new QHBoxLayout;
    auto *copy = new QPushButton(pictures::icon(QStringLiteral("camera")), QString());
    copy->setObjectName(QStringLiteral("flow_copy"));
    language::follow(copy, [copy] { copy->setText(texts::copyView().trimmed()); });
    // Only the signal chart is copied as an image, not the fill chart.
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
    // setWindow clamps the span to the run's end, so this shows the run from 0 to runEnd().
    connect(whole, &QPushButton::clicked, this, [this] { setWindow(0.0, runEnd()); });
    buttons->addWidget(whole);
    auto *shrink = new QPushButton(pictures::icon(QStringLiteral("zoom_out")), QString());
    shrink->setObjectName(QStringLiteral("flow_shrink"));
    language::follow(shrink, [shrink] { shrink->setToolTip(tr("Kétszer akkora időtartam")); });
    auto *grow = new QPushButton(pictures::icon(QStringLiteral("zoom_in")), QString());
    grow->setObjectName(QStringLiteral("flow_grow"));
    language::follow(grow, [grow] { grow->setToolTip(tr("Feleakkora időtartam")); });
    // Zooming out doubles the span around the same centre, for example 100..200 becomes 50..250.
    // setWindow then clamps it to the run.
    connect(shrink, &QPushButton::clicked, this, [this] {
        const double span = windowTo() - windowFrom();
        setWindow(windowFrom() - span / 2.0, windowTo() + span / 2.0);
    });
    // Zooming in halves the span around the same centre, for example 100..200 becomes 125..175.
    // The span never falls below one bit time.
    connect(grow, &QPushButton::clicked, this, [this] {
        const double span = windowTo() - windowFrom();
        setWindow(windowFrom() + span / 4.0, windowTo() - span / 4.0);
    });
    // The copy button was already added to the row before the legend; this loop only sizes its
    // icon, so the zoom buttons follow the whole-run button at the end.
    for (QPushButton *button : {copy, shrink, grow}) {
        button->setIconSize(QSize(20, 20));
        if (button != copy)
            buttons->addWidget(button);
    }
    column->addLayout(buttons);
}

double FlowChartPanel::runEnd() const
{
    // With no run the window runs over 1.0. With a run, the end is never less than one bit time,
    // which setWindow's clamp of the span relies on.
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

// Any step cut and highlight from the previous run are dropped, because their event indices and
// instants belong to that run.
void FlowChartPanel::setRun(std::shared_ptr<const rs232::FlowRun> shown)
{
    m_run = std::move(shown);
    m_cut.reset();
    m_signals->clearHighlight();
    m_fill->clearHighlight();
    // A null run empties every series and bar on both charts and leaves the view as it was.
    if (!m_run) {
        for (StepSeries *series : m_signals->allSeries() + m_fill->allSeries())
            series->clear();
        for (ChartBars *bars : {m_bytes, m_interrupts, m_returnFrames, m_stalls, m_cursor, m_fillCursor})
            bars->clear();
        return;
    }
    drawLevels();
    const rs232::FlowRun &run = *m_run;
    const double end = runEnd();
    const rs232::FlowSettings &s = run.settings;
    const double fifoLow = rs232::laneLow(kFifoLane), fifoHigh = rs232::laneHigh(kFifoLane);
    const double bufferLow = rs232::laneLow(kBufferLane), bufferHigh = rs232::laneHigh(kBufferLane);
    m_triggerMark->clear();
    // The trigger line sits at trigger/rxFifo of the FIFO lane's height: with a trigger of 14 in a
    // 16-byte FIFO it is 7/8 of the way up.
    m_triggerMark->addPoints(markPoints(end, fifoLow + (fifoHigh - fifoLow) * s.trigger / s.rxFifo));
    // Water marks are drawn only in the two modes that act on them; in other modes both mark
    // series stay empty.
    const bool marks = s.flow == rs232::FlowControl::RtsCtsDriver || s.flow == rs232::FlowControl::XonXoff;
    m_highMark->clear();
    m_lowMark->clear();
    if (marks) {
        m_highMark->addPoints(markPoints(end, bufferLow + (bufferHigh - bufferLow) * s.highWater / s.buffer));
        m_lowMark->addPoints(markPoints(end, bufferLow + (bufferHigh - bufferLow) * s.lowWater / s.buffer));
    }
    // A new run is always shown whole.
    setWindow(0.0, end);
}

// What does not depend on the view: the few changes of RTS and the fill levels, up to the step cut.
void FlowChartPanel::drawLevels()
{
    // This needs a run: setRun and setStepCut call it only when m_run is set.
    const rs232::FlowRun &run = *m_run;
    const rs232::FlowSettings &s = run.settings;
    const rs232::FlowEvent *cut = m_cut ? &run.events[*m_cut] : nullptr;
    // In step mode every level stair ends at the cut event's instant, not at the run's end.
    const double end = cut ? cut->at : runEnd();
    const auto draw = [&](StepSeries *series, const std::vector<rs232::LevelChange> &changes, int after,
                          int lane, double full) {
        series->clear();
        series->addPoints(levelPoints(cut ? changesUpTo(changes, cut->at, after) : changes, end,
                                      rs232::laneLow(lane), rs232::laneHigh(lane), full));
    };
    draw(m_rts, run.rts, cut ? cut->rts : 0, kRtsLane, 1.0);
    // The CTS lane is drawn from the same RTS changes as the RTS lane, so it repeats the
    // receiver's RTS in the transmitter's lane.
    draw(m_cts, run.rts, cut ? cut->rts : 0, kCtsLane, 1.0);
    // The FIFO and buffer fills are scaled by their capacities, so a full FIFO or buffer reaches
    // the top of its lane.
    draw(m_fifoFill, run.fifoFill, cut ? cut->fifo : 0, kFifoLane, s.rxFifo);
    draw(m_bufferFill, run.bufferFill, cut ? cut->buffer : 0, kBufferLane, s.buffer);
}

void FlowChartPanel::setStepCut(std::optional<std::size_t> event)
{
    // An index past the run's events is treated like nullopt, so the whole run is shown again.
    if (!m_run || (event && *event >= m_run->events.size()))
        event.reset();
    m_cut = event;
    if (!m_run)
        return;
    drawLevels();
    double from = windowFrom(), to = windowTo();
    if (m_cut) {
        const double at = m_run->events[*m_cut].at;
        // The view only moves when the cursor is outside it. For example, with a view of 0..1000
        // and the cursor at 1500, the view becomes 1300..2300 and setWindow clamps it to the run.
        if (at < from || at > to) {
            // The cursor left the view: the view moves on with the same span, the cursor a fifth in.
            const double span = to - from;
            from = at - span / 5.0;
            to = from + span;
        }
    }
    setWindow(from, to);
}

void FlowChartPanel::setWindow(double from, double to)
{
    if (!m_run)
        return;
    const double end = runEnd();
    // The span stays between one bit time and the whole run. Then `from` is clamped so the window
    // ends inside the run: asking for -50..150 in a 1000 µs run gives 0..200.
    const double span = std::clamp(to - from, m_run->bitTime, end);
    from = std::clamp(from, 0.0, end - span);
    // A changed range is expected to come back through bottomRangeChanged and rangeChanged, which
    // refresh. An unchanged range is refreshed here directly, so a new cut or run is still drawn.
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
    // refresh itself sets both charts' ranges, and this guard keeps that from starting a second
    // refresh.
    if (m_refreshing)
        return;
    // Panning either chart moves the other with it.
    StepChart *other = chart == m_signals ? m_fill : m_signals;
    {
        // The blocker stops the other chart's range change from calling back here and bouncing the
        // range between the two charts.
        const QSignalBlocker blocker(other);
        other->setBottomRange(chart->bottomMin(), chart->bottomMax());
    }
    refresh();
}

void FlowChartPanel::refresh()
{
    if (!m_run || m_refreshing)
        return;
    // The flag is set for the whole redraw and cleared at the end; every path after this check
    // reaches that reset.
    m_refreshing = true;
    const rs232::FlowRun &run = *m_run;
    const double end = runEnd();
    double from = m_signals->bottomMin(), to = m_signals->bottomMax();
    // Panning or wheel zoom can leave the run or go below one bit time, so the range is pulled
    // back the same way setWindow does it.
    if (from < 0.0 || to > end || to - from < run.bitTime) {
        const double span = std::clamp(to - from, std::min(run.bitTime, end), end);
        from = std::clamp(from, 0.0, end - span);
        to = from + span;
        m_signals->setBottomRange(from, to);
    }
    m_fill->setBottomRange(from, to);
    // The time per pixel, for example 1000 µs over 500 px gives 2 µs. It lets the rs232 lane
    // functions reduce the points to the resolution shown, and the width of at least 1 px avoids
    // dividing by zero.
    const double width = std::max(1.0, m_signals->plotRect().width());
    const rs232::ViewWindow window{from, to, (to - from) / width};
    // In step mode the lines end at the cursor, and only what has happened by its event is marked.
    const std::optional<int> cut = m_cut ? std::optional<int>(static_cast<int>(*m_cut)) : std::nullopt;
    const double now = cut ? run.events[*m_cut].at : end;
    // In step mode an event has happened only if its index is at most the cut; a negative index
    // never counts as happened. With no cut everything has.
    const auto happened = [&](int event) { return !cut || (event >= 0 && event <= *cut); };
    // The lines are drawn only up to the cursor; when the cursor lies before the view, the drawn
    // window is empty and no line points are added.
    const rs232::ViewWindow drawn{from, std::min(to, now), window.perPixel};

    m_line->clear();
    m_returnLine->clear();
    if (drawn.to > drawn.from) {
        m_line->addPoints(form::stepPointsOf(rs232::sentLanePoints(run.sent, drawn, kLineLane)));
        // The return line in the return lane; its frames' bars over it name them.
        if (!run.returnLine.edges.empty()) {
            // The copy's end is set to the run's end before it is turned into lane points.
            rs232::Line returnLine = run.returnLine;
            returnLine.end = end;
            m_returnLine->addPoints(
                form::stepPointsOf(rs232::lineLanePoints(returnLine, drawn, kReturnLane)));
        } else {
            // With no return traffic, the return lane shows a flat line at its high level up to
            // `now`.
            m_returnLine->addPoints(markPoints(now, rs232::laneHigh(kReturnLane)));
        }
    }

    // Only the bytes whose frames reach into the view.
    QVector<ChartBar> bytes;
    // The bytes must be sorted by start. Searching from one frame before the view keeps a byte
    // that started earlier but is still on the line: with from 1000 and a frame time of 86.8,
    // bytes starting from 913.2 are taken.
    const auto first = std::lower_bound(run.bytes.begin(), run.bytes.end(), from - run.frameTime,
                                        [](const rs232::FlowByte &b, double t) { return b.start < t; });
    // Nine data bits reach 1FF hex and need three hex digits; the other framings fit in two.
    const int digits = run.settings.framing.dataBits > 8 ? 3 : 2;
    for (auto it = first; it != run.bytes.end() && it->start <= to; ++it) {
        // The loop stops at the first byte whose start event lies past the cut.
        if (!happened(it->startEvent))
            break;
        // A byte's colour tells its fate once the event that decided it has come.
        const QColor colour = !happened(it->arrivalEvent)             ? kInFlightColour
                              : !happened(it->fateEvent)              ? kReceivedColour
                              : it->fate == rs232::ByteFate::Overrun  ? kOverrunColour
                              : it->fate == rs232::ByteFate::Overflow ? kOverflowColour
                                                                      : kReceivedColour;
        // A byte still in flight gets a bar that ends at the cursor, so it grows as the steps go
        // on. The label is its value in upper-case hex, zero-padded.
        bytes.push_back({it->start, std::min(it->arrival, now), kBytesLane + 0.15, kBytesLane + 0.85, colour,
                         QStringLiteral("%1").arg(it->value, digits, 16, QLatin1Char('0')).toUpper()});
    }
    m_bytes->setBars(bytes);

    QVector<ChartBar> interrupts;
    for (const rs232::FlowInterrupt &irq : run.interrupts) {
        // An interrupt is kept if it overlaps the view and was raised by the cut. One not yet
        // handled runs on to `now` and gets no count label.
        if (irq.handled < from || irq.raised > to || !happened(irq.raisedEvent))
            continue;
        const bool timeout = irq.cause == rs232::InterruptCause::Timeout;
        const bool handled = happened(irq.handledEvent);
        interrupts.push_back({irq.raised, handled ? irq.handled : now, kInterruptLane + 0.2,
                              kInterruptLane + 0.8, timeout ? kTimeoutColour : kTriggerColour,
                              timeout   ? tr("idő")
                              : handled ? QString::number(irq.moved)
                                        : QString()});
    }
    // The bars are ordered by start time, whatever order run.interrupts holds them in.
    std::sort(interrupts.begin(), interrupts.end(),
              [](const ChartBar &a, const ChartBar &b) { return a.x0 < b.x0; });
    m_interrupts->setBars(interrupts);

    QVector<ChartBar> frames;
    // Return frames are not limited to the view, only to what was sent by the cut; each is named
    // XOFF or XON by its value.
    for (const rs232::ReturnFrame &frame : run.returnFrames)
        if (happened(frame.sentEvent) && frame.start < now)
            frames.push_back({frame.start, std::min(frame.end, now), rs232::laneLow(kReturnLane),
                              rs232::laneHigh(kReturnLane), kReturnFrameColour,
                              frame.value == rs232::kXoff ? QStringLiteral("XOFF") : QStringLiteral("XON")});
    m_returnFrames->setBars(frames);
    QVector<ChartBar> stalls;
    // Stalls are cut only by time, not by events, and are drawn as grey bars over the CTS lane.
    for (const rs232::Stall &stall : run.stalls)
        if (stall.from < now)
            stalls.push_back({stall.from, std::min(stall.to, now), rs232::laneLow(kCtsLane),
                              rs232::laneHigh(kCtsLane), kStallColour, tr("az adó vár")});
    m_stalls->setBars(stalls);
    QVector<ChartBar> cursor, fillCursor;
    // The cursor is a zero-width bar through each chart's full height; without a cut both cursor
    // bar lists are set empty.
    if (cut) {
        cursor.push_back({now, now, 0.0, 6.0, kCursorColour, QString()});
        fillCursor.push_back({now, now, 0.0, 2.0, kCursorColour, QString()});
    }
    m_cursor->setBars(cursor);
    m_fillCursor->setBars(fillCursor);

    const double span = to - from;
    // Without the blocker, setting the value would call scrolled and then setWindow from inside
    // this redraw.
    const QSignalBlocker blocker(m_scroll);
    // The room is the time the window can still move through. With an end of 1000 and a span of
    // 200, the room is 800: the page step is 2000, and a start of 400 gives a value of 5000.
    const double room = std::max(0.0, end - span);
    m_scroll->setRange(0, room > 0.0 ? kScrollSteps : 0);
    m_scroll->setPageStep(std::max(1, static_cast<int>(kScrollSteps * span / end)));
    // When the window covers the whole run, the range and value are both 0.
    m_scroll->setValue(room > 0.0 ? static_cast<int>(std::lround(from / room * kScrollSteps)) : 0);
    m_refreshing = false;
}

void FlowChartPanel::scrolled(int value)
{
    if (!m_run)
        return;
    const double span = windowTo() - windowFrom();
    // This is the inverse of refresh's mapping: a value of 5000 with 800 µs of room gives a start
    // of 400, and the span is kept as it is.
    const double from = std::max(0.0, runEnd() - span) * value / kScrollSteps;
    setWindow(from, from + span);
}
