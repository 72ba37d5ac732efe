// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/task_commands.h"

#include "cli/task_sheet.h"
#include "cli/tool_arguments.h"
#include "lesson/task.h"
#include "lesson/task_code.h"
#include "lesson/task_export.h"
#include "lesson/task_words.h"

#include <charconv>
#include <ostream>
#include <utility>

namespace rs232::cli {

// Help text for the tasks command; the ranges it names are the ones the error messages in setOf
// and runTasks repeat.
const char *const kTasksUsage =
    R"(rs232line tasks (--code CODE | --seed N [--kinds LIST] [--difficulty LEVEL]) [--count K]
                [--lang hu|en] [--json FILE] [--key FILE] [--pdf FILE] [--moodle-xml FILE] [--gift FILE]
                [--category NAME]
  Practice tasks about frames, the same for a code on every computer. Without a file option the
  questions are printed.
  --code CODE           a task set code such as K7Q2-M4XD (it names its kinds and difficulty)
  --seed N              a new set from a whole number 0 to 33554431; its code is printed first
  --kinds LIST          read-byte, frame-of-byte, parity, timing, error, range, framing, separated by
                        commas (default all)
  --difficulty LEVEL    easy, normal (default) or hard
  --count K             tasks in the set, 1 to 1000 (default 10)
  --lang hu|en          the language of the questions and solutions (default hu)
  --json FILE           the tasks for scripts: kind, inputs, question, answer, solution
  --key FILE            the answer key with the worked solutions (a PDF when FILE ends in .pdf)
  --pdf FILE            an A4 worksheet with the lines drawn
  --moodle-xml FILE     Moodle XML: short-answer, numerical and multiple-choice questions, the
                        lines embedded as pictures, in one category per kind
  --gift FILE           the same questions in Moodle's GIFT text format, without the pictures
  --category NAME       the Moodle category above the kinds' ones (default RS232/<code>)
)";

namespace {

using namespace lesson;

// Upper bound for --count, checked in runTasks.
constexpr int kMaxTasks = 1000;

// Commas and spaces both separate items, and empty items are dropped, so "parity, timing," gives
// parity and timing. The extra comma added to the text flushes the last item.
std::vector<std::string> splitList(const std::string &text)
{
    std::vector<std::string> items;
    std::string item;
    for (char c : text + ",") {
        if (c == ',' || c == ' ') {
            if (!item.empty())
                items.push_back(item);
            item.clear();
        } else {
            item += c;
        }
    }
    return items;
}

// Turns either --code or --seed into a task set code, and exactly one of them must be given. A
// code carries its own kinds and difficulty. A seed starts from all kinds at normal difficulty,
// and --kinds and --difficulty may change that.
TaskSetCode setOf(const Arguments &args)
{
    const std::string *code = args.get("code");
    const std::string *seed = args.get("seed");
    if (code && seed)
        usageError("give either --code or --seed, not both");
    if (!code && !seed)
        usageError("give --code CODE or --seed N");
    if (code) {
        if (args.has("kinds") || args.has("difficulty"))
            usageError("a code names its own kinds and difficulty: --kinds and --difficulty go with --seed");
        CodeProblem problem = CodeProblem::None;
        // parseCode reports through problem why a code failed. The message below picks a hint from
        // it and falls back to a general one for any other problem.
        const std::optional<TaskSetCode> set = parseCode(*code, &problem);
        if (!set) {
            const char *why = problem == CodeProblem::WrongLength ? "a code has eight letters and digits"
                              : problem == CodeProblem::UnknownSymbol
                                  ? "a code has the digits 2-9 and letters "
                                    "other than I, L and O"
                                  : "it may be mistyped";
            usageError("unknown code \"" + *code + "\" (" + why + ")");
        }
        return *set;
    }
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(seed->data(), seed->data() + seed->size(), value);
    // The seed must parse completely as an unsigned 32-bit number below kMaxCodeSeed; "-1", "7a"
    // and an empty string all fail.
    if (error != std::errc() || end != seed->data() + seed->size() || seed->empty() || value >= kMaxCodeSeed)
        usageError("--seed takes a whole number from 0 to 33554431, not \"" + *seed + "\"");
    TaskSetCode set{kAllKindsMask, Difficulty::Normal, value};
    if (const std::string *kinds = args.get("kinds")) {
        // With --kinds the all-kinds mask is replaced by the named kinds only. OR-ing the bits
        // makes a repeated name harmless.
        set.kinds = 0;
        for (const std::string &name : splitList(*kinds)) {
            const std::optional<TaskKind> kind = kindNamed(name);
            if (!kind)
                usageError("unknown kind \"" + name +
                           "\" (read-byte, frame-of-byte, parity, timing, error, range, framing)");
            set.kinds |= kindBit(*kind);
        }
        // A list made only of separators, such as ",,", splits into nothing and leaves the mask
        // empty.
        if (set.kinds == 0)
            usageError("--kinds names no kind");
    }
    if (const std::string *level = args.get("difficulty")) {
        if (*level == "easy")
            set.difficulty = Difficulty::Easy;
        else if (*level == "normal")
            set.difficulty = Difficulty::Normal;
        else if (*level == "hard")
            set.difficulty = Difficulty::Hard;
        else
            usageError("--difficulty is easy, normal or hard, not \"" + *level + "\"");
    }
    return set;
}

// Compares the last four characters without regard to case, lowering ASCII letters only: "key.PDF"
// matches, and a path shorter than four characters never does.
bool endsWithPdf(const std::string &path)
{
    if (path.size() < 4)
        return false;
    std::string end = path.substr(path.size() - 4);
    for (char &c : end)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return end == ".pdf";
}

// Wraps the tasks as the single group of one sheet set, so the PDF has one header followed by all
// the tasks. sheetPdf returns an empty string on failure, which is turned into a file error
// carrying its message.
std::string pdfOf(const std::vector<Task> &tasks, SheetKind kind, Language language)
{
    SheetSet sheets;
    sheets.groups.push_back(tasks);
    sheets.kind = kind;
    sheets.language = language;
    std::string error;
    std::string pdf = sheetPdf(sheets, &error);
    if (pdf.empty())
        throw ToolError{kFileError, error};
    return pdf;
}

} // namespace

// Draws the task set, then either prints the questions or writes each requested file. The files
// are written in a fixed order: JSON, key, worksheet, Moodle XML, GIFT.
int runTasks(const std::vector<std::string> &argv, std::ostream &out)
{
    const Arguments args = parseArguments(argv, 1,
                                          {{"code"},
                                           {"seed"},
                                           {"kinds"},
                                           {"difficulty"},
                                           {"count"},
                                           {"lang"},
                                           {"json"},
                                           {"key"},
                                           {"pdf"},
                                           {"moodle-xml"},
                                           {"gift"},
                                           {"category"}});
    if (!args.positional.empty())
        usageError("tasks takes no file name but options (\"" + args.positional.front() + "\")");
    const TaskSetCode set = setOf(args);
    int count = 10;
    if (const std::string *text = args.get("count")) {
        // A partial parse such as "5x" leaves end before the string's end and is rejected, as are
        // 0 and 1001. Without --count the set has 10 tasks.
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), count);
        if (error != std::errc() || end != text->data() + text->size() || text->empty() || count < 1 ||
            count > kMaxTasks)
            usageError("--count takes a whole number from 1 to 1000, not \"" + *text + "\"");
    }
    Language language = Language::Hungarian;
    if (const std::string *lang = args.get("lang")) {
        if (*lang == "en")
            language = Language::English;
        else if (*lang != "hu")
            usageError("--lang is hu or en, not \"" + *lang + "\"");
    }
    const std::string code = codeText(set);
    // The category defaults to RS232/ followed by the set code, so only an explicit empty
    // --category can make it empty.
    const std::string category = args.get("category") ? *args.get("category") : "RS232/" + code;
    if (category.empty())
        usageError("--category needs a name");
    // PDF support is checked before any task is drawn. Only a key path ending in .pdf needs it; a
    // key with any other ending is written as plain text.
    if ((args.has("pdf") || (args.has("key") && endsWithPdf(*args.get("key")))) && !drawsPdf())
        usageError("this build writes no PDF (it has no Qt GUI module)");

    const std::vector<Task> tasks = drawTasks(set, count);
    // Everything is made before anything is written, so a failure leaves no file behind.
    std::vector<std::pair<std::string, std::string>> files;
    if (const std::string *path = args.get("json"))
        files.emplace_back(*path, tasksJson(tasks, language));
    if (const std::string *path = args.get("key"))
        files.emplace_back(*path, endsWithPdf(*path) ? pdfOf(tasks, SheetKind::AnswerKey, language)
                                                     : answerKeyText(tasks, language));
    if (const std::string *path = args.get("pdf"))
        files.emplace_back(*path, pdfOf(tasks, SheetKind::Worksheet, language));
    if (const std::string *path = args.get("moodle-xml"))
        files.emplace_back(*path, moodleXml(tasks, language, category));
    if (const std::string *path = args.get("gift"))
        files.emplace_back(*path, giftText(tasks, language, category));

    // With no file option the questions alone are printed, one line each, after a line with the
    // code.
    if (files.empty()) {
        out << "# " << code << '\n';
        for (const Task &task : tasks)
            out << task.number << ". " << kindTitle(task.kind, language) << ": "
                << questionText(task, language) << '\n';
        return kDone;
    }
    bool toStandardOutput = false;
    // A path of "-" anywhere switches off the code line below, so the code is not mixed into text
    // that may share the output stream.
    for (const auto &file : files)
        toStandardOutput = toStandardOutput || file.first == "-";
    // The code line is printed only for --seed, whose code is new to the user; with --code the
    // user already has it.
    if (args.has("seed") && !toStandardOutput)
        out << "# " << code << '\n';
    for (const auto &[path, text] : files)
        writeFile(path, text, out);
    return kDone;
}

} // namespace rs232::cli
