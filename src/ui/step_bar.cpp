// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/step_bar.h"

#include "ui/language.h"
#include "ui/step_controller.h"

#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

StepBar::StepBar(const QString &prefix, QWidget *keyScope, QWidget *parent)
    : QWidget(parent), m_controller(new StepController(this)),
      m_nextErrorTip([] { return tr("A következő hibás keret vagy hamis start"); }),
      m_registerTip([] { return tr("A vevő regisztere: az eddig eldöntött adatbitek"); })
{
    setObjectName(prefix + QStringLiteral("_step_bar"));
    // Each control's object name is the page's prefix plus a suffix, e.g. "link" and "_step_mode"
    // give "link_step_mode".
    const auto name = [&prefix](const char *suffix) { return prefix + QLatin1String(suffix); };
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    const auto button = [&](const char *suffix, language::Text caption) {
        auto *b = new QPushButton;
        b->setObjectName(name(suffix));
        caption.bind(b, [b](const QString &text) { b->setText(text); });
        buttons->addWidget(b);
        return b;
    };
    m_mode = button("_step_mode", [] { return tr("Léptetés"); });
    // Only the mode button is checkable; its toggled signal drives the state of every other
    // control and of the key shortcuts.
    m_mode->setCheckable(true);
    m_first = button("_step_first", [] { return tr("Elejére"); });
    m_back = button("_step_back", [] { return tr("◀ Vissza"); });
    m_next = button("_step_next", [] { return tr("Tovább ▶"); });
    m_nextFrame = button("_step_next_frame", [] { return tr("Következő keret ▶▶"); });
    m_nextError = button("_step_next_error", [] { return tr("Következő hibáig"); });
    language::follow(this, [this] {
        m_mode->setToolTip(tr("A futás eseményeinek léptetése egyenként, előre és vissza"));
        m_first->setToolTip(tr("Az első esemény (Home)"));
        m_back->setToolTip(tr("Az előző esemény (←)"));
        m_next->setToolTip(tr("A következő esemény (→ vagy szóköz)"));
        m_nextFrame->setToolTip(tr("A következő keret kezdete (Ctrl+→)"));
        // The tooltip is read through m_nextErrorTip on each language change, so a wording given
        // by setWording is kept in the new language.
        m_nextError->setToolTip(m_nextErrorTip());
    });
    buttons->addStretch(1);
    m_position = new QLabel;
    m_position->setObjectName(name("_step_position"));
    // Room for the longest position and register, so that the row does not move as they change.
    m_position->setMinimumWidth(
        m_position->fontMetrics().horizontalAdvance(QStringLiteral("8 888 888 / 8 888 888")));
    m_position->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    buttons->addWidget(m_position);
    column->addLayout(buttons);

    auto *texts = new QHBoxLayout;
    m_event = new QLabel;
    m_event->setObjectName(name("_step_event"));
    // Plain text, so an event sentence that holds '<' or '&' is shown as written and not as rich
    // text.
    m_event->setTextFormat(Qt::PlainText);
    m_event->setMinimumWidth(100);
    texts->addWidget(m_event, 1);
    m_register = new QLabel;
    m_register->setObjectName(name("_step_register"));
    m_register->setTextFormat(Qt::PlainText);
    m_register->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    language::follow(m_register, [this] { m_register->setToolTip(m_registerTip()); });
    // Room for nine fixed-width digits plus 4 px; setRegisterText widens it further when a text
    // needs more.
    m_register->setMinimumWidth(m_register->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 4);
    m_register->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    texts->addWidget(m_register);
    column->addLayout(texts);

    // The enabled states are updated before modeChanged goes out, so slots of that signal already
    // see the step buttons in their new state.
    connect(m_mode, &QPushButton::toggled, this, [this](bool on) {
        updateControls();
        Q_EMIT modeChanged(on);
    });
    connect(m_first, &QPushButton::clicked, m_controller, &StepController::first);
    connect(m_back, &QPushButton::clicked, m_controller, &StepController::back);
    connect(m_next, &QPushButton::clicked, m_controller, &StepController::next);
    connect(m_nextFrame, &QPushButton::clicked, m_controller, &StepController::nextFrame);
    connect(m_nextError, &QPushButton::clicked, m_controller, &StepController::nextError);
    // Each move of the position refreshes which buttons are usable and the "n / total" label.
    connect(m_controller, &StepController::positionChanged, this, &StepBar::updateControls);

    // The keys step wherever the focus is on the page; a key sent to the page itself (nothing focused in
    // it) is caught by the filter.
    const struct
    {
        QKeySequence keys;
        void (StepController::*step)();
    } shortcuts[] = {
        {QKeySequence(Qt::Key_Right), &StepController::next},
        {QKeySequence(Qt::Key_Space), &StepController::next},
        {QKeySequence(Qt::Key_Left), &StepController::back},
        {QKeySequence(Qt::CTRL | Qt::Key_Right), &StepController::nextFrame},
        {QKeySequence(Qt::Key_Home), &StepController::first},
        {QKeySequence(Qt::Key_End), &StepController::last},
    };
    for (const auto &s : shortcuts) {
        // The shortcuts are parented to keyScope and fire while the focus is anywhere inside it.
        // They start disabled, since step mode starts off.
        auto *shortcut = new QShortcut(s.keys, keyScope, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        shortcut->setEnabled(false);
        connect(shortcut, &QShortcut::activated, m_controller, s.step);
        // Each shortcut is enabled exactly while step mode is on, following the same modeChanged
        // signal the page receives.
        connect(this, &StepBar::modeChanged, shortcut, &QShortcut::setEnabled);
    }
    // The filter catches key presses sent to keyScope itself, where the shortcuts above do not
    // apply.
    keyScope->installEventFilter(this);
    // Step mode starts off, so every step button starts disabled and the labels empty.
    updateControls();
}

bool StepBar::stepping() const
{
    return m_mode->isChecked();
}

void StepBar::setStepping(bool on)
{
    m_mode->setChecked(on);
}

void StepBar::setStepAvailable(bool available)
{
    // Leaving step mode before disabling the button lets modeChanged(false) go out, so the
    // shortcuts are disabled too.
    if (!available)
        setStepping(false);
    m_mode->setEnabled(available);
}

void StepBar::setEventText(const QString &text)
{
    m_event->setText(text);
    // The tooltip repeats the sentence in full, since the label may be too narrow for it.
    m_event->setToolTip(text);
}

QString StepBar::instantText(double microseconds, double bitTime)
{
    const QLocale locale = language::localeFor(language::currentLanguage());
    // Decimals follow a hundredth of the bit time. With bitTime 104.17, resolution is 1.0417,
    // -log10 is about -0.02, ceil gives 0, so extra is 0: "364 µs", "2,604 ms". With bitTime 8.68,
    // resolution is 0.0868, -log10 is 1.06, so extra is 2: "364,12 µs", "2,60400 ms". A bit time
    // of zero or less gives 0 extra decimals, and the clamp keeps extra within 0..3.
    const double resolution = bitTime > 0.0 ? bitTime / 100.0 : 1.0;
    const int extra = std::clamp(static_cast<int>(std::ceil(-std::log10(resolution))), 0, 3);
    // The magnitude is tested, so a negative instant also switches to milliseconds from 1000 µs
    // on.
    if (std::abs(microseconds) >= 1000.0)
        return tr("%1 ms").arg(locale.toString(microseconds / 1000.0, 'f', 3 + extra));
    return tr("%1 µs").arg(locale.toString(microseconds, 'f', extra));
}

void StepBar::setRegisterText(const QString &text)
{
    // A longer text than the register's room (a page that shows more than a receiver's bits) widens the
    // room for good, so that it is never cut and the row does not move from step to step.
    const int width = m_register->fontMetrics().horizontalAdvance(text) + 4;
    // The minimum width only grows: a shorter text later keeps the wider room.
    if (width > m_register->minimumWidth())
        m_register->setMinimumWidth(width);
    m_register->setText(text);
}

void StepBar::setWording(language::Text nextErrorTip, language::Text registerTip)
{
    m_nextErrorTip = std::move(nextErrorTip);
    m_registerTip = std::move(registerTip);
    // The new tooltips are applied at once. The language::follow lambdas read the same members
    // again after a language change.
    m_nextError->setToolTip(m_nextErrorTip());
    m_register->setToolTip(m_registerTip());
}

void StepBar::updateControls()
{
    // The step buttons need both step mode and a run with at least one event.
    const bool on = stepping() && !m_controller->isEmpty();
    m_first->setEnabled(on && m_controller->canGoBack());
    m_back->setEnabled(on && m_controller->canGoBack());
    m_next->setEnabled(on && m_controller->canGoOn());
    // Next frame is usable whenever any event follows, even when no frame start follows, because
    // the controller then goes to the last event.
    m_nextFrame->setEnabled(on && m_controller->canGoOn());
    m_nextError->setEnabled(on && m_controller->hasErrorAhead());
    // Leaving step mode, or an empty run, clears the position, the sentence, its tooltip and the
    // register, so no text from an earlier step remains.
    if (!on) {
        m_position->clear();
        m_event->clear();
        m_event->setToolTip(QString());
        m_register->clear();
        return;
    }
    // The 0-based position is shown 1-based: position 4 of 10 events reads "5 / 10".
    m_position->setText(
        QStringLiteral("%1 / %2").arg(m_controller->position() + 1).arg(m_controller->count()));
}

bool StepBar::stepForKey(int key, Qt::KeyboardModifiers modifiers)
{
    // When this returns false, the event filter passes the key on to keyScope unchanged.
    if (!stepping() || m_controller->isEmpty())
        return false;
    const bool ctrl = modifiers & Qt::ControlModifier;
    // Ctrl+Right is tested first. Right or Space without Ctrl steps once, Left steps only without
    // Ctrl, and Home and End act whatever the modifiers.
    if (key == Qt::Key_Right && ctrl)
        m_controller->nextFrame();
    else if ((key == Qt::Key_Right || key == Qt::Key_Space) && !ctrl)
        m_controller->next();
    else if (key == Qt::Key_Left && !ctrl)
        m_controller->back();
    else if (key == Qt::Key_Home)
        m_controller->first();
    else if (key == Qt::Key_End)
        m_controller->last();
    else
        return false;
    return true;
}

bool StepBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // A key that made a step is consumed, so keyScope never sees it.
        if (stepForKey(key->key(), key->modifiers()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void StepBar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The page words the current event again in the new language.
    if (event->type() == QEvent::LanguageChange && stepping() && !m_controller->isEmpty())
        Q_EMIT m_controller->positionChanged(m_controller->position());
}
