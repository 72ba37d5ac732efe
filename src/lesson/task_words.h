// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The words of the tasks in Hungarian and English: questions, worked solutions and the reasons of wrong
// answers. The command-line tool and the window both word tasks from here, so a worksheet and the
// practice dialog say the same.

#include "lesson/task.h"
#include "lesson/task_answer.h"

#include <string>

namespace rs232::lesson {

enum class Language { Hungarian, English };

// A short title of the kind: "Read the byte" / "Olvasd ki a bájtot".
std::string kindTitle(TaskKind kind, Language language);
std::string questionText(const Task &task, Language language);
std::string solutionText(const Task &task, Language language);
// The answer as a person writes it: "41h (65, 'A')", "0100000101", "igen", "7E1", the three timing figures.
std::string answerWords(const Task &task, Language language);
// "Right." or what is wrong, then (for a wrong answer) the worked solution.
std::string verdictText(const Task &task, const Verdict &verdict, Language language);

// A number with the given decimals and the language's decimal sign.
std::string decimal(double value, int decimals, Language language);

} // namespace rs232::lesson
