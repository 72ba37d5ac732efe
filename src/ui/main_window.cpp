// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/main_window.h"

#include "core/shell.h"
#include "ui/core_texts.h"
#include "ui/experiments/experiments_menu.h"
#include "ui/form_builder.h"
#include "ui/language.h"
#include "ui/pages/data_packet_page.h"
#include "ui/pages/flow/flow_page.h"
#include "ui/pages/stream/stream_page.h"
#include "ui/pages/topology_page.h"
#include "ui/pages/transmit_receive_page.h"
#include "ui/pictures.h"
#include "ui/practice/practice_dialog.h"
#include "ui/shortcuts_dialog.h"
#include "ui/texts.h"
#include "ui/theme.h"
#include "widgets/rtfview.h"
#include "widgets/stepchart.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>

namespace {

const QString kCaption = QStringLiteral("ZUNT QELMOS-RS232");
constexpr int kClientWidth = 1177;
constexpr int kClientHeight = 806;
constexpr int kStatusBarHeight = 19;
// The program font's height: what projector mode and fitting a small screen scale from.
constexpr int kFontPixels = 11;
// Fitting a small screen draws the form no smaller than this (text of 9 pixels); beyond it, it scrolls.
constexpr double kSmallestFit = 0.8;

QSettings viewSettings()
{
    return QSettings(QStringLiteral("rs232sim"), QStringLiteral("rs232sim"));
}
const QString kProjectorKey = QStringLiteral("window/projector");
const QString kSafePaletteKey = QStringLiteral("window/safePalette");

} // namespace

MainWindow::MainWindow(Platform &platform, QWidget *parent, PageBuilding building)
    : QMainWindow(parent), m_platform(platform)
{
    m_theme = new Theme(this);
    buildWindow(building);

    const QSize screen = m_platform.primaryScreenSize();
    if (rs232::ScreenTooSmall(screen.width(), screen.height()))
        m_platform.showMessage(Platform::MessageKind::Error,
                               tr("A képernyő felbontás nem megfelelő! A program működéséhez "
                                  "minimálisan szükséges: 1280x1024 vagy 1440x900 (16 bit) "
                                  "képernyőfelbontás."));

    loadStartupDocuments();
    updateClock();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildWindow(PageBuilding building)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kCaption);
    setWindowIcon(pictures::icon(QStringLiteral("rs232")));
    // A fixed tool-window frame: title and close button only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // The window carries the program's font and palette itself; main gives them to the application too,
    // for dialogs and message boxes.
    setFont(form::programFont());
    setPalette(form::programPalette(palette()));
    setAutoFillBackground(true);

    buildMenu();
    m_menuHeight = menuBar()->sizeHint().height();

    // The pages and the information panel sit in a frameless scroll area: on a screen large enough it
    // shows them whole with no scroll bars; on a smaller one the window stays inside the screen, menu
    // and status bar in reach, and the rest scrolls.
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("client_scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    auto *client = new QWidget;
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(kClientWidth, kClientHeight - kStatusBarHeight);
    scroll->setWidget(client);
    setCentralWidget(scroll);
    m_client = client;
    buildPages(building);
    buildInformationPanel(client);
    if (building == PageBuilding::AtOnce)
        buildExperiments();
    buildStatusBar();
    orderTabChain();
    for (StepChart *chart : findChildren<StepChart *>())
        theme::followChart(chart);

    m_clockTimer = new QTimer(this);
    m_clockTimer->setObjectName(QStringLiteral("ido_kiir"));
    m_clockTimer->setInterval(1000);
    connect(m_clockTimer, &QTimer::timeout, this, &MainWindow::updateClock);
    m_clockTimer->start();

    applyTheme();
}

void MainWindow::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    // Menus and items are worded again whenever the language changes.
    const auto caption = [bar](QMenu *menu, const language::Text &text) {
        text.bind(bar, [menu](const QString &t) { menu->setTitle(t); });
    };
    auto addItem = [this, bar](QMenu *menu, const char *name, const language::Text &text,
                               void (MainWindow::*handler)()) {
        QAction *action = menu->addAction(QString());
        action->setObjectName(QString::fromLatin1(name));
        text.bind(bar, [action](const QString &t) { action->setText(t); });
        connect(action, &QAction::triggered, this, handler);
        return action;
    };

    QMenu *program = bar->addMenu(QString());
    program->setObjectName(QStringLiteral("Programkezels1"));
    caption(program, [] { return tr("Program kezelés"); });
    addItem(
        program, "Nyomtatbelltsai1", [] { return tr("Nyomtató beállításai"); }, &MainWindow::showPrinterSetup)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QAction *exit = addItem(
        program, "Kilps1", [] { return tr("Kilépés"); }, &MainWindow::quit);
    exit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    exit->setShortcutContext(Qt::ApplicationShortcut);

    QMenu *module = bar->addMenu(QString());
    module->setObjectName(QStringLiteral("RS232modul1"));
    caption(module, [] { return tr("RS232 modul"); });
    // Every page from the menu, in the order of the tabs, each with Ctrl and its number.
    addItem(
        module, "module_topology", [] { return tr("Topológiai leírás"); }, &MainWindow::showTopologyPage)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_1));
    addItem(
        module, "Adatcsomagszimulci1", [] { return tr("Adatcsomag szimuláció"); },
        &MainWindow::showDataPacketPage)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_2));
    addItem(
        module, "Adsvtelszimulci1", [] { return tr("Adásvétel szimuláció"); },
        &MainWindow::showTransmitReceivePage)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_3));
    addItem(
        module, "module_stream", [] { return tr("Bájtfolyam szimuláció"); }, &MainWindow::showStreamPage)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_4));
    addItem(
        module, "practice_open", [] { return tr("Gyakorlás…"); }, &MainWindow::showPractice)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    buildCommandShortcuts(module);

    buildViewMenu();

    // The language menu names itself and its languages in both languages' own words, so that it is found
    // whichever the window speaks.
    QMenu *languages = bar->addMenu(QStringLiteral("Nyelv / Language"));
    languages->setObjectName(QStringLiteral("language_menu"));
    auto *choice = new QActionGroup(languages);
    const struct
    {
        const char *code;
        QString name;
    } items[] = {{"hu", QStringLiteral("Magyar")}, {"en", QStringLiteral("English")}};
    for (const auto &item : items) {
        const QString code = QString::fromLatin1(item.code);
        QAction *action = languages->addAction(item.name);
        action->setObjectName(QStringLiteral("language_") + code);
        action->setShortcut(QKeySequence(code == QStringLiteral("hu") ? Qt::CTRL | Qt::SHIFT | Qt::Key_H
                                                                      : Qt::CTRL | Qt::SHIFT | Qt::Key_E));
        action->setCheckable(true);
        action->setActionGroup(choice);
        connect(action, &QAction::triggered, this, [this, code] { chooseLanguage(code); });
    }
    language::follow(bar, [languages] {
        for (QAction *action : languages->actions())
            action->setChecked(action->objectName() ==
                               QStringLiteral("language_") + language::currentLanguage());
    });

    QMenu *help = bar->addMenu(QString());
    help->setObjectName(QStringLiteral("Sg1"));
    caption(help, [] { return tr("Súgó"); });
    addItem(
        help, "Sgmegnyitsa1", [] { return tr("Súgó megnyitása"); }, &MainWindow::openGuide)
        ->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
    addItem(
        help, "action_shortcuts", [] { return tr("Billentyűparancsok"); }, &MainWindow::showShortcuts)
        ->setShortcut(QKeySequence(Qt::Key_F1));
    addItem(
        help, "Nvjegy1", [] { return tr("Névjegy"); }, &MainWindow::showAbout)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1));
}

void MainWindow::buildCommandShortcuts(QMenu *module)
{
    // The buttons every page has, from the keyboard: each command clicks the button of its kind on the
    // page in front.
    module->addSeparator();
    const struct
    {
        const char *name;
        language::Text text;
        QKeySequence keys;
        QStringList buttons;
    } commands[] = {
        {"action_run",
         [] { return tr("Szimuláció"); },
         QKeySequence(Qt::Key_F5),
         {QStringLiteral("qel_rs232_acssz_szim"), QStringLiteral("qel_rs232_avsz_szim"),
          QStringLiteral("stream_run")}},
        {"action_copy_view",
         [] { return tr("Nézet másolása"); },
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
         {QStringLiteral("nezetmasol"), QStringLiteral("stream_copy")}},
        {"action_print_view",
         [] { return tr("Nézet nyomtatása"); },
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P),
         {QStringLiteral("nyomtat"), QStringLiteral("stream_print")}},
        {"action_zoom_in",
         [] { return tr("Nagyítás (feleakkora időtartam)"); },
         QKeySequence(Qt::CTRL | Qt::Key_Plus),
         {QStringLiteral("tengelynov"), QStringLiteral("stream_grow")}},
        {"action_zoom_out",
         [] { return tr("Kicsinyítés (kétszer akkora időtartam)"); },
         QKeySequence(Qt::CTRL | Qt::Key_Minus),
         {QStringLiteral("tengelycsok"), QStringLiteral("stream_shrink")}},
    };
    QMenuBar *bar = menuBar();
    for (const auto &c : commands) {
        QAction *action = module->addAction(QString());
        action->setObjectName(QString::fromLatin1(c.name));
        c.text.bind(bar, [action](const QString &t) { action->setText(t); });
        action->setShortcut(c.keys);
        connect(action, &QAction::triggered, this,
                [this, buttons = c.buttons] { clickShownButton(buttons); });
    }
}

void MainWindow::buildViewMenu()
{
    QMenuBar *bar = menuBar();
    QMenu *view = bar->addMenu(QString());
    view->setObjectName(QStringLiteral("view_menu"));
    language::follow(bar, [view] { view->setTitle(tr("Nézet")); });
    const auto toggle = [this, view, bar](const char *name, const language::Text &text,
                                          const QKeySequence &keys, void (MainWindow::*handler)(bool),
                                          const QString &key) {
        QAction *action = view->addAction(QString());
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        action->setShortcut(keys);
        text.bind(bar, [action](const QString &t) { action->setText(t); });
        // A choice made in the menu is remembered for the next start, as the language is.
        connect(action, &QAction::triggered, this, [this, handler, key](bool on) {
            (this->*handler)(on);
            viewSettings().setValue(key, on);
        });
        return action;
    };
    m_projectorAction = toggle(
        "action_projector", [] { return tr("Kivetítő mód"); }, QKeySequence(Qt::Key_F11),
        &MainWindow::setProjectorMode, kProjectorKey);
    m_safePaletteAction = toggle(
        "action_safe_palette", [] { return tr("Színtévesztő-barát színek"); },
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B), &MainWindow::setSafePalette, kSafePaletteKey);
}

void MainWindow::setProjectorMode(bool on)
{
    m_projectorAction->setChecked(on);
    if (on == m_theme->projector())
        return;
    m_theme->setProjector(on);
    applyTheme();
}

void MainWindow::setSafePalette(bool on)
{
    m_safePaletteAction->setChecked(on);
    if (on == m_theme->safePalette())
        return;
    m_theme->setSafePalette(on);
    theme::notifyChanged(this, *m_theme);
}

void MainWindow::restoreRememberedView()
{
    QSettings settings = viewSettings();
    setSafePalette(settings.value(kSafePaletteKey, false).toBool());
    setProjectorMode(settings.value(kProjectorKey, false).toBool());
}

void MainWindow::applyTheme()
{
    const QRect area = m_platform.availableScreenArea();
    // Room left for the window manager's frame and title bar, which lie outside the window's own size.
    const QSize decorations(8, 32);
    const QSize designed(kClientWidth, kClientHeight + m_menuHeight);
    double factor = 1.0;
    int minimumPixels = 0;
    if (m_theme->projector()) {
        minimumPixels = Theme::projectorTextPixels(m_platform.primaryScreenSize().height());
        factor = std::max(1.0, static_cast<double>(minimumPixels) / kFontPixels);
    } else if (!area.isEmpty() && (designed.width() > area.width() || designed.height() > area.height())) {
        // A hair under the exact fit, so that rounding never brings back a scroll bar.
        const QSize room = area.size() - decorations;
        const double fit = std::min(static_cast<double>(room.width()) / designed.width(),
                                    static_cast<double>(room.height()) / designed.height()) -
                           0.005;
        factor = std::clamp(fit, kSmallestFit, 1.0);
    }
    if (factor != m_scale.factor() || minimumPixels != m_minimumPixels) {
        m_scale.apply(this, factor, minimumPixels);
        m_minimumPixels = minimumPixels;
        fitClockPanel();
    }

    // The client area (pages and status bar) has a fixed size; the menu bar sits above it.
    const QSize full(m_client->maximumWidth(), m_client->maximumHeight() + statusBar()->maximumHeight() +
                                                   menuBar()->sizeHint().height());
    const bool fits = area.isEmpty() || (full.width() <= area.width() && full.height() <= area.height());
    setFixedSize(fits ? full : full.boundedTo(area.size() - decorations));
    if (!area.isEmpty()) {
        // A window drawn smaller to fit is as large as the screen allows, frame and title bar included:
        // it starts at the screen's corner, as one that does not fit does.
        QRect frame(QPoint(), size());
        if (fits && factor >= 1.0)
            frame.moveCenter(area.center());
        else
            frame.moveTopLeft(area.topLeft());
        move(frame.topLeft());
    }
    theme::notifyChanged(this, *m_theme);
}

void MainWindow::clickShownButton(const QStringList &names)
{
    const auto buttons = findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (!button->isVisible() || !button->isEnabled())
            continue;
        const QString name = button->objectName();
        if (std::any_of(names.cbegin(), names.cend(),
                        [&name](const QString &n) { return name.contains(n); })) {
            button->click();
            return;
        }
    }
}

void MainWindow::orderTabChain()
{
    // Children of a container in reading order: rows top to bottom (tops within a few pixels are one
    // row), each row left to right. A control takes Tab itself; a panel passes it on to its own children.
    const auto isControl = [](const QWidget *w) {
        return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
               qobject_cast<const QComboBox *>(w) || qobject_cast<const QLineEdit *>(w) ||
               qobject_cast<const QAbstractScrollArea *>(w) || qobject_cast<const QTabBar *>(w) ||
               qobject_cast<const QAbstractSlider *>(w);
    };
    QList<QWidget *> chain;
    std::function<void(QWidget *)> collect = [&](QWidget *container) {
        QList<QWidget *> children;
        for (QObject *o : container->children())
            if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow())
                children.append(w);
        std::stable_sort(children.begin(), children.end(), [](const QWidget *a, const QWidget *b) {
            if (std::abs(a->y() - b->y()) > 6)
                return a->y() < b->y();
            return a->x() < b->x();
        });
        for (QWidget *w : std::as_const(children)) {
            // A channel's settings keep the order their panel gives them, which follows the link's story.
            if (w->inherits("ChannelSettingsPanel"))
                continue;
            if (isControl(w)) {
                if (w->focusPolicy() & Qt::TabFocus)
                    chain.append(w);
            } else {
                collect(w);
            }
        }
    };
    collect(m_client);
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void MainWindow::showShortcuts()
{
    // A window beside the program rather than a modal one, so that the list can stay open while the
    // keys are tried.
    auto *dialog =
        findChild<ShortcutsDialog *>(QStringLiteral("shortcuts_dialog"), Qt::FindDirectChildrenOnly);
    if (!dialog)
        dialog = new ShortcutsDialog(menuBar(), this);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void MainWindow::showPractice()
{
    buildRemainingPages();
    if (!m_practice)
        m_practice = new PracticeDialog(m_platform, this);
    m_practice->show();
    m_practice->raise();
    m_practice->activateWindow();
}

void MainWindow::chooseLanguage(const QString &code)
{
    if (code == language::currentLanguage())
        return;
    if (!language::setLanguage(code)) {
        m_platform.showMessage(Platform::MessageKind::Error,
                               tr("A program angol fordítása nem tölthető be."));
        return;
    }
    language::rememberLanguage(code);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (m_streamPage && !m_streamPage->mayClose()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_clockPanel) {
        // The documents in the new language, the clock's room and text in its words.
        reloadDocuments();
        fitClockPanel();
        updateClock();
    }
}

void MainWindow::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setFixedHeight(kStatusBarHeight);
    bar->setSizeGripEnabled(false);
    const struct
    {
        const char *name;
        QString text;
        Qt::Alignment alignment;
    } panels[] = {
        {"StatusBar1_panel0", kCaption, Qt::AlignLeft | Qt::AlignVCenter},
        {"StatusBar1_panel1", QStringLiteral("V1.0"), Qt::AlignCenter},
        {"StatusBar1_panel2", QString(), Qt::AlignRight | Qt::AlignVCenter},
    };
    for (const auto &p : panels) {
        auto *panel = new QLabel(p.text, bar);
        panel->setObjectName(QString::fromLatin1(p.name));
        panel->setAlignment(p.alignment);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        panel->setMinimumWidth(0);
        bar->addWidget(panel, 1);
        m_clockPanel = panel; // the last one shows the clock
    }
    fitClockPanel();
}

void MainWindow::fitClockPanel()
{
    // The three panels share the bar's width, whatever the window's: a third each on a screen that
    // shows the whole window, less on a smaller one. The clock keeps room for its longest text (the
    // longest month and day name, in the window's language), so the day name is never cut; the others
    // give way first.
    int clockWidth = 0;
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= 7; ++day) {
            // 2000-05-28 was a Sunday; day 28 of each month gives each weekday as the day runs on.
            const QDateTime sample(QDate(2000, month, 28).addDays(day - 1), QTime(23, 59, 59));
            clockWidth =
                std::max(clockWidth, m_clockPanel->fontMetrics().horizontalAdvance(clockText(sample)));
        }
    m_clockPanel->setMinimumWidth(clockWidth + 2 * m_clockPanel->frameWidth() + 8);
}

QString MainWindow::clockText(const QDateTime &now)
{
    const QDate date = now.date();
    const QTime time = now.time();
    // Qt counts Monday = 1 .. Sunday = 7; the day names count Sunday = 1 .. Saturday = 7.
    const int dayOfWeek = date.dayOfWeek() % 7 + 1;
    if (language::currentLanguage() != QStringLiteral("hu")) {
        // The date in the language's own words: "28 May 2000 23:59:59    Sunday  ".
        const QLocale locale = language::localeFor(language::currentLanguage());
        return locale.toString(now, QStringLiteral("d MMM yyyy HH:mm:ss")) + QStringLiteral("    ") +
               CoreTexts::dayName(dayOfWeek) + QStringLiteral("  ");
    }
    rs232::LocalDateTime t;
    t.year = date.year();
    t.month = date.month();
    t.day = date.day();
    t.hour = time.hour();
    t.minute = time.minute();
    t.second = time.second();
    t.dayOfWeek = dayOfWeek;
    return fromCore(rs232::ClockText(t, CoreTexts::dayName(t.dayOfWeek).toStdString()));
}

void MainWindow::buildPages(PageBuilding building)
{
    m_pages = form::pageControl(m_client, QStringLiteral("qel_rs232_pc"), QTabWidget::North);
    m_pages->setGeometry(3, 3, 870, 782);
    // Tabs drawn as buttons. The style sheet sits on the tab bar alone: set on the page control, it would
    // send every widget of the window through Qt's style-sheet engine.
    m_pages->tabBar()->setStyleSheet(
        QStringLiteral("QTabBar::tab { border: 2px outset #f4f2ee; background: #d4d0c8; padding: 3px 10px; "
                       "margin-right: 2px; }"
                       "QTabBar::tab:selected { border: 2px inset #a8a49c; background: #e8e6e0; }"));

    // The byte string and flow pages fill a plain page of the control.
    const auto filled = [](QWidget *content, QWidget *page) {
        auto *layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content);
        return page;
    };
    m_pageMakers.push_back({QStringLiteral("TabSheet51"), [] { return tr("Topológiai leírás"); },
                            [this] { return m_topologyPage = new TopologyPage; }});
    m_pageMakers.push_back({QStringLiteral("qel_rs232_pc_szim"), [] { return tr("Adatcsomag szimuláció"); },
                            [this] { return m_dataPacketPage = new DataPacketPage(m_platform); }});
    m_pageMakers.push_back({QStringLiteral("TabSheet43"), [] { return tr("Adásvétel szimuláció"); },
                            [this] { return m_transmitReceivePage = new TransmitReceivePage(m_platform); }});
    m_pageMakers.push_back({QStringLiteral("stream_tab"), [] { return tr("Bájtfolyam szimuláció"); },
                            [this, filled] {
                                auto *page = new QWidget;
                                return filled(m_streamPage = new StreamPage(m_platform, page), page);
                            }});
    m_pageMakers.push_back({QStringLiteral("flow_tab"), [] { return tr("Folyamvezérlés"); }, [this, filled] {
                                auto *page = new QWidget;
                                return filled(m_flowPage = new FlowPage(m_platform, page), page);
                            }});

    for (std::size_t i = 0; i < m_pageMakers.size(); ++i) {
        PageMaker &maker = m_pageMakers[i];
        if (building == PageBuilding::AtOnce || i == 0) {
            form::addPage(m_pages, maker.make(), maker.name, maker.caption);
            maker.built = true;
        } else {
            // A stand-in with the page's caption until the page is made.
            form::addPage(m_pages, new QWidget, QString(), maker.caption);
        }
    }
    m_pages->setCurrentIndex(0);
    // A page asked for before it is made is made then, before anyone else hears of the change.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) { buildPage(index); });
    if (building == PageBuilding::FrontFirst) {
        // The rest are made when the event loop waits for work once the window is on the screen: the user
        // sees the window as soon as its first page is drawn, and the others follow, one per turn.
        m_idleWatch = connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                              this, [this] {
                                  if (m_idleTurnQueued || !windowHandle() || !windowHandle()->isExposed())
                                      return;
                                  m_idleTurnQueued = true;
                                  QTimer::singleShot(0, this, [this] {
                                      m_idleTurnQueued = false;
                                      buildNextPendingPage();
                                  });
                              });
    }
}

bool MainWindow::pageBuilt(int index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < m_pageMakers.size() &&
           m_pageMakers[static_cast<std::size_t>(index)].built;
}

bool MainWindow::buildPage(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_pageMakers.size())
        return false;
    PageMaker &maker = m_pageMakers[static_cast<std::size_t>(index)];
    if (maker.built)
        return false;
    maker.built = true;
    QWidget *standIn = m_pages->widget(index);
    const bool inFront = m_pages->currentIndex() == index;
    QWidget *page = maker.make();
    if (m_scale.factor() != 1.0 || m_minimumPixels != 0) {
        // The form is drawn larger or smaller: what the page is as designed is taken down under a parent
        // with the window's own font, before the scaled window's font reaches it.
        QWidget designed;
        designed.setFont(form::programFont());
        designed.setPalette(form::programPalette(designed.palette()));
        page->setParent(&designed);
        m_scale.remember(page);
        page->setParent(nullptr);
    }
    {
        // The page control's own signal is held back: to its listeners the page was there all along.
        const QSignalBlocker quiet(m_pages);
        form::insertPage(m_pages, index, page, maker.name, maker.caption);
        m_pages->removeTab(index + 1);
        if (inFront)
            m_pages->setCurrentIndex(index);
    }
    delete standIn;
    finishLatePage(page);
    return true;
}

void MainWindow::finishLatePage(QWidget *page)
{
    for (StepChart *chart : page->findChildren<StepChart *>())
        theme::followChart(chart);
    if (m_scale.factor() != 1.0 || m_minimumPixels != 0)
        m_scale.apply(page, m_scale.factor(), m_minimumPixels);
    theme::notifyChanged(page, *m_theme);
    orderTabChain();
    if (page == m_transmitReceivePage) {
        bool loaded = false;
        try {
            loaded = m_transmitReceivePage->descriptionView()->loadFile(language::documentPath(
                QString::fromStdString(rs232::DocumentPath(rs232::SimulationDocument))));
        } catch (const std::exception &) {
            // Whatever went wrong while reading is the same missing document to the user.
        }
        if (!loaded)
            m_platform.showMessage(Platform::MessageKind::Warning, CoreTexts::documentMissingMessage());
    }
}

void MainWindow::buildNextPendingPage()
{
    for (std::size_t i = 0; i < m_pageMakers.size(); ++i)
        if (buildPage(static_cast<int>(i)))
            return;
    if (!m_experiments) {
        buildExperiments();
        if (m_scale.factor() != 1.0 || m_minimumPixels != 0)
            m_scale.apply(this, m_scale.factor(), m_minimumPixels);
        theme::notifyChanged(this, *m_theme);
        orderTabChain();
        return;
    }
    disconnect(m_idleWatch);
}

void MainWindow::buildRemainingPages()
{
    while (!m_experiments || std::any_of(m_pageMakers.cbegin(), m_pageMakers.cend(),
                                         [](const PageMaker &m) { return !m.built; }))
        buildNextPendingPage();
}

void MainWindow::buildExperiments()
{
    m_experiments = new ExperimentsMenu(
        *this, m_platform, ExperimentPages(m_pages, m_dataPacketPage, m_transmitReceivePage, m_streamPage),
        m_client->findChild<QWidget *>(QStringLiteral("Panel6")));
    // Beside the simulation menu, before the language menu.
    QAction *before = nullptr;
    if (auto *languages = menuBar()->findChild<QMenu *>(QStringLiteral("language_menu")))
        before = languages->menuAction();
    menuBar()->insertMenu(before, m_experiments->menu());
}

void MainWindow::buildInformationPanel(QWidget *client)
{
    // On a screen smaller than the window the whole form is drawn smaller (applyTheme), so the panel
    // keeps its width and its words whole.
    constexpr int kFullWidth = 291, kLeft = 879;
    const int width = kFullWidth;
    QFrame *panel = form::panel(client, QStringLiteral("Panel6"), QRect(kLeft, 3, width, 772));

    form::picture(panel, QStringLiteral("Image6"), QStringLiteral("info"),
                  QRect((width - 69) / 2, 8, 69, 73));
    form::label(
        panel, [] { return tr("Kérem válasszon egyet az alábbiak közül:"); }, 40, 104, false,
        QStringLiteral("Label78"));
    auto *topics = m_infoTopics = new QComboBox(panel);
    topics->setObjectName(QStringLiteral("qel_rs232_infobox"));
    topics->addItems({QString(), QString(), QString()});
    // The topics keep their order, and the one chosen, in either language.
    language::follow(topics, [topics] {
        const QString names[] = {tr("RS232 adatcsomag felépítése"), tr("RS232 adatátvitel beállítása"),
                                 tr("RS232 bájtfolyam-szimuláció")};
        for (int i = 0; i < 3; ++i)
            topics->setItemText(i, names[i]);
    });
    topics->setGeometry(40, 123, 209, 19);
    QPalette pal = topics->palette();
    pal.setColor(QPalette::Base, form::kInfoPanelColour);
    topics->setPalette(pal);
    topics->setCurrentIndex(0);
    // Only a pick by the user loads a topic; the selection made here at start-up does not.
    connect(topics, &QComboBox::activated, this, &MainWindow::showInformationTopic);
    form::label(
        panel, [] { return tr("A kiválasztott elem leírása"); }, 8, 179, false, QStringLiteral("Label79"));
    m_infoView = form::descriptionView(panel, QStringLiteral("qel_rs232_inf_re"), QString(),
                                       QRect(8, 198, width - 18, 565), form::kInfoPanelColour);
}

void MainWindow::loadStartupDocuments()
{
    const auto loaderOf = [](RtfView *view) {
        return [view](const std::string &path) {
            return view->loadFile(language::documentPath(QString::fromStdString(path)));
        };
    };
    bool loaded = false;
    try {
        // A page made later reads its document when it is made.
        const auto later = [](const std::string &) { return true; };
        loaded = rs232::LoadStartupDocuments(
            loaderOf(m_infoView), loaderOf(m_topologyPage->descriptionView()),
            m_transmitReceivePage ? loaderOf(m_transmitReceivePage->descriptionView())
                                  : std::function<bool(const std::string &)>(later));
    } catch (const std::exception &) {
        // Whatever went wrong while reading is the same missing document to the user.
    }
    if (!loaded)
        m_platform.showMessage(Platform::MessageKind::Warning, CoreTexts::documentMissingMessage());
}

void MainWindow::showInformationTopic()
{
    bool loaded = true;
    try {
        const int index = m_infoTopics->currentIndex();
        m_infoView->clear();
        if (const auto document = rs232::InfoTopicDocument(index))
            loaded = m_infoView->loadFile(language::documentPath(QString::fromStdString(*document)));
    } catch (const std::exception &) {
        loaded = false;
    }
    if (!loaded)
        m_platform.showMessage(Platform::MessageKind::Warning, CoreTexts::documentMissingMessage());
}

void MainWindow::updateClock()
{
    m_clockPanel->setText(clockText(m_platform.now()));
}

void MainWindow::reloadDocuments()
{
    // The documents of the pages, and the topic shown in the information panel, in the new language. A
    // topic the user has not picked yet is the data packet document loaded at start-up.
    const auto load = [](RtfView *view, std::string_view name) {
        return view->loadFile(language::documentPath(QString::fromStdString(rs232::DocumentPath(name))));
    };
    bool loaded = load(m_topologyPage->descriptionView(), rs232::TopologyDocument) &&
                  (!m_transmitReceivePage ||
                   load(m_transmitReceivePage->descriptionView(), rs232::SimulationDocument));
    const auto topic = rs232::InfoTopicDocument(m_infoTopics->currentIndex());
    if (loaded && topic)
        loaded = m_infoView->loadFile(language::documentPath(QString::fromStdString(*topic)));
    if (!loaded)
        m_platform.showMessage(Platform::MessageKind::Warning, CoreTexts::documentMissingMessage());
}

void MainWindow::showPrinterSetup()
{
    m_platform.showPrinterSetup();
}

void MainWindow::quit()
{
    showMinimized();
    close();
    // Ends the running event loop at once; the entry point then returns 0.
    QCoreApplication::exit(0);
}

void MainWindow::showDataPacketPage()
{
    m_pages->setCurrentIndex(1);
}

void MainWindow::showTransmitReceivePage()
{
    m_pages->setCurrentIndex(2);
}

void MainWindow::showTopologyPage()
{
    m_pages->setCurrentIndex(0);
}

void MainWindow::showStreamPage()
{
    m_pages->setCurrentIndex(3);
}

void MainWindow::openGuide()
{
    m_platform.showMessage(Platform::MessageKind::Information,
                           tr("A súgót a programhoz mellékelt pdf fájl tartalmazza."));
    // The guide lies where inf/ lies (the working directory the menu entry starts in), or beside the
    // program; one file in each language.
    const QString name = language::guideFileName();
    QString path = QFileInfo(name).absoluteFilePath();
    if (!QFileInfo::exists(path))
        path = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    if (!QFileInfo::exists(path)) {
        m_platform.showMessage(Platform::MessageKind::Error,
                               tr("A súgó fájl (%1) nem található sem itt: %2, sem a program "
                                  "mellett: %3.")
                                   .arg(name, QDir::currentPath(), QCoreApplication::applicationDirPath()));
        return;
    }
    if (!m_platform.openDocument(path))
        m_platform.showMessage(Platform::MessageKind::Warning,
                               tr("A súgót nem sikerült megnyitni. A fájl itt található:\n%1")
                                   .arg(QDir::toNativeSeparators(path)));
}

void MainWindow::showAbout()
{
    m_platform.showMessage(Platform::MessageKind::Information,
                           tr("ZUNT QELMOS-RS232 V1.00 RS232 kommunikációs szimulátor"));
}
