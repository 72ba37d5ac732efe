// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The flow control page, driven through its controls by name as a user would.
#include "fake_platform.h"
#include "support/tool_run.h"
#include "ui/language.h"
#include "ui/main_window.h"
#include "ui/pages/flow/flow_page.h"
#include "ui/pages/flow/flow_table_model.h"
#include "widgets/chartbars.h"
#include "widgets/stepchart.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

// Qt Test fixture for the flow control page: each test gets a fresh Hungarian main window with the
// flow tab shown, sets the page's controls by their object names, and then reads back the page's
// last run, its summary label, its table and the bars and series of its two step charts.
class FlowPageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void opensOnA16550WithAProgramTooSlowForItsBuffer();
    void lateInterruptIsExplainedByTheFifosBudget();
    void flowControlHoldsTheTransmitterBack_data();
    void flowControlHoldsTheTransmitterBack();
    void settingsFollowEachOther();
    void aTableRowBringsItsByteIntoView();
    void aTextOutsideTheCodePageIsNamed();
    void aReaderOfZeroStallsFirst();
    void stepsThroughTheRunsEvents();
    void stepModeFollowsTheKeysAndEndsWithANewSetting();
    void aRunSupersededByANewerSettingShowsTheNewerOnly();
    void speaksEnglish();

private:
    // Looks up a child of the whole window by object name; a missing control calls qFatal, which
    // stops the entire test binary rather than failing just the current test.
    template <typename T> T *find(const char *name) const
    {
        T *child = m_form->findChild<T *>(QLatin1String(name));
        if (!child)
            qFatal("no control %s", name);
        return child;
    }
    // Dereferences the page's last run without a check; this relies on init having verified that a
    // run exists, and each later call returns whichever run is current at that moment.
    const rs232::FlowRun &run() const { return *m_page->lastRun(); }
    QString summary() const { return find<QLabel>("flow_summary")->text(); }
    // Collects the label text of every bar in one layer of the signal chart, in the layer's own
    // order, so a test can compare frame names such as XOFF and XON as strings.
    QStringList barTexts(const char *layer) const
    {
        QStringList texts;
        const auto bars = find<StepChart>("flow_chart")->bars(QLatin1String(layer))->bars();
        for (const ChartBar &bar : bars)
            texts << bar.text;
        return texts;
    }
    QString eventText() const { return find<QLabel>("flow_step_event")->text(); }
    QString position() const { return find<QLabel>("flow_step_position")->text(); }
    // Bars come back as maps; the tests read their x0, x1 and color keys.
    QVariantList barList(const char *chart, const char *layer) const
    {
        return find<StepChart>(chart)->bars(QLatin1String(layer))->barList();
    }
    // Points come back as maps with x and y keys, which the tests use to check the highest fill
    // and that nothing is drawn past the step cursor.
    QVariantList points(const char *chart, const char *series) const
    {
        return find<StepChart>(chart)->series(QLatin1String(series))->pointList();
    }
    // Three bytes at 9600 bit/s 8N1 under XON/XOFF to a buffer of 2 bytes with its marks at 1 and 0, a
    // handler at once on every byte, a program that stalls until 3 ms and then keeps up.
    void smallXonXoffRun()
    {
        // Each control change below starts a new run, so the checks after the last change see only
        // the final combination.
        find<QLineEdit>("flow_text")->setText(QStringLiteral("ABC"));
        find<QSpinBox>("flow_repeat")->setValue(1);
        choose("flow_rate", 9600);
        // Transmit FIFO of 1 and trigger of 1 mean every byte raises an interrupt as soon as it
        // arrives, which gives the short event list that stepsThroughTheRunsEvents checks one by
        // one.
        choose("flow_tx_fifo", 1);
        choose("flow_trigger", 1);
        find<QSpinBox>("flow_latency")->setValue(0);
        find<QSpinBox>("flow_buffer")->setValue(2);
        // The low mark is never set here; the buffer of 2 and the high mark of 1 leave it at 0, as
        // the check below shows, which matches the 1:0 water marks of the command line run.
        find<QSpinBox>("flow_high")->setValue(1);
        find<QSpinBox>("flow_reader")->setValue(0);
        find<QSpinBox>("flow_stall")->setValue(3000);
        // Index 3 is XON/XOFF, as speaksEnglish confirms through the item text.
        find<QComboBox>("flow_control")->setCurrentIndex(3);
        QCOMPARE(run().settings.lowWater, 0);
        QCOMPARE(run().bytes.size(), 3u);
    }
    // Picks a combo entry by its item data rather than its position, so the FIFO, trigger and rate
    // lists can differ in order or length; data that is not in the list fails the current test.
    void choose(const char *combo, const QVariant &data)
    {
        auto *box = find<QComboBox>(combo);
        const int index = box->findData(data);
        QVERIFY2(index >= 0, combo);
        box->setCurrentIndex(index);
    }
    // Always grabs the window and checks the image is valid, so every snapshot point also tests
    // painting; a PNG is written only when RS232_SNAPSHOT_DIR is set.
    void shoot(const QString &file)
    {
        const QString dir = qEnvironmentVariable("RS232_SNAPSHOT_DIR");
        // The layouts the controls' changes asked for are laid out first, as the window would be.
        QCoreApplication::processEvents();
        const QImage image = m_form->grab().toImage();
        QVERIFY(!image.isNull());
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            QVERIFY(image.save(dir + QLatin1Char('/') + file + QStringLiteral(".png")));
        }
    }

    // A member of the fixture, so it outlives every window built on it in init and deleted in
    // cleanup.
    FakePlatform m_platform;
    MainWindow *m_form = nullptr;
    FlowPage *m_page = nullptr;
};

// The language is set before the window is built, so every text the tests compare is in Hungarian
// from the first run onward.
void FlowPageTest::init()
{
    QVERIFY(language::setLanguage(QStringLiteral("hu")));
    m_form = new MainWindow(m_platform);
    m_form->show();
    auto *pages = m_form->findChild<QTabWidget *>(QStringLiteral("qel_rs232_pc"));
    // The flow tab is made current before waiting for exposure, so the page is visible when the
    // first test checks labels and grabs images.
    pages->setCurrentWidget(m_form->findChild<QWidget *>(QStringLiteral("flow_tab")));
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    m_page = m_form->findChild<FlowPage *>(QStringLiteral("flow_page"));
    // The page already has a run right after construction, before any control is touched; every
    // test's first call to run() depends on this.
    QVERIFY(m_page && m_page->lastRun());
}

void FlowPageTest::cleanup()
{
    // Deleting the window while a long run is still under way stops that run, as the last check of
    // aRunSupersededByANewerSettingShowsTheNewerOnly leaves one running on purpose.
    delete m_form;
    m_form = nullptr;
}

// Checks the defaults that the other tests start from: a 16-byte FIFO at trigger 14, 100 µs
// latency, a 256-byte buffer with marks at 192 and 64, and no flow control.
void FlowPageTest::opensOnA16550WithAProgramTooSlowForItsBuffer()
{
    QCOMPARE(find<QComboBox>("flow_fifo")->currentData().toInt(), 16);
    QCOMPARE(find<QComboBox>("flow_trigger")->currentData().toInt(), 14);
    QCOMPARE(find<QSpinBox>("flow_latency")->value(), 100);
    QCOMPARE(find<QSpinBox>("flow_buffer")->value(), 256);
    QCOMPARE(find<QSpinBox>("flow_high")->value(), 192);
    QCOMPARE(find<QSpinBox>("flow_low")->value(), 64);
    QCOMPARE(find<QComboBox>("flow_control")->currentIndex(), 0);
    shoot(QStringLiteral("flow_default"));

    // The program reads 5000 bytes a second from a line that brings 11 520: the buffer overflows, and the
    // table marks each lost byte with its cause.
    QVERIFY(run().overflow > 0);
    QCOMPARE(run().overrun, 0u);
    const QAbstractItemModel *table = find<QTableView>("flow_table")->model();
    QCOMPARE(table->rowCount(), static_cast<int>(run().bytes.size()));
    int lost = 0;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QModelIndex fate = table->index(row, FlowTableModel::Fate);
        // Only the rows whose fate is the Hungarian text for a full buffer are counted; each one
        // must also carry a background colour, and their total must equal the run's overflow
        // count.
        if (fate.data().toString() == QStringLiteral("elveszett: a puffer megtelt")) {
            ++lost;
            QVERIFY(fate.data(Qt::BackgroundRole).isValid());
        }
    }
    QCOMPARE(lost, static_cast<int>(run().overflow));
    QVERIFY2(summary().contains(QStringLiteral("nem volt folyamvezérlés")), qPrintable(summary()));
    QVERIFY(summary().contains(QStringLiteral("Megmentette volna: RTS/CTS vagy XON/XOFF")));
    // The buffer's fill reaches the top of its lane; the FIFO's trigger mark stands at 14/16 of its own.
    const auto *fill = find<StepChart>("flow_fill_chart");
    const QVariantList buffer = fill->series(QStringLiteral("flow_buffer_fill"))->pointList();
    double highest = 0.0;
    for (const QVariant &point : buffer)
        highest = std::max(highest, point.toMap().value(QStringLiteral("y")).toDouble());
    // The fill series is scaled into its lane, so a full buffer reaches y = 0.9 rather than its
    // byte count.
    QCOMPARE(highest, 0.9);
    const QVariantList trigger = fill->series(QStringLiteral("flow_trigger_mark"))->pointList();
    // The trigger mark is drawn in the lane above: 1.1 + 0.8 × 14 / 16 = 1.1 + 0.7 = 1.8.
    QCOMPARE(trigger.first().toMap().value(QStringLiteral("y")).toDouble(), 1.1 + 0.8 * 14 / 16);
}

// With the reader at 0 the program only stalls, so any loss comes from interrupt latency; 250 µs
// stays within the 260 µs budget that the summary quotes, while 270 µs exceeds it and causes
// overruns.
void FlowPageTest::lateInterruptIsExplainedByTheFifosBudget()
{
    find<QSpinBox>("flow_reader")->setValue(0);
    find<QSpinBox>("flow_latency")->setValue(250);
    QCOMPARE(run().overrun + run().overflow, 0u);
    find<QSpinBox>("flow_latency")->setValue(270);
    QVERIFY(run().overrun > 0);
    // The rate with its thousands grouped as the window's numbers are.
    const QString rate = language::localeFor(QStringLiteral("hu")).toString(115200);
    QVERIFY2(summary().contains(
                 QStringLiteral("A megszakítás 270 µs késéssel jött; %1 bit/s mellett egy 16 bájtos "
                                "FIFO 14-es triggerszinttel 260 µs-ot enged meg")
                     .arg(rate)),
             qPrintable(summary()));
    // The summary also suggests trigger level 8 as a remedy, and the end of the test confirms that
    // choosing it removes the overruns.
    QVERIFY(summary().contains(QStringLiteral("8-es triggerszint")));
    const QAbstractItemModel *table = find<QTableView>("flow_table")->model();
    bool marked = false;
    for (int row = 0; row < table->rowCount(); ++row)
        marked |= table->index(row, FlowTableModel::Fate).data().toString() ==
                  QStringLiteral("elveszett: túlfutás (overrun)");
    QVERIFY(marked);
    shoot(QStringLiteral("flow_overrun"));
    // A lower trigger level saves them.
    choose("flow_trigger", 8);
    QCOMPARE(run().overrun, 0u);
}

// Modes are flow_control indexes: 1 is RTS/CTS in the driver, 2 is hardware RTS/CTS and 3 is
// XON/XOFF; only XON/XOFF sends frames back down the line.
void FlowPageTest::flowControlHoldsTheTransmitterBack_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("losesNone");
    QTest::addColumn<QString>("returnFrames");
    QTest::newRow("RTS/CTS by the driver, 16-byte transmit FIFO: the skid fits above 192")
        << 1 << true << QString();
    QTest::newRow("hardware RTS/CTS") << 2 << true << QString();
    QTest::newRow("XON/XOFF") << 3 << true << QStringLiteral("XOFF XON");
}

void FlowPageTest::flowControlHoldsTheTransmitterBack()
{
    QFETCH(int, mode);
    QFETCH(bool, losesNone);
    QFETCH(QString, returnFrames);
    find<QComboBox>("flow_control")->setCurrentIndex(mode);
    // The test checks that no byte is lost and that the transmitter was held back at least once,
    // so flow control actually acted and did not merely go unneeded.
    QCOMPARE(run().overrun + run().overflow == 0, losesNone);
    QVERIFY(run().stalledUs > 0.0);
    QVERIFY(summary().contains(QStringLiteral("Egy bájt sem veszett el.")));
    // Only as many characters as the expected text are compared, so an empty expectation always
    // passes and XON/XOFF only needs its first two return frames to read XOFF then XON.
    QCOMPARE(barTexts("flow_return_frames").join(QLatin1Char(' ')).left(returnFrames.size()), returnFrames);
    // One bar in the stalls layer for each recorded stall.
    QCOMPARE(barTexts("flow_stalls").size(), static_cast<int>(run().stalls.size()));
    // RTS drops somewhere unless XON/XOFF does the work.
    const QVariantList rts = find<StepChart>("flow_chart")->series(QStringLiteral("flow_rts"))->pointList();
    bool dropped = false;
    for (const QVariant &point : rts)
        dropped |= point.toMap().value(QStringLiteral("y")).toDouble() < 1.5;
    QCOMPARE(dropped, mode != 3);
    shoot(QStringLiteral("flow_mode_%1").arg(mode));
    // Up close where the transmitter was first held back: both charts follow the signal chart's range.
    const double held = run().stalls.front().from;
    // The window runs from 20 frames before the first stall to 5 frames after it, 25 frames in
    // all, and setting it on the signal chart alone must carry it over to the fill chart.
    find<StepChart>("flow_chart")->setBottomRange(held - 20 * run().frameTime, held + 5 * run().frameTime);
    QCOMPARE(find<StepChart>("flow_fill_chart")->bottomMin(), find<StepChart>("flow_chart")->bottomMin());
    QCOMPARE(find<StepChart>("flow_fill_chart")->bottomMax(), find<StepChart>("flow_chart")->bottomMax());
    QCOMPARE(find<StepChart>("flow_chart")->bottomMax() - find<StepChart>("flow_chart")->bottomMin(),
             25 * run().frameTime);
    shoot(QStringLiteral("flow_mode_%1_close").arg(mode));
}

void FlowPageTest::settingsFollowEachOther()
{
    auto *trigger = find<QComboBox>("flow_trigger");
    choose("flow_fifo", 1);
    QCOMPARE(trigger->count(), 1);
    QCOMPARE(run().settings.trigger, 1);
    choose("flow_fifo", 64);
    QCOMPARE(trigger->count(), 7);
    QCOMPARE(trigger->currentData().toInt(), 1);
    choose("flow_trigger", 56);
    QCOMPARE(run().settings.trigger, 56);
    choose("flow_fifo", 16);
    QCOMPARE(trigger->currentData().toInt(), 14);
    // The water marks stay within the buffer.
    find<QSpinBox>("flow_buffer")->setValue(100);
    QCOMPARE(find<QSpinBox>("flow_high")->maximum(), 100);
    QCOMPARE(find<QSpinBox>("flow_high")->value(), 100);
    QCOMPARE(find<QSpinBox>("flow_low")->maximum(), 99);
    QCOMPARE(run().settings.highWater, 100);
}

void FlowPageTest::aTableRowBringsItsByteIntoView()
{
    auto *table = find<QTableView>("flow_table");
    // Row 300 lies well inside the default run; selecting it must centre the chart on that byte
    // with a window narrower than 30 frames and highlight it.
    table->setCurrentIndex(table->model()->index(300, 0));
    const rs232::FlowByte &byte = run().bytes[300];
    const auto *chart = find<StepChart>("flow_chart");
    QVERIFY(chart->bottomMin() < byte.start && byte.end < chart->bottomMax());
    QVERIFY(chart->bottomMax() - chart->bottomMin() < 30 * run().frameTime);
    QCOMPARE(find<StepChart>("flow_fill_chart")->bottomMin(), chart->bottomMin());
    QVERIFY(chart->hasHighlight());
}

void FlowPageTest::aTextOutsideTheCodePageIsNamed()
{
    // The run pointer is kept so the test can show that rejected text leaves the last run in
    // place.
    const rs232::FlowRun *before = m_page->lastRun();
    // These characters cannot be sent, so the page reports a problem and does not start a new run.
    find<QLineEdit>("flow_text")->setText(QStringLiteral("日本"));
    QVERIFY(!find<QLabel>("flow_problem")->text().isEmpty());
    QCOMPARE(m_page->lastRun(), before);
    find<QLineEdit>("flow_text")->setText(QStringLiteral("ok"));
    QVERIFY(find<QLabel>("flow_problem")->text().isEmpty());
    // Two valid characters give 16 bytes at the repeat count the page currently has.
    QCOMPARE(run().bytes.size(), 16u);
}

// Covers how the stall field and the reader pace depend on each other: a pace of 0 fills in a 10
// 000 µs stall, a stall of 0 gives a reader that keeps up, and a stall the user already chose is
// kept.
void FlowPageTest::aReaderOfZeroStallsFirst()
{
    // A pace of 0 with no stall of its own takes the usual 10 ms; a stall set to 0 again keeps up.
    find<QSpinBox>("flow_reader")->setValue(0);
    QCOMPARE(find<QSpinBox>("flow_stall")->value(), 10000);
    QCOMPARE(run().settings.stallUs, 10000.0);
    // Times are in µs: with the reader at 0, the first byte is not read until the stall ends at 10
    // 000 µs.
    QCOMPARE(run().bytes.front().read, 10000.0);
    find<QSpinBox>("flow_stall")->setValue(0);
    QCOMPARE(run().settings.readerBytesPerSecond, 0.0);
    // With no stall, each byte is read at the instant the handler moves it into the buffer.
    QCOMPARE(run().bytes.front().read, run().bytes.front().moved);
    // A stall chosen before stays.
    find<QSpinBox>("flow_reader")->setValue(100);
    find<QSpinBox>("flow_stall")->setValue(2500);
    find<QSpinBox>("flow_reader")->setValue(0);
    QCOMPARE(find<QSpinBox>("flow_stall")->value(), 2500);
}

// Steps through the small XON/XOFF run one event at a time and compares each sentence and register
// line with a fixed list, the event times with those of the command line tool, and the partial
// drawing with the cursor; it then walks back and checks that every earlier view returns
// unchanged.
void FlowPageTest::stepsThroughTheRunsEvents()
{
    smallXonXoffRun();
    // The full drawing is saved before step mode, so that leaving step mode can be shown to
    // restore it exactly.
    const QVariantList wholeBytes = barList("flow_chart", "flow_bytes");
    const QVariantList wholeBuffer = points("flow_fill_chart", "flow_buffer_fill");
    QCOMPARE(wholeBytes.size(), 3);
    auto *mode = find<QPushButton>("flow_step_mode");
    QVERIFY(mode->isEnabled() && !mode->isChecked());
    QVERIFY(eventText().isEmpty());
    mode->click();

    // Every event in its order, said in a sentence that starts with its instant, with the FIFO, the
    // buffer and RTS after it beside it.
    const struct
    {
        const char *says;
        const char *state;
    } expected[] = {
        {"0 µs: bájt #0 (41 hex): az adó elkezdi küldeni", "FIFO 0/16 · puffer 0/2 · RTS 1"},
        {"990 µs: bájt #0 (41 hex) stopbitje beérkezett: a vevő FIFO-jába került (1/16)",
         "FIFO 1/16 · puffer 0/2 · RTS 1"},
        {"990 µs: a FIFO elérte a triggerszintet (1): megszakításkérés; a kezelő 0 µs múlva fut",
         "FIFO 1/16 · puffer 0/2 · RTS 1"},
        {"990 µs: a megszakításkezelő 1 bájtot tett át a FIFO-ból a program pufferébe (1/2)",
         "FIFO 0/16 · puffer 1/2 · RTS 1"},
        {"990 µs: a puffer elérte a felső vízjelet (1): a vevő XOFF-ot (13 hex) küld vissza",
         "FIFO 0/16 · puffer 1/2 · RTS 1"},
        {"1,042 ms: bájt #1 (42 hex): az adó elkezdi küldeni", "FIFO 0/16 · puffer 1/2 · RTS 1"},
        {"2,031 ms: bájt #1 (42 hex) stopbitje beérkezett", "FIFO 1/16 · puffer 1/2 · RTS 1"},
        {"2,031 ms: a FIFO elérte a triggerszintet (1)", "FIFO 1/16 · puffer 1/2 · RTS 1"},
        {"2,031 ms: a megszakításkezelő 1 bájtot tett át", "FIFO 0/16 · puffer 2/2 · RTS 1"},
        {"2,031 ms: az XOFF megérkezett az adóhoz: az éppen küldött bájt után megáll",
         "FIFO 0/16 · puffer 2/2 · RTS 1"},
        {"2,083 ms: bájt #2 (43 hex) vár: az adó XOFF-ot kapott, XON-ig nem kezd új bájtot",
         "FIFO 0/16 · puffer 2/2 · RTS 1"},
        {"3,000 ms: a program kivett 2 bájtot a pufferéből (puffer: 0/2)", "FIFO 0/16 · puffer 0/2 · RTS 1"},
        {"3,000 ms: a puffer az alsó vízjelig (0) ürült: a vevő XON-t (11 hex) küld vissza",
         "FIFO 0/16 · puffer 0/2 · RTS 1"},
        {"4,042 ms: az XON megérkezett az adóhoz: újra küldhet", "FIFO 0/16 · puffer 0/2 · RTS 1"},
        {"4,042 ms: bájt #2 (43 hex): az adó 1,958 ms várakozás után folytatja",
         "FIFO 0/16 · puffer 0/2 · RTS 1"},
    };
    // The event count is taken from the run, because the expected list covers only the first
    // events and the position label counts all of them.
    const int count = static_cast<int>(run().events.size());
    QCOMPARE(position(), QStringLiteral("1 / %1").arg(count));
    // The command line prints the same events at the same instants.
    const rs232::cli::ToolRun tool =
        rs232::cli::run({"flow", "--rate",    "9600", "--text",   "ABC",     "--tx-fifo", "1",   "--trigger",
                         "1",    "--latency", "0",    "--buffer", "2",       "--water",   "1:0", "--reader",
                         "0",    "--stall",   "3000", "--flow",   "xonxoff", "--events"});
    QCOMPARE(tool.code, 0);
    const QStringList lines = QString::fromStdString(tool.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), count);
    for (int i = 0; i < count; ++i)
        QVERIFY2(std::abs(lines[i].section(QLatin1Char('\t'), 0, 0).toDouble() -
                          run().events[static_cast<std::size_t>(i)].at) < 5e-4,
                 qPrintable(lines[i]));
    // One snapshot of everything that stepping redraws, used later to prove that stepping back
    // reproduces each view exactly.
    struct View
    {
        QString text, state;
        QVariantList bytes, returnFrames, buffer, cursor;
    };
    QList<View> seen;
    auto *next = find<QPushButton>("flow_step_next");
    for (int i = 0; i < static_cast<int>(std::size(expected)); ++i) {
        QVERIFY2(eventText().startsWith(QString::fromUtf8(expected[i].says)), qPrintable(eventText()));
        QCOMPARE(find<QLabel>("flow_step_register")->text(), QString::fromUtf8(expected[i].state));
        QCOMPARE(position(), QStringLiteral("%1 / %2").arg(i + 1).arg(count));
        seen.push_back({eventText(), find<QLabel>("flow_step_register")->text(),
                        barList("flow_chart", "flow_bytes"), barList("flow_chart", "flow_return_frames"),
                        points("flow_fill_chart", "flow_buffer_fill"),
                        barList("flow_chart", "flow_step_cursor")});
        // Nothing is drawn past the cursor.
        const double at = seen.back().cursor.value(0).toMap().value(QStringLiteral("x0")).toDouble();
        QCOMPARE(at, run().events[static_cast<std::size_t>(i)].at);
        for (const QVariant &bar : seen.back().bytes + seen.back().returnFrames)
            QVERIFY(bar.toMap().value(QStringLiteral("x1")).toDouble() <= at);
        for (const QVariant &point : seen.back().buffer)
            QVERIFY(point.toMap().value(QStringLiteral("x")).toDouble() <= at);
        next->click();
    }
    // Held by XOFF: two bytes on the chart, the third not yet started; the byte in the table row is the
    // one the event is about; the XOFF frame has arrived, the XON not yet sent.
    find<QPushButton>("flow_step_first")->click();
    // Ten steps from the first event reach the eleventh, the one where byte #2 waits for XON, so
    // the arrow key moves exactly like the next button.
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(m_page, Qt::Key_Right);
    QVERIFY2(eventText().contains(QStringLiteral("vár")), qPrintable(eventText()));
    QCOMPARE(barList("flow_chart", "flow_bytes").size(), 2);
    QCOMPARE(barTexts("flow_return_frames"), QStringList{QStringLiteral("XOFF")});
    // Table row 2 is byte #2, the byte this event is about, so stepping keeps the table selection
    // in step with the event.
    QCOMPARE(find<QTableView>("flow_table")->currentIndex().row(), 2);
    shoot(QStringLiteral("flow_stepping"));
    // A byte in flight is grey until its stop bit arrives, and red once the event that lost it has come.
    find<QPushButton>("flow_step_first")->click();
    // At the first event byte 0 has only started, so its bar is drawn in the grey used for a byte
    // in flight.
    QCOMPARE(
        barList("flow_chart", "flow_bytes").value(0).toMap().value(QStringLiteral("color")).value<QColor>(),
        QColor(200, 200, 200));

    // Back from the end gives every earlier view again, exactly.
    find<QPushButton>("flow_step_first")->click();
    // Clicks forward to the last collected view, then walks backwards through every snapshot.
    for (int i = 0; i < static_cast<int>(seen.size()) - 1; ++i)
        next->click();
    for (int i = static_cast<int>(seen.size()) - 1; i >= 0; --i) {
        QCOMPARE(eventText(), seen[i].text);
        QCOMPARE(find<QLabel>("flow_step_register")->text(), seen[i].state);
        QCOMPARE(barList("flow_chart", "flow_bytes"), seen[i].bytes);
        QCOMPARE(barList("flow_chart", "flow_return_frames"), seen[i].returnFrames);
        QCOMPARE(points("flow_fill_chart", "flow_buffer_fill"), seen[i].buffer);
        QCOMPARE(barList("flow_chart", "flow_step_cursor"), seen[i].cursor);
        find<QPushButton>("flow_step_back")->click();
    }

    // Leaving shows the whole run again.
    mode->click();
    QCOMPARE(barList("flow_chart", "flow_bytes"), wholeBytes);
    QCOMPARE(points("flow_fill_chart", "flow_buffer_fill"), wholeBuffer);
    QVERIFY(barList("flow_chart", "flow_step_cursor").isEmpty());
    QVERIFY(eventText().isEmpty());
}

// With a one-byte FIFO, a 1100 µs latency is longer than one 1.042 ms frame at 9600 bit/s, so the
// next byte arrives before the handler and is lost to overrun; the one-byte buffer with a stalled
// reader then overflows.
void FlowPageTest::stepModeFollowsTheKeysAndEndsWithANewSetting()
{
    // A one-byte FIFO whose handler comes after the next byte has arrived: overrun, then overflow.
    find<QLineEdit>("flow_text")->setText(QStringLiteral("ABCD"));
    find<QSpinBox>("flow_repeat")->setValue(1);
    choose("flow_rate", 9600);
    choose("flow_fifo", 1);
    find<QSpinBox>("flow_latency")->setValue(1100);
    find<QSpinBox>("flow_buffer")->setValue(1);
    find<QSpinBox>("flow_reader")->setValue(0);
    QVERIFY(run().overrun > 0 && run().overflow > 0);
    // Off, the keys do nothing of stepping.
    QTest::keyClick(m_page, Qt::Key_Right);
    QVERIFY(position().isEmpty());
    find<QPushButton>("flow_step_mode")->click();
    const QString total = QString::number(run().events.size());
    // Ctrl+Right lands on the event where byte #1 starts, not on the next event in the list.
    QTest::keyClick(m_page, Qt::Key_Right, Qt::ControlModifier);
    QVERIFY2(eventText().contains(QStringLiteral("bájt #1 (42 hex): az adó elkezdi")),
             qPrintable(eventText()));
    // "Next loss": the losses in the order they happen: two overruns, then the byte the full buffer lost
    // when the handler came for it.
    find<QPushButton>("flow_step_next_error")->click();
    QVERIFY2(eventText().contains(QStringLiteral("tele találta a FIFO-t (1/1): elveszett")),
             qPrintable(eventText()));
    // Once the event that lost it has come, the lost byte's bar turns red.
    QCOMPARE(
        barList("flow_chart", "flow_bytes").last().toMap().value(QStringLiteral("color")).value<QColor>(),
        QColor(220, 40, 40));
    find<QPushButton>("flow_step_next_error")->click();
    QVERIFY2(eventText().contains(QStringLiteral("bájt #3 (44 hex) tele találta")), qPrintable(eventText()));
    find<QPushButton>("flow_step_next_error")->click();
    QVERIFY2(
        eventText().contains(QStringLiteral("bájt #2 (43 hex) nem fér a program pufferébe (1/1): elveszett")),
        qPrintable(eventText()));
    // End and Home jump to the last and the first event; the position label reads count / count
    // and 1 / count.
    QTest::keyClick(m_page, Qt::Key_End);
    QCOMPARE(position(), total + QStringLiteral(" / ") + total);
    QTest::keyClick(m_page, Qt::Key_Home);
    QCOMPARE(position(), QStringLiteral("1 / ") + total);
    // A new setting is a new run: step mode ends, and the whole of it is drawn.
    find<QSpinBox>("flow_latency")->setValue(50);
    QVERIFY(!find<QPushButton>("flow_step_mode")->isChecked());
    QVERIFY(position().isEmpty());
    QVERIFY(barList("flow_chart", "flow_step_cursor").isEmpty());
    QCOMPARE(barList("flow_chart", "flow_bytes").size(), 4);
}

void FlowPageTest::aRunSupersededByANewerSettingShowsTheNewerOnly()
{
    // The run shown before the long run starts; it must stay current until a newer run takes its
    // place.
    const rs232::FlowRun *before = m_page->lastRun();
    // Counts how often a run reaches the screen; the superseded run must never be shown.
    QSignalSpy shown(m_page, &FlowPage::runShown);
    // Some 60 000 bytes run on the worker; the latency changed meanwhile stops it and runs after it.
    const int repeat = static_cast<int>(rs232::kMaxBytes / find<QLineEdit>("flow_text")->text().size());
    find<QSpinBox>("flow_repeat")->setValue(repeat);
    QVERIFY(m_page->busy());
    QVERIFY(find<QLabel>("flow_busy")->isVisible());
    // While busy, the busy label shows and step mode is disabled, since there is no finished run
    // to step through.
    QVERIFY(!find<QPushButton>("flow_step_mode")->isEnabled());
    shoot(QStringLiteral("flow_busy"));
    find<QSpinBox>("flow_latency")->setValue(270);
    // The last run stays shown until the new one comes.
    QCOMPARE(m_page->lastRun(), before);
    // Waits up to two minutes for the worker to finish; the run that results must carry both the
    // new latency and the long repeat count.
    QTRY_VERIFY_WITH_TIMEOUT(!m_page->busy(), 120000);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(run().settings.latencyUs, 270.0);
    QCOMPARE(run().settings.repeat, repeat);
    QVERIFY(run().overrun > 0);
    QVERIFY(!find<QLabel>("flow_busy")->isVisible());
    QVERIFY(find<QPushButton>("flow_step_mode")->isEnabled());
    QCOMPARE(find<QTableView>("flow_table")->model()->rowCount(), static_cast<int>(run().bytes.size()));
    // Closing the window while a long run is under way stops it (cleanup deletes the window).
    find<QSpinBox>("flow_latency")->setValue(100);
    QVERIFY(m_page->busy());
}

// Switches to English halfway through stepping and checks that the summary, the event and the
// register line are all rebuilt in English at the same step.
void FlowPageTest::speaksEnglish()
{
    // Stepping goes on in the new language, from where it was.
    find<QPushButton>("flow_step_mode")->click();
    // One step from the first event reaches the stop bit of byte #0; at 115200 bit/s, 9.5 bit
    // times are 82.47 µs.
    find<QPushButton>("flow_step_next")->click();
    QVERIFY(language::setLanguage(QStringLiteral("en")));
    // The language change events are delivered before the labels are read, so the checks see the
    // retranslated texts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCoreApplication::processEvents();
    QVERIFY2(summary().contains(QStringLiteral("no flow control")), qPrintable(summary()));
    QVERIFY(find<QPushButton>("flow_step_mode")->isChecked());
    QVERIFY2(eventText().contains(QStringLiteral(
                 "82.47 µs: the stop bit of byte #0 (41 hex) is in: the byte enters the receive FIFO")),
             qPrintable(eventText()));
    QCOMPARE(find<QLabel>("flow_step_register")->text(), QStringLiteral("FIFO 1/16 · buffer 0/256 · RTS 1"));
    QCOMPARE(find<QComboBox>("flow_control")->itemText(3), QStringLiteral("XON/XOFF"));
    shoot(QStringLiteral("flow_english"));
    // Hungarian is restored for any test that runs after this one.
    QVERIFY(language::setLanguage(QStringLiteral("hu")));
}

QTEST_MAIN(FlowPageTest)
#include "test_flowpage.moc"
