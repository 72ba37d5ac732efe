// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

// "Gyakorlás", driven by name as a student would: a typed code gives its tasks, the key's answers are
// taken and others refused with the worked solution, the score counts each task's first answer, and the
// worksheets with their key go to the printer only when the print dialog is confirmed.
#include "fake_platform.h"
#include "lesson/task.h"
#include "lesson/task_code.h"
#include "lesson/task_words.h"
#include "ui/language.h"
#include "ui/main_window.h"
#include "widgets/stepchart.h"
#include "widgets/stepseries.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace rs232::lesson;

class PracticeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void typedCodeGivesItsTasksWithTheLineDrawn();
    void keyAnswersAreTakenInEveryFormAndWrongOnesExplained_data();
    void keyAnswersAreTakenInEveryFormAndWrongOnesExplained();
    void scoreCountsTheFirstAnswerOfEachTask();
    void aMistypedCodeIsRefusedAndTheTaskStays();
    void kindsAndDifficultyMakeTheCode();
    void worksheetsAndKeyArePrintedOnlyWhenConfirmed();
    void wordsFollowTheLanguage();

private:
    // qFatal aborts the whole run, because QVERIFY returns without a value and cannot be used in a
    // function that returns a pointer; every caller can thus rely on a non-null widget.
    template <typename T> T *child(const char *name)
    {
        T *widget = m_dialog->findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no %s", name);
        return widget;
    }
    // The code text is typed key by key into the field and then loaded with the button, as a
    // student would do it. Clearing first keeps any earlier text from being prefixed to the code.
    void loadCode(const TaskSetCode &code)
    {
        auto *edit = child<QLineEdit>("practice_code");
        edit->clear();
        QTest::keyClicks(edit, QString::fromStdString(codeText(code)));
        QTest::mouseClick(child<QPushButton>("practice_load_code"), Qt::LeftButton);
    }
    void answer(const QString &text)
    {
        // Typed as a whole: QTest types Latin-1 letters only, and the Hungarian words have ő and ű.
        child<QLineEdit>("practice_answer")->setText(text);
        QTest::mouseClick(child<QPushButton>("practice_check"), Qt::LeftButton);
    }
    QString feedback() { return child<QLabel>("practice_feedback")->text(); }

    // The platform is created before the window, which is built on it, and cleanup deletes the
    // window first. The dialog is owned by the window and is only forgotten, not deleted.
    FakePlatform *m_platform = nullptr;
    MainWindow *m_window = nullptr;
    QDialog *m_dialog = nullptr;
};

void PracticeTest::init()
{
    m_platform = new FakePlatform;
    m_window = new MainWindow(*m_platform);
    m_window->show();
    // The practice dialog is opened through its menu action and found under the window by its
    // object name, so every test starts with it visible.
    QAction *open = m_window->findChild<QAction *>(QStringLiteral("practice_open"));
    QVERIFY(open);
    open->trigger();
    m_dialog = m_window->findChild<QDialog *>(QStringLiteral("practice_dialog"));
    QVERIFY(m_dialog);
    QVERIFY(m_dialog->isVisible());
}

void PracticeTest::cleanup()
{
    delete m_window;
    delete m_platform;
    // The dialog went with the window, so the pointer is only reset, leaving no dangling pointer
    // for the next init.
    m_dialog = nullptr;
}

void PracticeTest::typedCodeGivesItsTasksWithTheLineDrawn()
{
    const TaskSetCode code{kAllKindsMask, Difficulty::Normal, 4711};
    loadCode(code);
    // drawTask with the same code and task number gives the same task the dialog shows, so each of
    // the first seven tasks can be predicted and compared.
    for (int number = 1; number <= 7; ++number) {
        const Task task = drawTask(code, number);
        QCOMPARE(child<QLabel>("practice_question")->text(),
                 QString::fromStdString(questionText(task, Language::Hungarian)));
        QVERIFY(child<QLabel>("practice_task_title")
                    ->text()
                    .startsWith(QString::number(number) + QStringLiteral(".")));
        auto *chart = child<StepChart>("practice_chart");
        // The chart is shown only for tasks that have bits.
        QCOMPARE(chart->isVisible(), !task.bits.empty());
        if (!task.bits.empty()) {
            // An idle bit time, the bits, an idle bit time: the level of each bit as its point.
            const QVariantList points = chart->series(QStringLiteral("practice_line"))->pointList();
            // Bit i is read at point i + 2, so two points come before the first bit and one
            // follows the last; 10 bits give 13 points.
            QCOMPARE(points.size(), static_cast<qsizetype>(task.bits.size() + 3));
            for (std::size_t i = 0; i < task.bits.size(); ++i)
                QCOMPARE(points[static_cast<qsizetype>(i) + 2].toMap().value(QStringLiteral("y")).toDouble() >
                             0.5,
                         task.bits[i] == '1');
        }
        QTest::mouseClick(child<QPushButton>("practice_next"), Qt::LeftButton);
    }
}

void PracticeTest::keyAnswersAreTakenInEveryFormAndWrongOnesExplained_data()
{
    QTest::addColumn<int>("kind");
    // Each form is filled with the key's answer by arg, so "0x%1" turns a key of 41 into 0x41.
    QTest::addColumn<QStringList>("rightForms"); // %1 stands for the key's answer
    QTest::addColumn<QString>("wrong");
    QTest::newRow("byte as hex, 0x, h suffix and lower case")
        << int(TaskKind::ReadByte)
        << QStringList{QStringLiteral("%1"), QStringLiteral("0x%1"), QStringLiteral("%1h")}
        << QStringLiteral("0x1000");
    QTest::newRow("frame with spaces")
        << int(TaskKind::FrameOfByte) << QStringList{QStringLiteral("%1")} << QStringLiteral("1");
    QTest::newRow("timing with a decimal comma")
        << int(TaskKind::Timing) << QStringList{QStringLiteral("%1")} << QStringLiteral("1 2 3");
    QTest::newRow("error word") << int(TaskKind::Error) << QStringList{QStringLiteral("%1")} << QString();
    QTest::newRow("yes or no in Hungarian")
        << int(TaskKind::Range) << QStringList{QStringLiteral("%1")} << QString();
    QTest::newRow("framing") << int(TaskKind::Framing)
                             << QStringList{QStringLiteral("%1"), QStringLiteral("%1 ")}
                             << QStringLiteral("9S2");
}

void PracticeTest::keyAnswersAreTakenInEveryFormAndWrongOnesExplained()
{
    QFETCH(int, kind);
    QFETCH(QStringList, rightForms);
    QFETCH(QString, wrong);
    // A code naming a single kind at the hard level makes all three drawn tasks of that kind.
    const TaskSetCode code{kindBit(static_cast<TaskKind>(kind)), Difficulty::Hard, 99};
    loadCode(code);
    for (int number = 1; number <= 3; ++number) {
        const Task task = drawTask(code, number);
        QString key = QString::fromStdString(answerText(task));
        if (task.kind == TaskKind::Timing)
            key.replace(QLatin1Char('.'), QLatin1Char(',')).replace(QLatin1Char(' '), QStringLiteral("; "));
        if (task.kind == TaskKind::FrameOfByte)
            key = key.left(1) + QLatin1Char(' ') + key.mid(1);
        if (task.kind == TaskKind::Range)
            key = task.readsRight ? QStringLiteral("igen") : QStringLiteral("nem");
        if (task.kind == TaskKind::Error)
            key = QString::fromStdString(answerWords(task, Language::Hungarian));
        for (const QString &form : rightForms) {
            answer(form.arg(key));
            QVERIFY2(feedback().startsWith(QStringLiteral("Helyes")), qPrintable(form.arg(key) + feedback()));
        }
        QString refused = wrong;
        if (refused.isEmpty()) // the one other answer of a yes-no or the next error
            refused =
                task.kind == TaskKind::Range
                    ? (task.readsRight ? QStringLiteral("nem") : QStringLiteral("igen"))
                    : (task.error == LineError::None ? QStringLiteral("break") : QStringLiteral("nincs"));
        answer(refused);
        QVERIFY2(feedback().startsWith(QStringLiteral("Hibás")), qPrintable(refused + feedback()));
        // A refused answer must show the worked solution of the task within its feedback.
        QVERIFY(feedback().contains(QString::fromStdString(solutionText(task, Language::Hungarian))));
        QTest::mouseClick(child<QPushButton>("practice_next"), Qt::LeftButton);
    }
}

void PracticeTest::scoreCountsTheFirstAnswerOfEachTask()
{
    const TaskSetCode code{kindBit(TaskKind::Framing), Difficulty::Normal, 5};
    loadCode(code);
    // The right answer of task 1 is drawn in advance, so it can be given after a wrong first try.
    const QString right = QString::fromStdString(answerText(drawTask(code, 1)));
    answer(QStringLiteral("???")); // unreadable: no attempt
    QCOMPARE(child<QLabel>("practice_score")->text(), QStringLiteral("Pontszám: 0 / 0"));
    // A readable but wrong first answer counts as the task's attempt, so a right answer afterwards
    // leaves the score at 0 out of 1.
    answer(QStringLiteral("5N1"));
    answer(right); // right at the second try: not counted again
    QCOMPARE(child<QLabel>("practice_score")->text(), QStringLiteral("Pontszám: 0 / 1"));
    QTest::mouseClick(child<QPushButton>("practice_next"), Qt::LeftButton);
    // Moving to the next task empties both the answer field and the feedback.
    QVERIFY(child<QLineEdit>("practice_answer")->text().isEmpty());
    QVERIFY(feedback().isEmpty());
    answer(QString::fromStdString(answerText(drawTask(code, 2))));
    QCOMPARE(child<QLabel>("practice_score")->text(), QStringLiteral("Pontszám: 1 / 2"));
}

void PracticeTest::aMistypedCodeIsRefusedAndTheTaskStays()
{
    const QString before = child<QLabel>("practice_question")->text();
    const qsizetype messages = m_platform->messages.size();
    std::string code = codeText({kAllKindsMask, Difficulty::Easy, 321});
    // The second character is changed to X, or to Y if it already was X, so the typed code surely
    // differs from a valid one.
    code[1] = code[1] == 'X' ? 'Y' : 'X';
    auto *edit = child<QLineEdit>("practice_code");
    edit->clear();
    QTest::keyClicks(edit, QString::fromStdString(code));
    // Return in the code field loads the code just as the button does.
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(feedback().startsWith(QStringLiteral("Ismeretlen kód")));
    QCOMPARE(child<QLabel>("practice_question")->text(), before);
    // A wrong code is reported only in the dialog's feedback, with no message sent through the
    // platform.
    QCOMPARE(m_platform->messages.size(), messages);
}

void PracticeTest::kindsAndDifficultyMakeTheCode()
{
    for (const char *name : {"practice_kind_read_byte", "practice_kind_frame_of_byte", "practice_kind_timing",
                             "practice_kind_error", "practice_kind_range", "practice_kind_framing"})
        child<QCheckBox>(name)->setChecked(false);
    // The last kind cannot be taken away.
    child<QCheckBox>("practice_kind_parity")->setChecked(false);
    QVERIFY(child<QCheckBox>("practice_kind_parity")->isChecked());
    auto *difficulty = child<QComboBox>("practice_difficulty");
    difficulty->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which is sent only for a user's choice, so it is
    // emitted by hand to make the dialog rebuild its code.
    Q_EMIT difficulty->activated(2);
    const std::optional<TaskSetCode> code =
        parseCode(child<QLineEdit>("practice_code")->text().toStdString());
    QVERIFY(code);
    QCOMPARE(code->kinds, kindBit(TaskKind::Parity));
    QVERIFY(code->difficulty == Difficulty::Hard);
    QCOMPARE(child<QLabel>("practice_question")->text(),
             QString::fromStdString(questionText(drawTask(*code, 1), Language::Hungarian)));
    // Loading a code sets the boxes it names.
    loadCode({kindBit(TaskKind::Timing) | kindBit(TaskKind::Error), Difficulty::Easy, 8});
    QVERIFY(child<QCheckBox>("practice_kind_timing")->isChecked());
    QVERIFY(child<QCheckBox>("practice_kind_error")->isChecked());
    QVERIFY(!child<QCheckBox>("practice_kind_parity")->isChecked());
    // Loading an easy code puts the difficulty box back to index 0.
    QCOMPARE(difficulty->currentIndex(), 0);
}

void PracticeTest::worksheetsAndKeyArePrintedOnlyWhenConfirmed()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sheets.pdf"));
    // The platform's printer writes a PDF into a temporary folder, so whether anything was printed
    // is told by whether the file exists.
    m_platform->printer().setOutputFormat(QPrinter::PdfFormat);
    m_platform->printer().setOutputFileName(pdf);
    const qsizetype messages = m_platform->messages.size();
    child<QSpinBox>("practice_students")->setValue(3);
    child<QSpinBox>("practice_sheet_tasks")->setValue(2);
    m_platform->printAnswer = false;
    QTest::mouseClick(child<QPushButton>("practice_print"), Qt::LeftButton);
    // A declined dialog is still asked exactly once, and nothing is printed.
    QCOMPARE(m_platform->printConfirmations, 1);
    QVERIFY(!QFile::exists(pdf));
    m_platform->printAnswer = true;
    QTest::mouseClick(child<QPushButton>("practice_print"), Qt::LeftButton);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    // Three worksheets and three keys, each on a page of its own.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    QCOMPARE(QString::fromLatin1(data).count(page), 6);
    QCOMPARE(m_platform->messages.size(), messages);
}

void PracticeTest::wordsFollowTheLanguage()
{
    const TaskSetCode code{kAllKindsMask, Difficulty::Normal, 17};
    loadCode(code);
    // Any answer is given first, so there is feedback text to check after the language changes.
    answer(QStringLiteral("0"));
    QVERIFY(language::setLanguage(QStringLiteral("en")));
    // QTRY_COMPARE waits for the new words, which may arrive through the event loop after
    // setLanguage returns.
    QTRY_COMPARE(child<QPushButton>("practice_check")->text(), QStringLiteral("Check"));
    QCOMPARE(child<QLabel>("practice_question")->text(),
             QString::fromStdString(questionText(drawTask(code, 1), Language::English)));
    // Only the feedback's opening word is checked, since whether the answer "0" is right depends
    // on the drawn task.
    QVERIFY(feedback().startsWith(QStringLiteral("Wrong")) || feedback().startsWith(QStringLiteral("Right")));
    QVERIFY(language::setLanguage(QStringLiteral("hu")));
    QTRY_COMPARE(child<QPushButton>("practice_check")->text(), QStringLiteral("Ellenőrzés"));
    if (const QString dir = qEnvironmentVariable("RS232_SNAPSHOT_DIR"); !dir.isEmpty()) {
        answer(QStringLiteral("41h"));
        // Pending layout requests are handled before the grab, so the snapshot shows the dialog in
        // its final Hungarian layout.
        QCoreApplication::processEvents(); // the layout's requests after the language switch
        m_dialog->grab().save(QDir(dir).filePath(QStringLiteral("practice.png")));
    }
}

QTEST_MAIN(PracticeTest)
#include "test_practice.moc"
