// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Experiment files: one plain UTF-8 TOML file per experiment, comments allowed. The page's settings are
// written by the names the window shows them by (Hungarian or English, accents and punctuation optional:
// "Órajel hibája", orajel_hibaja and "clock error" are one setting), the texts in both languages, the
// answers with the right one, and under [expect] the outcome the right answer claims.

#include "lesson/experiment.h"

#include <string>
#include <string_view>
#include <vector>

namespace rs232::lesson {

// Why a file gives no experiment, as facts: the window words it, message() is the English line.
struct LoadProblem
{
    enum class Kind {
        None,
        Unreadable,     // the file cannot be opened or read
        Syntax,         // not TOML: detail is the parser's description
        UnknownSetting, // a key the format does not have
        OutOfRange,     // a number outside the setting's range: detail is the range
        BadValue,       // a value of the wrong type or not one of the setting's choices: detail lists them
        Missing,        // a required key is not there
    };
    Kind kind = Kind::None;
    std::string file; // UTF-8
    int line = 0;     // from 1; 0 when unknown
    int column = 0;
    std::string setting; // the key as written in the file, with its tables ("ado.sebesseg")
    std::string detail;  // English
    std::string allowed; // OutOfRange: the range ("0 .. 100"); BadValue: the values allowed, when a list

    // "FILE:LINE: ..." in English, one line.
    std::string message() const;
};

struct LoadResult
{
    std::optional<Experiment> experiment;
    LoadProblem problem;
};

// Reads the text of an experiment file; fileName names it in problems.
LoadResult parseExperiment(std::string_view text, const std::string &fileName);
// Reads an experiment file (UTF-8 path).
LoadResult loadExperiment(const std::string &path);
// The experiment files (*.toml) of a folder, sorted by name; none when it cannot be listed.
std::vector<std::string> experimentFiles(const std::string &folder);

// A new experiment file of the page's settings: the settings filled in, the texts, answers and expected
// outcome left for the teacher, with comments saying what goes where.
std::string experimentTemplate(const Experiment &settings);

// A setting name as the file and the window may write it: lower case, without accents, parenthesised
// parts or anything but letters and digits ("Sebesség (bps):" -> "sebesseg").
std::string foldName(std::string_view name);

} // namespace rs232::lesson
