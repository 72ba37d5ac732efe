// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "lesson/experiment_file.h"

#include <QCoreApplication>
#include <QString>

// The sentences of the experiments in the window's language: why a file was refused, where a key and the
// model disagree, and what the page shows after a run.
class ExperimentWording
{
    Q_DECLARE_TR_FUNCTIONS(ExperimentWording)

public:
    static QString problem(const rs232::lesson::LoadProblem &problem);
    static QString difference(const rs232::lesson::Difference &difference);
    static QString differences(const rs232::lesson::CheckResult &check);
    // What the experiment's page shows once it has run, in one or two sentences.
    static QString outcome(const rs232::lesson::Experiment &experiment);
};
