// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stream/line_quality.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace rs232 {

std::optional<LineQuality> measureLineQuality(const Line &line, double bitTime, const Framing &framing,
                                              double grid)
{
    if (!(bitTime > 0.0))
        return std::nullopt;
    ReceiverSettings settings;
    settings.kind = ReceiverKind::Ideal;
    const double measured = 1e6 / bitTime;
    settings.rate = std::clamp(measured, kMinRate, kMaxRate);
    settings.clockErrorPercent =
        std::clamp((measured / settings.rate - 1.0) * 100.0, -kMaxClockErrorPercent, kMaxClockErrorPercent);
    settings.framing = framing;
    const Outcome<Reception> rx = receiveRecorded(settings, line);
    if (!rx)
        return std::nullopt;

    // Every edge of a frame that read cleanly, against the grid of whole bits from its start edge: the
    // falling edges' residuals, and the rising edges' (later by the distortion). Each frame's grid is
    // set where its falling edges lie on average, so the start edge's own jitter is not counted twice.
    struct FrameResiduals
    {
        std::vector<double> falling, rising;
    };
    std::vector<FrameResiduals> frames;
    const double T = bitTime;
    const double span = (1.0 + framing.frameBits()) * T + 0.5 * T; // up to the rise into the stop bit
    for (const ReceivedFrame &frame : rx->frames) {
        if (!frame.ok())
            continue;
        const std::size_t first = line.edgeAfter(frame.start - 0.5 * T);
        FrameResiduals residuals;
        for (std::size_t i = first; i < line.edges.size() && line.edges[i] < frame.start + span; ++i) {
            const double offset = line.edges[i] - frame.start;
            const double r = offset - std::floor(offset / T + 0.5) * T;
            (line.levelAfterEdges(i + 1) == 1 ? residuals.rising : residuals.falling).push_back(r);
        }
        if (!residuals.falling.empty())
            frames.push_back(std::move(residuals));
    }
    if (frames.empty())
        return std::nullopt;

    const auto mean = [](const std::vector<double> &v) {
        double sum = 0.0;
        for (double x : v)
            sum += x;
        return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
    };
    double distortionSum = 0.0;
    std::size_t risingCount = 0;
    for (const FrameResiduals &f : frames) {
        const double anchor = mean(f.falling);
        for (double r : f.rising) {
            distortionSum += r - anchor;
            ++risingCount;
        }
    }
    LineQuality quality;
    quality.bitTime = T;
    quality.distortion = risingCount ? distortionSum / static_cast<double>(risingCount) : 0.0;
    // Each frame's grid is then set where all its edges lie on average (the rising ones less the
    // distortion), and the spread is of every edge against it: the rms, and the 99th percentile of the
    // distances as the peak, so that one glitch does not stand for the line.
    std::vector<double> distances;
    double sum2 = 0.0;
    for (const FrameResiduals &f : frames) {
        double anchor = 0.0;
        for (double r : f.falling)
            anchor += r;
        for (double r : f.rising)
            anchor += r - quality.distortion;
        anchor /= static_cast<double>(f.falling.size() + f.rising.size());
        for (double r : f.falling)
            distances.push_back(r - anchor);
        for (double r : f.rising)
            distances.push_back(r - anchor - quality.distortion);
        quality.edges += f.falling.size() + f.rising.size();
    }
    for (double &d : distances) {
        sum2 += d * d;
        d = std::abs(d);
    }
    std::sort(distances.begin(), distances.end());
    quality.jitterPeak = distances[std::min(distances.size() - 1, distances.size() * 99 / 100)];
    quality.frames = frames.size();
    quality.jitterRms = std::sqrt(sum2 / static_cast<double>(quality.edges));
    quality.samplesPerBit = grid > 0.0 ? T / grid : 0.0;
    return quality;
}

std::optional<double> worstSampleMargin(const Line &line, const Reception &reception, std::size_t maxFrames)
{
    const VoteClock clock = reception.clock();
    const double T = reception.bitTime;
    if (!(T > 0.0))
        return std::nullopt;
    double worst = std::numeric_limits<double>::infinity();
    std::size_t looked = 0;
    for (const ReceivedFrame &frame : reception.frames) {
        if (looked++ == maxFrames)
            break;
        if (frame.failed())
            continue;
        const FrameOrigin origin = clock.originOf(frame.start);
        for (std::size_t bit = 0; bit < frame.bitCount; ++bit)
            for (int vote = 0; vote < clock.votesPerBit(); ++vote) {
                const double at = clock.voteInstant(origin, bit, vote);
                const std::size_t after = line.edgeAfter(at);
                double nearest = std::numeric_limits<double>::infinity();
                if (after < line.edges.size())
                    nearest = line.edges[after] - at;
                if (after > 0)
                    nearest = std::min(nearest, at - line.edges[after - 1]);
                worst = std::min(worst, nearest / T);
            }
    }
    if (!std::isfinite(worst))
        return std::nullopt;
    return std::min(worst, 0.5);
}

MarginVerdict marginVerdict(double margin)
{
    if (margin >= 0.25)
        return MarginVerdict::Ample;
    if (margin > 1.0 / 16.0)
        return MarginVerdict::Enough;
    return MarginVerdict::Straddles;
}

} // namespace rs232
