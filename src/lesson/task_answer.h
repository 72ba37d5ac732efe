// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Checking a typed answer to a task. Every usual way of writing it is taken: a byte as 0x41, 41h, $41, 41,
// 65, 0b01000001 or A; bits with or without spaces; numbers with a decimal point or comma and with their
// units (µs, ms, s, B/s); words in English or Hungarian. A wrong answer comes with the mistake it shows,
// as a value, for task_words to word.

#include "lesson/task.h"

#include <string_view>

namespace rs232::lesson {

enum class Mistake {
    None,
    Empty,
    Unreadable,     // no reading of the text fits the kind of answer
    WrongValue,     // a byte, a parity bit, an error, yes or no that is not the right one
    BitsReversed,   // a byte read, or a frame written, with the most significant data bit first
    NoStartBit,     // a frame without its start bit (or one that starts with 1)
    NoStopBit,      // a frame without its stop bits (or with stop bits of 0)
    WrongLength,    // a frame with too many or too few bits
    WrongParityBit, // a frame right but for its parity bit
    WrongBits,      // a frame with some data bits wrong
    MissingNumbers, // fewer than the three timing figures
    OutOfTolerance, // a timing figure off by more than the tolerance (quantity says which)
    WrongDataBits,  // a framing with the wrong number of data bits
    WrongParity,    // a framing with the wrong parity
    WrongStopBits,  // a framing with the wrong stop length
};

struct Verdict
{
    bool right = false;
    Mistake mistake = Mistake::None;
    int quantity = -1; // timing: 0 bit time, 1 frame time, 2 bytes per second
};

// Timing figures may be off by this fraction of their value (rounding to a few digits stays inside).
constexpr double kTimingTolerance = 0.005;

Verdict checkAnswer(const Task &task, std::string_view answer);

// Numbers with their units read from an answer; times in microseconds. Exposed for the timing answers'
// tests and the window's hint.
std::vector<double> answerNumbers(std::string_view answer);

} // namespace rs232::lesson
