// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/step_controller.h"

#include <algorithm>

StepController::StepController(QObject *parent) : QObject(parent) {}

void StepController::setRun(int count, std::vector<int> frameStarts, std::vector<int> errors)
{
    // A negative count is taken as an empty run.
    m_count = std::max(0, count);
    m_frameStarts = std::move(frameStarts);
    m_errors = std::move(errors);
    // The signal goes out even when the position stays 0, so the page redraws for the new run.
    m_position = m_count > 0 ? 0 : -1;
    Q_EMIT positionChanged(m_position);
}

void StepController::clear()
{
    // Clearing emits no signal.
    m_count = 0;
    m_position = -1;
    m_frameStarts.clear();
    m_errors.clear();
}

void StepController::setPosition(int position)
{
    // Without a run every move is ignored and the position stays -1.
    if (m_count == 0)
        return;
    // The clamp keeps moves in range, e.g. next at the last event clamps to it and emits nothing.
    position = std::clamp(position, 0, m_count - 1);
    if (position == m_position)
        return;
    m_position = position;
    Q_EMIT positionChanged(m_position);
}

void StepController::first()
{
    setPosition(0);
}

void StepController::last()
{
    setPosition(m_count - 1);
}

void StepController::next()
{
    setPosition(m_position + 1);
}

void StepController::back()
{
    setPosition(m_position - 1);
}

void StepController::nextFrame()
{
    // upper_bound needs frameStarts in ascending order. With frameStarts {0, 11, 22} and position
    // 11 it finds 22; from position 25 it finds none, and the position goes to the last event.
    const auto it = std::upper_bound(m_frameStarts.begin(), m_frameStarts.end(), m_position);
    setPosition(it == m_frameStarts.end() ? m_count - 1 : *it);
}

void StepController::nextError()
{
    const auto it = std::upper_bound(m_errors.begin(), m_errors.end(), m_position);
    // When no error follows, the position stays and no signal is emitted.
    if (it != m_errors.end())
        setPosition(*it);
}

bool StepController::hasErrorAhead() const
{
    return std::upper_bound(m_errors.begin(), m_errors.end(), m_position) != m_errors.end();
}
