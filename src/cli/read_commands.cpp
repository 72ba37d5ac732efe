// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The commands that read a recorded line: info and decode.

#include "cli/line_commands.h"
#include "cli/tool_arguments.h"

#include "capture/capture.h"
#include "stream/framing_detect.h"
#include "stream/line_polarity.h"
#include "stream/line_quality.h"
#include "stream/line_vcd.h"
#include "stream/rate.h"
#include "stream/receiver.h"
#include "stream/stream.h"
#include "stream/stream_view.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>

namespace rs232::cli {

namespace {

// The channel, sample rate and polarity options of the commands that read a capture.
capture::LoadOptions loadOptions(const Arguments &args)
{
    // Builds the load options from --channel or --wire, --sample-rate and --invert. Any option not
    // given keeps its LoadOptions default.
    capture::LoadOptions options;
    // --wire and --channel are two names for one setting, so giving both is rejected rather than
    // one of them being picked.
    if (args.has("wire") && args.has("channel"))
        usageError("--wire and --channel name the same thing; give one");
    if (const std::string *channel = args.get("channel"))
        options.channel = *channel;
    else if (const std::string *wire = args.get("wire"))
        options.channel = *wire;
    // The sample rate has to be between 1 Hz and 1 THz.
    if (const std::string *rate = args.get("sample-rate"))
        options.sampleRate = numberIn("sample-rate", *rate, 1.0, 1e12, "1 Hz to 1 THz");
    if (const std::string *invert = args.get("invert")) {
        // Only the three words auto, yes and no are accepted. Any other value is a usage error.
        if (*invert == "auto")
            options.invert = capture::Invert::Auto;
        else if (*invert == "yes")
            options.invert = capture::Invert::Yes;
        else if (*invert == "no")
            options.invert = capture::Invert::No;
        else
            usageError("--invert must be auto, yes or no, not \"" + *invert + "\"");
    }
    return options;
}

capture::Capture loadLine(const std::string &path, const capture::LoadOptions &options, std::istream &in)
{
    // "-" reads a VCD from the input stream. Any other path goes to loadCapture.
    capture::LoadResult loaded =
        path == "-" ? capture::loadVcdCapture(in, path, options) : capture::loadCapture(path, options);
    if (!loaded) {
        std::string reason = loaded.error.reason;
        // The loader's reason does not name the command-line option, so the option is added here.
        // For example, "...; give the rate the file was sampled at" becomes "... with
        // --sample-rate HZ".
        if (reason.ends_with("; give the rate the file was sampled at"))
            reason += " with --sample-rate HZ";
        // A capture that cannot be loaded is a file error, not a usage error.
        throw ToolError{kFileError, reason};
    }
    // The capture is moved out of the result instead of being copied.
    return std::move(*loaded.value);
}

// "# rate 9615 (9600)": the measured rate, and in brackets the standard rate decoded at.
std::string rateComment(const RateEstimate &estimate)
{
    char buffer[96];
    // Without a standard rate within 2 %, the measured rate alone is printed, with the reason in
    // brackets instead of a standard rate.
    if (estimate.standard)
        std::snprintf(buffer, sizeof buffer, "# rate %.0f (%.0f)\n", estimate.measured, *estimate.standard);
    else
        std::snprintf(buffer, sizeof buffer, "# rate %.0f (no standard rate within 2 %%)\n",
                      estimate.measured);
    return buffer;
}

// A number with an SI prefix: 1 MHz, 2.5 kHz, 400 Hz, 1 ns.
std::string withPrefix(double value, const char *unit)
{
    // The scales are tried from the largest down, and the first one the value reaches is used. For
    // example, 2500 gives "2.5 k" and 400 gives "400 ". The 1e-9 slack lets 999999.9995 still
    // count as 1 M.
    static constexpr std::pair<double, const char *> prefixes[] = {{1e9, "G"},  {1e6, "M"},   {1e3, "k"},
                                                                   {1.0, ""},   {1e-3, "m"},  {1e-6, "u"},
                                                                   {1e-9, "n"}, {1e-12, "p"}, {1e-15, "f"}};
    for (const auto &[scale, prefix] : prefixes)
        if (value >= scale * (1.0 - 1e-9) || scale == 1e-15) {
            char buffer[48];
            std::snprintf(buffer, sizeof buffer, "%.6g %s%s", value / scale, prefix, unit);
            return buffer;
        }
    return {};
}

std::string count(std::size_t n, const char *one, const char *many)
{
    // For example, count(1, "frame", "frames") gives "1 frame", and count(0, ...) gives "0
    // frames".
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "7E1: 412 frames, parity right in all; read as 8N1 bit 7 would be the parity": the framing told and
// why.
std::string framingEvidence(const FramingDetection &found)
{
    const Framing &framing = found.framing;
    // When there were too few frames to tell the framing, the framing is only assumed, and the
    // text says so instead of giving evidence.
    if (found.assumed)
        return framingText(framing) + " assumed: " + count(found.frames, "frame is", "frames are") +
               " too few to tell the framing from";
    std::string text = framingText(framing) + ": " + count(found.frames, "frame", "frames");
    // For even or odd parity, the text gives the parity failures. withoutParity, when present, is
    // the framing that reads the parity bit as data, and the text names which bit that would be.
    if (framing.parity == ParityMode::Even || framing.parity == ParityMode::Odd) {
        text += found.parityErrors == 0 ? ", parity right in all"
                                        : ", parity right in all but " + std::to_string(found.parityErrors);
        if (found.withoutParity)
            text += "; read as " + framingText(*found.withoutParity) + " bit " +
                    std::to_string(framing.dataBits) + " would be the parity";
    } else if (found.constantLastBit && found.withParity) {
        const int bit = framing.dataBits - 1;
        text += "; bit " + std::to_string(bit) + " is always " + std::to_string(*found.constantLastBit) +
                ": data, not a " + (*found.constantLastBit ? "mark" : "space") + " parity (" +
                framingText(*found.withParity) + ")";
    } else if (found.framingErrors == 0) {
        text += " without framing errors";
    }
    // Framing errors are mentioned for every parity mode, because the chosen framing is the one
    // with the fewest of them.
    if (found.framingErrors > 0)
        text += ", " + count(found.framingErrors, "framing error", "framing errors") +
                " (no framing reads every frame; this one the most)";
    // For 2 or 1.5 stop bits, the text tells how many of the frames that had a successor were sent
    // back to back with it.
    if (framing.stop == StopBits::Two)
        text += "; a second stop bit in all, " + std::to_string(found.backToBack) + " of " +
                std::to_string(found.followed) + " frames followed right after it";
    else if (framing.stop == StopBits::OneAndHalf)
        text += "; half a stop bit more in all, " + std::to_string(found.backToBack) + " of " +
                std::to_string(found.followed) + " frames followed right after it";
    // When detection stopped before the end of the line, the evidence is limited to the edges it
    // examined.
    if (!found.wholeLine)
        text += " (in the first " + std::to_string(found.edgesExamined) + " edges)";
    return text;
}

// A time in microseconds as a person reads it: "6.1 ms", "350 us", "2.5 s".
std::string timeText(double us)
{
    char buffer[48];
    // %.3g keeps three significant digits. For example, 6100 us prints as "6.1 ms" and 350 us as
    // "350 us".
    if (us >= 1e6)
        std::snprintf(buffer, sizeof buffer, "%.3g s", us / 1e6);
    else if (us >= 1e3)
        std::snprintf(buffer, sizeof buffer, "%.3g ms", us / 1e3);
    else
        std::snprintf(buffer, sizeof buffer, "%.3g us", us);
    return buffer;
}

// "0-6.1 ms: a 350 kHz square wave, not read as frames": a stretch at another rate.
std::string stretchText(const OtherStretch &stretch)
{
    // The cases are tried in order: a square wave first, then a measurable rate, and only
    // otherwise the bare edge count.
    std::string text = timeText(stretch.from) + " to " + timeText(stretch.to) + ": ";
    char buffer[96];
    if (stretch.squareWaveHz > 0.0)
        text += "a " + withPrefix(stretch.squareWaveHz, "Hz") + " square wave";
    else if (stretch.rate > 0.0) {
        std::snprintf(buffer, sizeof buffer, "a line at about %.0f bit/s", stretch.rate);
        text += buffer;
    } else
        text += std::to_string(stretch.edges) + " edges that follow no bit time";
    return text + ", not read as frames";
}

// "0.52 to 1.65 ms: break (13 bit times of 0)": a break, such as a LIN bus sends before each frame.
std::string breakText(const LineBreak &brk)
{
    // The break's length in bit times is rounded to a whole number. For example, 12.6 prints as
    // 13.
    return timeText(brk.from) + " to " + timeText(brk.to) + ": break (" +
           std::to_string(std::lround(brk.bits)) + " bit times of 0)";
}

// The first breaks of a line by their spans, the rest counted, each line led by `lead`.
constexpr std::size_t kNamedBreaks = 3;
// Worked example: with five breaks, the first three are printed with their spans, followed by one
// line "2 more breaks", each line starting with lead.
std::string breakNotes(const RateEstimate &estimate, const std::string &lead)
{
    std::string text;
    for (std::size_t i = 0; i < std::min(kNamedBreaks, estimate.breaks.size()); ++i)
        text += lead + breakText(estimate.breaks[i]) + "\n";
    if (estimate.breaks.size() > kNamedBreaks)
        text += lead + count(estimate.breaks.size() - kNamedBreaks, "more break", "more breaks") + "\n";
    return text;
}

// The comments that follow the rate: a short capture's standard rate, the stretches at another rate,
// the breaks.
std::string rateNotes(const RateEstimate &estimate)
{
    std::string text;
    // With only a few edges the rate is uncertain, which the note explains before any stretches or
    // breaks.
    if (estimate.fewEdges)
        text += "# rate told from " + count(estimate.intervals, "interval", "intervals") +
                " only: the nearest standard rate is taken\n";
    for (const OtherStretch &stretch : estimate.others)
        text += "# " + stretchText(stretch) + "\n";
    return text + breakNotes(estimate, "# ");
}

// The framing told from the line at its measured bit time, the stretches at another rate left out.
Outcome<FramingDetection> tellFraming(const Line &line, const RateEstimate &estimate)
{
    // The stretches at another rate are removed first, so that their edges do not disturb the
    // framing detected at the main bit time.
    return detectFraming(withoutStretches(line, estimate.others), estimate.bitTime);
}

// The line's quality, one line each, in plain words with what it means for a receiver.
std::string qualityText(const std::string &name, const LineQuality &quality, std::optional<double> margin,
                        const ReceiverSettings &receiver)
{
    char buffer[256];
    std::string text;
    // The share is a percentage of a bit. The code treats a positive value as 0 pulses longer than
    // whole bits.
    const double share = quality.distortionShare() * 100.0;
    const double us = quality.distortion;
    // Below 1 % in size, the distortion is called none, but its signed value is still shown.
    // Otherwise the wording depends on the sign and size: positive up to 12 % reads as an
    // optocoupler, positive above that as heavy, and negative as a line that rises faster than it
    // falls. For example, 8 % is the optocoupler case and 20 % is heavy.
    if (std::abs(share) < 1.0)
        std::snprintf(buffer, sizeof buffer,
                      "distortion of %s: none to speak of (0 pulses %+.2f us, %+.1f %% of a bit, against "
                      "whole bits; 1 pulses as much the other way)\n",
                      name.c_str(), us, share);
    else
        std::snprintf(buffer, sizeof buffer,
                      "distortion of %s: the 0 pulses are %.2f us (%.1f %% of a bit) %s and the 1 pulses as "
                      "much %s than whole bits%s\n",
                      name.c_str(), std::abs(us), std::abs(share), us > 0.0 ? "longer" : "shorter",
                      us > 0.0 ? "shorter" : "longer",
                      us > 0.0 && share <= 12.0
                          ? ": typical of an optocoupler input such as MIDI's, or a slow "
                            "transceiver"
                      : us > 0.0 ? ": heavy, as behind an RC filter or a long cable"
                                 : ": the line rises faster than it falls");
    text += buffer;
    // The jitter line is always printed, with its peak as a share of a bit and its rms value, over
    // the frames measured.
    std::snprintf(
        buffer, sizeof buffer,
        "jitter of %s: edges within +-%.3g us (%.1f %% of a bit) of each frame's bit grid, rms %.3g us, "
        "over %zu frames\n",
        name.c_str(), quality.jitterPeak, quality.jitterShare() * 100.0, quality.jitterRms, quality.frames);
    text += buffer;
    // Tens of thousands of grid steps a bit are a file's time unit, not an analyser's sampling.
    if (quality.samplesPerBit > 0.0 && quality.samplesPerBit < 20000.0) {
        // Fewer than 8 samples per bit are flagged, because an edge can then be seen up to a whole
        // sample late.
        std::snprintf(buffer, sizeof buffer, "samples per bit of %s: %.1f%s\n", name.c_str(),
                      quality.samplesPerBit,
                      quality.samplesPerBit < 8.0 ? " (few: each edge is seen up to a sample late)" : "");
        text += buffer;
    }
    // The margin line is printed only when worstSampleMargin gave a value.
    if (margin) {
        const char *who = receiver.kind == ReceiverKind::Ideal          ? "the ideal receiver"
                          : receiver.kind == ReceiverKind::Oversample16 ? "a 16x receiver"
                                                                        : "an 8x receiver";
        const char *meaning = "";
        // marginVerdict places the margin in one of three classes, and each class gets its own
        // sentence.
        switch (marginVerdict(*margin)) {
        case MarginVerdict::Ample:
            meaning =
                "samples the middle of each bit and reads every bit with room for a few percent of clock "
                "error";
            break;
        case MarginVerdict::Enough:
            meaning = "still reads every bit, with little room left for clock error";
            break;
        case MarginVerdict::Straddles:
            meaning = "has votes within a sixteenth of a bit of an edge: they may fall on either side of it";
            break;
        }
        std::snprintf(buffer, sizeof buffer,
                      "margin of %s: every sample instant at least %.2f of a bit from the nearest edge: %s "
                      "%s\n",
                      name.c_str(), *margin, who, meaning);
        text += buffer;
    }
    return text;
}

std::string polarityWhy(const LinePolarity &polarity)
{
    // The None case leaves the switch on purpose and shares the default wording below with any
    // other value.
    switch (polarity.evidence) {
    case PolarityEvidence::IdleStretches:
        return "its idle stretches";
    case PolarityEvidence::Ends:
        return "its ends";
    case PolarityEvidence::None:
        break;
    }
    return "nothing tells otherwise";
}

// The flags of a frame, in English words, in the order the window names them too.
std::string flagsOf(const FrameErrors &errors)
{
    // The flags come out in a fixed order, framing, parity, noise, break, joined by commas without
    // spaces. For example, a frame with a framing error and a break gives "framing,break".
    if (!errors.any())
        return "ok";
    std::string flags;
    auto add = [&](bool on, const char *name) {
        if (!on)
            return;
        if (!flags.empty())
            flags += ',';
        flags += name;
    };
    add(errors.framing, "framing");
    add(errors.parity, "parity");
    add(errors.noise, "noise");
    add(errors.brk, "break");
    return flags;
}

// The receiver's events, one a line: the instant in microseconds, the kind, then its fields, separated by
// tabs.
std::string eventLines(const Reception &rx, int digits)
{
    // The lines are built in one string and written once, which keeps output fast for long
    // captures.
    std::string text;
    text.reserve(rx.events.size() * 20);
    char buffer[64];
    const auto field = [&text](unsigned n) {
        text += '\t';
        text += std::to_string(n);
    };
    for (const ReceptionEvent &event : rx.events) {
        // to_chars writes the instant with exactly three decimals, and the returned pointer marks
        // where it ends.
        text.append(buffer,
                    std::to_chars(buffer, buffer + sizeof buffer, event.at, std::chars_format::fixed, 3).ptr);
        switch (event.kind) {
        case ReceptionEventKind::Start:
            text += "\tstart";
            break;
        case ReceptionEventKind::Sample:
            text += "\tsample";
            field(event.bit);
            field(event.level);
            break;
        case ReceptionEventKind::Vote:
            text += "\tvote";
            field(event.bit);
            field(event.vote);
            field(event.level);
            break;
        case ReceptionEventKind::Bit:
            text += "\tbit";
            field(event.bit);
            field(event.level);
            if (event.noise)
                text += "\tnoise";
            break;
        case ReceptionEventKind::Frame: {
            // event.item is the frame's index in rx.frames.
            const ReceivedFrame &frame = rx.frames[event.item];
            static constexpr char kHex[] = "0123456789ABCDEF";
            text += "\tframe\t";
            // The hex digits are written most significant first, with a fixed width. For example,
            // 0x1A5 with three digits gives "1A5".
            for (int d = digits - 1; d >= 0; --d)
                text += kHex[(frame.value >> (4 * d)) & 0xFu];
            text += '\t';
            text += flagsOf(frameErrors(frame));
            break;
        }
        case ReceptionEventKind::FalseStart:
            text += "\tfalse-start";
            break;
        case ReceptionEventKind::Hunt:
            text += "\thunt";
            break;
        }
        text += '\n';
    }
    return text;
}

} // namespace

// Prints the capture's details, then analyses the channel chosen for reading: its polarity, rate,
// framing, frames and line quality.
int runInfo(const std::vector<std::string> &argv, std::istream &in, std::ostream &out)
{
    const Arguments args = parseArguments(argv, 1, {{"channel"}, {"wire"}, {"sample-rate"}, {"invert"}});
    // info takes exactly one capture file.
    if (args.positional.size() != 1)
        usageError(args.positional.empty() ? "info needs a capture file" : "info reads one file");
    const std::string &path = args.positional.front();
    const capture::Capture got = loadLine(path, loadOptions(args), in);

    std::string text = "file: " + path + "\nformat: " + got.format + "\n";
    char buffer[160];
    // A capture with a sample rate reports the rate and the sample count. Otherwise the file's
    // time unit is shown.
    if (got.sampleRate > 0.0) {
        text += "sample rate: " + withPrefix(got.sampleRate, "Hz") + "\n";
        std::snprintf(buffer, sizeof buffer, "samples: %llu\n", static_cast<unsigned long long>(got.samples));
        text += buffer;
    } else {
        // timeUnit is in microseconds, so multiplying by 1e-6 gives seconds. For example, 0.001
        // gives "1 ns".
        text += "time unit: " + withPrefix(got.timeUnit * 1e-6, "s") + "\n";
    }
    std::snprintf(buffer, sizeof buffer, "duration: %.3f us\n", got.duration);
    text += buffer;
    text += "channels: " + std::to_string(got.channels.size()) + "\n";
    // Every channel is listed with its index, which --channel also accepts.
    for (std::size_t i = 0; i < got.channels.size(); ++i) {
        const capture::Channel &channel = got.channels[i];
        text += "  " + std::to_string(i) + " " + channel.name + ": ";
        // A channel that never changes level has only its rest level to report.
        if (channel.idle()) {
            text += "idle at " + std::to_string(channel.polarity.restLevel);
        } else {
            text += channel.counted ? count(channel.edges, "edge", "edges") : "edges not counted";
            text += ", rests at " + std::to_string(channel.polarity.restLevel);
            if (channel.rate) {
                std::snprintf(buffer, sizeof buffer, ", %.0f bit/s", channel.rate->measured);
                text += buffer;
                if (channel.rate->standard) {
                    std::snprintf(buffer, sizeof buffer, " (%.0f)", *channel.rate->standard);
                    text += buffer;
                }
                text += ", " + count(channel.frames, "frame", "frames");
                // The survey reads a long channel's first edges only, at 8N1: said, so that the count is not
                // taken for the whole line's (the channel read is counted whole below).
                if (!channel.counted || channel.edges > capture::kSurveyEdges)
                    text += " in its first " + std::to_string(capture::kSurveyEdges) + " edges at 8N1";
            } else {
                text += ", rate unknown";
            }
        }
        // The channel chosen for reading is marked with "(read)".
        text += i == got.channel ? " (read)\n" : "\n";
    }
    // got.channel indexes channels, the same index that is marked above.
    const capture::Channel &read = got.channels[got.channel];
    text += "read: " + read.name;
    // The reason says why this channel was chosen: it was named, it has a serial-like name, or it
    // reads the most frames.
    switch (got.reason) {
    case capture::ChannelReason::Named:
        text += read.idle() ? ", as named; it never changes level\n" : ", as named\n";
        break;
    case capture::ChannelReason::SerialName:
        text += ", named like a serial line\n";
        break;
    case capture::ChannelReason::MostFrames:
        text += ", the channel that reads the most frames\n";
        break;
    }
    text += "polarity of " + read.name + ": rests at " + std::to_string(read.polarity.restLevel) + " (" +
            polarityWhy(read.polarity) + "), read " + (got.inverted ? "inverted" : "as it is") + "\n";
    // The rate is detected on the chosen channel's line in the capture's time unit. Everything
    // after it depends on this estimate.
    const Outcome<RateEstimate> estimate = detectRate(got.line, got.timeUnit);
    text += "rate of " + read.name + ": ";
    if (estimate) {
        if (estimate->standard)
            std::snprintf(buffer, sizeof buffer, "%.0f bit/s, standard %.0f bit/s\n", estimate->measured,
                          *estimate->standard);
        else
            std::snprintf(buffer, sizeof buffer, "%.0f bit/s, no standard rate within 2 %%\n",
                          estimate->measured);
        text += buffer;
        if (estimate->fewEdges)
            text += "rate of " + read.name + ": told from " +
                    count(estimate->intervals, "interval", "intervals") +
                    " only, the nearest standard rate taken\n";
        for (const OtherStretch &stretch : estimate->others)
            text += "other stretch of " + read.name + ": " + stretchText(stretch) + "\n";
        text += breakNotes(*estimate, "break of " + read.name + ": ");
        const Outcome<FramingDetection> framing = tellFraming(got.line, *estimate);
        text += "framing of " + read.name + ": " +
                (framing ? framingEvidence(*framing) : "unknown: " + framing.error) + "\n";
        // The frames as decode reads them with nothing named: the whole line, its 16x receiver, the rate
        // and the framing told.
        ReceiverSettings receiver;
        // The detected rate is used as the receiver's rate, the same rate decode would use with
        // --rate auto.
        receiver.rate = estimate->rate();
        // When framing detection fails, the default Framing is used for the frame count and the
        // quality measurement.
        receiver.framing = framing ? framing->framing : Framing{};
        const Outcome<Reception> rx = receiveRecorded(receiver, got.line);
        if (rx) {
            const ReceptionTotals &t = rx->totals;
            std::snprintf(
                buffer, sizeof buffer,
                "frames of %s: %zu at %.0f bit/s %s, as decode reads them (%zu framing, %zu parity, "
                "%zu break)\n",
                read.name.c_str(), t.frames, receiver.rate, framingText(receiver.framing).c_str(), t.framing,
                t.parity, t.breaks);
            text += buffer;
            // The quality is measured only when measureLineQuality returns a value. The margin
            // comes from the reception just decoded.
            if (const std::optional<LineQuality> quality =
                    measureLineQuality(got.line, estimate->bitTime, receiver.framing, estimate->grid))
                text += qualityText(read.name, *quality, worstSampleMargin(got.line, *rx), receiver);
        }
    } else {
        // For an idle channel, its own reason replaces the estimator's error message.
        text += "unknown: " + (read.idle() ? std::string("it never changes level") : estimate.error) + "\n";
    }
    out << text;
    return kDone;
}

// Decodes one capture's chosen line. The rate and framing can be given, or detected with auto. It
// prints either one line per frame and false start followed by the totals, or with --events the
// receiver's events.
int runDecode(const std::vector<std::string> &argv, std::istream &in, std::ostream &out)
{
    const Arguments args = parseArguments(argv, 1,
                                          {{"rate"},
                                           {"clock-error"},
                                           {"format"},
                                           {"receiver"},
                                           {"phase"},
                                           {"wire"},
                                           {"channel"},
                                           {"invert"},
                                           {"sample-rate"},
                                           {"events", false, true}});
    ReceiverSettings settings;
    // --rate is required, either as a number or as "auto".
    const bool autoRate = args.required("rate") == "auto";
    if (!autoRate)
        settings.rate = rateArgument(args);
    // The clock error is also used when the framing is detected at a given rate, through realRate
    // below.
    settings.clockErrorPercent = clockErrorArgument(args);
    const std::string *format = args.get("format");
    // Without --format, the default framing of ReceiverSettings is used.
    const bool autoFormat = format && *format == "auto";
    if (format && !autoFormat)
        settings.framing = framingArgument(args);
    settings.kind = receiverArgument(args);
    if (const std::string *phase = args.get("phase")) {
        // The phase has to lie in [0, 1). For example, 1.0 is rejected and 0 is accepted.
        settings.phase = number("phase", *phase);
        if (settings.phase < 0.0 || settings.phase >= 1.0)
            usageError("--phase must be at least 0 and below 1, not " + *phase);
    }
    if (args.positional.size() != 1)
        usageError(args.positional.empty() ? "decode needs a VCD file or another capture to read"
                                           : "decode reads one file");
    const std::string &path = args.positional.front();
    const capture::LoadOptions options = loadOptions(args);

    const capture::Capture got = loadLine(path, options, in);
    const Line &line = got.line;
    const capture::Channel &channel = got.channels[got.channel];

    std::string text;
    char buffer[96];
    std::optional<RateEstimate> told;
    if (autoRate) {
        // An idle channel has no pulses to measure the rate from, so this is a file error.
        if (channel.idle())
            throw ToolError{kFileError, path + ": channel " + channel.name +
                                            " never changes level, so its rate cannot be told"};
        const Outcome<RateEstimate> estimate = detectRate(line, got.timeUnit);
        if (!estimate)
            throw ToolError{kFileError, path + ": " + estimate.error};
        settings.rate = estimate->rate();
        text = rateComment(*estimate) + rateNotes(*estimate);
        // The estimate is kept so that framing detection can reuse its bit time and remove its
        // stretches at another rate.
        told = *estimate;
    } else if (channel.idle()) {
        // With a given rate, an idle channel only gets a comment line, and decoding still runs.
        text = "# channel " + channel.name + " never changes level\n";
    }
    // The inversion comment also says whether it was asked for with --invert yes.
    if (got.inverted)
        text += "# inverted: the line rests at 0" +
                std::string(options.invert == capture::Invert::Yes ? " (--invert yes)" : "") + "\n";
    if (autoFormat) {
        const Outcome<FramingDetection> found =
            told ? tellFraming(line, *told)
                 : detectFraming(line, bitTimeOf(realRate(settings.rate, settings.clockErrorPercent)));
        if (!found)
            throw ToolError{kFileError, path + ": " + found.error};
        settings.framing = found->framing;
        text += "# format " + framingEvidence(*found) + "\n";
    }
    const bool events = args.has("events");
    settings.recordEvents = events;
    // A dump or a capture ends where its recording stopped: a frame cut off there is not reported.
    const Outcome<Reception> rx = receiveRecorded(settings, line);
    // A failing reception is reported as a usage error.
    if (!rx)
        usageError(rx.error);
    const int digits = settings.framing.dataBits > 8 ? 3 : 2;
    if (events) {
        // In events mode, the "#" comments come first, followed by the event lines. No frame lines
        // or totals are printed.
        out << text << eventLines(*rx, digits);
        return kDone;
    }
    text.reserve(text.size() + rx->frames.size() * 24 + 128);
    // This merges frames and false starts by their start times, each list taken in its own order.
    // On a tie the frame is printed first. For example, a frame and a false start both at 10.000
    // us print frame then false start.
    std::size_t f = 0, s = 0;
    while (f < rx->frames.size() || s < rx->falseStarts.size()) {
        const bool frameFirst = s == rx->falseStarts.size() ||
                                (f < rx->frames.size() && rx->frames[f].start <= rx->falseStarts[s].start);
        // The instant with three decimals (std::to_chars writes what printf's %.3f would, many times
        // faster, which tells on a long capture), then the value in hex and the flags.
        const double start = frameFirst ? rx->frames[f].start : rx->falseStarts[s].start;
        // The limit of 64 leaves room in the 96-byte buffer for the tab written right after the
        // number.
        char *end = std::to_chars(buffer, buffer + 64, start, std::chars_format::fixed, 3).ptr;
        *end++ = '\t';
        text.append(buffer, end);
        if (frameFirst) {
            const ReceivedFrame &frame = rx->frames[f++];
            static constexpr char kHex[] = "0123456789ABCDEF";
            for (int d = digits - 1; d >= 0; --d)
                text += kHex[(frame.value >> (4 * d)) & 0xFu];
            text += '\t';
            text += flagsOf(frameErrors(frame));
            text += '\n';
        } else {
            ++s;
            // A false start has no value, so "--" fills the value column.
            text += "--\tfalse-start\n";
        }
    }
    const ReceptionTotals &t = rx->totals;
    // The totals line always ends the output, even when no frames were read.
    const int n = std::snprintf(buffer, sizeof buffer,
                                "frames %zu, framing %zu, parity %zu, noise %zu, break %zu, "
                                "false-starts %zu\n",
                                t.frames, t.framing, t.parity, t.noise, t.breaks, t.falseStarts);
    text.append(buffer, static_cast<std::size_t>(n));
    out << text;
    return kDone;
}

} // namespace rs232::cli
