// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/experiments/experiment_panel.h"

#include "ui/language.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Builds a word-wrapping label with the given object name. Because the format is plain text, a
// character such as "<" in a question taken from a file is shown as written and is not read as
// HTML.
QLabel *wrappingLabel(const QString &name, bool bold = false)
{
    auto *label = new QLabel;
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    if (bold) {
        // QFont is a value, so the label's font is copied, made bold and set back; changing the
        // copy alone would leave the label as it was.
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

} // namespace

// The panel's visual order is fixed here: title, situation, a 6-pixel gap, question, answers,
// "Megnézem", result, a stretch, then "Következő".
ExperimentPanel::ExperimentPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("experiment_panel"));
    auto *layout = new QVBoxLayout(this);
    m_title = wrappingLabel(QStringLiteral("experiment_title"), true);
    QFont titleFont = m_title->font();
    // The title is one fifth larger than the label's font, so a 10-point font becomes 12 points.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    m_title->setFont(titleFont);
    m_situation = wrappingLabel(QStringLiteral("experiment_situation"));
    m_question = wrappingLabel(QStringLiteral("experiment_question"), true);
    // The radio buttons live in their own zero-margin layout, so setAnswers can add and remove
    // them without changing where they sit among the panel's other widgets.
    m_answers = new QWidget;
    m_answers->setObjectName(QStringLiteral("experiment_answers"));
    m_answerLayout = new QVBoxLayout(m_answers);
    m_answerLayout->setContentsMargins(0, 0, 0, 0);
    // The group is parented to the panel and gives each answer button its index as id, so
    // checkedId yields the chosen answer's index. A default QButtonGroup is exclusive, so only one
    // answer can be checked.
    m_choice = new QButtonGroup(this);
    m_reveal = new QPushButton;
    m_reveal->setObjectName(QStringLiteral("experiment_reveal"));
    m_result = wrappingLabel(QStringLiteral("experiment_result"));
    m_next = new QPushButton;
    m_next->setObjectName(QStringLiteral("experiment_next"));
    // Both captions are set in the one callback registered for m_reveal, so the caption of m_next
    // is renewed together with it.
    language::follow(m_reveal, [this] {
        m_reveal->setText(tr("Megnézem"));
        m_next->setText(tr("Következő"));
    });

    layout->addWidget(m_title);
    layout->addWidget(m_situation);
    layout->addSpacing(6);
    layout->addWidget(m_question);
    layout->addWidget(m_answers);
    layout->addWidget(m_reveal);
    layout->addWidget(m_result);
    // The stretch between the result and "Következő" pushes that button to the bottom when the
    // content is short.
    layout->addStretch(1);
    layout->addWidget(m_next);

    // Only a newly checked answer enables "Megnézem"; the unchecking of the previous answer is
    // ignored. Only showExperiment turns the button off again.
    connect(m_choice, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            m_reveal->setEnabled(true);
    });
    connect(m_reveal, &QPushButton::clicked, this, &ExperimentPanel::revealRequested);
    connect(m_next, &QPushButton::clicked, this, &ExperimentPanel::nextRequested);
    // With empty texts and no answers the panel starts blank, and "Megnézem" stays off until a
    // question with answers is shown.
    showExperiment({}, {}, {}, {});
}

void ExperimentPanel::setAnswers(const QStringList &answers)
{
    // The list is copied before the loop because removeButton changes the group's own list.
    // Deleting a button also takes it out of m_answerLayout.
    const QList<QAbstractButton *> old = m_choice->buttons();
    for (QAbstractButton *button : old) {
        m_choice->removeButton(button);
        delete button;
    }
    // Ids equal the positions in answers, so the first answer has id 0 and the object name
    // experiment_answer_1.
    for (int i = 0; i < answers.size(); ++i) {
        auto *button = new QRadioButton(answers[i]);
        button->setObjectName(QStringLiteral("experiment_answer_%1").arg(i + 1));
        m_choice->addButton(button, i);
        m_answerLayout->addWidget(button);
    }
}

void ExperimentPanel::showExperiment(const QString &title, const QString &situation, const QString &question,
                                     const QStringList &answers)
{
    m_title->setText(title);
    m_situation->setText(situation);
    m_question->setText(question);
    setAnswers(answers);
    // The new buttons all start unchecked, so "Megnézem" must stay off until idToggled reports a
    // choice.
    m_reveal->setEnabled(false);
    m_result->clear();
    // Setting an invalid QVariant removes the dynamic property. Together with the emptied style
    // sheet, this clears both the colour and the right/wrong mark of the previous result.
    m_result->setProperty("correct", QVariant());
    m_result->setStyleSheet(QString());
}

void ExperimentPanel::retitle(const QString &title, const QString &situation, const QString &question,
                              const QStringList &answers)
{
    m_title->setText(title);
    m_situation->setText(situation);
    m_question->setText(question);
    // Buttons are relabelled by position and not recreated, so the checked answer survives. If the
    // counts differ, only the shorter count is relabelled and any extra buttons keep their old
    // text.
    const QList<QAbstractButton *> buttons = m_choice->buttons();
    for (int i = 0; i < buttons.size() && i < answers.size(); ++i)
        buttons[i]->setText(answers[i]);
}

int ExperimentPanel::chosenAnswer() const
{
    // checkedId gives -1 while no button is checked.
    return m_choice->checkedId();
}

void ExperimentPanel::showResult(bool right, const QString &text)
{
    m_result->setText(text);
    // The "correct" property records the verdict next to the colour, which is dark green for right
    // and dark red for wrong.
    m_result->setProperty("correct", right);
    m_result->setStyleSheet(right ? QStringLiteral("color: #006400;") : QStringLiteral("color: #a00000;"));
}

void ExperimentPanel::setNextEnabled(bool enabled)
{
    m_next->setEnabled(enabled);
}
