// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// "Gyakorlás": practice tasks one after another from a task set code, the task's line drawn on a chart,
// the answer checked with its reason and worked solution, and the session's score; and worksheets for a
// class with their answer key, printed through the platform.

#include "lesson/task.h"
#include "lesson/task_answer.h"
#include "lesson/task_code.h"

#include <QDialog>

#include <array>
#include <optional>

class Platform;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class StepChart;

class PracticeDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PracticeDialog(Platform &platform, QWidget *parent = nullptr);

    // A new code from the chosen kinds and difficulty, with a seed of the platform's clock.
    void takeNewCode();
    // The typed code's tasks from the first on; false (and the reason shown) when it is no code.
    bool loadTypedCode();
    void checkAnswer();
    void nextTask();
    // N worksheets with their own codes and one key, on the platform's printer after its print dialog.
    bool printSheets();

protected:
    void changeEvent(QEvent *event) override;

private:
    void buildControls();
    void retranslate();
    void startSet(const rs232::lesson::TaskSetCode &code);
    void showTask();
    void showFeedback();
    void showScore();
    void showCodeProblem();
    unsigned chosenKinds() const;
    rs232::lesson::Difficulty chosenDifficulty() const;

    Platform &m_platform;
    rs232::lesson::TaskSetCode m_code;
    std::optional<rs232::lesson::Task> m_task;
    std::optional<rs232::lesson::Verdict> m_verdict;
    bool m_codeRefused = false;
    bool m_counted = false; // the current task's first answer is in the score
    int m_right = 0, m_answered = 0;

    std::array<QCheckBox *, 7> m_kinds{};
    QGroupBox *m_kindBox = nullptr;
    QLabel *m_difficultyLabel = nullptr, *m_codeLabel = nullptr, *m_title = nullptr, *m_question = nullptr;
    QLabel *m_answerLabel = nullptr, *m_feedback = nullptr, *m_score = nullptr;
    QLabel *m_studentsLabel = nullptr, *m_sheetTasksLabel = nullptr;
    QComboBox *m_difficulty = nullptr;
    QLineEdit *m_codeEdit = nullptr, *m_answer = nullptr;
    QPushButton *m_newCode = nullptr, *m_loadCode = nullptr, *m_check = nullptr, *m_next = nullptr;
    QPushButton *m_print = nullptr;
    QSpinBox *m_students = nullptr, *m_sheetTasks = nullptr;
    QGroupBox *m_sheetBox = nullptr;
    StepChart *m_chart = nullptr;
};
