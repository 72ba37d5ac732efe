// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The chart widget: its series, axes, painting, panning and zooming, and its pictures, printouts and files.

#include "widgets/stepchart.h"

#include <QPainter>
#include <QPrinter>
#include <QSignalSpy>
#if RS232_CHARTS_AS_SVG
#include <QSvgRenderer>
#endif
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// A chart whose plot is exactly the rectangle (10, 10)-(190, 90) of a 200 x 100 widget: no axes, no
// row labels, 10-pixel margins, so that data coordinates can be turned into pixels in the test.
struct BareChart
{
    // Four widget pixels go to the margin on each side, leaving 180 x 80 for the plot. The bottom
    // axis runs 0..10 and the left axis 0..1, so one bottom unit is 18 pixels and one left unit is
    // 80 pixels.
    BareChart()
    {
        chart.resize(200, 100);
        chart.setBottomAxisVisible(false);
        chart.setLeftAxisVisible(false);
        chart.setPlotFrameVisible(false);
        chart.setPlotMargins(QMargins(10, 10, 10, 10));
        chart.setBottomMax(10);
        chart.setLeftMax(1);
    }
    // Maps a bottom-axis value to a pixel column. For example, x = 5 gives 10 + 0.5 * 180 = 100,
    // and x = 10 gives the plot's right edge at 190.
    int px(double x) const { return qRound(10 + x / 10.0 * 180); }
    // Pixel rows grow downwards, so the level is subtracted from the plot's bottom edge. For
    // example, y = 0 gives 90, y = 0.5 gives 50 and y = 1 gives 10.
    int py(double y) const { return qRound(90 - y * 80); }

    StepChart chart;
};

// Gathers the x values in the order the series stores them, so tests can compare positions and
// check that they are sorted.
QList<double> xsOf(const StepSeries &series)
{
    QList<double> xs;
    for (const StepPoint &point : series.points())
        xs.append(point.x);
    return xs;
}

} // namespace

class TestStepChart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before every other slot, so all tick labels in the tests below are formatted the
    // same way.
    void initTestCase();

    // series
    void addPointKeepsXOrder_data();
    void addPointKeepsXOrder();
    void addYTakesNextX();
    void pointListReportsOwnColoursOnly();

    // chart
    void axisRefusesMinimumAboveMaximum_data();
    void axisRefusesMinimumAboveMaximum();
    void strokesTakeTheColourOfTheirPoint();
    void lineWidthAndColourMapChangeOnlyTheDrawing();
    void degenerateInputsRender_data();
    void degenerateInputsRender();
    void panningMovesBothEnds();
    void imageAndPrintout();
    void printReportsAPrinterThatCannotStart();
    void mouseNeverZooms();
    void ctrlWheelZoomsAroundTheCursorAndBarsDraw();
    void saveToFileWritesTheFormatOfTheExtension_data();
    void saveToFileWritesTheFormatOfTheExtension();
    void saveToFileRefusesAndLeavesNothing_data();
    void saveToFileRefusesAndLeavesNothing();
};

void TestStepChart::initTestCase()
{
    // Tick labels use the default locale; C gives "," as the group separator and "." as the decimal one.
    QLocale::setDefault(QLocale::c());
}

void TestStepChart::addPointKeepsXOrder_data()
{
    QTest::addColumn<QList<QPointF>>("added"); // (x, y) in the order added
    QTest::addColumn<QList<double>>("ys");     // y values in the kept order

    QTest::newRow("appended in order") << QList<QPointF>{{0, 1}, {1, 2}, {2, 3}} << QList<double>{1, 2, 3};
    QTest::newRow("inserted at its place")
        << QList<QPointF>{{0, 1}, {2, 3}, {1, 2}} << QList<double>{1, 2, 3};
    // The second point has the smaller x and is stored first, so the kept order of y values is 2,
    // 1.
    QTest::newRow("before all") << QList<QPointF>{{5, 1}, {-1, 2}} << QList<double>{2, 1};
    // The three points at x = 1 land after x = 0 and before x = 3, in the order they were added,
    // so their y values stay 2, 3, 4.
    QTest::newRow("equal x keeps insertion order")
        << QList<QPointF>{{0, 1}, {3, 9}, {1, 2}, {1, 3}, {1, 4}} << QList<double>{1, 2, 3, 4, 9};
}

void TestStepChart::addPointKeepsXOrder()
{
    QFETCH(QList<QPointF>, added);
    QFETCH(QList<double>, ys);

    StepSeries series;
    for (const QPointF &point : std::as_const(added))
        series.addPoint(point.x(), point.y());
    QList<double> got;
    for (const StepPoint &point : series.points())
        got.append(point.y);
    QCOMPARE(got, ys);
    const QList<double> xs = xsOf(series);
    // Comparing the y values alone would not show whether the x values were stored in order, so
    // sortedness is checked separately.
    QVERIFY(std::is_sorted(xs.begin(), xs.end()));
}

// addY places a point one unit after the last x, or at 0 on an empty series. Here that gives 0,
// then 1; after the explicit point at 4.5 it gives 5.5; and after clear() it starts again at 0.
void TestStepChart::addYTakesNextX()
{
    StepSeries series;
    series.addY(0.9);
    series.addY(0.1, Qt::red);
    series.addPoint(4.5, 0.9);
    series.addY(0.1);
    QCOMPARE(xsOf(series), (QList<double>{0, 1, 4.5, 5.5}));
    QCOMPARE(series.points().at(1).color, QColor(Qt::red));
    series.clear();
    series.addY(0.5);
    QCOMPARE(xsOf(series), QList<double>{0});
}

void TestStepChart::pointListReportsOwnColoursOnly()
{
    StepChart chart;
    // The returned series has the chart as its QObject parent and is found again by its name; an
    // unknown name gives nullptr.
    StepSeries *series = chart.addSeries(QStringLiteral("s1"), Qt::black, 2);
    QCOMPARE(chart.series(QStringLiteral("s1")), series);
    QCOMPARE(series->parent(), &chart);
    QCOMPARE(chart.series(QStringLiteral("missing")), nullptr);
    series->addPoint(-1, 1.9, QColor(0, 255, 0));
    series->addPoint(0, 1.1);

    // Each point becomes a map with keys "x", "y" and "color". A point added without a colour has
    // an invalid "color" entry rather than the series colour.
    const QVariantList list = series->pointList();
    QCOMPARE(list.size(), 2);
    const QVariantMap first = list.at(0).toMap();
    QCOMPARE(first.value("x").toDouble(), -1.0);
    QCOMPARE(first.value("y").toDouble(), 1.9);
    QCOMPARE(first.value("color").value<QColor>(), QColor(0, 255, 0));
    QVERIFY(!list.at(1).toMap().value("color").isValid());
}

void TestStepChart::axisRefusesMinimumAboveMaximum_data()
{
    // The setter name doubles as the Qt property name, so the value can be read back through
    // property() before and after the call.
    QTest::addColumn<QString>("setter");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("accepted");

    // The axis starts at 0 to 1200.
    QTest::newRow("bottom min below max") << "bottomMin" << -50.0 << true;
    // A minimum equal to the maximum is accepted, so a zero-width range is allowed.
    QTest::newRow("bottom min equal to max") << "bottomMin" << 1200.0 << true;
    QTest::newRow("bottom min above max") << "bottomMin" << 1200.5 << false;
    QTest::newRow("bottom max below min") << "bottomMax" << -1.0 << false;
    QTest::newRow("bottom max equal to min") << "bottomMax" << 0.0 << true;
    // Non-finite values are refused even though no finite bound is crossed.
    QTest::newRow("bottom max NaN") << "bottomMax" << NaN << false;
    QTest::newRow("bottom max infinite") << "bottomMax" << Inf << false;
    QTest::newRow("left min above max") << "leftMin" << 1201.0 << false;
    QTest::newRow("left max below min") << "leftMax" << -0.1 << false;
    QTest::newRow("left max above min") << "leftMax" << 4.0 << true;
}

void TestStepChart::axisRefusesMinimumAboveMaximum()
{
    QFETCH(QString, setter);
    QFETCH(double, value);
    QFETCH(bool, accepted);

    StepChart chart;
    // Both axes are first set to 0..1200, so each row's value is judged against a known range.
    QVERIFY(chart.setBottomMax(1200) && chart.setLeftMax(1200));
    // Only the bottom axis is spied on, so accepted left-axis changes must leave the count at
    // zero.
    QSignalSpy rangeChanged(&chart, &StepChart::bottomRangeChanged);
    const QByteArray name = setter.toLatin1();
    const double before = chart.property(name).toDouble();
    bool result = false;
    if (setter == "bottomMin")
        result = chart.setBottomMin(value);
    else if (setter == "bottomMax")
        result = chart.setBottomMax(value);
    else if (setter == "leftMin")
        result = chart.setLeftMin(value);
    else
        result = chart.setLeftMax(value);
    QCOMPARE(result, accepted);
    QCOMPARE(chart.property(name).toDouble(), accepted ? value : before);
    // A signal is expected only when an accepted bottom setter really changes the value. For
    // example, bottomMin going from 0 to -50 emits once, while a refused 1200.5 emits nothing.
    const bool bottomMoved = accepted && setter.startsWith("bottom") && value != before;
    QCOMPARE(rangeChanged.count(), bottomMoved ? 1 : 0);
}

// Each point's level is drawn from the previous point's x to its own x. Here red (point 1) covers
// the rise at x = 2 and the 0.8 level up to x = 6. Black (point 2) covers the drop at x = 6 and
// the 0.2 level up to x = 9. Nothing is drawn left of the first point or right of the last.
void TestStepChart::strokesTakeTheColourOfTheirPoint()
{
    BareChart bare;
    StepSeries *series = bare.chart.addSeries(QStringLiteral("s"), Qt::black, 3);
    series->addPoint(2, 0.2, Qt::green);
    series->addPoint(6, 0.8, Qt::red);
    series->addPoint(9, 0.2); // series colour

    // Confirms the plot rectangle that px() and py() assume.
    QCOMPARE(bare.chart.plotRect(), QRectF(10, 10, 180, 80));
    const QImage image = bare.chart.toImage();
    QCOMPARE(image.size(), QSize(200, 100));
    const auto at = [&](double x, double y) { return QColor(image.pixel(bare.px(x), bare.py(y))); };

    QCOMPARE(at(2, 0.5), QColor(Qt::red));   // the vertical stroke at x(0) belongs to point 1
    QCOMPARE(at(4, 0.8), QColor(Qt::red));   // and so does the horizontal stroke to x(1)
    QCOMPARE(at(6, 0.5), QColor(Qt::black)); // point 2 takes the series colour
    QCOMPARE(at(7.5, 0.2), QColor(Qt::black));
    QCOMPARE(at(1, 0.2), QColor(Qt::white)); // the first point only opens the line
    QCOMPARE(at(9.5, 0.2), QColor(Qt::white));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            QVERIFY2(QColor(image.pixel(x, y)) != QColor(Qt::green), "point 0's colour is never drawn");
    }
    // Pixel (2, 2) lies in the 10-pixel margin, where the widget's own background colour shows.
    QCOMPARE(QColor(image.pixel(2, 2)), QColor(212, 208, 200)); // outside the plot
}

void TestStepChart::lineWidthAndColourMapChangeOnlyTheDrawing()
{
    BareChart bare;
    StepSeries *thin = bare.chart.addSeries(QStringLiteral("thin"), Qt::black, 1);
    thin->addPoint(0, 0.5);
    thin->addPoint(10, 0.5, Qt::red);
    StepSeries *other = bare.chart.addSeries(QStringLiteral("other"), Qt::blue, 1);
    other->addPoint(0, 0.2);
    other->addPoint(5, 0.2); // the series colour
    other->addPoint(10, 0.2, Qt::red);
    // Each colour drawn once, in the order of the series and their points.
    QCOMPARE(bare.chart.seriesColors(), (QVariantList{QColor(Qt::red), QColor(Qt::blue)}));
    QCOMPARE(bare.chart.property("lineWidth").toInt(), 1);

    // Counts the rows of column px(3) = 64 that have the colour. At x = 3, "thin" is red at level
    // 0.5 and "other" is blue, so the red count equals the red stroke's thickness.
    const auto strokeHeight = [&](const QImage &image, const QColor &colour) {
        int rows = 0;
        for (int y = 0; y < image.height(); ++y)
            rows += QColor(image.pixel(bare.px(3), y)) == colour;
        return rows;
    };
    QCOMPARE(strokeHeight(bare.chart.toImage(), Qt::red), 1);

    // The narrowest line widens every thinner series; a colour map repaints red as orange everywhere,
    // and the points keep the colour they were given.
    bare.chart.setLineWidth(3);
    const QColor orange(0xE6, 0x9F, 0x00);
    // The map is keyed by the source colour's rgba value and changes only what is painted.
    bare.chart.setColorMap({{QColor(Qt::red).rgba(), orange}});
    const QImage image = bare.chart.toImage();
    QCOMPARE(strokeHeight(image, orange), 3);
    QCOMPARE(strokeHeight(image, Qt::red), 0);
    // The reported series colours follow the map, while pointList still returns the colour given
    // to the point.
    QCOMPARE(bare.chart.seriesColors(), (QVariantList{orange, QColor(Qt::blue)}));
    QCOMPARE(thin->pointList().last().toMap().value(QStringLiteral("color")).value<QColor>(),
             QColor(Qt::red));

    // Undone, the picture is the one from before.
    bare.chart.setLineWidth(1);
    // An empty map removes the remapping.
    bare.chart.setColorMap({});
    QCOMPARE(strokeHeight(bare.chart.toImage(), Qt::red), 1);
}

void TestStepChart::degenerateInputsRender_data()
{
    QTest::addColumn<double>("bottomMin");
    QTest::addColumn<double>("bottomMax");
    QTest::addColumn<QVector<StepPoint>>("points");
    // How much of the plot's height the drawn strokes cover inside its frame, at least: a frame from level
    // 1.1 to 1.9 of 0..2 covers 40 %, a stroke between levels far off both ends the whole height. A zero
    // span and a range a million times the frame's put it on the plot's edge or nowhere.
    QTest::addColumn<double>("covered");

    // The frame spans x from -1 to 11 at levels 1.9 and 1.1 of a 0..2 left axis.
    const QVector<StepPoint> frame{{-1, 1.9, {}}, {0, 1.9, {}}, {1, 1.1, {}}, {10, 1.9, {}}, {11, 1.9, {}}};
    QTest::newRow("zero span") << 3.0 << 3.0 << frame << 0.0;
    QTest::newRow("stretched a million times") << -1.0 << 12e6 << frame << 0.0;
    QTest::newRow("enormous range") << -1e300 << 1e300 << frame << 0.38;
    QTest::newRow("huge offset") << 1e15 << 1e15 + 1 << frame << 0.0;
    QTest::newRow("non-finite points")
        << -1.0 << 11.0 << QVector<StepPoint>{{0, 1, {}}, {1, NaN, {}}, {2, Inf, {}}, {Inf, 1, {}}} << 0.0;
    QTest::newRow("levels far outside the left axis")
        << -1.0 << 11.0 << QVector<StepPoint>{{0, -1e300, {}}, {1, 1e300, {}}} << 0.95;
    QTest::newRow("levels a billion times above the axis")
        << -1.0 << 11.0 << QVector<StepPoint>{{0, 0.5, {}}, {1, 1e9, {}}, {2, 0.5, {}}} << 0.7;
}

void TestStepChart::degenerateInputsRender()
{
    QFETCH(double, bottomMin);
    QFETCH(double, bottomMax);
    QFETCH(QVector<StepPoint>, points);
    QFETCH(double, covered);

    StepChart chart;
    chart.resize(400, 200);
    // With the C locale set in initTestCase, grouping uses "," in the tick labels.
    chart.setBottomLabelFormat(QStringLiteral("#,##0µs"));
    chart.setLeftMax(2);
    // Raising the maximum first keeps the new minimum from exceeding the current maximum, which
    // the setter would refuse. The third call lowers the maximum again when bottomMax is below 1.
    // For a zero span, the calls set max 3, min 3, then max 3.
    QVERIFY(chart.setBottomMax(std::max(bottomMax, 1.0)));
    QVERIFY(chart.setBottomMin(bottomMin));
    QVERIFY(chart.setBottomMax(bottomMax));
    chart.setRowLabels({{1.5, QStringLiteral("adatcsomag")}, {0.5, QStringLiteral("mintavétel")}});
    chart.setRowLabelWidth(80);
    chart.addSeries(QStringLiteral("s"), Qt::black, 2)->addPoints(points);
    const QImage image = chart.toImage();
    QCOMPARE(image.size(), QSize(400, 200));
    // The rows of the plot (inside its frame) in which the black stroke shows.
    const QRect plot = chart.plotRect().toRect().adjusted(2, 2, -2, -2);
    int rows = 0;
    for (int y = plot.top(); y <= plot.bottom(); ++y) {
        bool dark = false;
        for (int x = plot.left(); x <= plot.right() && !dark; ++x)
            dark = qGray(image.pixel(x, y)) < 64;
        rows += dark;
    }
    // For example, covered = 0.38 needs at least 38 % of the plot's rows to be dark. A value of 0
    // only requires the chart to render at the right size.
    QVERIFY2(rows >= covered * plot.height(),
             qPrintable(QStringLiteral("%1 of %2 rows").arg(rows).arg(plot.height())));
}

void TestStepChart::panningMovesBothEnds()
{
    BareChart bare;
    bare.chart.setPanningEnabled(true);
    bare.chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bare.chart));
    QSignalSpy rangeChanged(&bare.chart, &StepChart::bottomRangeChanged);

    // 180 pixels show 10 units: dragging 36 pixels to the right shows 2 units earlier.
    QTest::mousePress(&bare.chart, Qt::LeftButton, {}, QPoint(100, 50));
    QTest::mouseMove(&bare.chart, QPoint(136, 50));
    QTest::mouseRelease(&bare.chart, Qt::LeftButton, {}, QPoint(136, 50));
    QCOMPARE(bare.chart.bottomMin(), -2.0);
    QCOMPARE(bare.chart.bottomMax(), 8.0);
    QVERIFY(rangeChanged.count() >= 1);
    // The signal's first argument carries the new minimum.
    QCOMPARE(rangeChanged.last().at(0).toDouble(), -2.0);

    // With panning off, the same kind of drag leaves the range where it was.
    bare.chart.setPanningEnabled(false);
    QTest::mousePress(&bare.chart, Qt::LeftButton, {}, QPoint(100, 50));
    QTest::mouseMove(&bare.chart, QPoint(10, 50));
    QTest::mouseRelease(&bare.chart, Qt::LeftButton, {}, QPoint(10, 50));
    QCOMPARE(bare.chart.bottomMin(), -2.0);
}

void TestStepChart::imageAndPrintout()
{
    StepChart chart;
    chart.resize(300, 120);
    // An invalid colour means no background is filled.
    chart.setBackgroundColor(QColor()); // no background of its own: the image shows white
    chart.addSeries(QStringLiteral("s"), Qt::blue, 2)->addPoints({{0, 0.1, {}}, {1, 0.9, {}}});
    const QImage image = chart.toImage();
    QCOMPARE(image.size(), QSize(300, 120));
    QCOMPARE(QColor(image.pixel(1, 1)), QColor(Qt::white));

    QTemporaryDir dir;
    // HighResolution and PDF output exercise printing at the printer's own resolution; print()
    // must keep the chosen landscape orientation.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("chart.pdf")));
    printer.setPageOrientation(QPageLayout::Landscape);
    QVERIFY(chart.print(printer));
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
    QVERIFY(QFileInfo(printer.outputFileName()).size() > 0);
}

void TestStepChart::printReportsAPrinterThatCannotStart()
{
    StepChart chart;
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The "missing" subfolder is never created, so the printer cannot open its file; print() must
    // return false and leave no file behind.
    printer.setOutputFileName(dir.filePath(QStringLiteral("missing/chart.pdf")));
    QVERIFY(!chart.print(printer));
    QVERIFY(!QFileInfo::exists(printer.outputFileName()));
}

// Only a left-button drag on a chart with panning moves the axis; the wheel, a double click and the
// other buttons never zoom or move it.
void TestStepChart::mouseNeverZooms()
{
    // Every step runs with panning both on and off. Wheel zoom is never enabled here, so even
    // Ctrl+wheel must leave the range alone.
    for (const bool panning : {true, false}) {
        BareChart bare;
        bare.chart.setPanningEnabled(panning);
        bare.chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bare.chart));
        QSignalSpy rangeChanged(&bare.chart, &StepChart::bottomRangeChanged);
        const QPoint middle(100, 50);
        for (const Qt::KeyboardModifiers modifiers :
             {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
            // An angle delta of (0, 120) is one notch of a standard mouse wheel.
            QWheelEvent wheel(middle, bare.chart.mapToGlobal(middle), QPoint(), QPoint(0, 120), Qt::NoButton,
                              modifiers, Qt::NoScrollPhase, false);
            QApplication::sendEvent(&bare.chart, &wheel);
        }
        QTest::mouseDClick(&bare.chart, Qt::LeftButton, {}, middle);
        for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
            QTest::mousePress(&bare.chart, button, {}, middle);
            QTest::mouseMove(&bare.chart, QPoint(150, 60));
            QTest::mouseRelease(&bare.chart, button, {}, QPoint(150, 60));
        }
        QCOMPARE(bare.chart.bottomMin(), 0.0);
        QCOMPARE(bare.chart.bottomMax(), 10.0);
        QCOMPARE(rangeChanged.count(), 0);

        QTest::mousePress(&bare.chart, Qt::LeftButton, {}, middle);
        QTest::mouseMove(&bare.chart, QPoint(136, 50));
        QTest::mouseRelease(&bare.chart, Qt::LeftButton, {}, QPoint(136, 50));
        QCOMPARE(bare.chart.bottomMin(), panning ? -2.0 : 0.0);
        // Panning moves both ends together, so the span stays 10.
        QCOMPARE(bare.chart.bottomMax() - bare.chart.bottomMin(), 10.0);
    }
}

void TestStepChart::saveToFileWritesTheFormatOfTheExtension_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("magic");
    // The magic bytes are the start of each format's file: the PNG signature, an XML declaration
    // for SVG and the "%PDF" header.
    QTest::newRow("png") << QStringLiteral("chart.png") << QByteArray("\x89PNG");
    // The extension is matched case-insensitively.
    QTest::newRow("upper-case PNG") << QStringLiteral("CHART.PNG") << QByteArray("\x89PNG");
    // The SVG row exists only in builds with RS232_CHARTS_AS_SVG set.
    if (RS232_CHARTS_AS_SVG)
        QTest::newRow("svg") << QStringLiteral("chart.svg") << QByteArray("<?xml");
    QTest::newRow("pdf") << QStringLiteral("chart.pdf") << QByteArray("%PDF");
}

void TestStepChart::saveToFileWritesTheFormatOfTheExtension()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, magic);
    BareChart bare;
    bare.chart.addSeries(QStringLiteral("s"), Qt::red, 2)
        ->addPoints({{0, 0.1, {}}, {5, 0.9, {}}, {10, 0.1, {}}});
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName);
    QString error;
    QVERIFY2(bare.chart.saveToFile(path, &error), qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith(magic));
    // Written beside its final name and renamed: no temporary file is left over.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{fileName});

    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("png")) {
        // Both sides are converted to RGB32 so that only pixel colours are compared, not the image
        // format.
        QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32),
                 bare.chart.toImage().convertToFormat(QImage::Format_RGB32));
    }
#if RS232_CHARTS_AS_SVG
    if (suffix == QLatin1String("svg")) {
        QSvgRenderer svg(path);
        QVERIFY(svg.isValid());
        // The view box equals the widget's 200 x 100 size, so px() and py() also hold for the
        // rendered SVG.
        QCOMPARE(svg.viewBoxF(), QRectF(QPointF(0, 0), QSizeF(bare.chart.size())));
        QImage back(bare.chart.size(), QImage::Format_RGB32);
        // A white fill lets undrawn areas of the SVG read as white.
        back.fill(Qt::white);
        QPainter painter(&back);
        svg.render(&painter);
        painter.end();
        // Point 1 holds the high level from x = 0 to 5, point 2 the low one from 5 to 10.
        QCOMPARE(QColor(back.pixel(bare.px(2.5), bare.py(0.9))), QColor(Qt::red));
        // Above the low level at x = 7.5 nothing is drawn.
        QCOMPARE(QColor(back.pixel(bare.px(7.5), bare.py(0.9))), QColor(Qt::white));
        QCOMPARE(QColor(back.pixel(bare.px(7.5), bare.py(0.1))), QColor(Qt::red));
    }
#endif
}

void TestStepChart::saveToFileRefusesAndLeavesNothing_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("unknown extension") << QStringLiteral("chart.bmp");
    QTest::newRow("no extension") << QStringLiteral("chart");
    QTest::newRow("folder that does not exist") << QStringLiteral("missing/chart.png");
    // The folder named taken.pdf is created for every row, but only this row writes to it.
    QTest::newRow("a folder in the file's place") << QStringLiteral("taken.pdf");
}

void TestStepChart::saveToFileRefusesAndLeavesNothing()
{
    QFETCH(QString, fileName);
    BareChart bare;
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken.pdf")));
    QString error;
    QVERIFY(!bare.chart.saveToFile(dir.filePath(fileName), &error));
    QVERIFY(!error.isEmpty());
    // QDir::Hidden makes hidden temporary files count too. The taken.pdf folder is not a file, so
    // the list must be empty.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestStepChart::ctrlWheelZoomsAroundTheCursorAndBarsDraw()
{
    StepChart chart;
    chart.resize(400, 200);
    // With no margins and both axes hidden, the plot fills the whole 400 x 200 widget and covers
    // 0..100, so one unit is 4 pixels.
    chart.setPlotMargins(QMargins(0, 0, 0, 0));
    chart.setBottomAxisVisible(false);
    chart.setLeftAxisVisible(false);
    chart.setBottomRange(0.0, 100.0);
    chart.setWheelZoomEnabled(true);
    ChartBars *layer = chart.addBars(QStringLiteral("frames"));
    layer->setBars({{25, 75, 0.2, 0.8, Qt::red, {}}});
    QCOMPARE(chart.bars(QStringLiteral("frames")), layer);
    const QImage image = chart.toImage();
    // Column 200 is time 50, inside the bar. Column 20 is time 5, left of the bar.
    QCOMPARE(image.pixelColor(200, 100), QColor(Qt::red));
    QCOMPARE(image.pixelColor(20, 100), QColor(Qt::white));

    const QRectF plot = chart.plotRect();
    // A quarter of the width from the left is time 25.
    const QPointF at(plot.left() + plot.width() / 4.0, plot.center().y()); // time 25
    QWheelEvent in(at, chart.mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(&chart, &in);
    // One Ctrl notch halves the span from 100 to 50 and keeps time 25 under the cursor at the same
    // quarter. That gives 25 - 0.25 * 50 = 12.5 and 12.5 + 50 = 62.5.
    QCOMPARE(chart.bottomMin(), 12.5);
    QCOMPARE(chart.bottomMax(), 62.5);
    // Without Ctrl the wheel does not zoom.
    QWheelEvent plain(at, chart.mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&chart, &plain);
    QCOMPARE(chart.bottomMax(), 62.5);
}

QTEST_MAIN(TestStepChart)
#include "test_stepchart.moc"
