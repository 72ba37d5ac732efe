// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Tasks written out: JSON for scripts, a plain-text answer key, and the two question formats a Moodle
// course imports. Moodle XML keeps everything: each hexadecimal or binary answer is a short-answer
// question (a numerical one would refuse letters and drop leading zeros), each figure a numerical
// question with a tolerance, every grade one of the fractions Moodle accepts, and the drawn line
// embedded as a PNG. GIFT holds the same questions as text without the pictures.

#include "lesson/task.h"
#include "lesson/task_words.h"

#include <string>
#include <vector>

namespace rs232::lesson {

// A list of the tasks, each with kind, inputs, question, answer and solution (and its code and number).
std::string tasksJson(const std::vector<Task> &tasks, Language language);
// The answer key: per task its question, answer and worked solution.
std::string answerKeyText(const std::vector<Task> &tasks, Language language);
// All tasks in one category named category (e.g. "RS232/K7Q2-M4XD"), so that a random question from it
// gives each student another variant.
std::string moodleXml(const std::vector<Task> &tasks, Language language, const std::string &category);
std::string giftText(const std::vector<Task> &tasks, Language language, const std::string &category);

// The text with GIFT's special characters ~ = # { } : and the backslash escaped.
std::string giftEscaped(std::string_view text);
std::string base64(std::string_view bytes);

// The grades Moodle accepts as an answer's fraction, in percent.
inline constexpr std::array<const char *, 21> kMoodleFractions{
    "100", "90", "83.33333", "80",       "75",       "70",   "66.66667", "60", "50", "40", "33.33333",
    "30",  "25", "20",       "16.66667", "14.28571", "12.5", "11.11111", "10", "5",  "0"};

} // namespace rs232::lesson
