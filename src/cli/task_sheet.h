// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Worksheets and answer keys of practice tasks as A4 PDF pages: each task with its number, question and
// drawn line kept whole on one page, every line of text wrapped inside the margins. The window prints
// through the same drawing.

#include "lesson/task.h"
#include "lesson/task_words.h"

#include <string>
#include <vector>

namespace rs232::cli {

// What a sheet shows under each task: room for the answer, or the answer with its worked solution.
enum class SheetKind { Worksheet, AnswerKey };

// One sheet per group of tasks (a student's set), each starting on a new page with its code on it.
struct SheetSet
{
    std::vector<std::vector<lesson::Task>> groups;
    SheetKind kind = SheetKind::Worksheet;
    lesson::Language language = lesson::Language::Hungarian;
};

// Whether this build draws PDFs (it needs Qt's GUI module).
bool drawsPdf();

// The PDF file's bytes, or empty with the reason in error.
std::string sheetPdf(const SheetSet &sheets, std::string *error);

} // namespace rs232::cli
