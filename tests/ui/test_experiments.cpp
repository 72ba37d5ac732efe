// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fake_platform.h"
#include "lesson/experiment_file.h"
#include "ui/experiments/experiments_menu.h"
#include "ui/main_window.h"
#include "ui/pages/stream/stream_page.h"
#include "ui/pages/transmit_receive_page.h"
#include "widgets/spinedit.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const char *kHead = "page = \"adatcsomag\"\nright = 1\n[hu]\ntopic = \"Tanári\"\ntitle = \"%1\"\n"
                    "question = \"Mi a paritásbit?\"\nanswers = [\"0\", \"1\"]\n[adatcsomag]\nadat = 3\n"
                    "paritas = \"páros\"\n";

// QVERIFY here returns only from this helper, so a file that cannot be opened is reported but the
// calling test goes on. The QFile closes when it goes out of scope, before the menu reads the
// folder.
void writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

} // namespace

// Each test builds a fresh MainWindow over the one FakePlatform and drives it through the object
// names of its actions and widgets.
class ExperimentsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void menuListsTheShippedExperimentsByTopic();
    void openingSetsUpThePageAndTheQuestion();
    void revealJudgesThePredictionAndRunsThePage_data();
    void revealJudgesThePredictionAndRunsThePage();
    void theOtherPagesShowWhatTheirExperimentsClaim();
    void nextOpensTheNextOfTheTopic();
    void aTeachersFolderIsRememberedAndItsProblemsAreTold();
    void theSavedPageOpensAsAnExperimentTheModelAgreesWith();

private:
    // Searches the whole window, not only direct children. A missing name is warned about and null
    // returned; callers that dereference at once rely on the name existing, and the warning tells
    // which one did not.
    template <typename T> T *find(const QString &name) const
    {
        T *object = m_window->findChild<T *>(name);
        if (!object)
            qWarning("no %s", qPrintable(name));
        return object;
    }
    QAction *action(const QString &name) const { return find<QAction>(name); }
    // Experiment actions are named "experiment_" plus the file's base name, as a_jo.toml appearing
    // as experiment_a_jo shows.
    void openExperiment(const QString &key) { action(QStringLiteral("experiment_") + key)->trigger(); }
    // Answer radio buttons are numbered from the name's suffix; the same numbers go into the data
    // rows of the reveal test.
    void choose(int answer)
    {
        find<QRadioButton>(QStringLiteral("experiment_answer_%1").arg(answer))->click();
    }
    QPushButton *reveal() const { return find<QPushButton>(QStringLiteral("experiment_reveal")); }
    QLabel *result() const { return find<QLabel>(QStringLiteral("experiment_result")); }
    QString title() const { return find<QLabel>(QStringLiteral("experiment_title"))->text(); }

    FakePlatform m_platform;
    std::unique_ptr<MainWindow> m_window;
};

// Runs once, before any window is built, so that the settings holding the remembered folder go to
// test locations.
void ExperimentsTest::initTestCase()
{
    // The teacher's folder is remembered in the settings: the tests keep theirs apart.
    QStandardPaths::setTestModeEnabled(true);
}

// The remembered folder is cleared before the window is built, because the window reads it when it
// starts. Clearing the messages leaves each test only its own window's warnings.
void ExperimentsTest::init()
{
    ExperimentsMenu::rememberOwnFolder({});
    m_platform.messages.clear();
    m_window = std::make_unique<MainWindow>(m_platform);
}

// The window goes first and the folder is forgotten after it, so the next test's window starts
// from the shipped experiments alone.
void ExperimentsTest::cleanup()
{
    m_window.reset();
    ExperimentsMenu::rememberOwnFolder({});
}

// The menu sits in the menu bar with four topic submenus as direct children; deeper menus would
// not be counted.
void ExperimentsTest::menuListsTheShippedExperimentsByTopic()
{
    auto *menu = find<QMenu>(QStringLiteral("menu_experiments"));
    QVERIFY(menu);
    QVERIFY(m_window->menuBar()->actions().contains(menu->menuAction()));
    QCOMPARE(menu->title(), QStringLiteral("Kísérletek"));
    const QList<QMenu *> topics = menu->findChildren<QMenu *>(Qt::FindDirectChildrenOnly);
    QCOMPARE(topics.size(), 4);
    int experiments = 0;
    for (QMenu *topic : topics) {
        QVERIFY(!topic->title().isEmpty());
        experiments += static_cast<int>(topic->actions().size());
    }
    QVERIFY(experiments >= 12);
    QCOMPARE(topics.first()->title(), QStringLiteral("Órajel és sebesség"));
    QVERIFY(action(QStringLiteral("experiments_folder")));
    QVERIFY(action(QStringLiteral("experiment_save")));
    // The shipped experiments agree with the model: opening them warns of nothing.
    QVERIFY(m_platform.messages.isEmpty());
}

// The panel stays hidden until an experiment opens, and Reveal stays disabled until an answer is
// chosen.
void ExperimentsTest::openingSetsUpThePageAndTheQuestion()
{
    auto *tabs = find<QTabWidget>(QStringLiteral("qel_rs232_pc"));
    auto *page = m_window->findChild<TransmitReceivePage *>();
    QVERIFY(!find<QWidget>(QStringLiteral("experiment_panel"))->isVisibleTo(m_window.get()));

    // Opening the parity experiment switches to the transmit and receive page and sets both
    // channels: channel 1 sends 0x41 with even parity, and channel 2 expects odd parity and does
    // not send.
    openExperiment(QStringLiteral("03_paritas_elteres"));
    QCOMPARE(tabs->currentWidget(), page);
    QCOMPARE(page->channelSettings(1).parity, rs232::ParityMode::Even);
    QCOMPARE(page->channelSettings(1).dataByte, 0x41);
    QCOMPARE(page->channelSettings(2).parity, rs232::ParityMode::Odd);
    QVERIFY(!page->channelSettings(2).sending);
    QVERIFY(find<QWidget>(QStringLiteral("experiment_panel"))->isVisibleTo(m_window.get()));
    QCOMPARE(title(), QStringLiteral("Páros paritással küld, páratlant vár"));
    QCOMPARE(find<QWidget>(QStringLiteral("experiment_answers"))->findChildren<QRadioButton *>().size(), 3);
    QVERIFY(!reveal()->isEnabled());
    choose(2);
    QVERIFY(reveal()->isEnabled());
    QVERIFY(m_platform.messages.isEmpty());
}

// Both a right and a wrong answer must run the page; only the verdict and the "Helyes!" prefix
// differ between the rows.
void ExperimentsTest::revealJudgesThePredictionAndRunsThePage_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("right");
    QTest::newRow("the right answer") << 2 << true;
    QTest::newRow("a wrong answer") << 1 << false;
}

void ExperimentsTest::revealJudgesThePredictionAndRunsThePage()
{
    QFETCH(int, answer);
    QFETCH(bool, right);
    openExperiment(QStringLiteral("03_paritas_elteres"));
    choose(answer);
    reveal()->click();
    QCOMPARE(result()->property("correct").toBool(), right);
    QCOMPARE(result()->text().startsWith(QStringLiteral("Helyes!")), right);
    QVERIFY(result()->text().contains(QStringLiteral("paritáshiba")));
    // The page ran: channel 2 read the byte and shows the error.
    QCOMPARE(find<SpinEdit>(QStringLiteral("qel_rs232_avsz_cs2_adat"))->value(), 0x41);
    QVERIFY(!find<QPlainTextEdit>(QStringLiteral("qel_rs232_avsz_cs2_eredmeny"))->toPlainText().isEmpty());
    QVERIFY(!find<QWidget>(QStringLiteral("qel_rs232_avsz_cs2_hiba"))->isHidden());

    // For a person to look at: the window with the panel beside the page.
    const QString snapshots = qEnvironmentVariable("RS232_SNAPSHOT_DIR");
    // Only the right-answer row writes the snapshot, so the file is written once per run.
    if (!snapshots.isEmpty() && right) {
        m_window->show();
        QVERIFY(m_window->grab().save(QDir(snapshots).filePath(QStringLiteral("experiment_panel.png"))));
    }
}

void ExperimentsTest::theOtherPagesShowWhatTheirExperimentsClaim()
{
    openExperiment(QStringLiteral("07_szakadas"));
    choose(2);
    reveal()->click();
    // lastRun reports what the byte string page actually received, so the break is checked in the
    // model's result as well as in the verdict.
    const rs232::StreamRun *run = m_window->findChild<StreamPage *>()->lastRun();
    QVERIFY(run);
    QCOMPARE(run->received.totals.breaks, std::size_t{1});
    QVERIFY(run->received.frames.at(1).brk);
    QVERIFY(result()->property("correct").toBool());

    // Opening another experiment resets the answer, so Reveal is disabled again until one is
    // chosen.
    openExperiment(QStringLiteral("05_lsb_elol"));
    QVERIFY(!reveal()->isEnabled());
    choose(2);
    reveal()->click();
    auto *grid = find<QTableWidget>(QStringLiteral("qel_rs232_acssz_csadatok"));
    QCOMPARE(grid->item(2, 2)->text(), QStringLiteral("1")); // data bit 1, right after the start bit
    QCOMPARE(grid->item(3, 2)->text(), QStringLiteral("0"));
    QVERIFY(!result()->property("correct").toBool());
    // A wrong answer still gets an explanation that shows the bit pattern.
    QVERIFY(result()->text().contains(QStringLiteral("0 10000000 1")));
}

void ExperimentsTest::nextOpensTheNextOfTheTopic()
{
    // The button is found once and keeps its identity while Next moves from one experiment to the
    // next.
    auto *next = find<QPushButton>(QStringLiteral("experiment_next"));
    openExperiment(QStringLiteral("12_handshake"));
    QVERIFY(next->isEnabled());
    next->click();
    QCOMPARE(title(), QStringLiteral("Késve induló adó"));
    QVERIFY(!reveal()->isEnabled());
    // The last of its topic has no next one.
    QVERIFY(!next->isEnabled());
}

// Three teacher files: one whose key the model agrees with, one whose key it contradicts, and one
// with an unknown setting. Only the last is refused, and only it is warned about on loading.
void ExperimentsTest::aTeachersFolderIsRememberedAndItsProblemsAreTold()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    writeFile(folder.filePath(QStringLiteral("a_jo.toml")),
              QString::fromUtf8(kHead).arg(QStringLiteral("Jó")) +
                  QStringLiteral("[expect]\nparity_bit = 0\n"));
    writeFile(folder.filePath(QStringLiteral("b_rossz_kulcs.toml")),
              QString::fromUtf8(kHead).arg(QStringLiteral("Rossz kulcs")) +
                  QStringLiteral("[expect]\nparity_bit = 1\n"));
    writeFile(folder.filePath(QStringLiteral("c_hibas.toml")),
              QString::fromUtf8(kHead).arg(QStringLiteral("Hibás")) +
                  QStringLiteral("zaj = 3\n[expect]\nparity_bit = 0\n"));

    m_platform.folderAnswer = folder.path();
    action(QStringLiteral("experiments_folder"))->trigger();
    QCOMPARE(ExperimentsMenu::ownFolder(), folder.path());
    // The broken file is named with its line and setting; the others load beside the shipped ones.
    QCOMPARE(m_platform.messages.size(), 1);
    QCOMPARE(m_platform.messages.first().first, Platform::MessageKind::Warning);
    const QString told = m_platform.messages.first().second;
    QVERIFY2(told.contains(QStringLiteral("c_hibas.toml, 11. sor")) &&
                 told.contains(QStringLiteral("„adatcsomag.zaj”")),
             qPrintable(told));
    QVERIFY(action(QStringLiteral("experiment_a_jo")));
    QVERIFY(action(QStringLiteral("experiment_01_orajel_2_szazalek")));
    QVERIFY(!m_window->findChild<QAction *>(QStringLiteral("experiment_c_hibas")));

    // A key the model contradicts opens all the same, with the difference named.
    m_platform.messages.clear();
    // Opening a contradicted key warns once and names the setting with both the key's value and
    // the model's value.
    openExperiment(QStringLiteral("b_rossz_kulcs"));
    QCOMPARE(m_platform.messages.size(), 1);
    QVERIFY2(m_platform.messages.first().second.contains(
                 QStringLiteral("expect.parity_bit: a kulcs szerint 1, a modell szerint 0")),
             qPrintable(m_platform.messages.first().second));
    QCOMPARE(title(), QStringLiteral("Rossz kulcs"));

    // The next start finds the folder again, and tells of the broken file again.
    m_platform.messages.clear();
    // Replacing the window starts a new one that reads the remembered folder again, and so warns
    // about the broken file again.
    m_window = std::make_unique<MainWindow>(m_platform);
    QVERIFY(action(QStringLiteral("experiment_a_jo")));
    QCOMPARE(m_platform.messages.size(), 1);
    QVERIFY(m_platform.messages.first().second.contains(QStringLiteral("c_hibas.toml")));
}

// Saving writes the current page, with its settings and its run, as an experiment file. Loading it
// back and checking it shows that the file reads and that the model agrees with its key.
void ExperimentsTest::theSavedPageOpensAsAnExperimentTheModelAgreesWith()
{
    openExperiment(QStringLiteral("11_adatbitek_7_8"));
    QTemporaryDir folder;
    // The fake save dialog returns this path; the temporary folder removes the file when the test
    // ends.
    m_platform.saveAnswer = folder.filePath(QStringLiteral("uj.toml"));
    m_platform.messages.clear();
    action(QStringLiteral("experiment_save"))->trigger();
    QCOMPARE(m_platform.messages.size(), 1);
    QCOMPARE(m_platform.messages.first().first, Platform::MessageKind::Information);
    const rs232::lesson::LoadResult saved =
        rs232::lesson::loadExperiment(m_platform.saveAnswer.toStdString());
    QVERIFY2(saved.experiment, saved.problem.message().c_str());
    QCOMPARE(saved.experiment->page, rs232::lesson::ExperimentPage::ByteString);
    QVERIFY(saved.experiment->stream.rxFraming);
    QCOMPARE(saved.experiment->stream.rxFraming->dataBits, 7);
    QVERIFY(rs232::lesson::checkExperiment(*saved.experiment).ok());

    // A page without a run has nothing to save.
    find<QTabWidget>(QStringLiteral("qel_rs232_pc"))->setCurrentIndex(0);
    m_platform.messages.clear();
    m_platform.saveRequests.clear();
    action(QStringLiteral("experiment_save"))->trigger();
    QVERIFY(m_platform.saveRequests.isEmpty());
    QCOMPARE(m_platform.messages.size(), 1);
}

QTEST_MAIN(ExperimentsTest)
#include "test_experiments.moc"
