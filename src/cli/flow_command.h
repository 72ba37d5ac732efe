// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// rs232line flow: a receiving UART's FIFO, its interrupt, the reading program's buffer and the flow
// control between them, one line per byte and what became of it.

#include <iosfwd>
#include <string>
#include <vector>

namespace rs232::cli {

// args: the whole command line without the program name, the command first. A failure leaves as a
// ToolError.
int runFlowCommand(const std::vector<std::string> &args, std::istream &in, std::ostream &out,
                   std::ostream &err);

// The command's help text, for the tool's usage.
extern const char *const kFlowUsage;

} // namespace rs232::cli
