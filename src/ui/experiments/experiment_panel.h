// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The panel of an open experiment: its title, the situation, the question with its answers as radio
// buttons, "Megnézem" (enabled once an answer is chosen), the result with its explanation and "Következő".
// It shows what it is given and reports the student's choices; the experiment itself lives elsewhere.
class ExperimentPanel : public QWidget
{
    Q_OBJECT

public:
    explicit ExperimentPanel(QWidget *parent = nullptr);

    // A new question: the answers unchosen, "Megnézem" off, no result.
    void showExperiment(const QString &title, const QString &situation, const QString &question,
                        const QStringList &answers);
    // The same experiment in another language: the texts change, the choice and the result stay.
    void retitle(const QString &title, const QString &situation, const QString &question,
                 const QStringList &answers);
    // The chosen answer's index, -1 before a choice.
    int chosenAnswer() const;
    void showResult(bool right, const QString &text);
    void setNextEnabled(bool enabled);

Q_SIGNALS:
    void revealRequested();
    void nextRequested();

private:
    void setAnswers(const QStringList &answers);

    QLabel *m_title = nullptr;
    QLabel *m_situation = nullptr;
    QLabel *m_question = nullptr;
    QWidget *m_answers = nullptr;
    QVBoxLayout *m_answerLayout = nullptr;
    QButtonGroup *m_choice = nullptr;
    QPushButton *m_reveal = nullptr;
    QLabel *m_result = nullptr;
    QPushButton *m_next = nullptr;
};
