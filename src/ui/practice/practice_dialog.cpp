// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/practice/practice_dialog.h"

#include "cli/task_sheet_paint.h"
#include "lesson/task_picture.h"
#include "lesson/task_words.h"
#include "ui/Platform.h"
#include "ui/language.h"
#include "widgets/chartbars.h"
#include "widgets/stepchart.h"
#include "widgets/stepseries.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace rs232::lesson;

namespace {

Language windowLanguage()
{
    // Every language other than "en" gives Hungarian.
    return language::currentLanguage() == QStringLiteral("en") ? Language::English : Language::Hungarian;
}

QString words(const std::string &text)
{
    // The lesson texts arrive as std::string and are read as UTF-8.
    return QString::fromStdString(text);
}

QColor qtColour(rs232::Rgb colour)
{
    return QColor(colour.r, colour.g, colour.b);
}

// The object name of a kind's check box: practice_kind_read_byte and so on.
QString kindObjectName(TaskKind kind)
{
    // Hyphens in the kind's name become underscores in the object name.
    QString name = QStringLiteral("practice_kind_") +
                   QString::fromLatin1(kindName(kind).data(), static_cast<int>(kindName(kind).size()));
    return name.replace(QLatin1Char('-'), QLatin1Char('_'));
}

} // namespace

PracticeDialog::PracticeDialog(Platform &platform, QWidget *parent) : QDialog(parent), m_platform(platform)
{
    setObjectName(QStringLiteral("practice_dialog"));
    // The controls must exist before retranslate sets their texts. retranslate runs with no task
    // yet and so clears the task and feedback, and only then is the first set drawn.
    buildControls();
    retranslate();
    takeNewCode();
}

void PracticeDialog::buildControls()
{
    auto *layout = new QVBoxLayout(this);

    m_kindBox = new QGroupBox(this);
    m_kindBox->setObjectName(QStringLiteral("practice_kinds"));
    auto *kindGrid = new QGridLayout(m_kindBox);
    // Four check boxes to a grid row: kind 5 goes to row 1, column 1. Every kind starts out
    // chosen.
    for (std::size_t i = 0; i < kTaskKinds.size(); ++i) {
        auto *box = new QCheckBox(m_kindBox);
        box->setObjectName(kindObjectName(kTaskKinds[i]));
        box->setChecked(true);
        kindGrid->addWidget(box, static_cast<int>(i) / 4, static_cast<int>(i) % 4);
        // Unchecking the last chosen kind checks it again. That re-check emits toggled(true) once
        // more, and the nested call draws a new code.
        connect(box, &QCheckBox::toggled, this, [this, box](bool checked) {
            // At least one kind stays chosen.
            if (!checked && chosenKinds() == 0) {
                box->setChecked(true);
                return;
            }
            takeNewCode();
        });
        // m_kinds[i] stands for kTaskKinds[i]. chosenKinds, loadTypedCode and retranslate all rely
        // on that order.
        m_kinds[i] = box;
    }
    layout->addWidget(m_kindBox);

    auto *codeRow = new QHBoxLayout;
    m_difficultyLabel = new QLabel(this);
    m_difficulty = new QComboBox(this);
    m_difficulty->setObjectName(QStringLiteral("practice_difficulty"));
    // Three blank items get their texts in retranslate. Item i is read as Difficulty i.
    m_difficulty->addItems({QString(), QString(), QString()});
    m_difficulty->setCurrentIndex(static_cast<int>(Difficulty::Normal));
    m_difficultyLabel->setBuddy(m_difficulty);
    // activated fires only on the user's choice, so the setCurrentIndex call in loadTypedCode does
    // not draw a new code.
    connect(m_difficulty, &QComboBox::activated, this, [this] { takeNewCode(); });
    m_codeLabel = new QLabel(this);
    m_codeEdit = new QLineEdit(this);
    m_codeEdit->setObjectName(QStringLiteral("practice_code"));
    m_codeEdit->setMaxLength(12);
    m_codeLabel->setBuddy(m_codeEdit);
    connect(m_codeEdit, &QLineEdit::returnPressed, this, [this] { loadTypedCode(); });
    m_loadCode = new QPushButton(this);
    m_loadCode->setObjectName(QStringLiteral("practice_load_code"));
    // Without autoDefault, Enter in the code or answer field goes to that field's returnPressed
    // handler and does not press a button of the dialog.
    m_loadCode->setAutoDefault(false);
    connect(m_loadCode, &QPushButton::clicked, this, [this] { loadTypedCode(); });
    m_newCode = new QPushButton(this);
    m_newCode->setObjectName(QStringLiteral("practice_new_code"));
    m_newCode->setAutoDefault(false);
    connect(m_newCode, &QPushButton::clicked, this, [this] { takeNewCode(); });
    codeRow->addWidget(m_difficultyLabel);
    codeRow->addWidget(m_difficulty);
    codeRow->addSpacing(16);
    codeRow->addWidget(m_codeLabel);
    codeRow->addWidget(m_codeEdit);
    codeRow->addWidget(m_loadCode);
    codeRow->addWidget(m_newCode);
    codeRow->addStretch();
    layout->addLayout(codeRow);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("practice_task_title"));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    layout->addWidget(m_title);
    m_question = new QLabel(this);
    m_question->setObjectName(QStringLiteral("practice_question"));
    m_question->setWordWrap(true);
    m_question->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_question);

    m_chart = new StepChart(this);
    m_chart->setObjectName(QStringLiteral("practice_chart"));
    // showTask looks up the series and bars by these names.
    m_chart->addSeries(QStringLiteral("practice_line"), Qt::black, 2);
    m_chart->addBars(QStringLiteral("practice_bits"));
    m_chart->setLeftAxisVisible(false);
    m_chart->setBottomAxisVisible(false);
    m_chart->setLeftMin(0.0);
    // The level axis reaches 1.25 so that the digit bars at 0.97 to 1.22 fit above the line.
    m_chart->setLeftMax(1.25);
    m_chart->setMinimumHeight(90);
    layout->addWidget(m_chart);

    auto *answerRow = new QHBoxLayout;
    m_answerLabel = new QLabel(this);
    m_answer = new QLineEdit(this);
    m_answer->setObjectName(QStringLiteral("practice_answer"));
    m_answerLabel->setBuddy(m_answer);
    connect(m_answer, &QLineEdit::returnPressed, this, [this] { checkAnswer(); });
    m_check = new QPushButton(this);
    m_check->setObjectName(QStringLiteral("practice_check"));
    m_check->setAutoDefault(false);
    connect(m_check, &QPushButton::clicked, this, [this] { checkAnswer(); });
    m_next = new QPushButton(this);
    m_next->setObjectName(QStringLiteral("practice_next"));
    m_next->setAutoDefault(false);
    connect(m_next, &QPushButton::clicked, this, [this] { nextTask(); });
    answerRow->addWidget(m_answerLabel);
    answerRow->addWidget(m_answer, 1);
    answerRow->addWidget(m_check);
    answerRow->addWidget(m_next);
    layout->addLayout(answerRow);

    m_feedback = new QLabel(this);
    m_feedback->setObjectName(QStringLiteral("practice_feedback"));
    m_feedback->setWordWrap(true);
    m_feedback->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_feedback->setMinimumHeight(80);
    m_feedback->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_feedback, 1);
    m_score = new QLabel(this);
    m_score->setObjectName(QStringLiteral("practice_score"));
    layout->addWidget(m_score);

    m_sheetBox = new QGroupBox(this);
    m_sheetBox->setObjectName(QStringLiteral("practice_sheets"));
    auto *sheetRow = new QHBoxLayout(m_sheetBox);
    m_studentsLabel = new QLabel(m_sheetBox);
    m_students = new QSpinBox(m_sheetBox);
    m_students->setObjectName(QStringLiteral("practice_students"));
    // Between 1 and 200 students get a sheet each, 30 by default.
    m_students->setRange(1, 200);
    m_students->setValue(30);
    m_studentsLabel->setBuddy(m_students);
    m_sheetTasksLabel = new QLabel(m_sheetBox);
    m_sheetTasks = new QSpinBox(m_sheetBox);
    m_sheetTasks->setObjectName(QStringLiteral("practice_sheet_tasks"));
    m_sheetTasks->setRange(1, 30);
    m_sheetTasks->setValue(7);
    m_sheetTasksLabel->setBuddy(m_sheetTasks);
    m_print = new QPushButton(m_sheetBox);
    m_print->setObjectName(QStringLiteral("practice_print"));
    m_print->setAutoDefault(false);
    connect(m_print, &QPushButton::clicked, this, [this] { printSheets(); });
    sheetRow->addWidget(m_studentsLabel);
    sheetRow->addWidget(m_students);
    sheetRow->addSpacing(16);
    sheetRow->addWidget(m_sheetTasksLabel);
    sheetRow->addWidget(m_sheetTasks);
    sheetRow->addStretch();
    sheetRow->addWidget(m_print);
    layout->addWidget(m_sheetBox);

    resize(820, 600);
}

void PracticeDialog::retranslate()
{
    setWindowTitle(tr("Gyakorlás"));
    m_kindBox->setTitle(tr("Feladattípusok"));
    // The texts follow the order of kTaskKinds, as m_kinds does.
    const QString kindTexts[] = {
        tr("Bájt kiolvasása"),         tr("Bájt kerete"),    tr("Paritásbit"),   tr("Időzítés"),
        tr("Vevő által jelzett hiba"), tr("Vevő sebessége"), tr("Keretformátum")};
    for (std::size_t i = 0; i < m_kinds.size(); ++i)
        m_kinds[i]->setText(kindTexts[i]);
    m_difficultyLabel->setText(tr("&Nehézség:"));
    m_difficulty->setItemText(0, tr("Könnyű"));
    m_difficulty->setItemText(1, tr("Közepes"));
    m_difficulty->setItemText(2, tr("Nehéz"));
    m_codeLabel->setText(tr("&Kód:"));
    m_loadCode->setText(tr("Kód betöltése"));
    m_newCode->setText(tr("Új kód"));
    m_answerLabel->setText(tr("&Válasz:"));
    m_check->setText(tr("Ellenőrzés"));
    m_next->setText(tr("Új feladat"));
    m_sheetBox->setTitle(tr("Feladatlapok"));
    m_studentsLabel->setText(tr("&Tanulók:"));
    m_sheetTasksLabel->setText(tr("Feladatok &laponként:"));
    m_print->setText(tr("Feladatlapok nyomtatása…"));
    // The task, feedback and score are rebuilt, because their texts come from the lesson code in
    // the window's language.
    showTask();
    showFeedback();
    showScore();
}

void PracticeDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The base class handles the event first, then every text is set again for the new language.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

unsigned PracticeDialog::chosenKinds() const
{
    // Each checked box adds its kind's bit. With no box checked the mask is 0, which the toggle
    // handler never leaves in place.
    unsigned mask = 0;
    for (std::size_t i = 0; i < m_kinds.size(); ++i)
        if (m_kinds[i]->isChecked())
            mask |= kindBit(kTaskKinds[i]);
    return mask;
}

Difficulty PracticeDialog::chosenDifficulty() const
{
    // An index of −1, meaning no current item, is clamped to 0.
    return static_cast<Difficulty>(std::clamp(m_difficulty->currentIndex(), 0, 2));
}

void PracticeDialog::takeNewCode()
{
    // The clock's milliseconds make a seed: two students starting a minute apart get other tasks, and a
    // test's fixed clock gives a fixed code.
    const qint64 ms = m_platform.now().toMSecsSinceEpoch();
    // The product is taken in unsigned 64 bits, where wraparound is defined, before being reduced
    // below kMaxCodeSeed.
    const std::uint32_t seed =
        static_cast<std::uint32_t>((static_cast<quint64>(ms) * 2654435761u) % kMaxCodeSeed);
    // A seed equal to the current one moves on by one, wrapping at kMaxCodeSeed, so that "New
    // code" always changes the code.
    startSet({chosenKinds(), chosenDifficulty(), seed == m_code.seed ? (seed + 1) % kMaxCodeSeed : seed});
}

bool PracticeDialog::loadTypedCode()
{
    const std::optional<TaskSetCode> code = parseCode(m_codeEdit->text().toStdString());
    // An unreadable code keeps the current set and only shows the refusal text.
    if (!code) {
        m_codeRefused = true;
        showFeedback();
        return false;
    }
    for (std::size_t i = 0; i < m_kinds.size(); ++i) {
        // Blocking the signals keeps each box set by the code from drawing a new code or applying
        // the at-least-one rule.
        const QSignalBlocker quiet(m_kinds[i]);
        m_kinds[i]->setChecked(code->kinds & kindBit(kTaskKinds[i]));
    }
    m_difficulty->setCurrentIndex(static_cast<int>(code->difficulty));
    // startSet writes the code back in its canonical text.
    startSet(*code);
    return true;
}

void PracticeDialog::startSet(const TaskSetCode &code)
{
    m_code = code;
    m_codeEdit->setText(QString::fromStdString(codeText(code)));
    // A new set starts again at task 1. The verdict, the refusal and the counted flag are cleared,
    // but the score is kept.
    m_task = drawTask(code, 1);
    m_verdict.reset();
    m_codeRefused = false;
    m_counted = false;
    m_answer->clear();
    showTask();
    showFeedback();
}

void PracticeDialog::nextTask()
{
    // Numbers follow on from the current task, or start at 1 when there is none.
    m_task = drawTask(m_code, m_task ? m_task->number + 1 : 1);
    m_verdict.reset();
    m_codeRefused = false;
    m_counted = false;
    m_answer->clear();
    m_answer->setFocus();
    showTask();
    showFeedback();
}

void PracticeDialog::checkAnswer()
{
    if (!m_task)
        return;
    // The qualified name calls the lesson function and not this member.
    m_verdict = rs232::lesson::checkAnswer(*m_task, m_answer->text().toStdString());
    m_codeRefused = false;
    // An empty or unreadable answer is no attempt; the first real one counts.
    const bool attempt = m_verdict->right ||
                         (m_verdict->mistake != Mistake::Empty && m_verdict->mistake != Mistake::Unreadable);
    // m_counted lets only the first real attempt on each task change the score. Later checks still
    // show their feedback.
    if (attempt && !m_counted) {
        m_counted = true;
        ++m_answered;
        m_right += m_verdict->right ? 1 : 0;
        showScore();
    }
    showFeedback();
}

void PracticeDialog::showTask()
{
    // The chart is emptied first, so whether it is hidden or redrawn, no points remain from the
    // previous task.
    StepSeries *line = m_chart->series(QStringLiteral("practice_line"));
    ChartBars *digits = m_chart->bars(QStringLiteral("practice_bits"));
    line->clear();
    digits->clear();
    if (!m_task) {
        m_title->clear();
        m_question->clear();
        m_chart->hide();
        return;
    }
    const Language language = windowLanguage();
    m_title->setText(
        tr("%1. feladat – %2").arg(m_task->number).arg(words(kindTitle(m_task->kind, language))));
    m_question->setText(words(questionText(*m_task, language)));
    if (m_task->bits.empty()) {
        m_chart->hide();
        return;
    }
    // The line with an idle bit time on each side; where the framing is given, each bit in the colour of
    // its part of the frame, as on the other pages.
    const bool coloured = m_task->kind != TaskKind::Framing;
    const std::vector<rs232::FrameSegment> segments = bitSegments(*m_task);
    const double high = rs232::laneHigh(0), low = rs232::laneLow(0);
    line->addPoint(0.0, high);
    line->addPoint(1.0, high);
    for (std::size_t i = 0; i < m_task->bits.size(); ++i)
        line->addPoint(static_cast<double>(i) + 2.0, m_task->bits[i] == '1' ? high : low,
                       coloured ? qtColour(rs232::segmentColour(segments[i])) : QColor());
    line->addPoint(static_cast<double>(m_task->bits.size()) + 3.0, high);
    // Each bit's value written above it.
    QVector<ChartBar> bars;
    // Bit i's digit box spans i + 1 to i + 2. With 10 bits the last box ends at 11, and the axis
    // runs to 13.
    for (std::size_t i = 0; i < m_task->bits.size(); ++i)
        bars.append({static_cast<double>(i) + 1.0, static_cast<double>(i) + 2.0, 0.97, 1.22,
                     QColor(245, 245, 245), QString(QChar::fromLatin1(m_task->bits[i]))});
    digits->setBars(bars);
    m_chart->setBottomRange(0.0, static_cast<double>(m_task->bits.size()) + 3.0);
    m_chart->show();
}

void PracticeDialog::showFeedback()
{
    // The refusal text takes precedence over any verdict until a set is started or an answer is
    // checked.
    if (m_codeRefused) {
        m_feedback->setText(
            tr("Ismeretlen kód: nyolc betű és számjegy, például K7Q2-M4XD. Lehet, hogy elírás "
               "van benne."));
        return;
    }
    if (!m_task || !m_verdict) {
        m_feedback->clear();
        return;
    }
    m_feedback->setText(words(verdictText(*m_task, *m_verdict, windowLanguage())));
}

void PracticeDialog::showScore()
{
    m_score->setText(tr("Pontszám: %1 / %2").arg(m_right).arg(m_answered));
}

bool PracticeDialog::printSheets()
{
    // When the user declines the print confirmation, nothing is drawn or printed, and the method
    // returns false.
    if (!m_platform.confirmPrint())
        return false;
    const Language language = windowLanguage();
    rs232::cli::SheetSet worksheets, key;
    worksheets.kind = rs232::cli::SheetKind::Worksheet;
    key.kind = rs232::cli::SheetKind::AnswerKey;
    worksheets.language = key.language = language;
    // Every student a set of their own: the seeds after the one shown, so the teacher's own code is not
    // on any sheet.
    for (int student = 1; student <= m_students->value(); ++student) {
        // Students 1 to N get seeds s + 1 to s + N, modulo kMaxCodeSeed. With seed s and 30
        // students these are s + 1 to s + 30.
        const TaskSetCode code{m_code.kinds, m_code.difficulty,
                               (m_code.seed + static_cast<std::uint32_t>(student)) % kMaxCodeSeed};
        worksheets.groups.push_back(drawTasks(code, m_sheetTasks->value()));
    }
    // The answer key gets the same task groups, so its answers match the worksheets page for page.
    key.groups = worksheets.groups;
    QPrinter &printer = m_platform.printer();
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(true);
    // The worksheets and the answer key go through a single paint. A failure shows an error
    // message and returns false.
    if (!rs232::cli::paintSheets(printer, {worksheets, key})) {
        m_platform.showMessage(Platform::MessageKind::Error, tr("A feladatlapok nyomtatása nem sikerült."));
        return false;
    }
    return true;
}
