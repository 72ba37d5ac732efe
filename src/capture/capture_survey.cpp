// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "capture/capture_survey.h"

#include "core/utf8_path.h"
#include "stream/line_polarity.h"
#include "stream/rate.h"
#include "stream/receiver.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

namespace rs232::capture {

namespace {

// Accepts one to six decimal digits only, so stoul can neither throw nor overflow; leading zeros
// are allowed ("007" gives 7), and a sign, a space or an empty text give nothing.
std::optional<std::size_t> parseIndex(const std::string &text)
{
    if (text.empty() || text.size() > 6 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return static_cast<std::size_t>(std::stoul(text));
}

std::string channelList(const std::vector<Channel> &channels)
{
    std::string list;
    // Names joined by ", " in the channels' order; no channels gives an empty list.
    for (std::size_t i = 0; i < channels.size(); ++i) {
        if (i)
            list += ", ";
        list += channels[i].name;
    }
    return list;
}

// A channel's own name: a VCD wire's without its scopes.
std::string ownName(const std::string &name)
{
    // Cuts at the last dot only, so "tb.dut.tx" gives "tx", and a name without a dot is returned
    // whole.
    const auto dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

// The first kSurveyEdges edges of a line, ending at the edge after them.
Line surveyed(const Line &line)
{
    // A line of exactly kSurveyEdges edges or fewer is returned whole; a longer one keeps its
    // first kSurveyEdges, and its end becomes the instant of edge number kSurveyEdges, the first
    // edge dropped.
    if (line.edges.size() <= kSurveyEdges)
        return line;
    Line head;
    head.startLevel = line.startLevel;
    head.edges.assign(line.edges.begin(), line.edges.begin() + static_cast<long>(kSurveyEdges));
    head.end = line.edges[kSurveyEdges];
    return head;
}

// Tells a channel's rate, polarity and frames from its line.
void survey(Channel &channel, const Line &line, double samplePeriod)
{
    // A channel that never changes level gets a polarity but no rate, and its frames stay 0.
    if (line.edges.empty()) {
        channel.polarity = detectPolarity(line);
        channel.rateError = "it never changes level";
        return;
    }
    const Line head = surveyed(line);
    Outcome<RateEstimate> rate = detectRate(head, samplePeriod);
    // Polarity is judged over the whole line, helped by the bit time when a rate was found; rate
    // and frames use only the surveyed head.
    channel.polarity = detectPolarity(line, rate ? rate->bitTime : 0.0);
    if (!rate) {
        channel.rateError = rate.error;
        return;
    }
    channel.rate = *rate;
    ReceiverSettings settings;
    settings.kind = ReceiverKind::Ideal;
    // The estimate is clamped into the receivers' range, so a rate just outside it is still tried
    // rather than refused.
    settings.rate = std::clamp(rate->rate(), kMinRate, kMaxRate);
    const Outcome<Reception> rx =
        receiveRecorded(settings, channel.polarity.inverted ? invertedLine(head) : head);
    // Only frames without an error count; a failed reception leaves frames at 0.
    if (rx)
        channel.frames = static_cast<std::size_t>(std::count_if(
            rx->frames.begin(), rx->frames.end(), [](const ReceivedFrame &f) { return f.ok(); }));
}

} // namespace

std::string lowered(std::string text)
{
    for (char &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string fileName(const std::string &path)
{
    return path;
}

LoadResult loadFailure(LoadProblem problem, std::string reason, std::string detail,
                       std::vector<Channel> channels)
{
    // The cancelled flag follows from the problem alone, and span stays 0 for every caller but the
    // TooLong refusal.
    return {std::nullopt,
            {std::move(reason), problem == LoadProblem::Cancelled, problem, std::move(detail),
             std::move(channels)}};
}

NamedChannel namedChannel(const std::vector<Channel> &channels, const std::string &wanted)
{
    // Matching order: the first exact full name, then a unique own name, then a position; an own
    // name shared by two or more channels fails before any position is tried.
    for (std::size_t i = 0; i < channels.size(); ++i)
        if (channels[i].name == wanted)
            return {i, {}};
    std::vector<std::size_t> own;
    for (std::size_t i = 0; i < channels.size(); ++i)
        if (ownName(channels[i].name) == wanted)
            own.push_back(i);
    if (own.size() == 1)
        return {own.front(), {}};
    if (own.size() > 1)
        return {std::nullopt,
                "has several channels named \"" + wanted + "\"; name one of: " + channelList(channels)};
    if (const std::optional<std::size_t> index = parseIndex(wanted); index && *index < channels.size())
        return {*index, {}};
    return {std::nullopt,
            "has no logic channel \"" + wanted + "\" (its channels: " + channelList(channels) + ")"};
}

// Surveys every channel and chooses the one to read: the one named (position), else among those that
// move the serial-looking names first, then the most frames.
Chosen choose(ChannelLines &read, const std::string &name, std::optional<std::size_t> position,
              const LoadOptions &options, Capture capture)
{
    std::vector<Channel> &channels = read.channels;
    // A capture longer than the receivers can time exactly is refused before anything reads it: its
    // rate, framing and frames would be wrong, and a receiver would walk its idle time tick by tick.
    double span = read.end;
    // The span is the later of the recording's end and each line's last edge, so a line running
    // past the stated end is still measured.
    for (const Line &line : read.lines)
        if (!line.edges.empty())
            span = std::max(span, line.edges.back());
    // Written as a negation so that a span that is NaN is refused too.
    if (!(span <= kMaxLineSpan)) {
        char figures[64];
        std::snprintf(figures, sizeof figures, "%.6g s", span / 1e6);
        LoadResult refused = loadFailure(LoadProblem::TooLong,
                                         name + " lasts " + figures +
                                             ", longer than the 10000000 s (about 116 days) this program can "
                                             "time exactly",
                                         figures, std::move(channels));
        refused.error.span = span;
        return refused;
    }
    for (std::size_t i = 0; i < channels.size(); ++i)
        survey(channels[i], read.lines[i], read.samplePeriod);
    ChannelReason reason = ChannelReason::Named;
    if (!position) {
        bool serial = false;
        for (std::size_t i = 0; i < channels.size(); ++i) {
            // A channel with an unknown count (counted false) and edges 0 is skipped here as well.
            if (channels[i].edges == 0)
                continue;
            const bool looks = looksLikeSerialLine(ownName(channels[i].name));
            // The first moving channel is taken, a serial-looking name beats any other, and within
            // the same kind only strictly more frames win, so ties keep the earlier channel; with
            // A (50 frames), "uart_tx" (10) and "rx" (20), "uart_tx" replaces A, then "rx"
            // replaces it.
            if (!position || (looks && !serial) ||
                (looks == serial && channels[i].frames > channels[*position].frames)) {
                position = i;
                serial = looks;
            }
        }
        if (!position)
            return loadFailure(LoadProblem::NoEdges,
                               name + (channels.size() == 1 ? " never changes level"
                                                            : ": none of its channels ever changes level"),
                               channels.size() == 1 ? channels.front().name : std::string(), channels);
        reason = serial ? ChannelReason::SerialName : ChannelReason::MostFrames;
    }
    // A chosen line that was cut to its survey is not used: the caller reads that position again
    // on its own.
    if (!read.complete[*position])
        return Chosen(*position);
    const Channel &chosen = channels[*position];
    capture.channel = *position;
    capture.reason = reason;
    capture.inverted =
        options.invert == Invert::Yes || (options.invert == Invert::Auto && chosen.polarity.inverted);
    capture.line = std::move(read.lines[*position]);
    // The line's end is the recording's, not the survey end that surveyed() may have set.
    capture.line.end = read.end;
    // The end is set before inverting, so the inverted line keeps it.
    if (capture.inverted)
        capture.line = invertedLine(std::move(capture.line));
    capture.duration = capture.line.end;
    capture.channels = std::move(channels);
    return LoadResult{std::move(capture), {}};
}

bool looksLikeSerialLine(const std::string &name)
{
    // The words may sit anywhere in the name, in any case ("UART_TX0" matches).
    const std::string n = lowered(name);
    for (const char *word : {"tx", "rx", "uart", "serial"})
        if (n.find(word) != std::string::npos)
            return true;
    return false;
}

} // namespace rs232::capture
