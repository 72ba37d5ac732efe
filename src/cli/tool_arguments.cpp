// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/tool_arguments.h"

#include "core/utf8_path.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <system_error>

namespace rs232::cli {

void usageError(const std::string &message)
{
    throw ToolError{kUsageError, message};
}

Arguments parseArguments(const std::vector<std::string> &args, std::size_t from,
                         std::initializer_list<OptionRule> rules)
{
    Arguments parsed;
    for (std::size_t i = from; i < args.size(); ++i) {
        // A lone "-o" is a short spelling of "--output" and then goes through the same checks, so
        // "-o x" and "--output x" read alike.
        std::string arg = args[i];
        if (arg == "-o")
            arg = "--output";
        // A word is an option only when it starts with "--" and names something, so "--" alone and
        // any other word starting with a single dash are checked as non-options just below.
        if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
            // Only "-" (which readBytes and writeFile take as standard input or output) and words
            // not starting with a dash become positional; "-x" and "--" end the command.
            if (!arg.empty() && arg[0] == '-' && arg != "-")
                usageError("unknown option " + arg);
            parsed.positional.push_back(arg);
            continue;
        }
        std::string name = arg.substr(2);
        std::optional<std::string> value;
        // The value after the first '=' is taken whole: "--rate=9600" gives name "rate" and value
        // "9600", and "--a=b=c" gives value "b=c".
        if (const auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const OptionRule *rule = nullptr;
        for (const OptionRule &s : rules)
            if (name == s.name)
                rule = &s;
        if (!rule)
            usageError("unknown option --" + name);
        if (rule->flag) {
            if (value)
                usageError("--" + name + " takes no value");
            // A flag stores an empty string so that has() and get() still find it.
            value = std::string();
        }
        if (!value) {
            if (i + 1 >= args.size())
                usageError("--" + name + " needs a value");
            // The next word is taken even when it starts with a dash, so "--clock-error -2" reads
            // -2 rather than an unknown option.
            value = args[++i];
        }
        // operator[] creates the slot on first use; get() later returns the last value of a
        // repeatable option.
        auto &slot = parsed.values[name];
        if (!slot.empty() && !rule->repeatable)
            usageError("--" + name + " is given twice");
        slot.push_back(*value);
    }
    return parsed;
}

double number(const std::string &option, const std::string &text)
{
    double value = 0.0;
    const char *first = text.data();
    const char *last = first + text.size();
    // std::from_chars accepts a leading minus but no plus, so one '+' is skipped here; "++1" still
    // fails.
    if (first != last && *first == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    // This rejects text that is empty or only "+", has trailing characters as in "1.5x", or parses
    // to infinity or NaN.
    if (error != std::errc() || end != last || first == last || !std::isfinite(value))
        usageError("--" + option + " takes a number, not \"" + text + "\"");
    return value;
}

double numberIn(const std::string &option, const std::string &text, double low, double high,
                const std::string &range)
{
    const double value = number(option, text);
    // Both bounds are inclusive: with low -10 and high 10, "10" passes and "10.5" fails.
    if (value < low || value > high)
        usageError("--" + option + " must be " + range + ", not " + text);
    return value;
}

std::pair<double, double> numberPair(const std::string &option, const std::string &text)
{
    // The split is at the first colon, so "1:2:3" fails on "2:3" and ":5" fails on the empty first
    // part.
    const auto colon = text.find(':');
    if (colon == std::string::npos)
        usageError("--" + option + " takes two numbers as A:B, not \"" + text + "\"");
    return {number(option, text.substr(0, colon)), number(option, text.substr(colon + 1))};
}

Framing framingArgument(const Arguments &args)
{
    const std::string &text = args.required("format");
    const std::optional<Framing> framing = parseFraming(text);
    if (!framing)
        usageError("--format must be data bits 5-9, parity N, E, O, M or S and stop bits 1, 1.5 or 2 "
                   "(such as 8N1 or 7E1), not \"" +
                   text + "\"");
    return *framing;
}

ReceiverKind receiverArgument(const Arguments &args)
{
    const std::string *text = args.get("receiver");
    // Without --receiver the receiver is x16.
    if (!text || *text == "x16")
        return ReceiverKind::Oversample16;
    if (*text == "x8")
        return ReceiverKind::Oversample8;
    if (*text == "ideal")
        return ReceiverKind::Ideal;
    // usageError throws, so no value needs to follow.
    usageError("--receiver must be ideal, x16 or x8, not \"" + *text + "\"");
}

double rateArgument(const Arguments &args)
{
    return numberIn("rate", args.required("rate"), kMinRate, kMaxRate, "50 to 3000000 bit/s");
}

double clockErrorArgument(const Arguments &args)
{
    const std::string *text = args.get("clock-error");
    // An absent --clock-error means no clock error at all.
    return text
               ? numberIn("clock-error", *text, -kMaxClockErrorPercent, kMaxClockErrorPercent, "-10 to +10 %")
               : 0.0;
}

std::vector<unsigned> readBytes(const std::string &path, std::istream &in)
{
    std::vector<unsigned> values;
    auto take = [&](std::istream &stream) {
        std::istreambuf_iterator<char> it(stream), end;
        for (; it != end; ++it) {
            // Each char goes through unsigned char, so values stay 0 to 255 even where char is
            // signed.
            values.push_back(static_cast<unsigned char>(*it));
            // The check comes after the push, so exactly kMaxBytes bytes pass and the first byte
            // beyond them fails.
            if (values.size() > kMaxBytes)
                usageError("the file holds more than 65536 bytes");
        }
    };
    if (path == "-") {
        take(in);
        return values;
    }
    std::ifstream file(utf8Path(path), std::ios::binary);
    if (!file)
        throw ToolError{kFileError, "cannot read " + path + ": " + std::generic_category().message(errno)};
    take(file);
    // Reaching the end of the file sets eof and fail but not bad, so only a real read error fails
    // here.
    if (file.bad())
        throw ToolError{kFileError, "cannot read " + path};
    return values;
}

// Writes the whole text beside the target first and moves it into place, so a failure leaves no
// half-written file and an existing file stays as it was.
void writeFile(const std::string &path, const std::string &text, std::ostream &out)
{
    if (path == "-") {
        out << text;
        return;
    }
    // A ".part" file left from an earlier run is truncated and reused.
    const std::filesystem::path partial = utf8Path(path + ".part");
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        if (!file)
            throw ToolError{kFileError,
                            "cannot write " + path + ": " + std::generic_category().message(errno)};
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closing flushes the buffer, so a write error that shows only on flush is caught by the
        // check below.
        file.close();
        if (!file) {
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            throw ToolError{kFileError, "cannot write " + path};
        }
    }
    std::error_code error;
    // On success the rename replaces any existing file at the target in one step.
    std::filesystem::rename(partial, utf8Path(path), error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        throw ToolError{kFileError, "cannot write " + path + ": " + error.message()};
    }
}

} // namespace rs232::cli
