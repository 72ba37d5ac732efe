// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fake_platform.h"
#include "ui/main_window.h"
#include "ui/pages/transmit_receive_page.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <cstdlib>

// Every test builds its own MainWindow on a fresh FakePlatform, so no state carries from one slot
// to the next, and inspects the window only through widgets, actions and timers found by object
// name.
class MainWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void screenSizeCheck_data();
    void screenSizeCheck();
    void windowFrameAndStatusBar();
    void aSmallScreenKeepsTheWindowInsideAndFits();
    void clockFollowsThePlatformTime();
    void pageTree_data();
    void pageTree();
    void menuSwitchesTopPagesAndKeepsInnerPages();
    void helpAndAboutMessages();
    void printerSetupGoesThroughThePlatform();
    void namedControlsExist();
    void exitEndsTheEventLoop();
    void captionsKeepTheirSpaces();
    void frontFirstMakesTheRestLaterAlike_data();
    void frontFirstMakesTheRestLaterAlike();
};

// The rows sit on the edges of the check: 1280 x 900 is exactly enough, and taking away a single
// row (899) or a single column (1279) must each bring the warning.
void MainWindowTest::screenSizeCheck_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("error");
    QTest::newRow("1280 x 900 is enough") << QSize(1280, 900) << false;
    QTest::newRow("1280 x 899 is one row short") << QSize(1280, 899) << true;
    QTest::newRow("1279 x 1024 is one column short") << QSize(1279, 1024) << true;
}

// The window only reports a screen that is too small through the platform; it must not stop
// building. So each row checks both that the message arrived and that the window is still
// complete.
void MainWindowTest::screenSizeCheck()
{
    QFETCH(QSize, screen);
    QFETCH(bool, error);
    FakePlatform platform;
    platform.screen = screen;
    MainWindow form(platform);
    if (error) {
        // A small screen gives exactly one message, of the error kind, whose text must match word
        // for word.
        QCOMPARE(platform.messages.size(), 1);
        QCOMPARE(platform.messages[0].first, Platform::MessageKind::Error);
        QCOMPARE(
            platform.messages[0].second,
            QStringLiteral("A képernyő felbontás nem megfelelő! A program működéséhez minimálisan szükséges: "
                           "1280x1024 vagy 1440x900 (16 bit) képernyőfelbontás."));
    } else {
        // On an adequate screen the constructor posts nothing at all through the platform.
        QVERIFY(platform.messages.isEmpty());
    }
    // Start-up goes on after the message: the window is complete.
    QVERIFY(form.findChild<QTabWidget *>(QStringLiteral("qel_rs232_pc")));
    // A non-empty clock panel shows that construction reached the status bar and filled it in
    // after the warning.
    QVERIFY(!form.findChild<QLabel *>(QStringLiteral("StatusBar1_panel2"))->text().isEmpty());
}

void MainWindowTest::windowFrameAndStatusBar()
{
    FakePlatform platform;
    MainWindow form(platform);
    QCOMPARE(form.windowTitle(), QStringLiteral("ZUNT QELMOS-RS232"));
    // The fixed width of 1177 is the figure the layout numbers below are built around; equal
    // minimum and maximum sizes mean the user cannot resize the window.
    QCOMPARE(form.width(), 1177);
    QCOMPARE(form.minimumSize(), form.maximumSize());
    // The menu bar's hinted height is taken away so that the remaining 806 pixels cover the client
    // area and the status bar only, whatever height the platform style gives the menu.
    QCOMPARE(form.height() - form.menuBar()->sizeHint().height(), 806);
    QVERIFY(!form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(form.palette().color(QPalette::Window), QColor(212, 208, 200));
    QVERIFY(!form.windowIcon().isNull());

    // Only panels 0 and 1 carry fixed texts; panel 2 is the clock, whose text depends on the
    // platform time and is checked in clockFollowsThePlatformTime.
    const QStringList texts = {QStringLiteral("ZUNT QELMOS-RS232"), QStringLiteral("V1.0")};
    for (int i = 0; i < 2; ++i)
        QCOMPARE(form.findChild<QLabel *>(QStringLiteral("StatusBar1_panel%1").arg(i))->text(), texts[i]);
    // The three panels share the bar: a third of it each where the window is whole.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const int third = form.findChild<QLabel *>(QStringLiteral("StatusBar1_panel0"))->width();
    // A third of 1177 is about 392, so anything above 360 shows an even three-way split and not a
    // panel squeezed by its neighbours; the width is printed if the check fails.
    QVERIFY2(third > 360, qPrintable(QString::number(third)));
    // Panels 1 and 2 may differ from panel 0 by up to 2 pixels, to allow for rounding when the
    // bar's width does not divide by three.
    for (int i = 1; i < 3; ++i)
        QVERIFY(std::abs(form.findChild<QLabel *>(QStringLiteral("StatusBar1_panel%1").arg(i))->width() - third) <= 2);
    QCOMPARE(form.statusBar()->height(), 19);

    auto *pages = form.findChild<QTabWidget *>(QStringLiteral("qel_rs232_pc"));
    // The page control spans x 3 to 872 and y 3 to 784. Panel6 starts at 879, which leaves a
    // 6-pixel gap, and ends at 1169 in a 1177-wide window. It is 10 pixels shorter than the pages,
    // at 772.
    QCOMPARE(pages->geometry(), QRect(3, 3, 870, 782));
    QCOMPARE(form.findChild<QWidget *>(QStringLiteral("Panel6"))->geometry(), QRect(879, 3, 291, 772));
}

void MainWindowTest::aSmallScreenKeepsTheWindowInsideAndFits()
{
    // 1024 x 768 with a 28-pixel panel at the top: after the warning the window lies inside what is left,
    // its menu and status bar in reach, and the whole form is drawn smaller to fit, nothing to scroll.
    struct SmallScreen : FakePlatform
    {
        // Only the usable area is overridden: a 28-pixel bar at the top leaves 740 of the 768
        // rows, and the window must be placed within those.
        QRect availableScreenArea() const override { return QRect(0, 28, 1024, 740); }
    } small;
    // 1024 x 768 falls short of both sizes the check accepts, so the single warning counted below
    // is expected.
    small.screen = QSize(1024, 768);
    MainWindow form(small);
    QCOMPARE(small.messages.size(), 1);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect area(0, 28, 1024, 740);
    // The frame is allowed 8 more pixels of width and 32 of height beyond the client size.
    // Together they must still lie within the usable area; the failure text gives the actual
    // position and size.
    QVERIFY2(
        area.contains(QRect(form.pos(), form.size() + QSize(8, 32))),
        qPrintable(
            QStringLiteral("%1,%2 %3x%4").arg(form.x()).arg(form.y()).arg(form.width()).arg(form.height())));
    QVERIFY(form.menuBar()->isVisible());
    QVERIFY(form.statusBar()->isVisible());
    // On a small screen the form's contents sit in the scroll area named client_scroll and are
    // scaled down, so neither scroll bar may appear.
    auto *scroll = form.findChild<QScrollArea *>(QStringLiteral("client_scroll"));
    QVERIFY(scroll);
    QVERIFY(!scroll->verticalScrollBar()->isVisible());
    // The information panel is seen whole beside the pages, with nothing to scroll sideways.
    QVERIFY(!scroll->horizontalScrollBar()->isVisible());
    QWidget *panel = form.findChild<QWidget *>(QStringLiteral("Panel6"));
    // Panel6's top-left corner is mapped into viewport coordinates, so the check below tests where
    // it is really seen, not where it sits inside its own parent.
    const QRect seen(panel->mapTo(scroll->viewport(), QPoint()), panel->size());
    QVERIFY2(seen.left() >= 0 && seen.right() < scroll->viewport()->width(),
             qPrintable(QStringLiteral("%1 %2").arg(seen.right()).arg(scroll->viewport()->width())));
    // The info box and the rich edit must stay within Panel6's own rectangle after scaling, not
    // just the panel within the viewport.
    for (const char *name : {"qel_rs232_infobox", "qel_rs232_inf_re"}) {
        const QWidget *inside = form.findChild<QWidget *>(QLatin1String(name));
        QVERIFY(panel->rect().contains(QRect(inside->pos(), inside->size())));
    }
    // The status bar's panels share the window's width; the clock's, its day name included, is whole.
    auto *clock = form.findChild<QLabel *>(QStringLiteral("StatusBar1_panel2"));
    // The clock panel's right edge may not pass the status bar's width, so the last panel is not
    // cut off by the frame.
    QVERIFY(clock->geometry().right() <= form.statusBar()->width());
    // Comparing the text's horizontal advance with the label's contents width shows that the whole
    // string, the day name at its end included, fits without clipping.
    QVERIFY2(clock->contentsRect().width() >= clock->fontMetrics().horizontalAdvance(clock->text()),
             qPrintable(clock->text()));
    // Saved for a look when RS232_SNAPSHOT_DIR names a folder.
    if (const QString dir = qEnvironmentVariable("RS232_SNAPSHOT_DIR"); !dir.isEmpty()) {
        QDir().mkpath(dir);
        // Page 3 is brought to front before the grab, so the saved picture shows that page at the
        // reduced size.
        form.findChild<QTabWidget *>(QStringLiteral("qel_rs232_pc"))->setCurrentIndex(3);
        QVERIFY(form.grab().save(dir + QStringLiteral("/26_kis_kepernyo_1024x768.png")));
    }

    // On a screen large enough nothing scrolls.
    FakePlatform roomy;
    MainWindow large(roomy);
    large.show();
    QVERIFY(QTest::qWaitForWindowExposed(&large));
    QVERIFY(
        !large.findChild<QScrollArea *>(QStringLiteral("client_scroll"))->horizontalScrollBar()->isVisible());
    QCOMPARE(large.width(), 1177);
}

void MainWindowTest::clockFollowsThePlatformTime()
{
    FakePlatform platform;
    MainWindow form(platform);
    auto *clock = form.findChild<QLabel *>(QStringLiteral("StatusBar1_panel2"));
    // The label's format is date, time, four spaces, the day name and two trailing spaces; the
    // expected string follows the FakePlatform's default clock.
    QCOMPARE(clock->text(), QStringLiteral("2011.03.02 09:05:03    szerda  "));

    // The refresh timer is found by its object name ido_kiir and must already be running, once a
    // second, as soon as the constructor returns.
    auto *timer = form.findChild<QTimer *>(QStringLiteral("ido_kiir"));
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), 1000);

    platform.clock = QDateTime(QDate(2011, 3, 6), QTime(23, 59, 59));
    // updateClock is called directly rather than waiting for the timer, so the new platform time
    // shows up at once and the test does not depend on timing.
    form.updateClock();
    QCOMPARE(clock->text(), QStringLiteral("2011.03.06 23:59:59    vasárnap  "));
    // A time at midnight checks that hours, minutes and seconds are padded with zeros and that the
    // day name follows the date's change.
    platform.clock = QDateTime(QDate(2011, 3, 5), QTime(0, 0, 0));
    form.updateClock();
    QCOMPARE(clock->text(), QStringLiteral("2011.03.05 00:00:00    szombat  "));
}

void MainWindowTest::pageTree_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QStringList>("captions");

    // Each row is named after the control it checks. The tab position is stored as an int to match
    // the column, which is declared int.
    const auto row = [](const char *control, QTabWidget::TabPosition position, QStringList pages,
                        QStringList captions) {
        QTest::newRow(control) << QString::fromLatin1(control) << int(position) << pages << captions;
    };
    row("qel_rs232_pc", QTabWidget::North,
        {"TabSheet51", "qel_rs232_pc_szim", "TabSheet43", "stream_tab", "flow_tab"},
        {"Topológiai leírás", "Adatcsomag szimuláció", "Adásvétel szimuláció", "Bájtfolyam szimuláció",
         "Folyamvezérlés"});
    row("PageControl11", QTabWidget::West, {"TabSheet16", "TabSheet39"},
        {"Egyszerűsített nézet", "Összetett nézet"});
    row("PageControl22", QTabWidget::North, {"TabSheet40", "TabSheet47"},
        {"Adatcsomag (nincs paritás)", "Adatcsomag (van paritás)"});
    row("qel_rs232_pc_acsz_pc", QTabWidget::North, {"TabSheet44", "TabSheet45"},
        {"Adatcsomag adatai", "Összállított adatcsomag"});
    row("qel_rs232_pc_szim_pc", QTabWidget::North, {"TabSheet6", "TabSheet1", "TabSheet3", "TabSheet5"},
        {"Szimuláció leírása", "1. csatorna beállításai", "2. csatorna beállításai", "Szimuláció"});
    row("PageControl23", QTabWidget::West, {"TabSheet48", "TabSheet49"}, {"1. lap", "2. lap"});
    row("PageControl24", QTabWidget::West, {"TabSheet2", "TabSheet72"}, {"1. lap", "2. lap"});
    row("PageControl1", QTabWidget::West,
        {"TabSheet104", "TabSheet105", "TabSheet46", "TabSheet7", "TabSheet8"},
        {"1. csatorna", "2. csatorna", "Handshake viszonyok", "Adatkommunikáció összefoglalása",
         "Adatkommunikáció eredménye"});
    row("qel_rs232_acssz_eredmeny_pc", QTabWidget::North,
        {"qel_rs232_acssz_eredmeny_start_ts", "qel_rs232_acssz_eredmeny_adat_ts",
         "qel_rs232_acssz_eredmeny_paritasbit_ts", "qel_rs232_acssz_eredmeny_stop_ts"},
        {"start bit", "adat", "paritás bit", "stop bit"});
    // The two channels' result page controls differ only in their channel part. mid(15, 3) takes
    // it from the name: "qel_rs232_avsz_" is 15 characters, so "qel_rs232_avsz_cs1_eredmeny_pc"
    // yields "cs1", which the sheet names are then built from.
    for (const char *c : {"qel_rs232_avsz_cs1_eredmeny_pc", "qel_rs232_avsz_cs2_eredmeny_pc"}) {
        const QString ch = QString::fromLatin1(c).mid(15, 3);
        row(c, QTabWidget::North,
            {"qel_rs232_avsz_" + ch + "_eredmeny_start_ts", "qel_rs232_avsz_" + ch + "_eredmeny_adat_ts",
             "qel_rs232_avsz_" + ch + "_eredmeny_paritas_ts", "qel_rs232_avsz_" + ch + "_eredmeny_stop_ts"},
            {"start bit", "adat", "paritás bit", "stop bit"});
    }
}

// Every page control holds its pages in order, with their captions and tab side, and shows its first page.
void MainWindowTest::pageTree()
{
    QFETCH(QString, control);
    QFETCH(int, position);
    QFETCH(QStringList, pages);
    QFETCH(QStringList, captions);
    FakePlatform platform;
    MainWindow form(platform);
    auto *tabs = form.findChild<QTabWidget *>(control);
    // A missing control is reported with its name instead of crashing on a null pointer in the
    // checks that follow.
    QVERIFY2(tabs, qPrintable(control));
    QCOMPARE(int(tabs->tabPosition()), position);
    QCOMPARE(tabs->count(), pages.size());
    // Both the page object names and the tab captions are compared index by index, so a page that
    // is missing, reordered or wrongly captioned each fails at its own position.
    for (int i = 0; i < pages.size(); ++i) {
        QCOMPARE(tabs->widget(i)->objectName(), pages[i]);
        QCOMPARE(tabs->tabText(i), captions[i]);
    }
    QCOMPARE(tabs->currentIndex(), 0);
}

void MainWindowTest::menuSwitchesTopPagesAndKeepsInnerPages()
{
    FakePlatform platform;
    MainWindow form(platform);
    auto *top = form.findChild<QTabWidget *>(QStringLiteral("qel_rs232_pc"));
    auto *transmit = form.findChild<QTabWidget *>(QStringLiteral("qel_rs232_pc_szim_pc"));
    auto *packet = form.findChild<QTabWidget *>(QStringLiteral("PageControl11"));

    // The menu action brings the top page control to index 2, whose inner control starts on its
    // first page, TabSheet6.
    form.findChild<QAction *>(QStringLiteral("Adsvtelszimulci1"))->trigger();
    QCOMPARE(top->currentIndex(), 2);
    QCOMPARE(transmit->currentWidget()->objectName(), QStringLiteral("TabSheet6"));

    // Inner pages are changed by hand to make sure that switching top pages from the menu does not
    // reset them. The packet control keeps TabSheet39, and the transmit control still shows
    // TabSheet5 after switching away and back.
    transmit->setCurrentIndex(3);
    packet->setCurrentIndex(1);
    form.findChild<QAction *>(QStringLiteral("Adatcsomagszimulci1"))->trigger();
    QCOMPARE(top->currentIndex(), 1);
    QCOMPARE(packet->currentWidget()->objectName(), QStringLiteral("TabSheet39"));
    form.findChild<QAction *>(QStringLiteral("Adsvtelszimulci1"))->trigger();
    QCOMPARE(transmit->currentWidget()->objectName(), QStringLiteral("TabSheet5"));
}

void MainWindowTest::helpAndAboutMessages()
{
    FakePlatform platform;
    MainWindow form(platform);
    // Messages from construction are cleared, so the counts below hold only what the two actions
    // post.
    platform.messages.clear();
    form.findChild<QAction *>(QStringLiteral("Sgmegnyitsa1"))->trigger();
    // The guide built beside the tests opens with the desktop's viewer.
    QCOMPARE(platform.openedDocuments.size(), 1);
    // The guide must be handed to the platform as a path ending in the PDF's file name, and that
    // file must really exist next to the test build.
    QVERIFY(platform.openedDocuments[0].endsWith(QStringLiteral("/rs232sim_sugo.pdf")));
    QVERIFY(QFileInfo::exists(platform.openedDocuments[0]));
    form.findChild<QAction *>(QStringLiteral("Nvjegy1"))->trigger();
    // Opening the guide itself posts an information message, at index 0, and the about action adds
    // the second one.
    QCOMPARE(platform.messages.size(), 2);
    QCOMPARE(platform.messages[0].first, Platform::MessageKind::Information);
    QCOMPARE(platform.messages[0].second,
             QStringLiteral("A súgót a programhoz mellékelt pdf fájl tartalmazza."));
    QCOMPARE(platform.messages[1].first, Platform::MessageKind::Information);
    QCOMPARE(platform.messages[1].second,
             QStringLiteral("ZUNT QELMOS-RS232 V1.00 RS232 kommunikációs szimulátor"));

    // Nothing could open it: one more message says where the file is.
    platform.messages.clear();
    // When the platform reports that it could not open the document, a second message follows the
    // usual one and names the file, so the user can find it by hand.
    platform.openAnswer = false;
    form.findChild<QAction *>(QStringLiteral("Sgmegnyitsa1"))->trigger();
    QCOMPARE(platform.messages.size(), 2);
    QVERIFY(platform.messages[1].second.contains(QStringLiteral("rs232sim_sugo.pdf")));

    const struct
    {
        const char *name, *caption;
    } items[] = {{"Programkezels1", "Program kezelés"},
                 {"RS232modul1", "RS232 modul"},
                 {"Sg1", "Súgó"},
                 {"Nyomtatbelltsai1", "Nyomtató beállításai"},
                 {"Kilps1", "Kilépés"},
                 {"Adatcsomagszimulci1", "Adatcsomag szimuláció"},
                 {"Adsvtelszimulci1", "Adásvétel szimuláció"},
                 {"Sgmegnyitsa1", "Súgó megnyitása"},
                 {"Nvjegy1", "Névjegy"}};
    // Submenus are QMenu objects with titles and leaf entries are QActions with texts, so each
    // name is looked up as a menu first and as an action second. A name that matches neither
    // leaves the text empty and fails the comparison.
    for (const auto &item : items) {
        QString text;
        if (auto *menu = form.findChild<QMenu *>(QString::fromLatin1(item.name)))
            text = menu->title();
        else if (auto *action = form.findChild<QAction *>(QString::fromLatin1(item.name)))
            text = action->text();
        QCOMPARE(text, QString::fromUtf8(item.caption));
    }
    // The exit entry carries Alt+F4 as its shortcut.
    QCOMPARE(form.findChild<QAction *>(QStringLiteral("Kilps1"))->shortcut(),
             QKeySequence(Qt::ALT | Qt::Key_F4));
}

void MainWindowTest::printerSetupGoesThroughThePlatform()
{
    FakePlatform platform;
    MainWindow form(platform);
    form.findChild<QAction *>(QStringLiteral("Nyomtatbelltsai1"))->trigger();
    // The printer setup must go to the platform exactly once, with no message posted.
    QCOMPARE(platform.printerSetups, 1);
    QVERIFY(platform.messages.isEmpty());
}

// Tests and tools find every control by its name.
void MainWindowTest::namedControlsExist()
{
    FakePlatform platform;
    MainWindow form(platform);
    const char *names[] = {
        "Form1",
        "MainMenu1",
        "StatusBar1",
        "ido_kiir",
        "qel_rs232_pc",
        "Panel6",
        "Image6",
        "Label78",
        "qel_rs232_infobox",
        "Label79",
        "qel_rs232_inf_re",
        "Image48",
        "qel_rs232_top_re",
        "Label201",
        "Image20",
        "Image22",
        "Label202",
        "Image21",
        "qel_rs232_avsz_szimleir",
        "Panel45",
        "Label639",
        "Panel21",
        "Label297",
        "qel_rs232_avsz_szim",
        "qel_rs232_acssz_nincsparitas_chart",
        "qel_rs232_acssz_vanparitas_chart",
        "qel_rs232_acssz_vanparitas_paritastip",
        "qel_rs232_acssz_dc",
        "qel_rs232_avsz_cs1_d1c",
        "qel_rs232_avsz_cs2_d1c",
        "qel_rs232_avsz_cs1_ladat",
        "qel_rs232_avsz_cs1_ldec",
        "qel_rs232_avsz_cs1_lhex",
        "qel_rs232_avsz_cs1_lbin",
        "qel_rs232_avsz_cs1_lascii",
        "qel_rs232_avsz_cs1_llsb",
        "qel_rs232_avsz_cs1_lmsb",
        "qel_rs232_avsz_cs1_lsor",
        "qel_rs232_avsz_cs2_lsor",
        "qel_rs232_acsszim",
        "qel_rs232_acssz_csadatok",
        "qel_rs232_avsz_cs1_tabla",
        "qel_rs232_avsz_cs2_tabla",
        "qel_rs232_avsz_cs1_eredmeny",
        "qel_rs232_avsz_cs2_ok",
        "qel_rs232_avsz_cs2_hiba",
        "qel_rs232_avsz_cs1_paritasbittip",
    };
    for (const char *name : names) {
        const QString n = QString::fromLatin1(name);
        // findChild searches only descendants, so "Form1", the window's own name, is accepted by
        // comparing objectName directly.
        QVERIFY2(form.objectName() == n || form.findChild<QObject *>(n), name);
    }
    // The info box starts on its first entry.
    QCOMPARE(form.findChild<QComboBox *>(QStringLiteral("qel_rs232_infobox"))->currentIndex(), 0);
}

void MainWindowTest::exitEndsTheEventLoop()
{
    FakePlatform platform;
    MainWindow form(platform);
    form.show();
    // Exit is triggered while a page other than the first is in front.
    form.findChild<QTabWidget *>(QStringLiteral("qel_rs232_pc"))->setCurrentIndex(2);
    QEventLoop loop;
    // The zero-delay shot fires only once loop.exec() is running, so exit is triggered from inside
    // the loop it is expected to end.
    QTimer::singleShot(0, &form, [&form] { form.findChild<QAction *>(QStringLiteral("Kilps1"))->trigger(); });
    // Guard against a hang: if exit did not end the loop, this ends it with a distinct code.
    QTimer::singleShot(5000, &loop, [&loop] { loop.exit(42); });
    // A return value of 0 means the exit action ended the loop, while 42 would mean the 5-second
    // guard had to end it.
    QCOMPARE(loop.exec(), 0);
    QVERIFY(!form.isVisible());
    // Exiting asks nothing and warns about nothing through the platform.
    QVERIFY(platform.messages.isEmpty());
}

void MainWindowTest::captionsKeepTheirSpaces()
{
    // The captions whose spaces place the word beside the button's magnifier, space for space.
    FakePlatform platform;
    MainWindow form(platform);
    const struct
    {
        const char *button;
        // A QString rather than a char pointer is used so the accented captions are kept exactly;
        // the leading and trailing spaces are part of what is compared.
        QString caption;
    } captions[] = {
        {"qel_rs232_avsz_szim", QStringLiteral("     Szimuláció            ")},
        {"qel_rs232_acssz_szim", QStringLiteral("       Szimuláció              ")},
    };
    for (const auto &c : captions) {
        auto *button = form.findChild<QPushButton *>(QLatin1String(c.button));
        QVERIFY2(button, c.button);
        QCOMPARE(button->text(), c.caption);
    }
}

namespace {

// Every named control of a page, with its place, its size and its text's size: what a page made later
// must have just as one made with the window.
QStringList describe(QWidget *page)
{
    QStringList lines;
    // findChildren is recursive, so controls nested at any depth of the page are included.
    for (QWidget *w : page->findChildren<QWidget *>()) {
        // Unnamed widgets and the names Qt itself gives starting with qt_ (such as a scroll area's
        // viewport) are skipped, since they are not the page's own controls.
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QRect g = w->geometry();
        // Each line holds name, position, size, the font's pixel size and visibility relative to
        // the page, so a difference in any of these shows up as a differing line.
        lines << QStringLiteral("%1 %2,%3 %4x%5 %6px %7")
                     .arg(w->objectName())
                     .arg(g.x())
                     .arg(g.y())
                     .arg(g.width())
                     .arg(g.height())
                     .arg(QFontInfo(w->font()).pixelSize())
                     .arg(w->isVisibleTo(page));
    }
    // Sorting makes the result independent of creation order, which differs when a page is made
    // later.
    lines.sort();
    return lines;
}

} // namespace

void MainWindowTest::frontFirstMakesTheRestLaterAlike_data()
{
    QTest::addColumn<bool>("projector");
    QTest::newRow("plain") << false;
    QTest::newRow("projector mode") << true;
}

void MainWindowTest::frontFirstMakesTheRestLaterAlike()
{
    QFETCH(bool, projector);
    FakePlatform platform;
    // A 1920 x 1080 screen avoids the size warning, so both windows are built the same way apart
    // from the page-building mode.
    platform.screen = QSize(1920, 1080);
    MainWindow whole(platform);
    // The default window builds every page at once and serves as the reference; FrontFirst builds
    // only the page in front during construction.
    MainWindow form(platform, nullptr, MainWindow::PageBuilding::FrontFirst);
    // Projector mode is switched on after construction on both windows, so pages built later must
    // take up a mode that was set before they existed.
    whole.setProjectorMode(projector);
    form.setProjectorMode(projector);
    auto *pages = form.findChild<QTabWidget *>(QStringLiteral("qel_rs232_pc"));
    auto *wholePages = whole.findChild<QTabWidget *>(QStringLiteral("qel_rs232_pc"));

    // Only the page in front is made; the tabs are all there with their captions.
    QVERIFY(form.pageBuilt(0));
    for (int i = 1; i < pages->count(); ++i)
        QVERIFY(!form.pageBuilt(i));
    // Neither a TransmitReceivePage nor the experiments menu exists yet, which shows that the
    // deferred parts are truly not built.
    QVERIFY(!form.findChild<TransmitReceivePage *>());
    QVERIFY(!form.findChild<QMenu *>(QStringLiteral("menu_experiments")));
    QCOMPARE(pages->count(), wholePages->count());
    for (int i = 0; i < pages->count(); ++i)
        QCOMPARE(pages->tabText(i), wholePages->tabText(i));

    // A page asked for from the menu is made at once, and whoever hears of the change finds it in front.
    QWidget *heard = nullptr;
    // The slot records the widget in front when currentChanged fires. A TransmitReceivePage found
    // there shows the page was built before the signal went out, not after.
    connect(pages, &QTabWidget::currentChanged, this, [&] { heard = pages->currentWidget(); });
    form.findChild<QAction *>(QStringLiteral("Adsvtelszimulci1"))->trigger();
    QVERIFY(form.pageBuilt(2));
    QVERIFY(qobject_cast<TransmitReceivePage *>(heard));
    QCOMPARE(pages->currentIndex(), 2);
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("TabSheet43"));
    // Asking for page 2 builds that page only; page 1 is still left for the idle turns.
    QVERIFY(!form.pageBuilt(1));

    // Once the window is on the screen, the event loop's idle turns make the rest, the experiments last.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The event loop's waits for work are its idle turns. Each pass waits once (a timer ends the wait
    // when nothing else does); an earlier test's quit would end a nested loop at once, so none is used.
    // Each idle turn makes one thing, so a few passes suffice however slow the machine; the bound only
    // turns a window that never makes them into a failure rather than a hang.
    for (int pass = 0; pass < 1000 && !form.findChild<QMenu *>(QStringLiteral("menu_experiments")); ++pass) {
        // The empty 20-ms shot makes sure the blocking wait below returns even when no other event
        // arrives.
        QTimer::singleShot(20, &form, [] {});
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // Once the experiments menu exists, every page must have been built as well.
    QVERIFY(form.findChild<QMenu *>(QStringLiteral("menu_experiments")));
    for (int i = 0; i < pages->count(); ++i)
        QVERIFY(form.pageBuilt(i));

    // Each page made later is the same as the one made with the window, in projector mode too.
    whole.show();
    QVERIFY(QTest::qWaitForWindowExposed(&whole));
    // Each page is brought to front on both windows so that it is laid out before its description
    // is taken; pages that were never shown could report geometry from before layout.
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        wholePages->setCurrentIndex(i);
        QCOMPARE(pages->widget(i)->objectName(), wholePages->widget(i)->objectName());
        QCOMPARE(describe(pages->widget(i)), describe(wholePages->widget(i)));
    }
}

QTEST_MAIN(MainWindowTest)
#include "test_mainwindow.moc"
