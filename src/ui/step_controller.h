// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

#include <vector>

// A run's events and the position reached in them. The run is computed once; a step only moves the
// position, and the page draws the run up to it, so going back shows exactly what was shown there before.
// The controller knows of each event only whether a frame starts there and whether it shows an error,
// which is all "next frame" and "next error" need.
class StepController : public QObject
{
    Q_OBJECT

public:
    explicit StepController(QObject *parent = nullptr);

    // A run of `count` events; frameStarts and errors are event indexes in ascending order. The position
    // goes to the first event.
    void setRun(int count, std::vector<int> frameStarts, std::vector<int> errors);
    void clear();

    int count() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    int position() const { return m_position; } // 0-based; -1 without a run

    void first();
    void last();
    void next();
    void back();
    // The start of the next frame (the last event when no frame follows).
    void nextFrame();
    // The next event that shows an error; stays where it is when none follows.
    void nextError();
    void setPosition(int position);

    bool canGoBack() const { return m_position > 0; }
    bool canGoOn() const { return m_position + 1 < m_count; }
    bool hasErrorAhead() const;

Q_SIGNALS:
    void positionChanged(int position);

private:
    int m_count = 0;
    int m_position = -1;
    std::vector<int> m_frameStarts;
    std::vector<int> m_errors;
};
