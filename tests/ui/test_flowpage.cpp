// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The flow control page, driven through its controls by name as a user would.
#include "fake_platform.h"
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
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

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
    void speaksEnglish();

private:
    template <typename T> T *find(const char *name) const
    {
        T *child = m_form->findChild<T *>(QLatin1String(name));
        if (!child)
            qFatal("no control %s", name);
        return child;
    }
    const rs232::FlowRun &run() const { return *m_page->lastRun(); }
    QString summary() const { return find<QLabel>("flow_summary")->text(); }
    QStringList barTexts(const char *layer) const
    {
        QStringList texts;
        const auto bars = find<StepChart>("flow_chart")->bars(QLatin1String(layer))->bars();
        for (const ChartBar &bar : bars)
            texts << bar.text;
        return texts;
    }
    void choose(const char *combo, const QVariant &data)
    {
        auto *box = find<QComboBox>(combo);
        const int index = box->findData(data);
        QVERIFY2(index >= 0, combo);
        box->setCurrentIndex(index);
    }
    void shoot(const QString &file)
    {
        const QString dir = qEnvironmentVariable("RS232_SNAPSHOT_DIR");
        const QImage image = m_form->grab().toImage();
        QVERIFY(!image.isNull());
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            QVERIFY(image.save(dir + QLatin1Char('/') + file + QStringLiteral(".png")));
        }
    }

    FakePlatform m_platform;
    MainWindow *m_form = nullptr;
    FlowPage *m_page = nullptr;
};

void FlowPageTest::init()
{
    QVERIFY(language::setLanguage(QStringLiteral("hu")));
    m_form = new MainWindow(m_platform);
    m_form->show();
    auto *pages = m_form->findChild<QTabWidget *>(QStringLiteral("qel_rs232_pc"));
    pages->setCurrentWidget(m_form->findChild<QWidget *>(QStringLiteral("flow_tab")));
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    m_page = m_form->findChild<FlowPage *>(QStringLiteral("flow_page"));
    QVERIFY(m_page && m_page->lastRun());
}

void FlowPageTest::cleanup()
{
    delete m_form;
    m_form = nullptr;
}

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
    QCOMPARE(highest, 0.9);
    const QVariantList trigger = fill->series(QStringLiteral("flow_trigger_mark"))->pointList();
    QCOMPARE(trigger.first().toMap().value(QStringLiteral("y")).toDouble(), 1.1 + 0.8 * 14 / 16);
}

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
    QCOMPARE(run().overrun + run().overflow == 0, losesNone);
    QVERIFY(run().stalledUs > 0.0);
    QVERIFY(summary().contains(QStringLiteral("Egy bájt sem veszett el.")));
    QCOMPARE(barTexts("flow_return_frames").join(QLatin1Char(' ')).left(returnFrames.size()), returnFrames);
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
    const rs232::FlowRun *before = m_page->lastRun();
    find<QLineEdit>("flow_text")->setText(QStringLiteral("日本"));
    QVERIFY(!find<QLabel>("flow_problem")->text().isEmpty());
    QCOMPARE(m_page->lastRun(), before);
    find<QLineEdit>("flow_text")->setText(QStringLiteral("ok"));
    QVERIFY(find<QLabel>("flow_problem")->text().isEmpty());
    QCOMPARE(run().bytes.size(), 16u);
}

void FlowPageTest::speaksEnglish()
{
    QVERIFY(language::setLanguage(QStringLiteral("en")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCoreApplication::processEvents();
    QVERIFY2(summary().contains(QStringLiteral("no flow control")), qPrintable(summary()));
    QCOMPARE(find<QComboBox>("flow_control")->itemText(3), QStringLiteral("XON/XOFF"));
    shoot(QStringLiteral("flow_english"));
    QVERIFY(language::setLanguage(QStringLiteral("hu")));
}

QTEST_MAIN(FlowPageTest)
#include "test_flowpage.moc"
