// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stream/stream_view.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace rs232 {

namespace {

// Colours for frame bars (read right, noise flag only, failed), for false-start bars, and for vote
// ticks that agreed with their bit's majority or lost it.
constexpr Rgb kRight{0, 160, 0};
constexpr Rgb kNoisy{220, 150, 0};
constexpr Rgb kWrong{220, 0, 0};
constexpr Rgb kFalseStart{150, 150, 150};
constexpr Rgb kVote{0, 0, 0};
constexpr Rgb kLostVote{255, 0, 0};

// Any nonzero level is drawn at the lane's high line and zero at its low line.
double levelY(int lane, std::uint8_t level)
{
    return level ? laneHigh(lane) : laneLow(lane);
}

// The end of the pixel column that holds x, columns counted from the window's left edge.
double columnEnd(const ViewWindow &window, double x)
{
    // Example: from 0, perPixel 2, x 3 gives floor(1.5)+1 = 2 columns, so 4; x 4 gives 6, because
    // an x on a boundary belongs to the column that starts there. lineLanePoints checks for a
    // perPixel of 0 before calling this. In sentLanePoints a perPixel of 0 makes cellPixels 1e9,
    // so the narrow-frame branch is not taken.
    return window.from + (std::floor((x - window.from) / window.perPixel) + 1.0) * window.perPixel;
}

} // namespace

std::vector<SignalPoint> sentLanePoints(const Transmission &sent, const ViewWindow &window, int lane)
{
    std::vector<SignalPoint> points;
    const auto &frames = sent.frames;
    const double hi = laneHigh(lane), lo = laneLow(lane);
    const Rgb idle = segmentColour(FrameSegment::Idle);
    // The points are inverted stairs: each point's level holds back to the previous point. This
    // first point anchors the line at the left edge as idle high.
    points.push_back({window.from, hi, idle});
    // This finds the first frame ending after window.from, so a frame that straddles the left edge
    // is drawn whole. The frames must be sorted by end as well as by start.
    auto it = std::upper_bound(frames.begin(), frames.end(), window.from,
                               [](double x, const TransmittedFrame &f) { return x < f.end; });
    const Framing &framing = sent.settings.framing;
    const double T = sent.bitTime;
    // This is pixels per bit cell; 1e9 when there is no thinning, so full detail is always chosen.
    // Example: T about 104.17 µs at 9600 baud and perPixel 100 gives about 1.04 pixels, which
    // draws the two-point block below.
    const double cellPixels = window.perPixel > 0.0 ? T / window.perPixel : 1e9;
    // Example: a ten-cell 8N1 frame at perPixel 2000 spans about 0.52 pixels and becomes a stroke.
    const double framePixels = cellPixels * framing.length();
    std::vector<FrameCell> cells;
    while (it != frames.end() && it->start <= window.to) {
        const TransmittedFrame &frame = *it;
        // Idle up to the start edge, when there is any: back to back, the previous frame's stop cell ends
        // on the start edge, computed from its own start, and may round a hair past it. An idle point
        // there would be sorted before that stop point and paint the whole stop cell in the idle colour.
        if (frame.start > points.back().x)
            points.push_back({frame.start, hi, idle});
        if (framePixels < 1.0) {
            // Frames narrower than a pixel: one stroke across the lane for all that start in this column.
            points.push_back({frame.start, lo, segmentColour(FrameSegment::Data)});
            const double end = columnEnd(window, frame.start);
            // This skips every frame that starts before this column ends, so the next frame
            // handled begins in a later column.
            it = std::lower_bound(it + 1, frames.end(), end,
                                  [](const TransmittedFrame &f, double x) { return f.start < x; });
            continue;
        }
        if (cellPixels < 2.0) {
            // The start bit, data and parity cells are lumped into one low run in the data colour.
            // The stop cells follow high in the stop colour.
            points.push_back({frame.end - framing.stopLength() * T, lo, segmentColour(FrameSegment::Data)});
            points.push_back({frame.end, hi, segmentColour(FrameSegment::Stop)});
        } else {
            // Each cell's `to` is in bit times from the frame's start. The vector is reused across
            // frames.
            cells = frameCellsOf(frame.value, framing);
            for (const FrameCell &cell : cells)
                points.push_back(
                    {frame.start + cell.to * T, levelY(lane, cell.level), segmentColour(cell.kind)});
        }
        ++it;
    }
    // Idle high from the last frame's end to the right edge, unless a frame already reaches past
    // it.
    if (points.back().x < window.to)
        points.push_back({window.to, hi, idle});
    return points;
}

std::vector<SignalPoint> lineLanePoints(const Line &line, const ViewWindow &window, int lane, bool inverted)
{
    std::vector<SignalPoint> points;
    // Each edge toggles the level, so the drawing only needs the level at the left edge, flipped
    // when the line is drawn inverted.
    std::uint8_t level = static_cast<std::uint8_t>(line.levelAt(window.from) ^ (inverted ? 1u : 0u));
    points.push_back({window.from, levelY(lane, level), std::nullopt});
    const auto &edges = line.edges;
    std::size_t i = line.edgeAfter(window.from);
    while (i < edges.size() && edges[i] <= window.to) {
        const double e = edges[i];
        std::size_t next = i + 1;
        // Several edges fall in the column where e lies. lower_bound finds the first edge at or
        // after that column's end.
        if (window.perPixel > 0.0 && next < edges.size() && edges[next] < columnEnd(window, e)) {
            // Several edges in this pixel column: a stroke across the lane, then the level after them.
            next =
                static_cast<std::size_t>(std::lower_bound(edges.begin() + static_cast<std::ptrdiff_t>(next),
                                                          edges.end(), columnEnd(window, e)) -
                                         edges.begin());
            points.push_back({e, levelY(lane, level), std::nullopt});
            points.push_back({e, levelY(lane, level ^ 1u), std::nullopt});
            // Only the parity of the count of skipped edges changes the level. Example: three
            // edges in one column starting from level 1 leave level 0.
            level = static_cast<std::uint8_t>(level ^ ((next - i) & 1u));
        } else {
            points.push_back({e, levelY(lane, level), std::nullopt});
            level ^= 1u;
        }
        i = next;
    }
    // This point closes the last level out to the right edge.
    points.push_back({window.to, levelY(lane, level), std::nullopt});
    return points;
}

namespace {

// The received frames and false starts that reach into the window, each visited once.
template <typename Visit>
void visitInWindow(const std::vector<ReceivedFrame> &frames, const ViewWindow &window, Visit visit)
{
    // Frames are picked by end as in sentLanePoints, so a frame straddling either edge is visited.
    // The references point into `frames`, so callers can take an index by pointer difference.
    auto it = std::upper_bound(frames.begin(), frames.end(), window.from,
                               [](double x, const ReceivedFrame &f) { return x < f.end; });
    for (; it != frames.end() && it->start <= window.to; ++it)
        visit(*it);
}

} // namespace

ReceptionCut receptionCutAt(const Reception &rx, std::size_t event)
{
    // at() throws std::out_of_range for an event beyond the list.
    const ReceptionEvent &e = rx.events.at(event);
    ReceptionCut cut;
    cut.at = e.at;
    // An event with no item leaves every count at zero, so nothing of the reception shows.
    if (!e.hasItem)
        return cut;
    // With tieToo the count includes frames starting exactly at t. This puts a frame first on a
    // tie in the row order, while a tying frame is still not counted as decided before a false
    // start.
    const auto framesBefore = [&rx](double t, bool tieToo) {
        const auto it = tieToo
                            ? std::upper_bound(rx.frames.begin(), rx.frames.end(), t,
                                               [](double x, const ReceivedFrame &f) { return x < f.start; })
                            : std::lower_bound(rx.frames.begin(), rx.frames.end(), t,
                                               [](const ReceivedFrame &f, double x) { return f.start < x; });
        return static_cast<std::size_t>(it - rx.frames.begin());
    };
    const auto falseStartsBefore = [&rx](double t) {
        const auto it = std::lower_bound(rx.falseStarts.begin(), rx.falseStarts.end(), t,
                                         [](const FalseStart &f, double x) { return f.start < x; });
        return static_cast<std::size_t>(it - rx.falseStarts.begin());
    };
    cut.hasItem = true;
    cut.ofFalseStart = e.ofFalseStart;
    cut.item = e.item;
    bool decided = false;
    if (e.ofFalseStart) {
        const double start = rx.falseStarts[e.item].start;
        // Only the item's verdict event counts the item itself as shown whole.
        decided = e.kind == ReceptionEventKind::FalseStart;
        cut.frames = framesBefore(start, false);
        cut.falseStarts = e.item + (decided ? 1 : 0);
        cut.row = e.item + framesBefore(start, true);
    } else {
        const double start = rx.frames[e.item].start;
        decided = e.kind == ReceptionEventKind::Frame || e.kind == ReceptionEventKind::Hunt;
        cut.frames = e.item + (decided ? 1 : 0);
        cut.falseStarts = falseStartsBefore(start);
        cut.row = e.item + cut.falseStarts;
    }
    const std::size_t votes = static_cast<std::size_t>(rx.votesPerBit());
    // A false start is read as its start bit alone.
    const std::size_t bits = e.ofFalseStart ? 1 : rx.frames[e.item].bitCount;
    cut.reading = !decided;
    switch (e.kind) {
    case ReceptionEventKind::Start:
        break;
    case ReceptionEventKind::Sample:
        // A Sample event has bits 0 through e.bit read and decided, and counts one vote per bit.
        cut.votesRead = e.bit + 1u;
        cut.bitsDecided = e.bit + 1u;
        break;
    case ReceptionEventKind::Vote:
        // Example with 3 votes: bit 2, vote 1 gives 7 votes shown, and bit 2 is not yet decided.
        cut.votesRead = e.bit * votes + e.vote;
        cut.bitsDecided = e.bit;
        break;
    case ReceptionEventKind::Bit:
        // Example with 3 votes: bit 2 gives 9 votes shown and 3 bits decided.
        cut.votesRead = (e.bit + 1u) * votes;
        cut.bitsDecided = e.bit + 1u;
        break;
    case ReceptionEventKind::Frame:
    case ReceptionEventKind::FalseStart:
    case ReceptionEventKind::Hunt:
        cut.votesRead = bits * votes;
        cut.bitsDecided = bits;
        break;
    }
    return cut;
}

std::vector<LaneBar> sampleBars(const Reception &rx, const ViewWindow &window, int lane,
                                const ReceptionCut *cut)
{
    std::vector<LaneBar> bars;
    const int votes = rx.votesPerBit();
    const double votePixels = window.perPixel > 0.0 ? rx.tick / window.perPixel : 1e9;
    const double bitPixels = window.perPixel > 0.0 ? rx.bitTime / window.perPixel : 1e9;
    // Bits narrower than two pixels get no ticks. The frames lane covers them.
    if (bitPixels < 2.0)
        return bars;
    const bool together = votes == 3 && votePixels < 1.5; // the three votes of a bit as one mark
    auto tick = [&](double x0, double x1, std::uint8_t level, bool lost) {
        // High votes sit in the upper part of the lane and low votes in the lower part, each 0.35
        // of the lane tall.
        const double y0 = level ? lane + 0.55 : lane + 0.1;
        bars.push_back({x0, x1, y0, y0 + 0.35, lost ? kLostVote : kVote, {}, lost});
    };
    const VoteClock voteClock = rx.clock();
    // votesShown and bitsDecided: of a frame being read at the cut, what has been read and decided so far.
    auto addVotes = [&](double start, std::size_t bitCount, const std::uint8_t *voteLevels,
                        const std::uint8_t *decided, std::size_t votesShown = SIZE_MAX,
                        std::size_t bitsDecided = SIZE_MAX) {
        const FrameOrigin origin = voteClock.originOf(start);
        for (std::size_t j = 0; j < bitCount; ++j) {
            const std::size_t perBit = static_cast<std::size_t>(votes);
            const std::size_t before = j * perBit; // votes of the earlier bits
            // Example with 3 votes and votesShown 7: bit 2 shows 1 vote (7 minus 6), and bit 3
            // shows none, which ends the frame. The SIZE_MAX default shows every vote.
            const std::size_t shownOfBit = votesShown <= before ? 0 : std::min(perBit, votesShown - before);
            if (shownOfBit == 0)
                break;
            // The votes of bit j are packed into one byte, with vote v in bit v.
            const std::uint8_t read = voteLevels[j];
            // Without decided levels the first vote stands for the majority.
            std::uint8_t majority = decided ? decided[j] : static_cast<std::uint8_t>(read & 1u);
            if (j >= bitsDecided) {
                // Not decided yet: no vote has lost so far; each is drawn at the level it read.
                for (std::size_t v = 0; v < shownOfBit; ++v) {
                    const std::uint8_t level = static_cast<std::uint8_t>((read >> v) & 1u);
                    const double at = voteClock.voteInstant(origin, j, static_cast<int>(v));
                    tick(at, at, level, false);
                }
                continue;
            }
            if (together) {
                // Mixed votes mark the joined tick as lost. The tick is drawn at the majority
                // level.
                const bool lost = votes == 3 && read != 0 && read != 0b111;
                tick(voteClock.voteInstant(origin, j, 0), voteClock.voteInstant(origin, j, 2), majority,
                     lost);
                continue;
            }
            for (int v = 0; v < votes; ++v) {
                const std::uint8_t level = static_cast<std::uint8_t>((read >> v) & 1u);
                const double at = voteClock.voteInstant(origin, j, v);
                // In full detail each vote that disagrees with its bit's level is red.
                tick(at, at, level, level != majority);
            }
        }
    };
    visitInWindow(rx.frames, window, [&](const ReceivedFrame &frame) {
        const auto index = static_cast<std::size_t>(&frame - rx.frames.data());
        // Frames before the cut are shown whole, and only the item still being read shows in part.
        // Later frames stay hidden.
        if (!cut || index < cut->frames)
            addVotes(frame.start, frame.bitCount, frame.votes.data(), frame.levels.data());
        else if (cut->reading && !cut->ofFalseStart && index == cut->item)
            addVotes(frame.start, frame.bitCount, frame.votes.data(), frame.levels.data(), cut->votesRead,
                     cut->bitsDecided);
    });
    auto fs = std::upper_bound(rx.falseStarts.begin(), rx.falseStarts.end(), window.from,
                               [](double x, const FalseStart &f) { return x < f.end; });
    for (; fs != rx.falseStarts.end() && fs->start <= window.to; ++fs) {
        // A false start is one bit decided as 1, so its votes that read 0 are the ones drawn as
        // lost.
        const std::uint8_t one = 1;
        const auto index = static_cast<std::size_t>(fs - rx.falseStarts.begin());
        if (!cut || index < cut->falseStarts)
            addVotes(fs->start, 1, &fs->votes, &one);
        else if (cut->reading && cut->ofFalseStart && index == cut->item)
            addVotes(fs->start, 1, &fs->votes, &one, cut->votesRead, cut->bitsDecided);
    }
    // Frames and false starts were added in two passes, so the ticks are merged here into time
    // order.
    std::sort(bars.begin(), bars.end(), [](const LaneBar &a, const LaneBar &b) { return a.x0 < b.x0; });
    return bars;
}

FrameErrors frameErrors(const ReceivedFrame &frame)
{
    return {frame.framing, frame.parity, frame.brk, frame.noise};
}

std::vector<LaneBar> frameBars(const Reception &rx, const ViewWindow &window, int lane,
                               const ReceptionCut *cut)
{
    std::vector<LaneBar> bars;
    const double y0 = lane + 0.15, y1 = lane + 0.85;
    // Nine data bits need three hex digits, up to 0x1FF.
    const int digits = rx.settings.framing.dataBits > 8 ? 3 : 2;
    // Bars narrower than two pixels merge with their neighbours into one block per stretch, red when any
    // of them is wrong.
    auto add = [&](double x0, double x1, Rgb colour, bool emphasis, const LaneLabel &label) {
        const bool narrow = window.perPixel > 0.0 && (x1 - x0) < 2.0 * window.perPixel;
        // A narrow bar joins the previous bar only if that bar is unlabelled and lies within two
        // pixels. A labelled wide bar never absorbs its neighbours.
        if (narrow && !bars.empty() && bars.back().label.kind == LaneLabel::None &&
            x0 - bars.back().x1 < 2.0 * window.perPixel) {
            LaneBar &block = bars.back();
            block.x1 = std::max(block.x1, x1);
            // The first error in a block sets its colour, and later bars do not undo it.
            if (emphasis && !block.emphasis) {
                block.colour = colour;
                block.emphasis = true;
            }
            return;
        }
        bars.push_back({x0, x1, y0, y1, colour, narrow ? LaneLabel{} : label, emphasis});
    };
    auto fs = std::upper_bound(rx.falseStarts.begin(), rx.falseStarts.end(), window.from,
                               [](double x, const FalseStart &f) { return x < f.end; });
    // With a cut, only the false starts already found are drawn.
    const auto fsEnd =
        cut ? rx.falseStarts.begin() + static_cast<std::ptrdiff_t>(cut->falseStarts) : rx.falseStarts.end();
    auto addFalseStartsBefore = [&](double x) {
        // False starts are added between frames so the bars stay in time order. The merge in add
        // compares only against the last bar, so it depends on that order.
        for (; fs < fsEnd && fs->start <= window.to && fs->start < x; ++fs)
            add(fs->start, fs->end, kFalseStart, false, LaneLabel{LaneLabel::FalseStart, 0, digits, {}});
    };
    visitInWindow(rx.frames, window, [&](const ReceivedFrame &frame) {
        // The frame being read at the cut has no bar until its verdict.
        if (cut && static_cast<std::size_t>(&frame - rx.frames.data()) >= cut->frames)
            return;
        addFalseStartsBefore(frame.start);
        const Rgb colour = frame.failed() ? kWrong : frame.noise ? kNoisy : kRight;
        add(frame.start, frame.end, colour, frame.failed(),
            LaneLabel{LaneLabel::Frame, frame.value, digits, frameErrors(frame)});
    });
    // This flushes the false starts left after the last frame. The window.to test in the loop
    // still bounds them.
    addFalseStartsBefore(window.to + 1.0);
    return bars;
}

ViewWindow openingWindow(const Transmission &sent)
{
    ViewWindow window;
    window.from = 0.0;
    if (sent.frames.empty()) {
        // With no frames the window spans the whole line, at least 1 µs, so it never has zero
        // width.
        window.to = std::max(sent.line.end, 1.0);
        return window;
    }
    // Example: one frame gives index 0 and five frames give index 2. perPixel stays 0, so no
    // thinning is applied.
    const std::size_t third = std::min<std::size_t>(2, sent.frames.size() - 1);
    window.to = sent.frames[third].end;
    return window;
}

} // namespace rs232
