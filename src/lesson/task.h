// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Practice tasks about character frames, each drawn from a task set code and its place in the set, with
// everything needed to word it, draw its frame, check an answer and show the worked solution. The model
// gives values only; task_words words them in Hungarian or English.

#include "lesson/task_code.h"
#include "stream/receiver.h"
#include "stream/stream.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rs232::lesson {

enum class TaskKind {
    ReadByte,    // the byte a drawn frame carries
    FrameOfByte, // the bits of a byte's frame, start to stop
    Parity,      // the parity bit of a byte
    Timing,      // bit time, frame time and bytes per second
    Error,       // the error a receiver reports for a drawn frame
    Range,       // whether a receiver at another rate reads a frame right
    Framing,     // the framing of a drawn line of frames
};

inline constexpr std::array<TaskKind, 7> kTaskKinds{
    TaskKind::ReadByte, TaskKind::FrameOfByte, TaskKind::Parity, TaskKind::Timing,
    TaskKind::Error,    TaskKind::Range,       TaskKind::Framing};

// "read-byte", "frame-of-byte", "parity", "timing", "error", "range", "framing".
std::string_view kindName(TaskKind kind);
std::optional<TaskKind> kindNamed(std::string_view name);
constexpr unsigned kindBit(TaskKind kind)
{
    return 1u << static_cast<unsigned>(kind);
}

// What a receiver reports for a frame.
enum class LineError { None, Framing, Parity, Break };
std::string_view lineErrorName(LineError error); // "none", "framing", "parity", "break"

// "ideal", "x16", "x8".
std::string_view receiverName(ReceiverKind kind);

struct TimingAnswer
{
    double bitTimeUs = 0.0;
    double frameTimeUs = 0.0;
    double bytesPerSecond = 0.0; // frames sent back to back
};

struct Task
{
    TaskKind kind = TaskKind::ReadByte;
    std::string code; // the set's code
    int number = 1;   // its place in the set, from 1

    // Inputs; which apply depends on the kind (see hasInput).
    std::uint32_t rate = 9600;
    Framing framing;
    unsigned value = 0;           // the byte
    std::vector<unsigned> values; // the framing task's frames
    std::string bits; // the line drawn: 0 and 1 per bit time, from the first start bit to the last stop bit
    ReceiverKind receiver = ReceiverKind::Ideal;
    std::uint32_t rxRate = 0;

    // The answer and what the worked solution needs.
    LineError error = LineError::None;
    bool readsRight = false;
    double rangeLow = 0.0,
           rangeHigh = 0.0; // receiver rates (bit/s) whose middle votes all fall in their bits
    TimingAnswer timing;
};

enum class Input { Rate, Format, Byte, Bits, Receiver, RxRate };
bool hasInput(TaskKind kind, Input input);

// The bits of a byte's frame from its start bit to its last stop bit (whole stop bits only).
std::string frameBits(unsigned value, const Framing &framing);
// The byte as hexadecimal without a prefix: two digits, three for nine data bits.
std::string byteHex(unsigned value, const Framing &framing);
// The answer as the key and the JSON give it (timing: the three numbers, as "104.17 1041.67 960").
std::string answerText(const Task &task);
// The bit after which a frame's stop sample must fall: the stop bit's index counted from the start bit (0).
int stopBitIndex(const Framing &framing);

// Task `number` (from 1) of the set. Tasks go through the set's kinds in order.
Task drawTask(const TaskSetCode &code, int number);
std::vector<Task> drawTasks(const TaskSetCode &code, int count);

// The kinds of a bit set over TaskKind, in order.
std::vector<TaskKind> kindsOf(unsigned mask);

} // namespace rs232::lesson
