// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/experiments/experiments_menu.h"

#include "ui/Platform.h"
#include "ui/experiments/experiment_panel.h"
#include "ui/experiments/experiment_wording.h"
#include "ui/language.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

using namespace rs232::lesson;

namespace {

// Settings key of the student's own experiment folder; an empty or missing value means none was
// chosen.
const QString kFolderKey = QStringLiteral("experiments/folder");

// Each call opens the same organization and application store, so a value written by one call is
// read by the next.
QSettings settings()
{
    return QSettings(QStringLiteral("rs232sim"), QStringLiteral("rs232sim"));
}

QString text(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

QStringList answerTexts(const std::vector<std::string> &utf8)
{
    QStringList list;
    for (const std::string &t : utf8)
        list.append(text(t));
    return list;
}

} // namespace

ExperimentsMenu::ExperimentsMenu(QMainWindow &window, Platform &platform, ExperimentPages pages,
                                 QWidget *beside)
    : QObject(&window), m_window(window), m_platform(platform), m_pages(pages)
{
    m_menu = new QMenu(window.menuBar());
    m_menu->setObjectName(QStringLiteral("menu_experiments"));

    m_panel = new ExperimentPanel;
    auto *scroll = new QScrollArea;
    scroll->setWidget(m_panel);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The window keeps its size: the panel covers the information panel, whose place it takes.
    m_holder = new QFrame(beside ? beside->parentWidget() : &window);
    m_holder->setObjectName(QStringLiteral("experiment_holder"));
    m_holder->setFrameShape(QFrame::Panel);
    m_holder->setFrameShadow(QFrame::Raised);
    m_holder->setAutoFillBackground(true);
    if (beside)
        m_holder->setGeometry(beside->geometry());
    auto *holderLayout = new QVBoxLayout(m_holder);
    holderLayout->setContentsMargins(2, 2, 2, 2);
    holderLayout->addWidget(scroll, 1);
    auto *close = new QPushButton;
    close->setObjectName(QStringLiteral("experiment_close"));
    holderLayout->addWidget(close);
    // Closing only hides the holder; m_current stays, so a language change still rewords the last
    // opened experiment.
    connect(close, &QPushButton::clicked, m_holder, &QWidget::hide);
    language::follow(close, [close] { close->setText(tr("Vissza a leírásokhoz")); });
    m_holder->hide();
    connect(m_panel, &ExperimentPanel::revealRequested, this, &ExperimentsMenu::reveal);
    connect(m_panel, &ExperimentPanel::nextRequested, this, &ExperimentsMenu::next);

    // reload fills m_entries and builds the menu before the follower below is registered to reword
    // it.
    reload();
    // A language change words the menu again in place: the event goes on to its children.
    language::follow(m_menu, [this] {
        wordMenu();
        retranslatePanel();
    });
}

// An "experiments" folder in the working directory wins. Otherwise the path next to the executable
// is returned, whether or not it exists.
QString ExperimentsMenu::shippedFolder()
{
    const QString here = QFileInfo(QStringLiteral("experiments")).absoluteFilePath();
    if (QFileInfo(here).isDir())
        return here;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("experiments"));
}

QString ExperimentsMenu::ownFolder()
{
    return settings().value(kFolderKey).toString();
}

void ExperimentsMenu::rememberOwnFolder(const QString &folder)
{
    settings().setValue(kFolderKey, folder);
}

// Every index changes on a reload, so the open experiment is dropped (m_current -1) along with the
// old entries and problems. Shipped files are listed before the own folder's files.
void ExperimentsMenu::reload()
{
    m_entries.clear();
    m_problems.clear();
    m_current = -1;
    std::vector<std::string> files = experimentFiles(QDir::toNativeSeparators(shippedFolder()).toStdString());
    const QString own = ownFolder();
    if (!own.isEmpty()) {
        const std::vector<std::string> ownFiles = experimentFiles(own.toStdString());
        files.insert(files.end(), ownFiles.begin(), ownFiles.end());
    }
    // Topics keep the order in which their first file comes; inside a topic the files go by their order.
    std::map<QString, int> topicRank;
    for (const std::string &file : files) {
        LoadResult loaded = loadExperiment(file);
        // A file that fails to load is kept as a problem and skipped, so the other files still
        // load.
        if (!loaded.experiment) {
            m_problems.push_back(loaded.problem);
            continue;
        }
        // The key is the file name without its last suffix, so "a.b.toml" gives "a.b". The key
        // becomes part of the menu action's object name.
        Entry entry{std::move(*loaded.experiment), {}, QFileInfo(text(file)).completeBaseName()};
        entry.topic = text(entry.experiment.hu.topic);
        topicRank.emplace(entry.topic, static_cast<int>(topicRank.size()));
        m_entries.push_back(std::move(entry));
    }
    // Entries are ordered by topic rank, then by the experiment's order. Because the sort is
    // stable, equal orders keep file order, with shipped files before own files.
    std::stable_sort(m_entries.begin(), m_entries.end(), [&topicRank](const Entry &a, const Entry &b) {
        const int ta = topicRank.at(a.topic), tb = topicRank.at(b.topic);
        return ta != tb ? ta < tb : a.experiment.order < b.experiment.order;
    });
    buildMenu();
    showProblems();
}

void ExperimentsMenu::buildMenu()
{
    m_menu->clear();
    // The topic menus are the menu's children, which clear() leaves; they go once the event that asked
    // for the new menu is over.
    for (QMenu *old : m_menu->findChildren<QMenu *>(Qt::FindDirectChildrenOnly)) {
        old->setParent(nullptr);
        old->deleteLater();
    }
    m_topicMenus.clear();
    m_entryActions.clear();
    QMenu *topicMenu = nullptr;
    // After sorting, each topic's entries are adjacent, so a new submenu starts only where the
    // topic changes. entries[i - 1] is read only once topicMenu is set, that is for i > 0.
    // m_topicMenus keeps each submenu's first entry for wordMenu.
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (!topicMenu || m_entries[i].topic != m_entries[i - 1].topic) {
            topicMenu = m_menu->addMenu(QString());
            topicMenu->setObjectName(
                QStringLiteral("menu_experiments_topic_%1").arg(static_cast<int>(m_topicMenus.size()) + 1));
            m_topicMenus.push_back({topicMenu, static_cast<int>(i)});
        }
        QAction *action = topicMenu->addAction(QString());
        action->setObjectName(QStringLiteral("experiment_") + m_entries[i].key);
        // The captured index stays valid until the next reload, which rebuilds all these actions.
        connect(action, &QAction::triggered, this, [this, i] { open(static_cast<int>(i)); });
        m_entryActions.push_back(action);
    }
    if (!m_entries.empty())
        m_menu->addSeparator();
    m_folderAction = m_menu->addAction(QString());
    m_folderAction->setObjectName(QStringLiteral("experiments_folder"));
    m_folderAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M));
    connect(m_folderAction, &QAction::triggered, this, &ExperimentsMenu::chooseFolder);
    m_saveAction = m_menu->addAction(QString());
    m_saveAction->setObjectName(QStringLiteral("experiment_save"));
    m_saveAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
    connect(m_saveAction, &QAction::triggered, this, &ExperimentsMenu::saveExperiment);
    // Actions are created without text; wordMenu gives every one of them its text in the current
    // language.
    wordMenu();
}

void ExperimentsMenu::wordMenu()
{
    // Each submenu is titled from its first entry's topic in the current language, and an empty
    // topic becomes "Egyéb". Grouping still follows the Hungarian topic.
    const std::string language = language::currentLanguage().toStdString();
    m_menu->setTitle(tr("Kísérletek"));
    for (const auto &[menu, first] : m_topicMenus) {
        const std::string topic = m_entries[static_cast<std::size_t>(first)].experiment.texts(language).topic;
        menu->setTitle(topic.empty() ? tr("Egyéb") : text(topic));
    }
    for (std::size_t i = 0; i < m_entryActions.size(); ++i)
        m_entryActions[i]->setText(text(m_entries[i].experiment.texts(language).title));
    m_folderAction->setText(tr("Saját kísérletek mappája…"));
    m_saveAction->setText(tr("Kísérlet mentése…"));
}

void ExperimentsMenu::showProblems()
{
    // All problems go into one warning and are then cleared, so a later call reports only new
    // ones.
    if (m_problems.empty())
        return;
    QStringList lines;
    for (const LoadProblem &problem : m_problems)
        lines.append(ExperimentWording::problem(problem));
    m_problems.clear();
    m_platform.showMessage(
        Platform::MessageKind::Warning,
        tr("Ezek a kísérletek nem tölthetők be, a többi elérhető:\n%1").arg(lines.join(QLatin1Char('\n'))));
}

// Out-of-range indexes are ignored, so next() past the last entry does nothing.
void ExperimentsMenu::open(int index)
{
    if (index < 0 || index >= static_cast<int>(m_entries.size()))
        return;
    m_current = index;
    const Experiment &x = m_entries[static_cast<std::size_t>(index)].experiment;
    const QStringList differing = m_pages.setUp(x);
    retranslatePanel();
    const auto texts = x.texts(language::currentLanguage().toStdString());
    m_panel->showExperiment(text(texts.title), text(texts.situation), text(texts.question),
                            answerTexts(texts.answers));
    const auto sameTopic = [&](int i) {
        return m_entries[static_cast<std::size_t>(i)].topic ==
               m_entries[static_cast<std::size_t>(index)].topic;
    };
    // "Következő" is enabled only when another entry follows and it shares the topic, so it is off
    // on the last experiment of a topic.
    m_panel->setNextEnabled(index + 1 < static_cast<int>(m_entries.size()) && sameTopic(index + 1));
    m_holder->show();
    m_holder->raise();

    // A teacher's key the model contradicts still opens, with the difference named.
    const CheckResult check = checkExperiment(x);
    // The check runs after the panel is shown, so the warning appears over an experiment that is
    // already open.
    if (!check.ok())
        m_platform.showMessage(Platform::MessageKind::Warning,
                               tr("A(z) „%1” kísérlet kulcsa ellentmond a modellnek: %2. A kísérlet "
                                  "megnyílik, de a helyesnek jelölt "
                                  "válasz mást állít, mint amit az oldal mutatni fog.")
                                   .arg(text(texts.title), ExperimentWording::differences(check)));
    // Settings the page could not take are reported in a separate warning after the key check.
    if (!differing.isEmpty())
        m_platform.showMessage(Platform::MessageKind::Warning,
                               tr("Az oldal ezeket a beállításokat nem a kísérlet szerint mutatja: %1.")
                                   .arg(differing.join(QStringLiteral(", "))));
}

void ExperimentsMenu::retranslatePanel()
{
    // With no experiment open there is nothing to reword.
    if (m_current < 0)
        return;
    const auto texts = m_entries[static_cast<std::size_t>(m_current)].experiment.texts(
        language::currentLanguage().toStdString());
    m_panel->retitle(text(texts.title), text(texts.situation), text(texts.question),
                     answerTexts(texts.answers));
}

void ExperimentsMenu::reveal()
{
    // An open experiment and a chosen answer are both needed; the index compared below is -1
    // without a choice.
    if (m_current < 0 || m_panel->chosenAnswer() < 0)
        return;
    const Experiment &x = m_entries[static_cast<std::size_t>(m_current)].experiment;
    // The page runs first, so what it shows matches the outcome sentence, which the model
    // recomputes from the same settings.
    m_pages.run(x.page);
    const auto texts = x.texts(language::currentLanguage().toStdString());
    const bool right = m_panel->chosenAnswer() == x.right;
    // An index of the right answer past the answer list gives an empty answer text instead of
    // reading outside the list.
    const QString rightAnswer = x.right < static_cast<int>(texts.answers.size())
                                    ? text(texts.answers[static_cast<std::size_t>(x.right)])
                                    : QString();
    QString result = right ? tr("Helyes! %1").arg(rightAnswer)
                           : tr("Nem ez a helyes válasz. A helyes válasz: %1").arg(rightAnswer);
    // The result's blocks are separated by blank lines: the verdict, what the page shows, the
    // explanation when there is one, and the closing note.
    result += QStringLiteral("\n\n") + tr("Az oldal most ezt mutatja: %1").arg(ExperimentWording::outcome(x));
    if (!texts.explanation.empty())
        result += QStringLiteral("\n\n") + text(texts.explanation);
    result +=
        QStringLiteral("\n\n") + tr("A beállítások tovább változtathatók, és a szimuláció újra futtatható.");
    m_panel->showResult(right, result);
}

void ExperimentsMenu::next()
{
    if (m_current >= 0)
        open(m_current + 1);
}

void ExperimentsMenu::chooseFolder()
{
    // An empty choice means the dialog was cancelled, so the remembered folder and the menu stay
    // as they were.
    const QString folder = m_platform.chooseFolder(ownFolder());
    if (folder.isEmpty())
        return;
    rememberOwnFolder(folder);
    // The panel is hidden before reload because reload clears the open experiment and its index.
    m_holder->hide();
    reload();
}

void ExperimentsMenu::saveExperiment()
{
    // Saving needs a front page that has a run; on any other page the student is told which pages
    // qualify.
    const std::optional<Experiment> current = m_pages.current();
    if (!current) {
        m_platform.showMessage(
            Platform::MessageKind::Information,
            tr("Kísérletet az adatcsomag, az adásvétel vagy a bájtfolyam oldal beállításaiból lehet "
               "menteni: válassza ki előbb az oldalt."));
        return;
    }
    const QString path = m_platform.saveFileName(tr("kiserlet.toml"), tr("Kísérlet (*.toml)"));
    if (path.isEmpty())
        return;
    QFile file(path);
    const QByteArray content = QByteArray::fromStdString(experimentTemplate(*current));
    // Truncate replaces an existing file. A failed open, a short write or a failed flush all count
    // as failure and report the file's error string.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size() ||
        !file.flush()) {
        m_platform.showMessage(Platform::MessageKind::Error,
                               tr("A kísérlet nem menthető ide: %1 (%2).")
                                   .arg(QDir::toNativeSeparators(path), file.errorString()));
        return;
    }
    file.close();
    m_platform.showMessage(Platform::MessageKind::Information,
                           tr("A kísérlet elmentve: %1. Írja be a szövegébe a kérdést és a válaszokat; a "
                              "kulcsa most azt állítja, amit az oldal ezekkel a beállításokkal mutat.")
                               .arg(QDir::toNativeSeparators(path)));
}
