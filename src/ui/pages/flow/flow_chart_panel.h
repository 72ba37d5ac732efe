// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "stream/flow_run.h"

#include <QWidget>

#include <memory>
#include <optional>

class ChartBars;
class Platform;
class QScrollBar;
class StepChart;
class StepSeries;

// The flow control page's two charts over one time axis: the signals (the line with every byte's fate,
// the interrupts, the return line with its XON/XOFF frames, RTS and CTS with the transmitter's stalls)
// and the fill of the receive FIFO and of the program's buffer with the trigger level and the water marks.
// A scroll bar and the zoom buttons under them move both.
class FlowChartPanel : public QWidget
{
    Q_OBJECT

public:
    explicit FlowChartPanel(Platform &platform, QWidget *parent = nullptr);

    // The run drawn, seen whole.
    void setRun(std::shared_ptr<const rs232::FlowRun> shown);
    // Shows the time from `from` to `to` (microseconds), held on the run.
    void setWindow(double from, double to);
    double windowFrom() const;
    double windowTo() const;
    // Outlines a stretch of time on both charts (a byte chosen in the table).
    void highlight(double from, double to);
    // Step mode: the run drawn only up to its event at this index (the run's events), with a cursor line
    // at its instant; the view moves with the cursor. nullopt: the whole run again.
    void setStepCut(std::optional<std::size_t> event);

private:
    void refresh();
    // The levels that do not depend on the view, whole or up to the step cut.
    void drawLevels();
    void rangeChanged(StepChart *chart);
    void scrolled(int value);
    double runEnd() const;

    Platform &m_platform;
    std::shared_ptr<const rs232::FlowRun> m_run;
    StepChart *m_signals = nullptr;
    StepChart *m_fill = nullptr;
    StepSeries *m_line = nullptr;
    StepSeries *m_returnLine = nullptr;
    StepSeries *m_rts = nullptr;
    StepSeries *m_cts = nullptr;
    ChartBars *m_bytes = nullptr;
    ChartBars *m_interrupts = nullptr;
    ChartBars *m_returnFrames = nullptr;
    ChartBars *m_stalls = nullptr;
    StepSeries *m_fifoFill = nullptr;
    StepSeries *m_triggerMark = nullptr;
    StepSeries *m_bufferFill = nullptr;
    StepSeries *m_highMark = nullptr;
    StepSeries *m_lowMark = nullptr;
    ChartBars *m_cursor = nullptr;
    ChartBars *m_fillCursor = nullptr;
    std::optional<std::size_t> m_cut;
    QScrollBar *m_scroll = nullptr;
    bool m_refreshing = false;
};
