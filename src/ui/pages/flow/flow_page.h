// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "stream/flow_run.h"

#include <QWidget>

#include <atomic>
#include <memory>
#include <optional>

class BackgroundWork;
class FlowChartPanel;
class FlowTableModel;
class Platform;
class QComboBox;
class ElidedLabel;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableView;
class StepBar;

// The flow control page: a string of bytes sent to a receiving UART with its FIFO, an interrupt handler
// that comes late, a program that reads at its own pace, and the flow control that holds the transmitter
// back in time. It shows the signals and the fill of the FIFO and the buffer over time, every byte's fate
// in a table, and why bytes were lost and what would have saved them. Every change of a setting runs again;
// a long run goes to a worker, and the newest settings win. Step mode goes through the run's events.
class FlowPage : public QWidget
{
    Q_OBJECT

public:
    explicit FlowPage(Platform &platform, QWidget *parent = nullptr);
    ~FlowPage() override;

    // The last run shown, if the settings could be run.
    const rs232::FlowRun *lastRun() const { return m_run.get(); }
    // A run is under way on the worker; the last one stays shown meanwhile.
    bool busy() const;

Q_SIGNALS:
    // A run's result was shown (a new run, or the settings' refusal).
    void runShown();

private:
    void buildSettings(QWidget *box);
    void fifoChosen();
    void bufferChanged();
    // The settings as the fields hold them, or why they cannot be run (worded for the page).
    std::optional<rs232::FlowSettings> readSettings(QString *problem) const;
    void run();
    void showRun(std::shared_ptr<const rs232::FlowRun> run);
    void showFailure(const QString &problem);
    void showBusy();
    void showRow(int row);
    void showSummary();
    // Step mode: the run's events, kept with it, one at a time.
    void stepModeChanged(bool on);
    void showStep(int position);

    Platform &m_platform;
    QLineEdit *m_text = nullptr;
    QSpinBox *m_repeat = nullptr;
    QComboBox *m_rate = nullptr;
    QComboBox *m_format = nullptr;
    QComboBox *m_txFifo = nullptr;
    QComboBox *m_rxFifo = nullptr;
    QComboBox *m_trigger = nullptr;
    QSpinBox *m_latency = nullptr;
    QSpinBox *m_buffer = nullptr;
    QSpinBox *m_high = nullptr;
    QSpinBox *m_low = nullptr;
    QSpinBox *m_reader = nullptr;
    QSpinBox *m_stall = nullptr;
    QComboBox *m_flow = nullptr;
    ElidedLabel *m_problem = nullptr;
    FlowChartPanel *m_chart = nullptr;
    QTableView *m_table = nullptr;
    FlowTableModel *m_model = nullptr;
    ElidedLabel *m_summary = nullptr;
    QLabel *m_busy = nullptr;
    StepBar *m_stepBar = nullptr;
    bool m_stepSelecting = false; // a step selects its byte's table row: the view follows the cursor
    BackgroundWork *m_runs = nullptr;
    // The run under way on the worker: raised when newer settings or closing the page make it useless.
    std::shared_ptr<std::atomic<bool>> m_stop;
    bool m_runPending = false; // settings changed while a run was under way: run them when it ends
    int m_runGeneration = 0;
    std::shared_ptr<const rs232::FlowRun> m_run;
    bool m_building = true; // no run while the fields are being made
};
