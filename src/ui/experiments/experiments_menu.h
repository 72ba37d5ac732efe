// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "lesson/experiment_file.h"
#include "ui/experiments/experiment_pages.h"

#include <QObject>
#include <QString>

#include <utility>
#include <vector>

class ExperimentPanel;
class Platform;
class QFrame;
class QAction;
class QMainWindow;
class QMenu;

// The "Kísérletek" menu and what it opens: the shipped experiments and those of the teacher's own folder,
// by topic; an experiment sets up its page and opens its panel beside the pages; "Megnézem" runs the page
// and says whether the prediction was right and why. The panel takes the information panel's place beside
// the pages until it is closed. The menu also saves the page in front as a new
// experiment file and chooses (and remembers) the teacher's folder.
class ExperimentsMenu : public QObject
{
    Q_OBJECT

public:
    // The panel stands over `beside` (the information panel) while an experiment is open.
    ExperimentsMenu(QMainWindow &window, Platform &platform, ExperimentPages pages, QWidget *beside);

    QMenu *menu() const { return m_menu; }
    ExperimentPanel *panel() const { return m_panel; }

    // The folder of the shipped experiments: experiments/ in the working directory (where inf/ is), else
    // beside the program.
    static QString shippedFolder();
    // The teacher's folder, remembered between runs; empty when none was chosen.
    static QString ownFolder();
    static void rememberOwnFolder(const QString &folder);

    // Reads the experiments again; the files that cannot be read are told in one message, and the others
    // load all the same.
    void reload();
    // Opens the experiment of that place in the menu's order.
    void open(int index);

private:
    struct Entry
    {
        rs232::lesson::Experiment experiment;
        QString topic; // the Hungarian topic, which groups them whatever the window speaks
        QString key;   // the file's name without its folder and extension, for the action's name
    };

    void buildMenu();
    // The menu's texts in the window's language.
    void wordMenu();
    void reveal();
    void next();
    void chooseFolder();
    void saveExperiment();
    void showProblems();
    void retranslatePanel();

    QMainWindow &m_window;
    Platform &m_platform;
    ExperimentPages m_pages;
    QMenu *m_menu = nullptr;
    QFrame *m_holder = nullptr; // the panel and its close button
    ExperimentPanel *m_panel = nullptr;
    std::vector<Entry> m_entries;                      // by topic, then by order and file name
    std::vector<std::pair<QMenu *, int>> m_topicMenus; // each topic's menu and its first entry
    std::vector<QAction *> m_entryActions;             // one per entry
    QAction *m_folderAction = nullptr;
    QAction *m_saveAction = nullptr;
    std::vector<rs232::lesson::LoadProblem> m_problems; // found by the last reading, told at its end
    int m_current = -1;
};
