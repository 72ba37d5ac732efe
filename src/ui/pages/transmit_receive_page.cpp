// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/pages/transmit_receive_page.h"

#include "core/sim_charts.h"
#include "core/vcd.h"
#include "core/verdict.h"
#include "ui/Platform.h"
#include "ui/chart_commands.h"
#include "ui/file_reasons.h"
#include "ui/form_builder.h"
#include "ui/pages/channel_result_panel.h"
#include "ui/pages/channel_settings_panel.h"
#include "ui/pages/link_step.h"
#include "ui/step_bar.h"
#include "ui/step_controller.h"
#include "ui/texts.h"
#include "widgets/chartbars.h"
#include "ui/theme.h"
#include "widgets/rtfview.h"
#include "widgets/stepchart.h"

#include <QAction>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QTabBar>
#include <QTabWidget>

#include <array>

namespace {

// Empties a series and fills it with the points of a run.
void fill(StepSeries *series, const std::vector<rs232::SignalPoint> &points)
{
    // Clears the series before adding, so repeated fills replace the points and never add to them.
    series->clear();
    series->addPoints(form::stepPointsOf(points));
}

// A new time range for a chart. The maximum is first brought to 0 or above, so that the new minimum
// (always below 0) is never refused for lying above the old maximum.
void setTimeAxis(StepChart *chart, double minimum, double maximum)
{
    // Example: an old range of −50 to −10 with a new range of −200 to 900. The maximum is first
    // raised to 0, then the minimum is set to −200, then the maximum to 900.
    if (chart->bottomMax() < 0)
        chart->setBottomMax(0);
    chart->setBottomMin(minimum);
    chart->setBottomMax(maximum);
}

// The middle of each of the four lanes, top to bottom.
constexpr double kLanes[] = {3.5, 2.5, 1.5, 0.5};
// Where the second channel's result stands on the result page, under the rule between the two.
constexpr int kSecondResultTop = 314;
// Where the step controls stand on the run page: under the chart pages' buttons.
constexpr QRect kStepBarGeometry(30, 572, 822, 58);

} // namespace

// Builds four tabs: the description, the settings of channel 1, the settings of channel 2, and the
// run page. The run page holds its own side tabs: four chart pages and the results page, with the
// colour legend, the run button and the step bar beneath them.
TransmitReceivePage::TransmitReceivePage(Platform &platform, QWidget *parent)
    : QWidget(parent), m_platform(platform)
{
    using form::addPage;
    QTabWidget *pages =
        form::fillingPageControl(this, QStringLiteral("qel_rs232_pc_szim_pc"), QTabWidget::North);
    buildDescriptionPage(
        addPage(pages, QStringLiteral("TabSheet6"), [] { return tr("Szimuláció leírása"); }));
    for (int c = 0; c < 2; ++c) {
        // Each panel is told its channel number, 1 or 2. Index c holds channel c + 1.
        m_settings[c] = new ChannelSettingsPanel(c + 1);
        addPage(pages, m_settings[c], QLatin1String(c == 0 ? "TabSheet1" : "TabSheet3"),
                [c] { return tr("%1. csatorna beállításai").arg(c + 1); });
    }

    QWidget *runPage = addPage(pages, QStringLiteral("TabSheet5"), [] { return tr("Szimuláció"); });
    QTabWidget *runPages = form::pageControl(runPage, QStringLiteral("PageControl1"), QTabWidget::West);
    runPages->setGeometry(2, 2, 858, 634);
    // Five long captions share the left edge above the legend strip: a pixel smaller, they fit.
    QFont tabFont;
    tabFont.setPixelSize(10);
    runPages->tabBar()->setFont(tabFont);
    buildRunChartPages(runPages);
    // The results page comes after the four chart pages, so it is the last side tab.
    QWidget *results =
        addPage(runPages, QStringLiteral("TabSheet8"), [] { return tr("Adatkommunikáció eredménye"); });
    m_results[0] = new ChannelResultPanel(1, results);
    // The rule stands 6 pixels above the second panel, at y = 308, and is 800 pixels wide.
    form::rule(results, 6, kSecondResultTop - 6, 800);
    m_results[1] = new ChannelResultPanel(2, results);
    m_results[1]->move(0, kSecondResultTop);
    buildColourLegendStrip(runPage);

    // The step controls stand under the charts, in the room below their buttons, on every chart page.
    m_stepBar = new StepBar(QStringLiteral("link"), this, runPage);
    m_stepBar->setGeometry(kStepBarGeometry);
    // Stepping stays unavailable until run() has produced a run to step through.
    m_stepBar->setStepAvailable(false);
    // The bar is hidden only on the results page. raise keeps it stacked above its sibling widgets
    // on the run page.
    const auto showStepBar = [this, runPages, results](int) {
        m_stepBar->setVisible(runPages->currentWidget() != results);
        m_stepBar->raise();
    };
    connect(runPages, &QTabWidget::currentChanged, this, showStepBar);
    // Called once by hand, because currentChanged does not fire for the page that is already
    // current.
    showStepBar(runPages->currentIndex());
    // Turning step mode on or off rebuilds or drops the stepping charts. Each change of position
    // redraws every chart up to that event.
    connect(m_stepBar, &StepBar::modeChanged, this, &TransmitReceivePage::stepModeChanged);
    connect(m_stepBar->controller(), &StepController::positionChanged, this, &TransmitReceivePage::showStep);
}

rs232::ChannelSettings TransmitReceivePage::channelSettings(int channel)
{
    // 2 selects the second panel, and every other value, including 1, selects the first.
    return m_settings[channel == 2 ? 1 : 0]->settings();
}

void TransmitReceivePage::buildDescriptionPage(QWidget *page)
{
    form::label(
        page, [] { return tr("1. csatorna"); }, 212, 38, true, QStringLiteral("Label201"));
    // The second chip picture stands mirrored across the arrows from the first, at x = 478 against
    // x = 202.
    form::picture(page, QStringLiteral("Image20"), QStringLiteral("chip"), QRect(202, 62, 103, 79));
    form::picture(page, QStringLiteral("Image22"), QStringLiteral("link_arrows"), QRect(311, 71, 159, 61));
    form::label(
        page, [] { return tr("2. csatorna"); }, 520, 38, true, QStringLiteral("Label202"));
    form::picture(page, QStringLiteral("Image21"), QStringLiteral("chip"), QRect(478, 62, 103, 79));
    // The view is kept so that descriptionView() can hand it out.
    m_description =
        form::descriptionView(page, QStringLiteral("qel_rs232_avsz_szimleir"), tr("RS232 szimuláció leírás"),
                              QRect(16, 160, 817, 537), form::kWindowColour);
}

void TransmitReceivePage::buildRunChartPages(QTabWidget *runPages)
{
    // One entry per chart page. The four entries differ only in their names, their row labels, the
    // print button's name and the RunChart they fill.
    struct ChartPage
    {
        const char *page, *key; // the page's name, and the key in its controls' names
        language::Text caption;
        // Row r is drawn on lane kLanes[r], so labels[0] names the top lane at 3.5.
        int labels[4]; // the row labels top to bottom, as indexes into the words below
        const char *printName;
        RunChart *view;
    };

    // The row labels' words, in the window's language.
    const auto rowWords = [] {
        return QStringList{tr("1. csatorna küldött"),
                           tr("2. csatorna küldött"),
                           tr("1. csatorna mintavétel"),
                           tr("2. csatorna mintavétel"),
                           tr("1. csatorna vett (2. cs. küldött)"),
                           tr("2. csatorna vett (1. cs. küldött)"),
                           tr("1. csatorna RTS/         2. csatorna CTS jel"),
                           tr("1. csatorna CTS/         2. csatorna RTS jel")};
    };
    // The enumerators follow the order of rowWords' list, so each one indexes its own caption.
    enum { sent1, sent2, sampling1, sampling2, received1, received2, rts1, cts1 };

    // Channel 1's chart shows what channel 2 sent above channel 1's sampling and reception.
    // Channel 2's chart is the mirror of this. The summary key is empty, so its names become
    // qel_rs232_avsz_chart and so on.
    const ChartPage pages[] = {
        {"TabSheet104",
         "cs1_",
         [] { return tr("1. csatorna"); },
         {sent2, sampling1, received1, sampling1},
         "nyomtat",
         &m_channelChart[0]},
        {"TabSheet105",
         "cs2_",
         [] { return tr("2. csatorna"); },
         {sent1, sampling2, received2, sampling2},
         "nyomtat",
         &m_channelChart[1]},
        {"TabSheet46",
         "handshake_",
         [] { return tr("Handshake viszonyok"); },
         {received2, sampling2, received1, sampling1},
         "nezetnyomtat",
         &m_handshakeChart},
        {"TabSheet7",
         "",
         [] { return tr("Adatkommunikáció összefoglalása"); },
         {received2, sampling2, received1, sampling1},
         "nyomtat",
         &m_summaryChart},
    };

    for (const ChartPage &p : pages) {
        // Builds object names as qel_rs232_avsz_ followed by the page key and a suffix, for
        // example qel_rs232_avsz_cs1_chart.
        const auto name = [&p](const char *suffix) {
            return QStringLiteral("qel_rs232_avsz_") + QLatin1String(p.key) + QLatin1String(suffix);
        };
        QWidget *page = form::addPage(runPages, QString::fromLatin1(p.page), p.caption);
        // The handshake page is recognised by the address of its RunChart, and gets the extra RTS
        // and CTS rows.
        const bool handshake = p.view == &m_handshakeChart;
        form::label(
            page, [] { return tr("Grafikon"); }, 20, 6, true);

        auto *chart = new StepChart(page);
        chart->setObjectName(name("chart"));
        chart->setGeometry(10, 24, 796, 478);
        chart->setBackgroundColor(form::kWindowColour);
        chart->setPlotBackground(Qt::white);
        // The rows are named by the labels beside the plot, so the level axis shows no numbers.
        chart->setLeftAxisVisible(false);
        // The handshake chart has room for six lanes, so RTS and CTS take the two top lanes, at
        // 5.5 and 4.5, above the usual four.
        chart->setLeftMax(handshake ? 6.0 : 4.0);
        chart->setLeftMin(0.0);
        chart->setBottomLabelFormat(QStringLiteral("#,##0µs"));
        // The maximum is set before the minimum, the same order that setTimeAxis keeps.
        chart->setBottomMax(1200);
        chart->setBottomMin(0);
        chart->setPanningEnabled(true);
        chart->setRowLabelWidth(116);

        if (handshake) {
            // Only the handshake chart gets m_rts and m_cts. They are added before the four row
            // series.
            m_rts =
                chart->addSeries(QStringLiteral("qel_rs232_avsz_handshake_srts"), form::kRtsLineColour, 2);
            m_cts =
                chart->addSeries(QStringLiteral("qel_rs232_avsz_handshake_scts"), form::kCtsLineColour, 2);
        }
        // The row indexes are copied into the lambda, because the pages array is local and ends
        // when this method returns. The labels are rebuilt from fresh translations each time the
        // language changes.
        language::follow(chart, [chart, handshake, rowWords, rows = std::to_array(p.labels)] {
            const QStringList words = rowWords();
            QVector<StepChart::RowLabel> labels;
            if (handshake) {
                labels.append({5.5, words.at(rts1)});
                labels.append({4.5, words.at(cts1)});
            }
            for (int row = 0; row < 4; ++row)
                labels.append({kLanes[row], words.at(rows[static_cast<std::size_t>(row)])});
            chart->setRowLabels(labels);
        });

        RunChart &view = *p.view;
        view.chart = chart;
        view.s1 = chart->addSeries(name("s1"), Qt::black, 2);
        view.s1m = chart->addSeries(name("s1m"), Qt::black, 2);
        view.s2 = chart->addSeries(name("s2"), Qt::black, 2);
        view.s2m = chart->addSeries(name("s2m"), Qt::black, 2);
        // The cursor bars stay empty except in step mode, where showStep draws the event's instant
        // on them.
        view.cursor = chart->addBars(name("step_cursor"));
        addChartContextMenu(*chart, m_platform);
        auto *saveSignals = new QAction(chart);
        language::follow(chart, [saveSignals] { saveSignals->setText(tr("Jelalakok mentése (VCD)…")); });
        saveSignals->setObjectName(chart->objectName() + QStringLiteral("_vcd"));
        // Disabled until the first run, because saveRunSignals needs m_lastRun. run() enables all
        // of them.
        saveSignals->setEnabled(false);
        connect(saveSignals, &QAction::triggered, this, &TransmitReceivePage::saveRunSignals);
        chart->addAction(saveSignals);
        // Kept so run() can enable the save action on all four charts at once.
        m_saveSignalsActions.append(saveSignals);

        QPushButton *copy = form::button(page, name("nezetmasol"), texts::copyView, QRect(35, 511, 178, 51),
                                         QStringLiteral("camera"));
        QPushButton *print = form::button(page, name(p.printName), texts::printView, QRect(219, 511, 178, 51),
                                          QStringLiteral("printer"));
        // The zoom buttons have no caption, only an icon. describeZoomButton below describes each
        // one.
        QPushButton *shrink = form::button(page, name("tengelycsok"), QString(), QRect(663, 511, 62, 51),
                                           QStringLiteral("zoom_out"));
        QPushButton *grow = form::button(page, name("tengelynov"), QString(), QRect(739, 511, 62, 51),
                                         QStringLiteral("zoom_in"));
        connect(copy, &QPushButton::clicked, this, [this, chart] { CopyChartImage(m_platform, *chart); });
        connect(print, &QPushButton::clicked, this, [this, chart] { PrintChartLandscape(m_platform, *chart); });
        form::describeZoomButton(shrink, false);
        form::describeZoomButton(grow, true);
        // Each button acts on the chart of its own page, captured by pointer.
        connect(shrink, &QPushButton::clicked, this, [chart] { shrinkTimeAxis(*chart); });
        connect(grow, &QPushButton::clicked, this, [chart] { growTimeAxis(*chart); });
    }
}

void TransmitReceivePage::buildColourLegendStrip(QWidget *page)
{
    // The legend strip sits at y = 639, under the side tabs, which end at 636.
    QFrame *legend = form::panel(page, QStringLiteral("Panel45"), QRect(3, 639, 406, 70));
    form::label(
        legend, [] { return tr("Színmagyarázat"); }, 8, 4, true, QStringLiteral("Label639"));
    using rs232::FrameSegment;
    const struct
    {
        const char *name;
        language::Text caption;
        QRect geometry;
        FrameSegment segment;
    } samples[] = {
        {"qel_rs232_avsz_szmagy_start", [] { return tr("start"); }, QRect(63, 23, 77, 17),
         FrameSegment::Start},
        {"qel_rs232_avsz_szmagy_stop", [] { return tr("stop"); }, QRect(63, 46, 77, 17), FrameSegment::Stop},
        {"qel_rs232_avsz_szmagy_adat", [] { return tr("adat"); }, QRect(173, 46, 77, 17), FrameSegment::Data},
        {"qel_rs232_avsz_szmagy_paritas", [] { return tr("paritás"); }, QRect(173, 23, 77, 17),
         FrameSegment::Parity},
        {"qel_rs232_avsz_szmagy_var", [] { return tr("busz tétlen/vár"); }, QRect(279, 46, 77, 17),
         FrameSegment::Idle},
    };
    // Each swatch follows the theme's colour for its frame segment, so a theme change recolours
    // the legend along with the charts.
    for (const auto &s : samples) {
        QFrame *panel = form::colourPanel(legend, QString::fromLatin1(s.name), s.caption, s.geometry);
        theme::followSegmentColour(panel, s.segment);
        // The black swatch's caption is written in white.
        if (s.segment == FrameSegment::Idle)
            if (auto *caption = panel->findChild<QLabel *>()) {
                QPalette white = caption->palette();
                white.setColor(QPalette::WindowText, Qt::white);
                caption->setPalette(white);
            }
    }

    QFrame *start = form::panel(page, QStringLiteral("Panel21"), QRect(424, 639, 421, 70));
    form::label(
        start, [] { return tr("Szimulációs folyamat elindítása"); }, 16, 32, true,
        QStringLiteral("Label297"));
    // The spaces around the caption are added outside tr, so the translations never carry them.
    QPushButton *run = form::button(
        start, QStringLiteral("qel_rs232_avsz_szim"),
        [] { return QStringLiteral("     ") + tr("Szimuláció") + QStringLiteral("            "); },
        QRect(232, 11, 178, 51), QStringLiteral("magnifier"));
    connect(run, &QPushButton::clicked, this, &TransmitReceivePage::run);
}

void TransmitReceivePage::run()
{
    // Step mode is switched off before a new run replaces the run being stepped.
    m_stepBar->setStepping(false);
    const rs232::ChannelSettings settings1 = channelSettings(1);
    const rs232::ChannelSettings settings2 = channelSettings(2);
    // Each channel's previous parity code goes into the run, and the codes the run returns are
    // kept for the next run. This is how they carry over from run to run.
    const rs232::LinkRun run = rs232::runLink(settings1, settings2, m_parityCode[0], m_parityCode[1]);
    m_parityCode[0] = run.channel(1).parityCode;
    m_parityCode[1] = run.channel(2).parityCode;
    m_results[0]->setParityCode(m_parityCode[0]);
    m_results[1]->setParityCode(m_parityCode[1]);

    // The charts are filled before the run is stored, and saving and stepping are enabled only
    // after that.
    fillRunCharts(run);
    m_lastRun = run;
    for (QAction *action : std::as_const(m_saveSignalsActions))
        action->setEnabled(true);
    m_stepBar->setStepAvailable(true);

    // Each channel is judged against the byte the other channel sent: channel 1 against the second
    // panel's byte, and channel 2 against the first panel's byte.
    const rs232::ChannelResult result1 = rs232::EvaluateChannel(run, 1, m_settings[1]->dataByte());
    const rs232::ChannelResult result2 = rs232::EvaluateChannel(run, 2, m_settings[0]->dataByte());
    m_results[0]->showResult(result1);
    m_results[1]->showResult(result2);
    // A channel that received no frame still gets showResult first, and is then blanked.
    if (result1.noFrame)
        m_results[0]->showBlank();
    if (result2.noFrame)
        m_results[1]->showBlank();
}

// Copies the charts of a run into the eighteen series, in the order the run computes them: what
// channel 2 received, what channel 1 received, the time axes, the channel charts, the handshake lines.
void TransmitReceivePage::fillRunCharts(const rs232::LinkRun &run)
{
    // Builds every chart from the run at once. fillRunCharts and stepModeChanged both build from
    // the same run, so step mode draws the same curves that are shown whole.
    const rs232::SimCharts charts = rs232::BuildSimCharts(run);

    // The result view that shows what a channel received offers the parity tab when its sender uses parity.
    m_results[1]->setParityTabShown(run.channel(1).settings.parity != rs232::ParityMode::None);
    fill(m_summaryChart.s1, charts.summary.s1);
    fill(m_handshakeChart.s1, charts.handshake.s1);
    fill(m_channelChart[1].s2, charts.channel2.s2);
    fill(m_summaryChart.s1m, charts.summary.s1m);
    fill(m_handshakeChart.s1m, charts.handshake.s1m);

    // The view for channel 2's reception offers the parity tab when channel 1 sends with parity,
    // and this view when channel 2 does.
    m_results[0]->setParityTabShown(run.channel(2).settings.parity != rs232::ParityMode::None);
    fill(m_summaryChart.s2, charts.summary.s2);
    fill(m_handshakeChart.s2, charts.handshake.s2);
    fill(m_channelChart[0].s2, charts.channel1.s2);
    fill(m_summaryChart.s2m, charts.summary.s2m);
    fill(m_handshakeChart.s2m, charts.handshake.s2m);

    // The time axes are set once the received rows are in. Each chart gets its own range from the
    // built charts.
    setTimeAxis(m_summaryChart.chart, charts.summary.axisMin, charts.summary.axisMax);
    setTimeAxis(m_handshakeChart.chart, charts.handshake.axisMin, charts.handshake.axisMax);
    setTimeAxis(m_channelChart[0].chart, charts.channel1.axisMin, charts.channel1.axisMax);
    setTimeAxis(m_channelChart[1].chart, charts.channel2.axisMin, charts.channel2.axisMax);

    fill(m_channelChart[0].s1, charts.channel1.s1);
    fill(m_channelChart[0].s1m, charts.channel1.s1m);
    fill(m_channelChart[0].s2m, charts.channel1.s2m);
    fill(m_channelChart[1].s1, charts.channel2.s1);
    fill(m_channelChart[1].s1m, charts.channel2.s1m);
    fill(m_channelChart[1].s2m, charts.channel2.s2m);

    // RTS and CTS exist only on the handshake chart.
    fill(m_rts, charts.rts);
    fill(m_cts, charts.cts);
}

// The line signals of the last run as a Value Change Dump, for a waveform viewer or logic analyser.
void TransmitReceivePage::saveRunSignals()
{
    // Before the first run there is nothing to save, so the action does nothing.
    if (!m_lastRun)
        return;
    // An empty name means the file dialog was cancelled.
    const QString fileName = vcdFileName(m_platform, tr("rs232_szimulacio.vcd"));
    if (fileName.isEmpty())
        return;
    // The header's time comes from the platform's clock, not from the system's, alongside a fixed
    // tool line.
    const rs232::VcdHeader header{
        m_platform.now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString(),
        "ZUNT QELMOS-RS232 V1.0"};
    const std::string text = rs232::WriteVcd(*m_lastRun, header);
    // Written beside the target and renamed over it only when complete, so that a failure leaves no
    // partial file behind.
    QSaveFile file(fileName);
    // The checks short-circuit: the write runs only after a successful open, and the commit only
    // after a successful write.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), static_cast<qint64>(text.size())) < 0 ||
        !file.commit()) {
        // The reason is read while the failed step's error is still on the file, before
        // cancelWriting.
        const QString reason = saveFailureReason(lastFileError(), file.errorString());
        file.cancelWriting();
        m_platform.showMessage(Platform::MessageKind::Error,
                               tr("A jelalakok nem menthetők ide:\n%1\n\n%2")
                                   .arg(QFileInfo(fileName).absoluteFilePath(), reason));
    }
}

void TransmitReceivePage::stepModeChanged(bool on)
{
    StepController *steps = m_stepBar->controller();
    // Leaving step mode, or entering it with no run, clears the controller. The charts are
    // repaired only if stepping had clipped them.
    if (!on || !m_lastRun) {
        steps->clear();
        if (m_stepCharts) {
            // The clipped series are replaced by a full redraw of the last run, and every cursor
            // is emptied.
            m_stepCharts.reset();
            for (RunChart *view :
                 {&m_channelChart[0], &m_channelChart[1], &m_summaryChart, &m_handshakeChart})
                view->cursor->setBars({});
            if (m_lastRun)
                fillRunCharts(*m_lastRun);
        }
        return;
    }
    // The whole charts are kept, so that each step clips from the full curves and not from what is
    // already shown, which may already be clipped.
    m_stepCharts = rs232::BuildSimCharts(*m_lastRun);
    // The controller gets the number of events, where each frame starts, and where the errors lie,
    // as LinkStep derives them from the run.
    steps->setRun(static_cast<int>(m_lastRun->events.size()), LinkStep::frameStarts(*m_lastRun),
                  LinkStep::errors(*m_lastRun));
}

// Every chart drawn up to the event's instant, each in its own time: the channel charts count from the
// start of the frame they show, the summary and handshake charts from the synchronisation instant.
void TransmitReceivePage::showStep(int position)
{
    // Positions outside the run's events, or a call outside step mode, are ignored.
    if (!m_stepCharts || !m_lastRun || position < 0 ||
        static_cast<std::size_t>(position) >= m_lastRun->events.size())
        return;
    const auto event = static_cast<std::size_t>(position);
    const double t = m_lastRun->events[event].at;
    // Each channel chart is shifted by the other channel's delay, because it shows the frame that
    // channel sent. Example: t = 500 µs with d2 = 120 µs puts channel 1's cursor at 380 µs.
    const double d1 = m_lastRun->channel(1).timing.delayTime;
    const double d2 = m_lastRun->channel(2).timing.delayTime;
    const auto draw = [](RunChart &view, const rs232::RunChart &chart, double x, double top) {
        fill(view.s1, LinkStep::clippedAt(chart.s1, x));
        fill(view.s1m, LinkStep::clippedAt(chart.s1m, x));
        fill(view.s2, LinkStep::clippedAt(chart.s2, x));
        fill(view.s2m, LinkStep::clippedAt(chart.s2m, x));
        // The cursor is a zero-width blue bar at x, from level 0 up to the chart's top: 4 for the
        // plain charts, 6 for the handshake chart.
        view.cursor->setBars({ChartBar{x, x, 0.0, top, QColor(0, 90, 255), QString()}});
    };
    draw(m_channelChart[0], m_stepCharts->channel1, t - d2, 4.0);
    draw(m_channelChart[1], m_stepCharts->channel2, t - d1, 4.0);
    draw(m_summaryChart, m_stepCharts->summary, t, 4.0);
    draw(m_handshakeChart, m_stepCharts->handshake, t, 6.0);
    // RTS and CTS are clipped at the unshifted instant, as on the handshake chart that shows them.
    fill(m_rts, LinkStep::clippedAt(m_stepCharts->rts, t));
    fill(m_cts, LinkStep::clippedAt(m_stepCharts->cts, t));
    // The step bar's texts describe the same event, taken from the run and not from the charts.
    m_stepBar->setEventText(LinkStep::eventText(*m_lastRun, event));
    m_stepBar->setRegisterText(LinkStep::registerText(*m_lastRun, event));
}
