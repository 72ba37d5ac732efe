// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A task's line as a small PNG picture, made without any graphics library so that every export can embed
// it: the level of each bit time as a step line, the bit's value above it and, where the framing is given
// in the task, each bit tinted by its part of the frame (start, data, parity, stop) in the program's
// colours.

#include "lesson/task.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rs232::lesson {

// Whether a task shows a drawn line, and whether its bits may be tinted (not where the framing is asked).
bool taskHasPicture(const Task &task);

// The PNG file's bytes; empty for a task without a picture.
std::string taskPicturePng(const Task &task);

// The part of the frame each bit of the task's line belongs to (frames following each other).
std::vector<FrameSegment> bitSegments(const Task &task);

} // namespace rs232::lesson
