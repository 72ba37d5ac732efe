// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Stepping through a byte string run of "Szia!" 13 107 times (65 535 bytes): entering step mode (the
// receiver reads the line again keeping its events) and one step forward with the chart, the texts and
// the table row it updates, each with the repaint of the page.
//   QT_QPA_PLATFORM=offscreen build-release/bench/bench_stepping
#include "qt_benchmark_main.h"
#include "quiet_platform.h"
#include "ui/main_window.h"
#include "ui/pages/stream/stream_page.h"

#include <QApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {

StreamPage *longRun(MainWindow &form, int repeat)
{
    form.findChild<QTabWidget *>(QStringLiteral("qel_rs232_pc"))->setCurrentIndex(3);
    form.show();
    QApplication::processEvents();
    auto *page = form.findChild<StreamPage *>(QStringLiteral("stream_page"));
    form.findChild<QSpinBox *>(QStringLiteral("stream_repeat"))->setValue(repeat);
    while (page->busy())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return page;
}

void BM_EnterStepMode(benchmark::State &state)
{
    QuietPlatform platform;
    MainWindow form(platform);
    StreamPage *page = longRun(form, static_cast<int>(state.range(0)));
    auto *mode = form.findChild<QPushButton *>(QStringLiteral("stream_step_mode"));
    for (auto _ : state) {
        mode->click();
        page->repaint();
        state.PauseTiming();
        mode->click();
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(page->lastRun()->sent.frames.size());
}
BENCHMARK(BM_EnterStepMode)->Arg(1)->Arg(13107)->Unit(benchmark::kMillisecond);

void BM_OneStep(benchmark::State &state)
{
    QuietPlatform platform;
    MainWindow form(platform);
    StreamPage *page = longRun(form, static_cast<int>(state.range(0)));
    form.findChild<QPushButton *>(QStringLiteral("stream_step_mode"))->click();
    auto *next = form.findChild<QPushButton *>(QStringLiteral("stream_step_next"));
    auto *first = form.findChild<QPushButton *>(QStringLiteral("stream_step_first"));
    for (auto _ : state) {
        if (!next->isEnabled()) {
            state.PauseTiming();
            first->click();
            state.ResumeTiming();
        }
        next->click();
        page->repaint();
    }
}
BENCHMARK(BM_OneStep)->Arg(1)->Arg(13107)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
