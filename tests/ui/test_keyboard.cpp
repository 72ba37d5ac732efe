// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The window from the keyboard: a key for every command, the list of keys, and Tab in reading order.

#include "fake_platform.h"
#include "ui/main_window.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

// Each test builds its own MainWindow over a fresh FakePlatform, so no window state carries from
// one test to the next.
class KeyboardTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyCommandHasItsOwnKey();
    void keysReachPagesAndButtonsAndTheList();
    void tabFollowsReadingOrderAndPassesValueFields();
    void zoomButtonsSayWhatTheyDo();
};

// Maps every shortcut of the menus to the objectName of the first action that holds it, so a
// second action with the same key fails with both names in the message.
void KeyboardTest::everyCommandHasItsOwnKey()
{
    FakePlatform platform;
    MainWindow window(platform);
    QHash<QKeySequence, QString> seen;
    for (const QAction *menuAction : window.menuBar()->actions()) {
        // Every entry of the menu bar must open a menu; a bare action there stops the test.
        QVERIFY(menuAction->menu());
        for (const QAction *action : menuAction->menu()->actions()) {
            // A submenu (the experiments of one topic) opens by the menu's own keys.
            if (action->isSeparator() || action->menu())
                continue;
            QVERIFY2(!action->shortcut().isEmpty(), qPrintable(action->objectName()));
            QVERIFY2(
                !seen.contains(action->shortcut()),
                qPrintable(action->objectName() + QStringLiteral(" and ") + seen.value(action->shortcut())));
            seen.insert(action->shortcut(), action->objectName());
        }
    }
    // QHash::value gives an empty string for a missing key, so this also fails when no action has
    // F1.
    QCOMPARE(seen.value(QKeySequence(Qt::Key_F1)), QStringLiteral("action_shortcuts"));
}

void KeyboardTest::keysReachPagesAndButtonsAndTheList()
{
    FakePlatform platform;
    MainWindow window(platform);
    window.show();
    window.activateWindow();
    // Shortcuts with Qt's default window context fire only in the active window, so the key clicks
    // below need activation first.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *pages = window.findChild<QTabWidget *>(QStringLiteral("qel_rs232_pc"));

    // Ctrl+digit selects the page at that digit minus one: Ctrl+4 gives 3 and Ctrl+3 gives 2, so
    // the key sets the page rather than stepping through pages.
    QTest::keyClick(&window, Qt::Key_4, Qt::ControlModifier);
    QCOMPARE(pages->currentIndex(), 3);
    QTest::keyClick(&window, Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(pages->currentIndex(), 2);

    // F5 presses the run button of the page in front, and only that one.
    window.findChild<QTabWidget *>(QStringLiteral("qel_rs232_pc_szim_pc"))->setCurrentIndex(3);
    // With the inner page of index 3 in front, F5 must click qel_rs232_avsz_szim once and
    // qel_rs232_acssz_szim never.
    QSignalSpy transmit(window.findChild<QPushButton *>(QStringLiteral("qel_rs232_avsz_szim")),
                        &QPushButton::clicked);
    QSignalSpy packet(window.findChild<QPushButton *>(QStringLiteral("qel_rs232_acssz_szim")),
                      &QPushButton::clicked);
    QTest::keyClick(&window, Qt::Key_F5);
    QCOMPARE(transmit.count(), 1);
    QCOMPARE(packet.count(), 0);

    // F1 lists every key of the menu with its command, in the window's words.
    QTest::keyClick(&window, Qt::Key_F1);
    auto *dialog = window.findChild<QDialog *>(QStringLiteral("shortcuts_dialog"));
    QVERIFY(dialog && dialog->isVisible());
    auto *table = dialog->findChild<QTableWidget *>(QStringLiteral("shortcuts_table"));
    QStringList rows;
    // Each row becomes key=command, so the probe F5= only matches a key cell ending in F5; the
    // other probes may match anywhere in the listing.
    for (int row = 0; row < table->rowCount(); ++row)
        rows << table->item(row, 0)->text() + QLatin1Char('=') + table->item(row, 1)->text();
    const QString all = rows.join(QLatin1Char('\n'));
    for (const QString &expected :
         {QStringLiteral("F5="), QStringLiteral("F11="), QStringLiteral("Kivetítő mód"),
          QStringLiteral("Bájtfolyam szimuláció"), QStringLiteral("Tab")})
        QVERIFY2(all.contains(expected), qPrintable(expected + QStringLiteral(" missing from\n") + all));
    dialog->close();
}

// Along the Tab chain, controls of one panel come row by row, left to right; fields that only show a
// value are never in it.
void KeyboardTest::tabFollowsReadingOrderAndPassesValueFields()
{
    FakePlatform platform;
    MainWindow window(platform);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A read-only line edit is left out when its parent is a spin box, because that editor's focus
    // belongs to the spin box.
    for (const QLineEdit *edit : window.findChildren<QLineEdit *>())
        if (edit->isReadOnly() && !edit->parentWidget()->inherits("QAbstractSpinBox"))
            QVERIFY2(edit->focusPolicy() == Qt::NoFocus, qPrintable(edit->objectName()));

    int checked = 0;
    // The focus chain is circular, so starting just after the outer tab bar and stopping when it
    // comes round again visits each widget once.
    QWidget *start = window.findChild<QTabWidget *>(QStringLiteral("qel_rs232_pc"))->tabBar();
    QWidget *previous = nullptr;
    for (QWidget *w = start->nextInFocusChain(); w != start; w = w->nextInFocusChain()) {
        // Parts of a compound control (a spin box's text field, a tab bar's scroll buttons) go with it.
        const QWidget *parent = w->parentWidget();
        // Skipped widgets never become previous, so each comparison is between two controls that
        // Tab really stops on.
        if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || parent->inherits("QAbstractSpinBox") ||
            parent->inherits("QComboBox") || parent->inherits("QTabBar") ||
            w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        bool inChannelPanel = false;
        for (const QWidget *p = w; p; p = p->parentWidget())
            inChannelPanel = inChannelPanel || p->inherits("ChannelSettingsPanel");
        // Order is only checked between siblings placed without a layout and outside any
        // ChannelSettingsPanel; a panel widget still becomes previous.
        if (!inChannelPanel && previous && previous->parentWidget() == w->parentWidget() &&
            !w->parentWidget()->layout()) {
            // With 6 pixels of slack, if previous is at y=40, a control at y=44 is on the same row
            // and must lie further right, while one at y=47 counts as the next row.
            const bool nextRow = w->y() > previous->y() + 6;
            const bool sameRowRight = std::abs(w->y() - previous->y()) <= 6 && w->x() > previous->x();
            QVERIFY2(nextRow || sameRowRight,
                     qPrintable(previous->objectName() + QStringLiteral(" then ") + w->objectName()));
            ++checked;
        }
        previous = w;
    }
    // At least 8 compared pairs keep a chain with nothing to compare from passing.
    QVERIFY2(checked >= 8, qPrintable(QString::number(checked)));
}

void KeyboardTest::zoomButtonsSayWhatTheyDo()
{
    FakePlatform platform;
    MainWindow window(platform);
    int found = 0;
    // Zoom buttons are picked by name: any containing tengely, plus stream_grow and stream_shrink.
    for (const QPushButton *button : window.findChildren<QPushButton *>()) {
        const QString name = button->objectName();
        if (!name.contains(QStringLiteral("tengely")) && name != QStringLiteral("stream_grow") &&
            name != QStringLiteral("stream_shrink"))
            continue;
        ++found;
        QVERIFY2(!button->icon().isNull() && !button->toolTip().isEmpty(), qPrintable(name));
        QCOMPARE(button->accessibleName(), button->toolTip());
    }
    // At least 8 matches keep renamed buttons from passing unchecked.
    QVERIFY(found >= 8);
}

QTEST_MAIN(KeyboardTest)
#include "test_keyboard.moc"
