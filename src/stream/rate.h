// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The bit rate of a recorded serial line, told from the intervals between its edges as real lines show
// them. The time from one falling edge to the next (or rising to rising) is a whole number of bit times,
// two at least: it holds a 0 pulse and a 1 pulse, so the stretch a slow driver or an optocoupler gives
// every 0 pulse (and takes from every 1 pulse) drops out of it. Each such interval may lie off its whole
// number of bits by the jitter of its two edges and by the sampling; the allowance is a share of the
// bit time plus the sampling grid, which is told from the pulse widths themselves (a VCD's time unit
// says nothing about how often the analyser sampled).
//
// The bit time is the one whose whole multiples hold the most of the line's time: a stretch at another
// rate or a clock-like burst holds its own short stretch, the frames the rest. The rate is then fitted
// over whole chains of edges (every falling edge against its bit number, likewise every rising edge),
// which uses the spread of many edges over many bits and is unbiased at any sampling. Stretches that do
// not follow that bit time are named with their time span.

#include "stream/stream.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace rs232 {

// The rates a UART is usually set to, from 50 to 3 000 000 bit/s.
std::span<const double> standardRates();

// A stretch of the line whose edges do not follow the line's bit time.
struct OtherStretch
{
    double from = 0.0, to = 0.0; // microseconds
    std::size_t edges = 0;
    double squareWaveHz = 0.0; // above 0: its pulses are all about as long, a square wave of this frequency
    double rate = 0.0;         // above 0: it reads as a line at this rate (bit/s)
};

// A break: the line held at 0 for longer than a frame of up to twelve bits ever holds it (the break a
// LIN bus sends before each of its frames, a UART's break), named apart and left out of the rate.
struct LineBreak
{
    double from = 0.0, to = 0.0; // microseconds, the falling and the rising edge
    double bits = 0.0;           // its length in the line's bit times
};

struct RateEstimate
{
    double bitTime = 0.0;           // microseconds
    double measured = 0.0;          // bit/s, 1e6 / bitTime
    std::optional<double> standard; // the standard rate within 2 % of the measured one, if any

    double grid = 0.0;                // the sampling grid the edges lie on, microseconds (0: none seen)
    std::size_t intervals = 0;        // same-direction intervals the fit used
    bool fewEdges = false;            // told from a handful of edges: the nearest standard rate is taken
    std::vector<OtherStretch> others; // stretches at another rate or bursts, left out of the fit
    std::vector<LineBreak> breaks;    // every break, in the order of the line

    // The rate to receive at: the standard one when there is one, else the measured one.
    double rate() const { return standard.value_or(measured); }
};

// A 0 pulse at least this many bit times long is a break: no frame holds more than eleven 0 bits (a start
// bit, nine data bits and a parity bit), and a stretch of the 0 pulses adds less than half a bit.
constexpr double kBreakBits = 11.5;

// Edges a line needs before its rate can be told: two pulses of each level.
constexpr std::size_t kMinRateEdges = 4;
// A fit over fewer intervals than this is a short capture's: the standard rate is taken within
// kShortCaptureTolerance percent.
constexpr std::size_t kFewIntervals = 12;
constexpr double kShortCaptureTolerance = 6.0;

// Estimates the line's rate. samplePeriod is the recording's sample period in microseconds (a capture's
// timeUnit), or 0 when it is not known; the grid the edges lie on is also told from the pulse widths,
// and the coarser of the two is allowed for. Fails, saying why, when the line has too few edges or its
// edges fit no bit time from 50 to 3 000 000 bit/s.
Outcome<RateEstimate> detectRate(const Line &line, double samplePeriod = 0.0);

// The standard rate within tolerancePercent of a measured rate, if any.
std::optional<double> nearestStandardRate(double measured, double tolerancePercent = 2.0);

// The line with the given stretches held at rest (1), so what reads frames at the line's rate is read
// alone; a stretch never cuts a pulse of the rest in two (it runs from an edge to an edge).
Line withoutStretches(const Line &line, std::span<const OtherStretch> stretches);

} // namespace rs232
