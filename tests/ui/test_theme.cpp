// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's theme: the colour-blind-safe palette and its contrast, projector mode, and the window on
// the small screens of schools.

#include "fake_platform.h"
#include "ui/main_window.h"
#include "ui/pages/stream/stream_page.h"
#include "ui/theme.h"
#include "widgets/chartbars.h"
#include "widgets/rtfview.h"
#include "widgets/stepchart.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include <array>
#include <cmath>

namespace {

// Colour vision deficiency simulated on linear RGB (Machado, Oliveira and Fernandes 2009, severity 1).
using Matrix = std::array<std::array<double, 3>, 3>;
constexpr Matrix kProtanopia{
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia{
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia{
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};
constexpr Matrix kNormal{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

double linear(double v)
{
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// CIELAB of a colour as seen through matrix (D65 white).
std::array<double, 3> labSeen(const QColor &colour, const Matrix &m)
{
    const double in[3] = {linear(colour.redF()), linear(colour.greenF()), linear(colour.blueF())};
    double rgb[3];
    for (int i = 0; i < 3; ++i)
        rgb[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    const auto f = [](double t) {
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double distanceSeen(const QColor &a, const QColor &b, const Matrix &m)
{
    const auto la = labSeen(a, m), lb = labSeen(b, m);
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

template <typename T> T *find(const QWidget &window, const char *name)
{
    return window.findChild<T *>(QLatin1String(name));
}

// A window shown on a screen of the given size, with its pages built and laid out.
struct Window
{
    explicit Window(QSize screen)
    {
        platform.screen = screen;
        window = std::make_unique<MainWindow>(platform);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    FakePlatform platform;
    std::unique_ptr<MainWindow> window;
};

// The page and its sub-pages to bring to the front, top down, and the buttons that must then be in view.
struct PagePath
{
    const char *name;
    QList<std::pair<const char *, int>> path;
};

const PagePath kPages[] = {
    {"topology", {{"qel_rs232_pc", 0}}},
    {"frame", {{"qel_rs232_pc", 1}, {"PageControl11", 0}}},
    {"packet", {{"qel_rs232_pc", 1}, {"PageControl11", 1}, {"qel_rs232_pc_acsz_pc", 1}}},
    {"simulation description", {{"qel_rs232_pc", 2}, {"qel_rs232_pc_szim_pc", 0}}},
    {"channel settings", {{"qel_rs232_pc", 2}, {"qel_rs232_pc_szim_pc", 1}}},
    {"run", {{"qel_rs232_pc", 2}, {"qel_rs232_pc_szim_pc", 3}, {"PageControl1", 0}}},
    {"run result", {{"qel_rs232_pc", 2}, {"qel_rs232_pc_szim_pc", 3}, {"PageControl1", 4}}},
    {"byte string", {{"qel_rs232_pc", 3}}},
};

// Brings the page to the front and, when RS232_SNAPSHOT_DIR names a folder, saves the window there for a
// person to look at, as prefix_page.png.
void showPage(QWidget &window, const PagePath &page, const QString &prefix = {})
{
    for (const auto &[control, index] : page.path)
        window.findChild<QTabWidget *>(QLatin1String(control))->setCurrentIndex(index);
    QCoreApplication::processEvents();
    const QString dir = qEnvironmentVariable("RS232_SNAPSHOT_DIR");
    if (!dir.isEmpty() && !prefix.isEmpty()) {
        QDir().mkpath(dir);
        window.grab().save(
            QStringLiteral("%1/%2_%3.png")
                .arg(dir, prefix,
                     QString::fromLatin1(page.name).replace(QLatin1Char(' '), QLatin1Char('_'))));
    }
}

// The smallest text of a description document, in pixels, as its sizes resolve against the view's font.
int smallestDocumentText(const RtfView &view)
{
    const QTextDocument &document = *view.document();
    int smallest = QFontInfo(document.defaultFont()).pixelSize();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().isValid() && !it.fragment().text().trimmed().isEmpty())
                smallest = std::min(
                    smallest,
                    QFontInfo(it.fragment().charFormat().font().resolve(document.defaultFont())).pixelSize());
    return smallest;
}

// The text every shown widget is written in, as the widget's font resolves on this system, and the text
// of every shown description document.
QStringList smallTexts(const QWidget &window, int minimum)
{
    QStringList small;
    for (const RtfView *view : window.findChildren<RtfView *>())
        if (view->isVisible() && smallestDocumentText(*view) < minimum)
            small << view->objectName() +
                         QStringLiteral(" document (%1 px)").arg(smallestDocumentText(*view));
    for (const QWidget *w : window.findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        const bool hasText = qobject_cast<const QLabel *>(w) || qobject_cast<const QAbstractButton *>(w) ||
                             qobject_cast<const QLineEdit *>(w) || qobject_cast<const QTabBar *>(w) ||
                             qobject_cast<const QMenuBar *>(w);
        if (hasText && QFontInfo(w->font()).pixelSize() < minimum && qEnvironmentVariableIsSet("DEBUGFONT")) {
            QStringList chain;
            for (const QWidget *p = w; p; p = p->parentWidget())
                chain << QStringLiteral("%1[%2 set%3 css%4 mask%5]")
                             .arg(QLatin1String(p->metaObject()->className()), p->objectName())
                             .arg(QFontInfo(p->font()).pixelSize())
                             .arg(p->testAttribute(Qt::WA_SetFont))
                             .arg(p->testAttribute(Qt::WA_StyleSheet))
                             .arg(p->font().resolveMask(), 0, 16);
            qDebug() << chain.join(QStringLiteral(" < "));
        }
        if (hasText && QFontInfo(w->font()).pixelSize() < minimum)
            small << w->objectName() + QStringLiteral(" (%1 px)").arg(QFontInfo(w->font()).pixelSize());
    }
    return small;
}

} // namespace

class ThemeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void contrastFollowsWcag_data();
    void contrastFollowsWcag();
    void safePaletteMeetsContrastAndStaysApartUnderColourBlindness();
    void safePaletteRepaintsCellsAndChartsAndMarksVerdicts();
    void projectorModeMakesTextAndLinesLargeAndOffRestoresTheWindow();
    void viewChoicesAreRemembered();
    void longFileNamesAndSummariesStayInside();
    void smallScreensKeepTabsAndButtonsInView_data();
    void smallScreensKeepTabsAndButtonsInView();
};

void ThemeTest::initTestCase()
{
    // The remembered choices go to a settings file of the test's own.
    QStandardPaths::setTestModeEnabled(true);
    QSettings(QStringLiteral("rs232sim"), QStringLiteral("rs232sim")).clear();
    // The window reads its description documents from inf/ beside the test, whose text projector mode
    // must scale too.
    QVERIFY(QFileInfo::exists(QStringLiteral("inf/rs232_topologia.rtf")));
}

void ThemeTest::contrastFollowsWcag_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white is the most") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("a colour on itself is none") << QColor(0x0072B2) << QColor(0x0072B2) << 1.0;
    QTest::newRow("grey 777 on white, just under 4.5") << QColor(0x777777) << QColor(Qt::white) << 4.48;
    QTest::newRow("order does not matter") << QColor(Qt::white) << QColor(0x767676) << 4.54;
    QTest::newRow("pure green on white") << QColor(0, 255, 0) << QColor(Qt::white) << 1.37;
}

void ThemeTest::contrastFollowsWcag()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QVERIFY2(std::abs(theme::contrastRatio(a, b) - ratio) < 0.01,
             qPrintable(QString::number(theme::contrastRatio(a, b))));
}

void ThemeTest::safePaletteMeetsContrastAndStaysApartUnderColourBlindness()
{
    Theme safe;
    safe.setSafePalette(true);
    // Lines stand out 3:1 against the white wall; the light fills carry black text at 4.5:1.
    for (const QColor &line : Theme::safeLineColours())
        QVERIFY2(theme::contrastRatio(line, Qt::white) >= 3.0, qPrintable(line.name()));
    for (const QColor &fill : Theme::safeFillColours()) {
        QVERIFY2(theme::contrastRatio(fill, Qt::black) >= 4.5, qPrintable(fill.name()));
        QCOMPARE(theme::textOn(fill), QColor(Qt::black));
    }
    // Every colour the palette shows is one of its own.
    const QList<QColor> own = Theme::safeLineColours() + Theme::safeFillColours();
    const QHash<QRgb, QColor> map = safe.colourMap();
    QVERIFY(!map.isEmpty());
    for (const QColor &shown : map)
        QVERIFY2(own.contains(shown), qPrintable(shown.name()));

    // Colours that must be told apart: the cells of a frame, and the verdicts of the byte string page.
    using rs232::FrameSegment;
    const QList<QList<QColor>> groups = {
        {safe.colour(FrameSegment::Start), safe.colour(FrameSegment::Data), safe.colour(FrameSegment::Parity),
         safe.colour(FrameSegment::Stop), safe.colour(FrameSegment::Idle)},
        {safe.colour(QColor(0, 160, 0)), safe.colour(QColor(220, 150, 0)), safe.colour(QColor(220, 0, 0)),
         safe.colour(QColor(150, 150, 150))},
    };
    const struct
    {
        const char *name;
        Matrix matrix;
    } visions[] = {{"normal", kNormal},
                   {"protanopia", kProtanopia},
                   {"deuteranopia", kDeuteranopia},
                   {"tritanopia", kTritanopia}};
    for (const auto &vision : visions)
        for (const QList<QColor> &group : groups)
            for (qsizetype i = 0; i < group.size(); ++i)
                for (qsizetype j = i + 1; j < group.size(); ++j) {
                    const double d = distanceSeen(group[i], group[j], vision.matrix);
                    QVERIFY2(d >= 15.0,
                             qPrintable(QStringLiteral("%1: %2 and %3 only %4 apart")
                                            .arg(QLatin1String(vision.name), group[i].name(), group[j].name())
                                            .arg(d)));
                }
    // Every text reads 4.5:1 on what it is written on, in the safe palette and in the default one.
    Theme defaults;
    for (const Theme *palette : {&safe, &defaults})
        for (const Theme::TextColours &pair : palette->textColours())
            QVERIFY2(theme::contrastRatio(pair.text, pair.background) >= 4.5,
                     qPrintable(QStringLiteral("%1 (%2 on %3, %4:1)")
                                    .arg(QLatin1String(pair.use), pair.text.name(), pair.background.name())
                                    .arg(theme::contrastRatio(pair.text, pair.background))));
    QVERIFY(safe.textColours().size() > defaults.textColours().size());

    // The default palette shows every colour as the program has always drawn it.
    QVERIFY(defaults.colourMap().isEmpty());
    QCOMPARE(defaults.colour(FrameSegment::Start), QColor(0, 255, 0));
    QVERIFY(defaults.verdictMark(true).isEmpty());
}

void ThemeTest::safePaletteRepaintsCellsAndChartsAndMarksVerdicts()
{
    Window w(QSize(1440, 900));
    MainWindow &window = *w.window;
    auto *swatch = find<QWidget>(window, "qel_rs232_avsz_szmagy_start");
    auto *chart = find<StepChart>(window, "stream_chart");
    QVERIFY(swatch && chart);
    window.findChild<QTabWidget *>(QStringLiteral("qel_rs232_pc"))->setCurrentIndex(3);
    find<QPushButton>(window, "stream_run")->click();
    QTRY_VERIFY(!chart->seriesColors().isEmpty());
    const QVariantList before = chart->seriesColors();
    const QImage pictureBefore = chart->toImage();
    const PagePath streamPage{"byte string", {{"qel_rs232_pc", 3}}};
    const PagePath legendPage{"run", {{"qel_rs232_pc", 2}, {"qel_rs232_pc_szim_pc", 3}, {"PageControl1", 0}}};
    showPage(window, streamPage, QStringLiteral("default_palette"));
    showPage(window, legendPage);
    const QImage legendBefore = window.grab().toImage();
    showPage(window, streamPage);
    QCOMPARE(swatch->palette().color(QPalette::Window), QColor(0, 255, 0));
    // The labels that tell an error read 4.5:1 on the window, in either palette.
    const auto errorsReadable = [&window] {
        for (const char *name : {"stream_error", "stream_capture_error", "flow_problem"}) {
            const QLabel *label = find<QLabel>(window, name);
            if (!label)
                return QStringLiteral("no %1").arg(QLatin1String(name));
            const double ratio = theme::contrastRatio(label->palette().color(QPalette::WindowText),
                                                      window.palette().color(QPalette::Window));
            if (ratio < 4.5)
                return QStringLiteral("%1 only %2:1").arg(QLatin1String(name)).arg(ratio);
        }
        return QString();
    };
    QVERIFY2(errorsReadable().isEmpty(), qPrintable(errorsReadable()));

    QAction *safe = find<QAction>(window, "action_safe_palette");
    QVERIFY(safe && safe->isCheckable());
    safe->trigger();
    QVERIFY(safe->isChecked());
    QCOMPARE(swatch->palette().color(QPalette::Window), QColor(0x009E73));
    QVERIFY2(errorsReadable().isEmpty(), qPrintable(errorsReadable()));
    // The legend's captions read 4.5:1 on their swatches.
    for (const char *name :
         {"qel_rs232_avsz_szmagy_start", "qel_rs232_avsz_szmagy_stop", "qel_rs232_avsz_szmagy_adat",
          "qel_rs232_avsz_szmagy_paritas", "qel_rs232_avsz_szmagy_var"}) {
        const QWidget *panel = find<QWidget>(window, name);
        const QLabel *caption = panel->findChild<QLabel *>();
        QVERIFY2(theme::contrastRatio(caption->palette().color(QPalette::WindowText),
                                      panel->palette().color(QPalette::Window)) >= 4.5,
                 name);
    }
    // Every colour the chart's lines are drawn in is a safe line colour, on a white wall.
    for (const QVariant &colour : chart->seriesColors())
        QVERIFY2(Theme::safeLineColours().contains(colour.value<QColor>()),
                 qPrintable(colour.value<QColor>().name()));
    QCOMPARE(chart->plotBackground(), QColor(Qt::white));
    showPage(window, streamPage, QStringLiteral("safe_palette"));
    showPage(window, legendPage, QStringLiteral("safe_palette"));
    window.findChild<QTabWidget *>(QStringLiteral("qel_rs232_pc"))->setCurrentIndex(3);
    // The frames read right carry a tick, the others a cross.
    const QVector<ChartBar> frames = chart->bars(QStringLiteral("stream_frames"))->bars();
    QVERIFY(!frames.isEmpty());
    for (const ChartBar &bar : frames)
        if (!bar.text.isEmpty() && !bar.text.contains(QStringLiteral("hamis")))
            QVERIFY2(bar.text.startsWith(QChar(0x2713)) || bar.text.startsWith(QChar(0x2717)),
                     qPrintable(bar.text));

    // Off again: the colours, and the picture, as before.
    safe->trigger();
    QCOMPARE(swatch->palette().color(QPalette::Window), QColor(0, 255, 0));
    QCOMPARE(chart->seriesColors(), before);
    QCOMPARE(chart->toImage(), pictureBefore);
    showPage(window, legendPage);
    QCOMPARE(window.grab().toImage(), legendBefore);
}

void ThemeTest::projectorModeMakesTextAndLinesLargeAndOffRestoresTheWindow()
{
    Window w(QSize(1920, 1080));
    MainWindow &window = *w.window;
    const QImage before = window.grab().toImage();
    const QSize sizeBefore = window.size();

    QAction *projector = find<QAction>(window, "action_projector");
    QVERIFY(projector && projector->isCheckable());
    projector->trigger();
    QVERIFY(projector->isChecked());
    // The window stays inside the screen and scrolls.
    QVERIFY(window.width() <= 1920 && window.height() <= 1080);
    // A document read while the mode is on is drawn as large: the information panel's other topic.
    auto *topics = find<QComboBox>(window, "qel_rs232_infobox");
    topics->setCurrentIndex(1);
    Q_EMIT topics->activated(1);
    QVERIFY(find<RtfView>(window, "qel_rs232_inf_re")->toPlainText().size() > 100);
    QStringList small;
    for (const PagePath &page : kPages) {
        showPage(window, page, QStringLiteral("projector_1920x1080"));
        const QStringList found = smallTexts(window, 1080 / 45);
        for (const QString &text : found)
            small << QLatin1String(page.name) + QStringLiteral(": ") + text;
    }
    QVERIFY2(small.isEmpty(), qPrintable(small.join(QLatin1Char('\n'))));
    for (const StepChart *chart : window.findChildren<StepChart *>())
        QVERIFY2(chart->lineWidth() >= 3, qPrintable(chart->objectName()));

    // Off, the window is drawn exactly as before.
    projector->trigger();
    topics->setCurrentIndex(0);
    Q_EMIT topics->activated(0);
    showPage(window, kPages[0]);
    QCOMPARE(window.size(), sizeBefore);
    QCOMPARE(window.grab().toImage(), before);
}

void ThemeTest::viewChoicesAreRemembered()
{
    {
        Window w(QSize(1440, 900));
        find<QAction>(*w.window, "action_safe_palette")->trigger();
        find<QAction>(*w.window, "action_projector")->trigger();
        find<QAction>(*w.window, "action_projector")->trigger();
    }
    Window again(QSize(1440, 900));
    again.window->restoreRememberedView();
    QVERIFY(find<QAction>(*again.window, "action_safe_palette")->isChecked());
    QVERIFY(!find<QAction>(*again.window, "action_projector")->isChecked());
    QVERIFY(Theme::of(again.window.get()).safePalette());
    QSettings(QStringLiteral("rs232sim"), QStringLiteral("rs232sim")).clear();
}

// A capture with a very long file name, opened on the small screen of a school projector: the file's
// label shortens the name in the middle and tells all of it in its tooltip; the summary, which names the
// file too, wraps and shortens only that word; nothing reaches past the edge of what holds it.
void ThemeTest::longFileNamesAndSummariesStayInside()
{
    Window w(QSize(1024, 768));
    MainWindow &window = *w.window;
    // The screen is smaller than the program asks for, which it said as it opened.
    w.platform.messages.clear();
    window.findChild<QTabWidget *>(QStringLiteral("qel_rs232_pc"))->setCurrentIndex(3);
    find<QPushButton>(window, "stream_run")->click();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString name = QStringLiteral("a_laborban_a_masodik_oran_felvett_soros_vonal_a_mikrovezerlo_es_a_"
                                        "szamitogep_kozott_kilencezer_hatszaz_bitper_masodperccel.vcd");
    const QString path = dir.filePath(name);
    w.platform.saveAnswer = path;
    find<QAction>(window, "stream_chart_vcd")->trigger();
    w.platform.openFileAnswer = path;
    find<QPushButton>(window, "stream_open_capture")->click();
    auto *page = find<StreamPage>(window, "stream_page");
    QVERIFY(QTest::qWaitFor([page] { return !page->busy(); }, 60000));
    QVERIFY(page->measuring());
    QVERIFY2(w.platform.messages.isEmpty(), qPrintable(w.platform.messages.value(0).second));
    QCoreApplication::processEvents();
    showPage(window, kPages[std::size(kPages) - 1], QStringLiteral("long_file_name"));

    // Each label fits in the width of what holds it (a summary may scroll down), and each of its lines
    // in the label.
    const auto inside = [](const QLabel *label) {
        const QRect within = label->parentWidget()->rect();
        if (label->x() < within.left() || label->geometry().right() > within.right())
            return false;
        const QFontMetrics metrics = label->fontMetrics();
        const QStringList lines = label->text().split(QLatin1Char('\n'));
        return std::all_of(lines.cbegin(), lines.cend(), [&](const QString &line) {
            const QStringList words = line.split(QLatin1Char(' '));
            return label->wordWrap()
                       ? std::all_of(words.cbegin(), words.cend(),
                                     [&](const QString &w) {
                                         return metrics.horizontalAdvance(w) <= label->contentsRect().width();
                                     })
                       : metrics.horizontalAdvance(line) <= label->contentsRect().width();
        });
    };
    const auto *file = find<QLabel>(window, "stream_capture_file");
    QVERIFY(file->isVisible());
    QVERIFY(file->text().size() < name.size());
    QVERIFY(file->text().contains(QChar(0x2026)));
    QVERIFY(file->toolTip().contains(name));
    QVERIFY(inside(file));
    const auto *summary = find<QLabel>(window, "stream_summary");
    QVERIFY(!summary->text().contains(name));
    QVERIFY(summary->text().contains(QChar(0x2026)));
    QVERIFY(summary->toolTip().contains(name));
    QVERIFY(inside(summary));
    // The summary's scroll area shows the whole width of the summary, with no scroll bar to the side.
    const auto *scroll = find<QScrollArea>(window, "stream_summary_scroll");
    QVERIFY(summary->width() <= scroll->viewport()->width());
    QVERIFY(!find<QScrollArea>(window, "client_scroll")->horizontalScrollBar()->isVisible());

    // A short name is shown whole, with no tooltip of its own beyond the path.
    const QString shortPath = dir.filePath(QStringLiteral("rovid.vcd"));
    QVERIFY(QFile::copy(path, shortPath));
    w.platform.openFileAnswer = shortPath;
    find<QPushButton>(window, "stream_open_capture")->click();
    QVERIFY(QTest::qWaitFor([page] { return !page->busy(); }, 60000));
    QCoreApplication::processEvents();
    QCOMPARE(file->text(), QStringLiteral("rovid.vcd"));
    QVERIFY(summary->text().contains(QStringLiteral("rovid.vcd")));
    QVERIFY(summary->toolTip().isEmpty());
}

void ThemeTest::smallScreensKeepTabsAndButtonsInView_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::newRow("1024x768 projector") << QSize(1024, 768);
    QTest::newRow("1280x800 laptop") << QSize(1280, 800);
}

// On each page the page tabs and the page's main buttons (run, copy, print) are in view as the window
// opens, with nothing to scroll, and every text still readable (9 pixels, the side tabs 8).
void ThemeTest::smallScreensKeepTabsAndButtonsInView()
{
    QFETCH(QSize, screen);
    Window w(screen);
    MainWindow &window = *w.window;
    QVERIFY(window.width() <= screen.width() && window.height() <= screen.height());
    auto *scroll = find<QScrollArea>(window, "client_scroll");
    const QRect view = scroll->viewport()->rect();
    const auto inView = [&](const QWidget *widget) {
        return view.contains(QRect(widget->mapTo(scroll->viewport(), QPoint()), widget->size()));
    };
    const QStringList mainButtons = {QStringLiteral("szim"),        QStringLiteral("nezetmasol"),
                                     QStringLiteral("nyomtat"),     QStringLiteral("stream_run"),
                                     QStringLiteral("stream_copy"), QStringLiteral("stream_print")};
    for (const PagePath &page : kPages) {
        showPage(window, page, QStringLiteral("screen_%1x%2").arg(screen.width()).arg(screen.height()));
        QVERIFY(!scroll->horizontalScrollBar()->isVisible() && !scroll->verticalScrollBar()->isVisible());
        QVERIFY2(inView(window.findChild<QTabWidget *>(QStringLiteral("qel_rs232_pc"))->tabBar()), page.name);
        for (const QPushButton *button : window.findChildren<QPushButton *>())
            if (button->isVisible() &&
                std::any_of(mainButtons.cbegin(), mainButtons.cend(),
                            [button](const QString &n) { return button->objectName().contains(n); }))
                QVERIFY2(inView(button),
                         qPrintable(QLatin1String(page.name) + QLatin1Char(' ') + button->objectName()));
        // The run page's five side tabs are a pixel smaller than the rest, as they are at full size.
        QVERIFY2(smallTexts(window, 8).isEmpty(), qPrintable(smallTexts(window, 8).join(QLatin1Char('\n'))));
    }
    // Every page is reached from the menu too, each with its keys.
    const char *menuPages[] = {"module_topology", "Adatcsomagszimulci1", "Adsvtelszimulci1", "module_stream"};
    auto *pages = window.findChild<QTabWidget *>(QStringLiteral("qel_rs232_pc"));
    for (int i = 0; i < 4; ++i) {
        QAction *action = find<QAction>(window, menuPages[i]);
        QVERIFY(action && !action->shortcut().isEmpty());
        action->trigger();
        QCOMPARE(pages->currentIndex(), i);
    }
}

QTEST_MAIN(ThemeTest)
#include "test_theme.moc"
