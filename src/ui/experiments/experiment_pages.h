// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "lesson/experiment.h"

#include <QStringList>

#include <optional>

class DataPacketPage;
class QTabWidget;
class StreamPage;
class TransmitReceivePage;

// The pages an experiment sets up and runs, driven through their own controls as a student would.
class ExperimentPages
{
public:
    ExperimentPages(QTabWidget *tabs, DataPacketPage *packet, TransmitReceivePage *transmit,
                    StreamPage *stream);

    // Sets the page's controls as the experiment says and brings the page forward. Returns the names of
    // the settings the page shows otherwise than the experiment says (empty when it took them all).
    QStringList setUp(const rs232::lesson::Experiment &experiment);
    // Runs the experiment's page ("Szimuláció") and shows its result.
    void run(rs232::lesson::ExperimentPage page);
    // The settings of the page in front, as an experiment of that page; none on a page without a run.
    std::optional<rs232::lesson::Experiment> current() const;

private:
    void show(const char *tabName) const;

    QTabWidget *m_tabs;
    DataPacketPage *m_packet;
    TransmitReceivePage *m_transmit;
    StreamPage *m_stream;
};
