// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// rs232line tasks: a practice task set drawn from a code or a seed, written as JSON, an answer key, a
// worksheet PDF, Moodle XML or GIFT.

#include <iosfwd>
#include <string>
#include <vector>

namespace rs232::cli {

// args: the whole command line without the program name, the command first.
int runTasks(const std::vector<std::string> &args, std::ostream &out);

extern const char *const kTasksUsage;

} // namespace rs232::cli
