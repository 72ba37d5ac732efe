// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/Platform.h"
#include "ui/form_scale.h"

#include "ui/language.h"

#include <QDateTime>
#include <QMainWindow>

#include <functional>
#include <vector>

class DataPacketPage;
class ExperimentsMenu;
class PracticeDialog;
class FlowPage;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTabWidget;
class QTimer;
class RtfView;
class StreamPage;
class Theme;
class TopologyPage;
class TransmitReceivePage;

// The main window: the menu, the status bar with its clock, the information panel with the description
// documents, and the page control with its four pages (topology, data packet, transmit/receive, byte
// string), each a class of its own.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // How the pages are made. At once: all of them before the constructor returns. Front first: the page
    // in front now, and each other one when it is first asked for (its tab, its menu item, an experiment),
    // or else one at a time while the event loop is idle after the window's first paint, the experiments
    // menu last. The program starts front first, so that its window is on the screen as soon as a bare
    // one would be.
    enum class PageBuilding
    {
        AtOnce,
        FrontFirst,
    };
    explicit MainWindow(Platform &platform, QWidget *parent = nullptr,
                        PageBuilding building = PageBuilding::AtOnce);
    ~MainWindow() override;

    // Makes every page not made yet, and the experiments menu.
    void buildRemainingPages();
    // Whether the page at index of the page control is made yet.
    bool pageBuilt(int index) const;

    // Writes the local time into the status bar; the clock timer calls it every second.
    void updateClock();
    // The clock's text for a moment, in the window's language.
    static QString clockText(const QDateTime &now);

    // Projector mode and the colour-blind-safe palette, as the view menu sets them; the entry point
    // gives the choices remembered from the last run.
    void setProjectorMode(bool on);
    void setSafePalette(bool on);
    void restoreRememberedView();

protected:
    void changeEvent(QEvent *event) override;
    // A recording that was never saved is offered for saving first; Cancel keeps the window open.
    void closeEvent(QCloseEvent *event) override;

private:
    void buildWindow(PageBuilding building);
    void buildMenu();
    void buildStatusBar();
    void fitClockPanel();
    void buildPages(PageBuilding building);
    // Makes the page at index if it is not made yet, in the stand-in's place; false if it was.
    bool buildPage(int index);
    // The next page left for later, then the next one on the event loop's next turn.
    void buildNextPendingPage();
    // What a page made after the window needs from it: the theme, the scale, the tab order.
    void finishLatePage(QWidget *page);
    void buildViewMenu();
    void buildCommandShortcuts(QMenu *module);
    // Sizes the whole form for the theme and the screen: larger in projector mode, smaller (down to a
    // readable size) where the screen cannot show it whole, else as designed.
    void applyTheme();
    // Clicks the first shown and enabled button among those named, on whichever page is in front.
    void clickShownButton(const QStringList &names);
    // Every control of each page in the Tab chain in reading order: panel by panel, top to bottom and
    // left to right.
    void orderTabChain();
    void buildInformationPanel(QWidget *client);
    // The experiments menu and the panel that opens over the information panel.
    void buildExperiments();
    void loadStartupDocuments();
    // The documents again, in the window's language.
    void reloadDocuments();
    // A topic picked in the information panel: its document in the panel's view.
    void showInformationTopic();

    // Menu commands.
    void showPrinterSetup();
    void quit();
    void showDataPacketPage();
    void showTransmitReceivePage();
    void showTopologyPage();
    void showStreamPage();
    void showShortcuts();
    void openGuide();
    void showAbout();
    void showPractice();
    // The language menu: switches the window and remembers the choice.
    void chooseLanguage(const QString &code);

    Platform &m_platform;
    Theme *m_theme = nullptr;
    FormScale m_scale;
    int m_minimumPixels = 0;                // the smallest text projector mode asks for; 0 when off
    int m_menuHeight = 0;                   // the menu bar's height at the designed size
    QAction *m_projectorAction = nullptr;   // action_projector
    QAction *m_safePaletteAction = nullptr; // action_safe_palette
    QTimer *m_clockTimer = nullptr;
    QWidget *m_client = nullptr;    // the pages and the information panel, in a scroll area
    QLabel *m_clockPanel = nullptr; // StatusBar1_panel2
    QComboBox *m_infoTopics = nullptr; // qel_rs232_infobox
    RtfView *m_infoView = nullptr;     // qel_rs232_inf_re
    QTabWidget *m_pages = nullptr;     // qel_rs232_pc
    TopologyPage *m_topologyPage = nullptr;
    DataPacketPage *m_dataPacketPage = nullptr;
    TransmitReceivePage *m_transmitReceivePage = nullptr;
    StreamPage *m_streamPage = nullptr;
    ExperimentsMenu *m_experiments = nullptr;
    PracticeDialog *m_practice = nullptr; // made when first opened
    FlowPage *m_flowPage = nullptr;
    struct PageMaker
    {
        QString name;                   // the page's objectName
        language::Text caption;         // its tab's caption
        std::function<QWidget *()> make; // makes the page (and keeps it in its member)
        bool built = false;
    };
    std::vector<PageMaker> m_pageMakers; // the page control's pages, in the order of the tabs
    bool m_idleTurnQueued = false;       // a page is to be made on the event loop's next turn
    QMetaObject::Connection m_idleWatch; // the event loop's waiting, while pages are left to make
};
