// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "stream/flow_run.h"

#include <QCoreApplication>
#include <QString>

#include <vector>

// What the flow control page says while its run is stepped through: the current event in one sentence,
// the fill of the FIFO and the buffer with RTS after it, and the events "next byte" and "next loss" go to.
class FlowStep
{
    Q_DECLARE_TR_FUNCTIONS(FlowStep)

public:
    // "1,042 ms: bájt #1 (42 hex): az adó elkezdi küldeni".
    static QString eventText(const rs232::FlowRun &run, std::size_t event);
    // "FIFO 3/16 · puffer 120/256 · RTS 1".
    static QString stateText(const rs232::FlowRun &run, std::size_t event);
    // The bytes' starts, and the bytes lost (to overrun or to overflow).
    static std::vector<int> byteStarts(const rs232::FlowRun &run);
    static std::vector<int> losses(const rs232::FlowRun &run);
};
