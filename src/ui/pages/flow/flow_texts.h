// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "stream/flow_run.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// The sentences of the flow control page, worded from the facts the run returns.
class FlowTexts
{
    Q_DECLARE_TR_FUNCTIONS(FlowTexts)

public:
    static QString number(double value, int decimals);
    // "megérkezett", "elveszett: túlfutás (overrun)", "elveszett: a puffer megtelt".
    static QString fate(rs232::ByteFate fate);
    // The flow control modes in the order of FlowControl, as the page's list offers them.
    static QStringList flowModes();
    // The receive FIFO depths 1, 16, 64 with the UART each is typical of.
    static QStringList receiveFifos();
    // Why the run went as it did and what would have saved the lost bytes, in sentences.
    static QString summary(const rs232::FlowRun &run, const rs232::FlowSummary &summary);
    // Why the settings could not be run: the model's own sentence after ours.
    static QString failure(const std::string &reason);
};
