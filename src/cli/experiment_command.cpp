// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/experiment_command.h"

#include "cli/tool_arguments.h"
#include "core/utf8_path.h"
#include "lesson/experiment_file.h"

#include <filesystem>
#include <ostream>
#include <system_error>

namespace rs232::cli {

namespace {

// The problem without its file, which the line names first.
std::string problemText(const lesson::LoadProblem &problem)
{
    // Copy the problem and clear its file, so that message() gives only the line and the text,
    // because the caller has already printed the file name at the start of the output line.
    lesson::LoadProblem bare = problem;
    bare.file.clear();
    std::string text = bare.message(); // ":LINE: ..." or ": ..."
    if (!text.empty() && text.front() == ':')
        text.erase(0, 1);
    if (problem.line > 0)
        text = "line " + text;
    else if (!text.empty() && text.front() == ' ')
        text.erase(0, 1);
    return text;
}

} // namespace

int runExperiment(const std::vector<std::string> &args, std::ostream &out)
{
    // args[0] is the command word "experiment". "check" is the only subcommand, so options are
    // parsed from index 2, and the empty list declares no options of its own.
    if (args.size() < 2 || args[1] != "check")
        usageError("experiment needs a subcommand: experiment check FILE...");
    const Arguments arguments = parseArguments(args, 2, {});
    if (arguments.positional.empty())
        usageError("experiment check needs at least one file");

    std::vector<std::string> files;
    for (const std::string &name : arguments.positional) {
        std::error_code error;
        // The error_code overload returns false instead of throwing. A name that cannot be
        // inspected is therefore passed on as a file, and loadExperiment then reports it on that
        // file's own output line.
        if (std::filesystem::is_directory(utf8Path(name), error)) {
            const std::vector<std::string> inFolder = lesson::experimentFiles(name);
            // A folder with no experiment files ends the command as a usage error before any file
            // is checked, so no output lines are printed at all.
            if (inFolder.empty())
                usageError("no experiment files (*.toml) in " + name);
            files.insert(files.end(), inFolder.begin(), inFolder.end());
        } else {
            files.push_back(name);
        }
    }

    bool allOk = true;
    // Each file gets exactly one output line. A failure does not stop the loop, so every file
    // named is reported, and the exit code shows whether any of them failed.
    for (const std::string &file : files) {
        const lesson::LoadResult loaded = lesson::loadExperiment(file);
        if (!loaded.experiment) {
            out << file << ": error: " << problemText(loaded.problem) << '\n';
            allOk = false;
            continue;
        }
        const lesson::CheckResult check = lesson::checkExperiment(*loaded.experiment);
        if (!check.error.empty()) {
            out << file << ": error: the page cannot run: " << check.error << '\n';
            allOk = false;
        } else if (!check.differences.empty()) {
            out << file << ": mismatch: ";
            for (std::size_t i = 0; i < check.differences.size(); ++i) {
                const lesson::Difference &d = check.differences[i];
                // Every difference after the first is preceded by "; ", so all of a file's
                // differences stay on its one line.
                out << (i ? "; " : "") << d.name << " claims " << d.claimed << ", the model gives "
                    << d.actual;
            }
            out << '\n';
            allOk = false;
        } else {
            out << file << ": ok\n";
        }
    }
    // A single error or mismatch anywhere makes the exit code kFileError. All "ok" lines give
    // kDone.
    return allOk ? kDone : kFileError;
}

} // namespace rs232::cli
