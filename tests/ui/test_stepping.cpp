// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Step mode on the byte string page and the transmit/receive page, driven by the controls' names: the
// events the window says against rs232line decode --events, back and forth giving the same view, the
// chart hiding what is still to come, the keys, and leaving or changing a setting.
#include "stream_page_harness.h"

#include "stream/line_vcd.h"
#include "support/tool_run.h"
#include "ui/pages/transmit_receive_page.h"
#include "widgets/chartbars.h"
#include "widgets/stepchart.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>

#include <cmath>
#include <sstream>

namespace {

// The instant an event sentence starts with, in microseconds, and the half unit of its last digit.
std::pair<double, double> sentenceInstant(const QString &sentence)
{
    static const QRegularExpression pattern(QStringLiteral("^(-?[\\d\\s\\x{a0}]+(?:,(\\d+))?) (ms|µs):"));
    const QRegularExpressionMatch match = pattern.match(sentence);
    if (!match.hasMatch())
        return {NAN, 0.0};
    QString number = match.captured(1);
    number.remove(QRegularExpression(QStringLiteral("[\\s\\x{a0}]")));
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    const double scale = match.captured(3) == QStringLiteral("ms") ? 1000.0 : 1.0;
    const double half = 0.5 * std::pow(10.0, -match.captured(2).size()) * scale;
    return {number.toDouble() * scale, half};
}

// What a sentence must say of a tool's event line ("2604.167\tvote\t3\t2\t1"): the level, vote or value.
QString expectedWords(const QStringList &fields)
{
    const QString kind = fields.value(1);
    if (kind == QStringLiteral("vote"))
        return QStringLiteral("%1. szavazata %2").arg(fields[3], fields[4]);
    if (kind == QStringLiteral("bit"))
        return QStringLiteral("értéke %1").arg(fields[3]);
    if (kind == QStringLiteral("sample"))
        return QStringLiteral("mintája %1").arg(fields[3]);
    if (kind == QStringLiteral("frame"))
        return fields[2] + QStringLiteral(" (hex)");
    if (kind == QStringLiteral("start"))
        return QStringLiteral("start");
    if (kind == QStringLiteral("false-start"))
        return QStringLiteral("hamis start");
    return QStringLiteral("1-re vár");
}

} // namespace

class SteppingTest : public QObject, public StreamPageHarness
{
    Q_OBJECT

private Q_SLOTS:
    void init() { openPage(); }
    void cleanup() { closePage(); }
    void theStreamPageSaysTheToolsEvents_data();
    void theStreamPageSaysTheToolsEvents();
    void backGivesTheEarlierViewAndLaterMarksStayHidden();
    void keysStepAndLeavingShowsTheWholeRun();
    void aCaptureStepsAsTheToolReadsIt();
    void theTransmitPageStepsBothChannelsAndTheHandshake();

private:
    QString eventText() const { return find<QLabel>("stream_step_event")->text(); }
    QString position() const { return find<QLabel>("stream_step_position")->text(); }
    QVariantList bars(const char *layer) const
    {
        return find<StepChart>("stream_chart")->bars(QLatin1String(layer))->barList();
    }
};

void SteppingTest::theStreamPageSaysTheToolsEvents_data()
{
    QTest::addColumn<int>("receiver"); // item of the receiver combo: ideal, 16x, 8x
    QTest::addColumn<double>("noise");
    QTest::addColumn<QString>("tool");
    QTest::newRow("16x, clean") << 1 << 0.0 << QStringLiteral("x16");
    QTest::newRow("8x, noisy") << 2 << 15.0 << QStringLiteral("x8");
    QTest::newRow("ideal, noisy") << 0 << 15.0 << QStringLiteral("ideal");
}

void SteppingTest::theStreamPageSaysTheToolsEvents()
{
    QFETCH(int, receiver);
    QFETCH(double, noise);
    QFETCH(QString, tool);
    find<QComboBox>("stream_rx_kind")->setCurrentIndex(receiver);
    find<QDoubleSpinBox>("stream_noise")->setValue(noise);
    QVERIFY(settle());
    QVERIFY(m_page->lastRun());

    // Step mode is off until asked for, and says nothing.
    auto *mode = find<QPushButton>("stream_step_mode");
    QVERIFY(!mode->isChecked());
    QVERIFY(eventText().isEmpty() && position().isEmpty());
    QVERIFY(!find<QPushButton>("stream_step_next")->isEnabled());

    // The line as the window read it, decoded by the tool.
    const std::string vcd = rs232::writeLineVcd(lastRun().line, "txd", "test", &lastRun().received);
    const rs232::cli::ToolRun decoded =
        rs232::cli::run({"decode", "--rate", "9600", "--format", "8N1", "--receiver", tool.toStdString(),
                         "--invert", "no", "--events", "-"},
                        vcd);
    QCOMPARE(decoded.code, 0);
    QStringList events = QString::fromStdString(decoded.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);

    mode->click();
    QVERIFY(mode->isChecked());
    // The window reads on past the line's recorded end where the tool stops: it has at least the tool's.
    const QStringList count = position().split(QStringLiteral(" / "));
    QCOMPARE(count.value(0), QStringLiteral("1"));
    QVERIFY(count.value(1).toInt() >= events.size());
    auto *next = find<QPushButton>("stream_step_next");
    const int steps = static_cast<int>(std::min<qsizetype>(events.size(), 60));
    for (int i = 0; i < steps; ++i) {
        const QStringList fields = events[i].split(QLatin1Char('\t'));
        const QString said = eventText();
        const auto [instant, half] = sentenceInstant(said);
        QVERIFY2(std::abs(instant - fields[0].toDouble()) <= half + 1e-6,
                 qPrintable(QStringLiteral("%1 / %2").arg(said, events[i])));
        QVERIFY2(said.contains(expectedWords(fields)),
                 qPrintable(QStringLiteral("%1 / %2").arg(said, events[i])));
        QCOMPARE(position(), QStringLiteral("%1 / %2").arg(i + 1).arg(count.value(1)));
        next->click();
    }
}

void SteppingTest::backGivesTheEarlierViewAndLaterMarksStayHidden()
{
    find<QPushButton>("stream_run")->click();
    QVERIFY(settle());
    const QVariantList wholeFrames = bars("stream_frames");
    find<QPushButton>("stream_step_mode")->click();

    // At the first start nothing is read yet: no vote, no frame, the cursor at sample 1.
    QVERIFY(bars("stream_samples").isEmpty());
    QVERIFY(bars("stream_frames").isEmpty());
    const QVariantList cursor = bars("stream_step_cursor");
    QCOMPARE(cursor.size(), 1);
    QCOMPARE(cursor[0].toMap()[QStringLiteral("x0")].toDouble(), lastRun().received.frames[0].start);
    QCOMPARE(find<QLabel>("stream_step_register")->text(), QString(8, QChar(0x00B7)));

    // To the first frame's verdict: one frame bar, the register full, its table row chosen.
    find<QPushButton>("stream_step_next_frame")->click();
    find<QPushButton>("stream_step_back")->click();
    QVERIFY2(eventText().contains(QStringLiteral("kész a keret: 53 (hex), hibátlan")),
             qPrintable(eventText()));
    QCOMPARE(bars("stream_frames").size(), 1);
    QCOMPARE(find<QLabel>("stream_step_register")->text(), QStringLiteral("01010011"));
    QCOMPARE(find<QTableView>("stream_table")->currentIndex().row(), 0);

    // In the second frame, after its third data bit: three bits in the register, votes only so far.
    find<QPushButton>("stream_step_next")->click();
    for (int i = 0; i < 16; ++i)
        find<QPushButton>("stream_step_next")->click();
    QVERIFY2(eventText().contains(QStringLiteral("a 3. adatbit értéke")), qPrintable(eventText()));
    QCOMPARE(find<QLabel>("stream_step_register")->text(), QString(5, QChar(0x00B7)) + QStringLiteral("010"));
    QCOMPARE(find<QTableView>("stream_table")->currentIndex().row(), 1);
    shoot(QStringLiteral("stepping_stream"));
    // Every vote mark shown lies at or before the cursor.
    const double cursorAt = bars("stream_step_cursor").value(0).toMap()[QStringLiteral("x0")].toDouble();
    QVERIFY(!bars("stream_samples").isEmpty());
    for (const QVariant &bar : bars("stream_samples"))
        QVERIFY(bar.toMap()[QStringLiteral("x1")].toDouble() <= cursorAt);

    // Back, then on again: every text and mark as it was.
    const QString text = eventText(), where = position(), reg = find<QLabel>("stream_step_register")->text();
    const QVariantList frames = bars("stream_frames"), marks = bars("stream_samples"),
                       at = bars("stream_step_cursor");
    for (int i = 0; i < 7; ++i)
        find<QPushButton>("stream_step_back")->click();
    QVERIFY(eventText() != text);
    for (int i = 0; i < 7; ++i)
        find<QPushButton>("stream_step_next")->click();
    QCOMPARE(eventText(), text);
    QCOMPARE(position(), where);
    QCOMPARE(find<QLabel>("stream_step_register")->text(), reg);
    QCOMPARE(bars("stream_frames"), frames);
    QCOMPARE(bars("stream_samples"), marks);
    QCOMPARE(bars("stream_step_cursor"), at);

    // Leaving shows the whole run again.
    find<QPushButton>("stream_step_mode")->click();
    QCOMPARE(bars("stream_frames"), wholeFrames);
    QVERIFY(bars("stream_step_cursor").isEmpty());
    QVERIFY(eventText().isEmpty());
}

void SteppingTest::keysStepAndLeavingShowsTheWholeRun()
{
    find<QPushButton>("stream_run")->click();
    QVERIFY(settle());
    // Off, the keys do nothing of stepping.
    QTest::keyClick(m_page, Qt::Key_Right);
    QVERIFY(position().isEmpty());

    find<QPushButton>("stream_step_mode")->click();
    const QString total = position().section(QStringLiteral(" / "), 1);
    QTest::keyClick(m_page, Qt::Key_Right);
    QCOMPARE(position(), QStringLiteral("2 / ") + total);
    QTest::keyClick(m_page, Qt::Key_Space);
    QCOMPARE(position(), QStringLiteral("3 / ") + total);
    QTest::keyClick(m_page, Qt::Key_Left);
    QCOMPARE(position(), QStringLiteral("2 / ") + total);
    QTest::keyClick(m_page, Qt::Key_Right, Qt::ControlModifier);
    QVERIFY2(eventText().contains(QStringLiteral("az 1. minta 0")), qPrintable(eventText()));
    QCOMPARE(find<QTableView>("stream_table")->currentIndex().row(), 1);
    QTest::keyClick(m_page, Qt::Key_End);
    QCOMPARE(position(), total + QStringLiteral(" / ") + total);
    QVERIFY2(eventText().contains(QStringLiteral("21 (hex)")), qPrintable(eventText()));
    QVERIFY(!find<QPushButton>("stream_step_next")->isEnabled());
    QTest::keyClick(m_page, Qt::Key_Home);
    QCOMPARE(position(), QStringLiteral("1 / ") + total);
    QVERIFY(!find<QPushButton>("stream_step_back")->isEnabled());

    // A setting changed ends step mode and runs anew.
    find<QSpinBox>("stream_repeat")->setValue(2);
    QVERIFY(settle());
    QVERIFY(!find<QPushButton>("stream_step_mode")->isChecked());
    QVERIFY(position().isEmpty());
    QCOMPARE(find<QTableView>("stream_table")->model()->rowCount(), 10);
    QVERIFY(bars("stream_step_cursor").isEmpty());
}

void SteppingTest::aCaptureStepsAsTheToolReadsIt()
{
    // A capture whose recording stops in the middle of its last frame: neither the tool nor the window
    // reads that frame.
    const rs232::cli::ToolRun encoded =
        rs232::cli::run({"encode", "--rate", "9600", "--format", "8N1", "--hex", "55 0F", "-o", "-"});
    QCOMPARE(encoded.code, 0);
    std::istringstream in(encoded.out);
    rs232::VcdReadResult read = rs232::readVcdLine(in);
    QVERIFY(read);
    rs232::Line line = read.value->line;
    line.end -= 300.0;
    while (!line.edges.empty() && line.edges.back() > line.end)
        line.edges.pop_back();
    const std::string vcd = rs232::writeLineVcd(line, "uart_tx", "test");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cut.vcd"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(vcd.data(), static_cast<qint64>(vcd.size()));
    }
    m_platform.openFileAnswer = path;
    find<QPushButton>("stream_open_capture")->click();
    QVERIFY(settle());
    QVERIFY(m_page->measuring());

    const rs232::cli::ToolRun decoded = rs232::cli::run(
        {"decode", "--rate", "9600", "--format", "8N1", "--invert", "no", "--events", path.toStdString()});
    QCOMPARE(decoded.code, 0);
    const QStringList events =
        QString::fromStdString(decoded.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    find<QPushButton>("stream_step_mode")->click();
    QCOMPARE(position(), QStringLiteral("1 / %1").arg(events.size()));
    QTest::keyClick(m_page, Qt::Key_End);
    QVERIFY2(eventText().contains(QStringLiteral("55 (hex)")), qPrintable(eventText()));
    const auto [instant, half] = sentenceInstant(eventText());
    QVERIFY(std::abs(instant - events.last().section(QLatin1Char('\t'), 0, 0).toDouble()) <= half + 1e-6);
}

void SteppingTest::theTransmitPageStepsBothChannelsAndTheHandshake()
{
    m_form->findChild<QTabWidget *>(QStringLiteral("qel_rs232_pc"))->setCurrentIndex(2);
    auto *mode = find<QPushButton>("link_step_mode");
    QVERIFY(!mode->isEnabled()); // nothing to step before the first run
    find<QPushButton>("qel_rs232_avsz_szim")->click();
    auto *chart = find<StepChart>("qel_rs232_avsz_chart");
    const QVariantList wholeMarks = chart->series(QStringLiteral("qel_rs232_avsz_s1m"))->pointList();
    QVERIFY(mode->isEnabled());
    mode->click();
    const auto *page = m_form->findChild<TransmitReceivePage *>();
    QVERIFY(page);
    auto *event = find<QLabel>("link_step_event");
    auto *where = find<QLabel>("link_step_position");
    // Both channels send 00 at 9600 bit/s with no delay: channel 2 reads channel 1's frame first.
    QCOMPARE(where->text(), QStringLiteral("1 / 24"));
    QVERIFY2(event->text().startsWith(QStringLiteral("0 µs: a 2. csatorna vevője megtalálta a startélt")),
             qPrintable(event->text()));
    QVERIFY(chart->series(QStringLiteral("qel_rs232_avsz_s1m"))->pointList().size() < wholeMarks.size());
    find<QPushButton>("link_step_next")->click();
    QVERIFY2(event->text().contains(QStringLiteral("az 1. csatorna vevője megtalálta")),
             qPrintable(event->text()));
    find<QPushButton>("link_step_next")->click();
    QVERIFY2(event->text().startsWith(QStringLiteral("52 µs: a 2. csatorna vevője: a startbit mintája 0")),
             qPrintable(event->text()));
    const QVariantList marks = chart->series(QStringLiteral("qel_rs232_avsz_s1m"))->pointList();
    find<QPushButton>("link_step_next")->click();
    find<QTabWidget>("qel_rs232_pc_szim_pc")->setCurrentIndex(3);
    shoot(QStringLiteral("stepping_link"));
    find<QPushButton>("link_step_back")->click();
    QCOMPARE(chart->series(QStringLiteral("qel_rs232_avsz_s1m"))->pointList(), marks);
    find<QPushButton>("link_step_next_frame")->click();
    QCOMPARE(where->text(), QStringLiteral("24 / 24"));
    QVERIFY2(event->text().contains(QStringLiteral("kész: 00 (hex), hibátlan")), qPrintable(event->text()));
    QCOMPARE(find<QLabel>("link_step_register")->text(), QStringLiteral("00000000"));
    mode->click();
    QCOMPARE(chart->series(QStringLiteral("qel_rs232_avsz_s1m"))->pointList(), wholeMarks);
    QVERIFY(event->text().isEmpty());
}

QTEST_MAIN(SteppingTest)
#include "test_stepping.moc"
