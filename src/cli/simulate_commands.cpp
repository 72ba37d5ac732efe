// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The commands that simulate: encode and tolerance.

#include "cli/line_commands.h"
#include "cli/tool_arguments.h"

#include "stream/line_vcd.h"
#include "stream/receiver.h"
#include "stream/stream.h"
#include "stream/tolerance.h"
#include "stream/tolerance_table.h"

#include <charconv>
#include <cstdio>
#include <ostream>

namespace rs232::cli {

// Builds the transmitted line from the settings and one byte source. It then lays an optional
// break, the given glitches and random noise over it, in that order, and writes the result as a
// VCD trace under the signal name txd.
int runEncode(const std::vector<std::string> &argv, std::istream &in, std::ostream &out)
{
    const Arguments args = parseArguments(argv, 1,
                                          {{"rate"},
                                           {"clock-error"},
                                           {"format"},
                                           {"idle"},
                                           {"lead"},
                                           {"text"},
                                           {"hex"},
                                           {"file"},
                                           {"glitch", true},
                                           {"break"},
                                           {"noise"},
                                           {"noise-width"},
                                           {"seed"},
                                           {"output"}});
    // Output goes only through --output, so a stray positional word is rejected and quoted back in
    // the message.
    if (!args.positional.empty())
        usageError("encode takes no file name but -o OUT.vcd (\"" + args.positional.front() + "\")");
    TransmitterSettings settings;
    settings.rate = rateArgument(args);
    settings.clockErrorPercent = clockErrorArgument(args);
    settings.framing = framingArgument(args);
    // --idle and --lead are optional; without them the settings keep their own values. Both are
    // bounded by kMaxIdleBits, which the message gives as 1000 bit times.
    if (const std::string *idle = args.get("idle"))
        settings.idleBits = numberIn("idle", *idle, 0.0, kMaxIdleBits, "0 to 1000 bit times");
    if (const std::string *lead = args.get("lead"))
        settings.leadBits = numberIn("lead", *lead, 0.0, kMaxIdleBits, "0 to 1000 bit times");
    const std::string &output = args.required("output");

    // Exactly one byte source may be given: --text together with --file, for example, sums to 2
    // and is rejected. --file is only counted here; its bytes are read near the end.
    const int sources = int(args.has("text")) + int(args.has("hex")) + int(args.has("file"));
    if (sources != 1)
        usageError("give the bytes with exactly one of --text, --hex and --file");
    std::vector<unsigned> values;
    if (const std::string *text = args.get("text")) {
        // Text and hex each yield either a list of byte values or an error message, which is shown
        // after the option name.
        Outcome<std::vector<unsigned>> bytes = windows1250Values(*text);
        if (!bytes)
            usageError("--text: " + bytes.error);
        values = std::move(*bytes);
    } else if (const std::string *hex = args.get("hex")) {
        Outcome<std::vector<unsigned>> parsed = hexValues(*hex);
        if (!parsed)
            usageError("--hex: " + parsed.error);
        values = std::move(*parsed);
    }

    std::vector<Glitch> glitches;
    // Every value given for --glitch is read, so the option may repeat, and each value adds one
    // glitch from its pair of numbers.
    if (args.has("glitch"))
        for (const std::string &text : args.values.at("glitch")) {
            const auto [start, width] = numberPair("glitch", text);
            if (start < 0.0 || width <= 0.0)
                usageError("--glitch needs a start of at least 0 and a width above 0 (\"" + text + "\")");
            glitches.push_back({start, width});
        }
    std::optional<std::pair<double, double>> breakAt;
    if (const std::string *text = args.get("break")) {
        breakAt = numberPair("break", *text);
        // The break's length is in bit times here and becomes a time only below, multiplied by the
        // transmitted bit time. A length of 0 or above 1000000 is rejected.
        if (breakAt->first < 0.0 || breakAt->second <= 0.0 || breakAt->second > 1e6)
            usageError("--break needs a start of at least 0 and 0 to 1000000 bit times (\"" + *text + "\")");
    }
    NoiseSettings noise;
    // --noise sets the glitch density, while --noise-width and --seed only tune it, so either of
    // them without --noise is an error. A --noise of 0 is accepted but adds no glitches further
    // down.
    if (const std::string *text = args.get("noise"))
        noise.perHundredBits = numberIn("noise", *text, 0.0, 100.0, "0 to 100 glitches per 100 bit times");
    else if (args.has("noise-width") || args.has("seed"))
        usageError("--noise-width and --seed go with --noise");
    if (const std::string *text = args.get("noise-width")) {
        const auto [low, high] = numberPair("noise-width", *text);
        // Widths are fractions of a bit time, and MIN equal to MAX is allowed: 0.1,0.3 passes, and
        // 0.3,0.1 does not.
        if (low < 0.0 || high < low || high > 1000.0)
            usageError("--noise-width needs 0 <= MIN <= MAX (fractions of a bit time), not \"" + *text +
                       "\"");
        noise.minWidth = low;
        noise.maxWidth = high;
    }
    if (const std::string *text = args.get("seed")) {
        std::uint64_t seed = 0;
        // from_chars takes no sign and fails past 2^64-1. Trailing text such as "12x" leaves end
        // short of the string's end, and an empty string fails as well.
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), seed);
        if (error != std::errc() || end != text->data() + text->size() || text->empty())
            usageError("--seed takes a whole number from 0 to 18446744073709551615, not \"" + *text + "\"");
        noise.seed = seed;
    }

    // Reading a file comes last, so an argument error never waits on standard input.
    if (const std::string *path = args.get("file"))
        values = readBytes(*path, in);

    Outcome<Transmission> sent = transmit(settings, values);
    if (!sent)
        usageError(sent.error);
    Line line = std::move(sent->line);
    // The order matters: the break is applied first, then the explicit glitches, then the noise,
    // each step taking the previous step's line.
    if (breakAt)
        line = withBreak(line, breakAt->first, breakAt->second * sent->bitTime);
    if (!glitches.empty())
        line = withGlitches(std::move(line), glitches);
    if (noise.perHundredBits > 0.0) {
        // Noise spans the whole line, from time 0 to the end of the line as it stands after the
        // break and the glitches.
        const std::vector<Glitch> random = noiseGlitches(noise, sent->bitTime, 0.0, line.end);
        line = withGlitches(std::move(line), random);
    }
    writeFile(output, writeLineVcd(line, "txd", kVersion), out);
    return kDone;
}

// Prints the slow and fast limits of the operational range for the chosen receiver and framing,
// and the noise-free pair after them, each with two decimals.
int runTolerance(const std::vector<std::string> &argv, std::ostream &out)
{
    const Arguments args = parseArguments(argv, 1, {{"format"}, {"receiver"}});
    if (!args.positional.empty())
        usageError("tolerance takes no file (\"" + args.positional.front() + "\")");
    const ReceiverKind kind = receiverArgument(args);
    const Framing framing = framingArgument(args);
    const std::optional<OperationalRange> tabulated = tabulatedRange(kind, framing);
    // A tabulated range is used when one exists for this receiver and framing; only otherwise is
    // the range computed.
    const OperationalRange range = tabulated ? *tabulated : operationalRange(kind, framing);
    char buffer[96];
    // snprintf never writes past the 96-byte buffer; the two lines hold four numbers in fixed
    // two-decimal format.
    std::snprintf(buffer, sizeof buffer, "slow %.2f fast %.2f\nnoise-free slow %.2f fast %.2f\n", range.slow,
                  range.fast, range.noiseFreeSlow, range.noiseFreeFast);
    out << buffer;
    return kDone;
}

} // namespace rs232::cli
