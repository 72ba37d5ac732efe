// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/link.h"

#include <algorithm>

namespace rs232 {

std::optional<int> parityCodeOf(ParityMode mode)
{
    // None falls out of the switch and has no code; there is no default, so every other mode
    // returns from its case.
    switch (mode) {
    case ParityMode::Fixed0:
        return 0;
    case ParityMode::Fixed1:
        return 1;
    case ParityMode::Even:
        return 2;
    case ParityMode::Odd:
        return 3;
    case ParityMode::None:
        break;
    }
    return std::nullopt;
}

bool waitsForHandshake(bool ownHandshake, bool partnerHandshake)
{
    // Both on or both off: nobody waits. Only the side that asks without an answering partner is
    // stuck.
    return ownHandshake && !partnerHandshake;
}

void makeIdle(FrameCells &cells)
{
    // All cells, including those beyond cellCount, become 1; cellCount itself is kept.
    cells.cells.fill(1);
}

SentFrame buildSentCells(const ChannelSettings &settings, bool partnerHandshake, int parityCode)
{
    SentFrame sent;
    sent.cells = BuildFrameCells(settings.bin, settings.parity);
    // A mode with its own code wins; None keeps the code passed in, so parity None with a
    // remembered 3 gives 3.
    sent.parityCode = parityCodeOf(settings.parity).value_or(parityCode);
    if (!settings.sending || waitsForHandshake(settings.handshake, partnerHandshake))
        makeIdle(sent.cells);
    return sent;
}

std::vector<SignalPoint> FrameTrace(const FrameCells &cells, const ChannelTiming &timing, const TraceRow &row)
{
    const unsigned n = timing.cellCount;
    const double o = row.offset;
    // Only 0 is low; any other cell value draws at the high level.
    auto level = [&](unsigned k) { return cells.cells[k] == 0 ? row.low : row.high; };
    auto point = [](double x, double y, FrameSegment segment) {
        return SignalPoint{x, y, segmentColour(segment)};
    };

    std::vector<SignalPoint> points;
    points.reserve(n + 4);
    points.push_back(point(row.leftEdge, row.high, FrameSegment::Idle));
    points.push_back(point(0 + o, row.high, FrameSegment::Idle));
    // With a start bit, the point at cellEnds[k] carries cell k's level and kind: cell 0 start, 1
    // to 8 data, then for 11 cells 9 parity and 10 stop, for 10 cells 9 stop; other counts add
    // nothing after the data.
    if (cells.cells[0] == 0) {
        points.push_back(point(timing.cellEnds[0] + o, level(0), FrameSegment::Start));
        for (unsigned k = 1; k <= 8; ++k)
            points.push_back(point(timing.cellEnds[k] + o, level(k), FrameSegment::Data));
        if (n == 11) {
            points.push_back(point(timing.cellEnds[9] + o, level(9), FrameSegment::Parity));
            points.push_back(point(timing.cellEnds[10] + o, level(10), FrameSegment::Stop));
        } else if (n == 10) {
            points.push_back(point(timing.cellEnds[9] + o, level(9), FrameSegment::Stop));
        }
    }
    // For 10 cells this lies one IdleMargin after the stop cell's end, cellEnds[9].
    points.push_back(point((timing.cellEnds[n - 1] + IdleMargin) + o, row.high, FrameSegment::Idle));
    return points;
}

HandshakeTraces HandshakeLines(bool handshake1, bool handshake2, double idleMargin, double axisEnd)
{
    const double m = idleMargin;
    const double e = axisEnd;
    // Each line's off and on levels sit 0.4 below and above 5.5 and 4.5, the midpoints that
    // recordEvents passes to addLineChanges.
    constexpr double rtsOff = 5.1, rtsOn = 5.9, ctsOff = 4.1, ctsOn = 4.9;
    auto at = [](double x, double y) { return SignalPoint{x, y, std::nullopt}; };

    HandshakeTraces lines;
    if (handshake1 && handshake2) {
        // Both wait for each other from time zero; the lines drop back before the chart ends.
        lines.rts = {at(-2 * m, rtsOff), at(-0.5 * m, rtsOff), at(e - 2.5 * m, rtsOn), at(e, rtsOff)};
        lines.cts = {at(-2 * m, ctsOff), at(0, ctsOff), at(e - 1.5 * m, ctsOn), at(e, ctsOff)};
    } else if (handshake1) {
        // A one-sided request is never answered: RTS stays up to the end.
        lines.rts = {at(-2 * m, rtsOff), at(-0.5 * m, rtsOff), at(e, rtsOn)};
        lines.cts = {at(-2 * m, ctsOff), at(e, ctsOff)};
    } else if (handshake2) {
        lines.rts = {at(-2 * m, rtsOff), at(e, rtsOff)};
        lines.cts = {at(-2 * m, ctsOff), at(-0.5 * m, ctsOff), at(e, ctsOn)};
    } else {
        lines.rts = {at(-2 * m, rtsOff), at(e, rtsOff)};
        lines.cts = {at(-2 * m, ctsOff), at(e, ctsOff)};
    }
    return lines;
}

FrameCells sampleFrame(const ChannelTiming &receiver, const ChannelTiming &sender,
                       const FrameCells &sentCells)
{
    FrameCells received;
    received.cellCount = receiver.cellCount;
    const int last = static_cast<int>(sender.cellCount) - 1;
    const std::vector<double> instants = sampleInstants(receiver);
    for (std::size_t m = 0; m < instants.size(); ++m) {
        const double s = instants[m];
        // Searching down from the last cell leaves a sample at or after the frame's end on the last cell
        // and puts a sample lying exactly on a cell end into the following cell.
        int j = last;
        // Example with sender cellEnds 1, 2, ... 10: s = 2.0 stops at j = 1, since 2 < 2 fails,
        // and the step below gives cell 2; s = 0.5 runs to j = -1 and gives cell 0; s = 12 stays
        // on the last cell.
        while (j >= 0 && s < sender.cellEnds[static_cast<std::size_t>(j)])
            --j;
        // Only when the search stopped below the last cell does j move up to the cell that starts
        // at that end.
        if (j < last)
            ++j;
        received.cells[m] = sentCells.cells[static_cast<std::size_t>(j)];
    }
    return received;
}

double markerTick(double bitTime)
{
    // One ten-thousandth of a bit time on each side of an instant.
    return 0.0001 * bitTime;
}

std::vector<SignalPoint> SamplingMarkers(const ChannelTiming &receiver, const TraceRow &row, bool show)
{
    const double b = receiver.bitTime;
    const double o = row.offset;
    const double tick = markerTick(b);
    auto at = [](double x, double y) { return SignalPoint{x, y, std::nullopt}; };
    const std::vector<double> instants = sampleInstants(receiver);

    std::vector<SignalPoint> points;
    points.reserve(3 * instants.size() + 4);
    points.push_back(at(row.leftEdge, row.low));
    points.push_back(at(0 + o, row.low));
    for (double s : instants) {
        // Each instant adds three points with show set and two without: 2 + 3 × 10 + 1 = 33 or 2 +
        // 2 × 10 + 1 = 23 for cellCount 10.
        points.push_back(at((s - tick) + o, row.low));
        if (show)
            points.push_back(at(s + o, row.high));
        points.push_back(at((tick + s) + o, row.low));
    }
    // The running sum one step past the last instant, about (cellCount + 0.5) bit times.
    const double after = (instants.empty() ? 0.5 * b : instants.back() + b);
    // Taking off the half bit leaves about cellCount bit times, the end of the last cell, plus one
    // IdleMargin; with no instants this is just IdleMargin.
    points.push_back(at(((after - 0.5 * b) + IdleMargin) + o, row.low));
    return points;
}

namespace {

// The changes of a handshake line drawn as inverted stairs: point i holds its level from x(i-1) on.
void addLineChanges(std::vector<LinkEvent> &events, const std::vector<SignalPoint> &points, double middle,
                    int channel)
{
    // A change is stamped at the previous point's x, where the new level starts: in the
    // both-handshakes case RTS rises at -0.5 margins and CTS at 0.
    for (std::size_t i = 1; i < points.size(); ++i)
        if ((points[i].y > middle) != (points[i - 1].y > middle))
            events.push_back({points[i - 1].x, LinkEventKind::Rts, channel, 0, points[i].y > middle ? 1 : 0});
}

// The events of one direction: the receiver synchronises on the sender's start edge, which leaves at the
// sender's delay, and samples the middle of each of its own cells.
void addReception(std::vector<LinkEvent> &events, const LinkChannel &sender, const LinkChannel &receiver,
                  int receiving)
{
    const double d = sender.timing.delayTime;
    // A sender without a start bit, or a receiver stuck waiting for CTS, gives only one NoFrame
    // event at the end of the receiver's window after the delay.
    const bool silent = sender.sentCells.cells[0] != 0 ||
                        waitsForHandshake(receiver.settings.handshake, sender.settings.handshake);
    if (silent) {
        events.push_back({d + receiveWindow(receiver.timing), LinkEventKind::NoFrame, receiving});
        return;
    }
    events.push_back({d, LinkEventKind::Start, receiving});
    const std::vector<double> instants = sampleInstants(receiver.timing);
    for (std::size_t k = 0; k < instants.size(); ++k)
        events.push_back({d + instants[k], LinkEventKind::Sample, receiving, static_cast<int>(k),
                          receiver.receivedCells.cells[k]});
    events.push_back({d + (instants.empty() ? 0.0 : instants.back()), LinkEventKind::Frame, receiving});
}

void recordEvents(LinkRun &run)
{
    const LinkChannel &one = run.channel(1);
    const LinkChannel &two = run.channel(2);
    std::vector<LinkEvent> &events = run.events;
    events.clear();
    events.reserve(2 * (one.timing.cellCount + two.timing.cellCount) + 8);
    const HandshakeTraces lines =
        HandshakeLines(one.settings.handshake, two.settings.handshake, IdleMargin, handshakeAxisEnd(run));
    // The RTS lane belongs to channel 1 and the CTS lane is channel 2's RTS, so those changes go
    // to channels 1 and 2.
    addLineChanges(events, lines.rts, 5.5, 1);
    addLineChanges(events, lines.cts, 4.5, 2);
    addReception(events, one, two, 2);
    addReception(events, two, one, 1);
    // The sort is stable, so events at the same instant keep the order they were added in: line
    // changes first, then channel 2's reception, then channel 1's.
    std::stable_sort(events.begin(), events.end(),
                     [](const LinkEvent &a, const LinkEvent &b) { return a.at < b.at; });
}

} // namespace

LinkRun runLink(const ChannelSettings &settings1, const ChannelSettings &settings2, int parityCode1,
                int parityCode2)
{
    LinkRun run;
    LinkChannel &one = run.channels[0];
    LinkChannel &two = run.channels[1];
    one.settings = settings1;
    two.settings = settings2;
    one.timing = deriveTiming(settings1);
    two.timing = deriveTiming(settings2);

    // One direction: the sender's frame, then what the partner's receiver samples of it. The receiver
    // synchronises on the sender's start edge, so neither delay enters the sampling.
    const auto transmit = [](LinkChannel &sender, LinkChannel &receiver, int parityCode) {
        const SentFrame sent = buildSentCells(sender.settings, receiver.settings.handshake, parityCode);
        sender.sentCells = sent.cells;
        sender.parityCode = sent.parityCode;
        // The sender's cells are sampled even when it stays silent; its idle cells then read as
        // all 1.
        receiver.receivedCells = sampleFrame(receiver.timing, sender.timing, sender.sentCells);
        // A receiver that waits for CTS reads nothing, whatever the partner sent.
        if (waitsForHandshake(receiver.settings.handshake, sender.settings.handshake))
            makeIdle(receiver.receivedCells);
    };
    // Channel 1 is done first; each direction writes only the sender's sentCells and parityCode
    // and the receiver's receivedCells, so the second call does not undo the first.
    transmit(one, two, parityCode1);
    transmit(two, one, parityCode2);
    recordEvents(run);
    return run;
}

double handshakeAxisEnd(const LinkRun &run)
{
    const ChannelTiming &t1 = run.channel(1).timing;
    const ChannelTiming &t2 = run.channel(2).timing;
    const double window1 = receiveWindow(t1);
    const double window2 = receiveWindow(t2);
    const double timeSpan = (window1 > window2 ? window1 : window2) + IdleMargin;
    // Example with windows 10 and 11, delays 2 and 3 and margin M: 11 + M + 3 + M gives an axis
    // end of 14 + 2M.
    const double summaryEnd = t1.delayTime > t2.delayTime ? timeSpan + t1.delayTime : timeSpan + t2.delayTime;
    return summaryEnd + IdleMargin;
}

} // namespace rs232
