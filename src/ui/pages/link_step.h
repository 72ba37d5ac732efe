// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/link.h"

#include <QCoreApplication>
#include <QString>

#include <vector>

// What the transmit/receive page says and draws while a run is stepped through.
class LinkStep
{
    Q_DECLARE_TR_FUNCTIONS(LinkStep)

public:
    // "0,885 ms: a 2. csatorna vevője: a 3. adatbit mintája 1 (a bit közepén)".
    static QString eventText(const rs232::LinkRun &run, std::size_t event);
    // The receiving channel's data bits sampled so far, most significant first, the others as "·".
    static QString registerText(const rs232::LinkRun &run, std::size_t event);
    // The Start events, and the events that show a fault: a frame judged wrong, a frame that never came
    // although its partner sent one.
    static std::vector<int> frameStarts(const rs232::LinkRun &run);
    static std::vector<int> errors(const rs232::LinkRun &run);
    // A step line up to instant x and nothing after it: the points up to x, then one point at x with the
    // level that holds there.
    static std::vector<rs232::SignalPoint> clippedAt(const std::vector<rs232::SignalPoint> &points, double x);
};
