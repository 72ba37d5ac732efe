// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Inside rs232line: the experiment command, which checks experiment files' answer keys against the model.

#include <iosfwd>
#include <string>
#include <vector>

namespace rs232::cli {

inline constexpr const char *kExperimentUsage = R"(rs232line experiment check FILE|FOLDER...
  Reads each experiment file (a folder: every *.toml file in it), runs its page through the model and
  prints one line per file: "FILE: ok", "FILE: mismatch: NAME claims A, the model gives B; ..." where
  the stated outcome differs from the model's, or "FILE: error: ..." for a file that cannot be read.
  Exit status 1 on any mismatch or error.
)";

// experiment check: one line per file, exit code 1 on any mismatch or unreadable file.
int runExperiment(const std::vector<std::string> &args, std::ostream &out);

} // namespace rs232::cli
