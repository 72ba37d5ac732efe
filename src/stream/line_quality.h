// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How good a recorded line is, measured from its frames: how much longer its 0 pulses are than whole
// bits and its 1 pulses shorter (pulse-width distortion, as an optocoupler or a slow transceiver makes
// it), how far its edges stray from the bit grid fitted to each frame (jitter), how many samples the
// analyser took per bit, and how much room a receiver's sample instants keep from the nearest edge.
// The values are plain numbers; the tool and the window word them.

#include "stream/receiver.h"
#include "stream/stream.h"

#include <cstddef>
#include <optional>

namespace rs232 {

struct LineQuality
{
    double bitTime = 0.0;       // microseconds, the line's own
    double distortion = 0.0;    // microseconds each 0 pulse is longer than whole bits (negative: shorter)
    double jitterPeak = 0.0;    // microseconds, the farthest an edge lies from its frame's grid
    double jitterRms = 0.0;     // microseconds
    double samplesPerBit = 0.0; // 0 where the line shows no sampling grid
    std::size_t frames = 0;     // frames measured
    std::size_t edges = 0;      // edges measured, start edges included

    double distortionShare() const { return bitTime > 0.0 ? distortion / bitTime : 0.0; }
    double jitterShare() const { return bitTime > 0.0 ? jitterPeak / bitTime : 0.0; }
};

// Measures the line's frames read at its own bit time (microseconds) in the framing given; grid is the
// sampling grid the edges lie on (0 where there is none). Empty when no frame reads without an error.
std::optional<LineQuality> measureLineQuality(const Line &line, double bitTime, const Framing &framing,
                                              double grid);

// How close a receiver's sample instants come to an edge of the line: the least distance, over every
// vote of every frame that read without a framing, parity or break error, as a share of the receiver's
// bit time (0.5 at most: a vote in the middle of a clean bit). Empty when no frame read. A long reception
// is looked at over its first maxFrames frames.
std::optional<double> worstSampleMargin(const Line &line, const Reception &reception,
                                        std::size_t maxFrames = static_cast<std::size_t>(-1));

// What a margin means for a receiver, from best to worst.
enum class MarginVerdict {
    Ample,     // a quarter of a bit or more: room for a few percent of clock error as well
    Enough,    // more than a sixteenth: every bit reads, with little room left
    Straddles, // a sixteenth or less: an oversampling receiver's votes may fall on both sides of an edge
};
MarginVerdict marginVerdict(double margin);

} // namespace rs232
