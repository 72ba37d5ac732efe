// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stream/rate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace rs232 {

namespace {

constexpr std::array<double, 25> kStandardRates{
    50,    110,   300,    600,    1200,   2400,   4800,   9600,   14400,   19200,   28800,   31250,  38400,
    57600, 76800, 115200, 230400, 250000, 460800, 500000, 921600, 1000000, 1500000, 2000000, 3000000};

// A falling edge and the next falling edge (or rising and rising) enclose a 0 pulse and a 1 pulse: two
// bit times at least, and inside a frame or between back-to-back frames at most twelve (a start bit,
// nine data bits, a parity bit and a stop bit before the next start). Longer intervals span idle time
// or a break and say nothing about the bit time.
constexpr int kMinBits = 2;
constexpr int kMaxBits = 12;
// How far an interval may lie off its whole number of bits, beyond the sampling grid, as a share of the
// bit time: the jitter of its two edges (3 % each), a baud divider's uneven bit times and a clock's
// drift. In the sweep that finds the bit time, and in the fit that follows it.
constexpr double kSweepShare = 0.1;
constexpr double kFitShare = 0.15;
// A multiple of the best bit time whose frames score this share of the best's is taken instead.
constexpr double kMultipleOfBest = 0.8;
// A frame reads when at most one of its edges in this many misfits, beyond the two a glitch adds (and
// never more than a third).
constexpr std::size_t kReadingRatio = 4;
// The most the rising edges may share as a delay against the falling ones, as a share of a bit.
constexpr double kMaxShift = 0.2;
// Bit times from the sweep that are fitted and scored in full.
constexpr std::size_t kCandidates = 12;
// A long line's candidates are scored over this many blocks of this many edges.
constexpr std::size_t kScoringBlocks = 16;
constexpr std::size_t kScoringBlock = 4096;
// Parts of the line's time swept on their own for candidates.
constexpr int kTimeSlices = 8;
// Intervals scored in the sweep; a longer line is sampled evenly.
constexpr std::size_t kScoredIntervals = 8192;
// Of bit times that explain nearly as much of the line, the longest is taken (a half or a third of the
// true bit time explains what the true one does).
constexpr double kMultipleShare = 0.97;
// Of the intervals of up to twelve bits, outside stretches at another rate, at least this share must
// follow the bit time.
constexpr double kMinFitShare = 0.5;
// A stretch at another rate: at least this many intervals that do not follow the bit time, with at
// most this many following it in a row inside.
constexpr std::size_t kMinStretchIntervals = 24;
constexpr std::size_t kMaxStretchGap = 4;
// Pulses whose widths (the middle 80 % of them) lie within this share of their median either way make a
// square wave.
constexpr double kSquareWaveSpread = 0.25;

double shortestBitTime()
{
    return 1e6 / (kStandardRates.back() * 1.02);
}
double longestBitTime()
{
    return 1e6 / (kStandardRates.front() * 0.98);
}

// The grid the edges lie on, told from the pulse widths: on a sampled line every width is a whole
// number of sample periods, so the smallest difference between two widths is one period, and every
// width is a whole multiple of it. Where they are not (a line straight from a transmitter, edges at
// any instant), there is no grid; a file's own rounding (a 24 MHz sampling written in nanoseconds) shows
// as a grid of its unit, which is finer than the sampling and harmless.
double toldGrid(std::vector<double> widths)
{
    if (widths.size() < 2)
        return 0.0;
    std::sort(widths.begin(), widths.end());
    const double median = widths[widths.size() / 2];
    const double epsilon = 1e-9 * widths.back() + 1e-12;
    double smallest = 0.0;
    for (std::size_t i = 1; i < widths.size(); ++i) {
        const double d = widths[i] - widths[i - 1];
        if (d > epsilon && (smallest == 0.0 || d < smallest))
            smallest = d;
    }
    // A sampling that can carry a serial line has a few samples in its shortest pulses; a difference
    // as large as a tenth of the pulses is a half bit (a stop bit and a half), not a sample.
    if (smallest <= 0.0 || smallest > median / 3.0 || 3.0 * smallest > widths[widths.size() / 10])
        return 0.0;
    const auto onGrid = [&](double g, double slack) {
        std::size_t whole = 0;
        for (double w : widths) {
            const double r = w / g;
            whole += std::abs(r - std::floor(r + 0.5)) * g <= slack;
        }
        return whole * 10 >= widths.size() * 9;
    };
    if (!onGrid(smallest, 0.05 * smallest))
        return 0.0;
    // A file that rounds a sampling's instants to its own unit (24 MHz in nanoseconds) has widths one
    // unit apart around each multiple of the sampling period: the period is the smallest difference well
    // above the unit, fitted over all widths, where every width lies within a unit or so of its multiples.
    // Where neighbouring widths also lie three or four units apart, the unit is the sampling itself.
    double coarse = 0.0;
    bool unitIsGrid = false;
    for (std::size_t i = 1; i < widths.size(); ++i) {
        const double d = widths[i] - widths[i - 1];
        unitIsGrid = unitIsGrid || (d > 2.5 * smallest && d <= 4.0 * smallest);
        if (d > 4.0 * smallest && (coarse == 0.0 || d < coarse))
            coarse = d;
    }
    if (unitIsGrid)
        coarse = 0.0;
    if (coarse > 0.0 && 3.0 * coarse <= widths[widths.size() / 10]) {
        // The differences between neighbouring widths are a few periods each: fitted over them.
        std::vector<double> steps;
        for (std::size_t i = 1; i < widths.size(); ++i) {
            const double d = widths[i] - widths[i - 1];
            if (d > 4.0 * smallest && d <= 20.0 * coarse)
                steps.push_back(d);
        }
        double sum = 0.0, count = 0.0;
        for (double d : steps) {
            sum += d;
            count += std::floor(d / coarse + 0.5);
        }
        const double period = count > 0.0 ? sum / count : 0.0;
        const bool fits = period > 0.0 && std::all_of(steps.begin(), steps.end(), [&](double d) {
                              return std::abs(d - std::floor(d / period + 0.5) * period) <= 2.5 * smallest;
                          });
        if (fits)
            return period;
    }
    return smallest;
}

struct Segment
{
    double from = 0.0, to = 0.0;
    double weight = 0.0;
};

// How many intervals each bit time fits: interval x fits T when |x - kT| <= grid + share T for some k
// from 2 to 12, so each interval covers a few ranges of T. Sweeping the ranges' ends gives the count as
// a step function of T, one segment per step. The peaks are only candidates: a burst of short pulses
// has many intervals, and the frames decide among them.
std::vector<Segment> coverage(std::span<const double> intervals, double grid)
{
    const double lowest = shortestBitTime(), highest = longestBitTime();
    struct Event
    {
        double at;
        double delta;
    };
    std::vector<Event> events;
    events.reserve(intervals.size() * 4);
    for (double x : intervals) {
        double openFrom = -1.0, openTo = -1.0;
        for (int k = kMaxBits; k >= kMinBits; --k) {
            const double from = std::max(lowest, (x - grid) / (k + kSweepShare));
            const double to = std::min(highest, (x + grid) / (k - kSweepShare));
            if (from > to)
                continue;
            if (openTo >= 0.0 && from <= openTo) {
                openTo = std::max(openTo, to);
                continue;
            }
            if (openTo >= 0.0) {
                events.push_back({openFrom, 1.0});
                events.push_back({openTo, -1.0});
            }
            openFrom = from;
            openTo = to;
        }
        if (openTo >= 0.0) {
            events.push_back({openFrom, 1.0});
            events.push_back({openTo, -1.0});
        }
    }
    std::sort(events.begin(), events.end(), [](const Event &a, const Event &b) {
        return a.at < b.at || (a.at == b.at && a.delta > b.delta);
    });
    std::vector<Segment> segments;
    double weight = 0.0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        weight += events[i].delta;
        if (i + 1 < events.size() && weight > 1e-9 && events[i + 1].at > events[i].at)
            segments.push_back({events[i].at, events[i + 1].at, weight});
    }
    return segments;
}

// Whether interval x is a whole number of bit times T (2 to 12 of them) within the allowance.
bool follows(double x, double T, double grid, int *bits = nullptr, int maxBits = kMaxBits)
{
    // The nearest whole number of bits, by truncation rather than a call to floor: it runs for every
    // edge of a long line several times over.
    const double q = x / T + 0.5;
    if (!(q >= kMinBits && q < maxBits + 1))
        return false;
    const double k = static_cast<double>(static_cast<int>(q));
    if (std::abs(x - k * T) > grid + kFitShare * T)
        return false;
    if (bits)
        *bits = static_cast<int>(k);
    return true;
}

struct Pulse
{
    double width = 0.0;
    bool low = false; // a 0 pulse
};

// How well the line reads as frames at bit time T: from each falling edge that starts a frame, the edges
// within the next nine and a half bits (a start bit and up to eight data bits or seven and a parity)
// should lie at whole bits from it, the rising ones later by what all rising edges share (the stretch
// of the 0 pulses). A frame reads when nearly all of its edges do, a glitch's two aside. The score is the
// time of the frames that read less the time of those that do not: a half of T reads the same frames in twice
// as many halves, a bit time off by a fraction reads few, and a burst at another rate, however many edges it
// has, counts for no more than it lasts.
struct FrameScore
{
    double score = 0.0;
    std::size_t frames = 0;  // frames with an edge after their start edge
    std::size_t reading = 0; // of those, the ones with more edges that fit than not
};

FrameScore frameScore(std::span<const double> edges, std::uint8_t startLevel, double T, double grid)
{
    FrameScore result;
    const double window = 9.5 * T, tolerance = grid + kFitShare * T;
    const auto risingAt = [&](std::size_t i) { return ((startLevel ^ ((i + 1) & 1u)) & 1u) == 1; };
    const auto residual = [&](double offset) { return offset - std::floor(offset / T + 0.5) * T; };
    // What the rising edges share: the median residual of those in the first frames.
    std::vector<double> rising;
    for (std::size_t i = 0; i < edges.size() && rising.size() < 4096;) {
        if (risingAt(i)) {
            ++i;
            continue;
        }
        const double start = edges[i];
        std::size_t j = i + 1;
        for (; j < edges.size() && edges[j] < start + window; ++j)
            if (risingAt(j))
                rising.push_back(residual(edges[j] - start));
        i = j;
    }
    double shift = 0.0;
    if (!rising.empty()) {
        std::nth_element(rising.begin(), rising.begin() + static_cast<long>(rising.size() / 2), rising.end());
        // The stretch of the 0 pulses is a part of a bit (up to 15 %, and jitter): more is a wrong T.
        shift = std::clamp(rising[rising.size() / 2], -kMaxShift * T, kMaxShift * T);
    }
    for (std::size_t i = 0; i < edges.size();) {
        if (risingAt(i)) {
            ++i;
            continue;
        }
        const double start = edges[i];
        std::size_t j = i + 1, fit = 0, misfit = 0;
        for (; j < edges.size() && edges[j] < start + window; ++j) {
            const double offset = edges[j] - start;
            const double r = residual(offset) - (risingAt(j) ? shift : 0.0);
            if (offset >= 0.5 * T && std::abs(r) <= tolerance)
                ++fit;
            else
                ++misfit;
        }
        // A frame of one edge after its start says nothing either way.
        if (fit + misfit > 1) {
            ++result.frames;
            if (misfit * kReadingRatio <= fit + 2 * kReadingRatio && misfit * 2 <= fit) {
                ++result.reading;
                result.score += window;
            } else {
                result.score -= window;
            }
        }
        i = j;
    }
    return result;
}

struct ChainFit
{
    double bitTime = 0.0;
    std::size_t fitted = 0;
    double fittedTime = 0.0;
    double consideredTime = 0.0; // intervals of up to 12.5 bits
    std::size_t considered = 0;
};

// The least-squares bit time of the line's chains of edges: the falling edges in one chain, the rising
// in another, each edge at its bit number counted from the chain's first edge; a chain ends where an
// interval does not follow the bit time (a glitch, idle time, a break, another rate). Each chain is
// centred on its own means, so the delay that a chain's edges share (the stretch of the 0 pulses, the
// sampling's mean lateness) drops out; what is left is the slope over many bits.
ChainFit fitChains(std::span<const double> edges, double T, double grid, int maxBits = kMaxBits)
{
    ChainFit fit;
    double sxx = 0.0, sxy = 0.0;
    // The chain followed, kept as running sums over its edges (bit number n, instant y from the chain's
    // first edge, so the sums stay small): one pass over the edges, nothing stored.
    double origin = 0.0, bit = 0.0, count = 0.0, sn = 0.0, sy = 0.0, snn = 0.0, sny = 0.0;
    const auto begin = [&](double e) {
        origin = e;
        bit = 0.0;
        count = 1.0;
        sn = sy = snn = sny = 0.0;
    };
    const auto add = [&](double n, double e) {
        const double y = e - origin;
        bit = n;
        count += 1.0;
        sn += n;
        sy += y;
        snn += n * n;
        sny += n * y;
    };
    // The chain's centred sums go into the fit.
    const auto flush = [&] {
        if (count >= 2.0) {
            sxx += snn - sn * sn / count;
            sxy += sny - sn * sy / count;
        }
        count = 0.0;
    };
    for (std::size_t first = 0; first < 2 && first < edges.size(); ++first) {
        begin(edges[first]);
        for (std::size_t j = first + 2; j < edges.size(); j += 2) {
            const double x = edges[j] - edges[j - 2];
            if (x <= (kMaxBits + 0.5) * T) {
                ++fit.considered;
                fit.consideredTime += x;
            }
            int k = 0;
            if (follows(x, T, grid, &k, maxBits)) {
                ++fit.fitted;
                fit.fittedTime += x;
                add(bit + k, edges[j]);
            } else {
                flush();
                begin(edges[j]);
            }
        }
        flush();
    }
    fit.bitTime = sxx > 0.0 ? sxy / sxx : T;
    return fit;
}

// Runs of intervals that do not follow the bit time (and are no idle time): stretches at another rate
// or bursts.
std::vector<OtherStretch> otherStretches(std::span<const double> edges, double T, double grid, bool describe);

Outcome<RateEstimate> estimate(const Line &line, double samplePeriod, bool describeOthers);

OtherStretch describeStretch(std::span<const double> edges, double grid, bool describe)
{
    // A stretch is found from intervals that reach an edge or two into what follows and precedes it;
    // edges that lie far from the rest (more than four of its typical pulses away) are not its own.
    std::vector<double> widths;
    for (std::size_t i = 0; i + 1 < edges.size(); ++i)
        widths.push_back(edges[i + 1] - edges[i]);
    std::vector<double> sorted = widths;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted.empty() ? 0.0 : sorted[sorted.size() / 2];
    std::size_t first = 0, last = edges.size() - 1;
    while (first < last && first < 2 && widths[first] > 4.0 * median)
        ++first;
    while (last > first && edges.size() - 1 - last < 2 && widths[last - 1] > 4.0 * median)
        --last;
    OtherStretch stretch;
    stretch.from = edges[first];
    stretch.to = edges[last];
    stretch.edges = last - first + 1;
    if (!describe || stretch.edges < 3)
        return stretch;
    const std::span<const double> own = edges.subspan(first, stretch.edges);
    sorted.assign(widths.begin() + static_cast<long>(first), widths.begin() + static_cast<long>(last));
    std::sort(sorted.begin(), sorted.end());
    const double low = sorted[sorted.size() / 10], high = sorted[sorted.size() * 9 / 10];
    const double middle = sorted[sorted.size() / 2];
    if (middle > 0.0 && high - low < 2.0 * kSquareWaveSpread * middle) {
        stretch.squareWaveHz = 1e6 / (2.0 * (own.back() - own.front()) / static_cast<double>(own.size() - 1));
        return stretch;
    }
    Line piece;
    piece.startLevel = 1;
    piece.edges.assign(own.begin(), own.end());
    piece.end = own.back();
    if (const Outcome<RateEstimate> rate = estimate(piece, grid, false); rate && rate->others.empty())
        stretch.rate = rate->measured;
    return stretch;
}

std::vector<OtherStretch> otherStretches(std::span<const double> edges, double T, double grid, bool describe)
{
    std::vector<OtherStretch> found;
    if (edges.size() < 3)
        return found;
    const std::size_t m = edges.size() - 2;
    const auto misfit = [&](std::size_t i) {
        const double x = edges[i + 2] - edges[i];
        return x <= (kMaxBits + 0.5) * T && !follows(x, T, grid);
    };
    for (std::size_t i = 0; i < m;) {
        if (!misfit(i)) {
            ++i;
            continue;
        }
        std::size_t last = i, count = 1;
        for (std::size_t j = i + 1; j < m && j - last <= kMaxStretchGap; ++j)
            if (misfit(j)) {
                last = j;
                ++count;
            }
        const std::size_t span = last - i + 1;
        if (count >= kMinStretchIntervals && 5 * count >= 4 * span)
            found.push_back(describeStretch(edges.subspan(i, last + 3 - i), grid, describe));
        i = last + 1;
    }
    return found;
}

Outcome<RateEstimate> estimate(const Line &line, double samplePeriod, bool describeOthers)
{
    const std::size_t edges = line.edges.size();
    if (edges < kMinRateEdges)
        return Outcome<RateEstimate>::fail(
            Problem::TooFewEdges, "the line has too few edges to tell its rate (" + std::to_string(edges) +
                                      ", at least " + std::to_string(kMinRateEdges) + " are needed)");
    const std::span<const double> all(line.edges);
    std::vector<double> widths, intervals, startsAt;
    std::vector<Pulse> pulses;
    const std::size_t step = std::max<std::size_t>(1, (edges - 2 + kScoredIntervals - 1) / kScoredIntervals);
    for (std::size_t i = 0; i + 2 < edges; i += step) {
        widths.push_back(all[i + 1] - all[i]);
        intervals.push_back(all[i + 2] - all[i]);
        startsAt.push_back(all[i]);
        pulses.push_back({all[i + 1] - all[i], line.levelAfterEdges(i + 1) == 0});
    }
    const double grid = std::max(samplePeriod, toldGrid(widths));
    const auto fails = [] {
        return Outcome<RateEstimate>::fail(Problem::NoWholeBitTime,
                                           "the line's edges do not follow one bit time from 50 to 3000000 "
                                           "bit/s, so its rate cannot be told");
    };

    const std::vector<Segment> segments = coverage(intervals, grid);
    if (segments.empty())
        return fails();
    // The sweep's heaviest bit times, each a few percent from the others, and twice and three times the
    // heaviest (where that is a half or a third of the true bit time, which fits what the true one fits).
    std::vector<double> candidates;
    {
        std::vector<const Segment *> order;
        for (const Segment &seg : segments)
            order.push_back(&seg);
        std::sort(order.begin(), order.end(),
                  [](const Segment *a, const Segment *b) { return a->weight > b->weight; });
        // A half to a sixth of a candidate fits what it fits: no candidate of its own.
        const auto near = [](double a, double b) { return std::abs(a / b - 1.0) < 0.04; };
        for (const Segment *seg : order) {
            if (candidates.size() == kCandidates || seg->weight < 0.1 * order.front()->weight)
                break;
            const double at = (seg->from + seg->to) / 2.0;
            if (std::none_of(candidates.begin(), candidates.end(), [&](double c) {
                    for (int m = 1; m <= 6; ++m)
                        if (near(at, c / m))
                            return true;
                    return false;
                }))
                candidates.push_back(at);
        }
        // The heaviest of each eighth of the line's time too: a burst of many short pulses may outweigh
        // the frames in the whole line's sweep, never in the stretches where only frames are.
        const double from = all.front(), span = all.back() - all.front();
        for (int slice = 0; slice < kTimeSlices && span > 0.0; ++slice) {
            std::vector<double> part;
            for (std::size_t i = 0; i < intervals.size(); ++i) {
                const int at =
                    std::min(kTimeSlices - 1, static_cast<int>((startsAt[i] - from) / span * kTimeSlices));
                if (at == slice)
                    part.push_back(intervals[i]);
            }
            const std::vector<Segment> own = coverage(part, grid);
            const auto heaviest =
                std::max_element(own.begin(), own.end(),
                                 [](const Segment &a, const Segment &b) { return a.weight < b.weight; });
            if (heaviest == own.end())
                continue;
            const double at = (heaviest->from + heaviest->to) / 2.0;
            if (std::none_of(candidates.begin(), candidates.end(), [&](double c) { return near(at, c); }))
                candidates.push_back(at);
        }
        const double top = candidates.front();
        for (double multiple : {2.0, 3.0})
            if (top * multiple <= longestBitTime())
                candidates.push_back(top * multiple);
    }
    // Each candidate is fitted over the chains of edges and scored by the frames that read at it: the
    // longest of those that read about as well as the best is taken.
    // Candidates are scored over the whole of a short line, and over blocks spread evenly across a long
    // one (each starting at an even edge, so the levels keep their order): the final fit takes it all.
    std::vector<double> blocks;
    std::span<const double> scoring = all;
    if (edges > kScoringBlocks * kScoringBlock) {
        blocks.reserve(kScoringBlocks * kScoringBlock);
        for (std::size_t b = 0; b < kScoringBlocks; ++b) {
            const std::size_t from = (b * (edges - kScoringBlock) / (kScoringBlocks - 1)) & ~std::size_t{1};
            blocks.insert(blocks.end(), all.begin() + static_cast<long>(from),
                          all.begin() + static_cast<long>(from + kScoringBlock));
        }
        scoring = blocks;
    }
    double t = 0.0, bestScore = -1.0;
    bool scored = false;
    ChainFit fit;
    for (double candidate : candidates) {
        ChainFit f = fitChains(scoring, candidate, grid, 4);
        f = fitChains(scoring, f.bitTime, grid, 8);
        f = fitChains(scoring, f.bitTime, grid);
        if (!(f.bitTime > 0.0))
            continue;
        const double score = frameScore(scoring, line.startLevel, f.bitTime, grid).score;
        const bool longer = f.bitTime > t;
        const double margin = (1.0 - kMultipleShare) * std::abs(bestScore);
        if (!scored || (longer ? score >= bestScore - margin : score > bestScore + margin)) {
            scored = true;
            t = f.bitTime;
            bestScore = score;
            fit = f;
        }
    }
    if (!(t > 0.0))
        return fails();
    // Glitches spoil more of the long frames of the true bit time than of the short ones of its half:
    // a multiple of the bit time found is taken when it reads nearly as well.
    for (double multiple : {3.0, 2.0}) {
        if (!(bestScore > 0.0) || t * multiple > longestBitTime())
            continue;
        ChainFit f = fitChains(scoring, t * multiple, grid, 4);
        f = fitChains(scoring, f.bitTime, grid, 8);
        f = fitChains(scoring, f.bitTime, grid);
        if (std::abs(f.bitTime / (t * multiple) - 1.0) < 0.05 &&
            frameScore(scoring, line.startLevel, f.bitTime, grid).score >= kMultipleOfBest * bestScore) {
            t = f.bitTime;
            break;
        }
    }

    // A line whose bit time is t has pulses of one bit; where none is shorter than one and a half, t
    // is half the bit time (frames with a stop bit and a half, or idle of whole and half bits, put
    // intervals of whole and half bits side by side, which a half bit time fits).
    {
        std::size_t single = 0;
        for (const Pulse &p : pulses)
            single += p.width < 1.5 * t;
        if (pulses.size() >= 16 && single * 100 < pulses.size())
            t *= 2.0;
    }
    // The bit time refined over what was scored (a long line's blocks, or all of a short one), then
    // fitted over the whole line: once for a long line, whose blocks already give the bit time to far
    // better than the allowance that decides which intervals follow it.
    fit = fitChains(scoring, t, grid, 4);
    fit = fitChains(scoring, fit.bitTime, grid, 8);
    fit = fitChains(scoring, fit.bitTime, grid);
    fit = fitChains(all, fit.bitTime, grid);
    if (scoring.size() == all.size())
        fit = fitChains(all, fit.bitTime, grid);
    t = fit.bitTime;
    if (fit.fitted == 0 || !(t > 0.0))
        return fails();

    RateEstimate result;
    result.others = otherStretches(all, t, grid, describeOthers);
    // The share of the intervals of up to twelve bits that follow the bit time, outside the stretches at
    // another rate (an interval across idle time between frames follows none, so half is enough).
    std::size_t elsewhere = 0;
    for (const OtherStretch &s : result.others)
        elsewhere += s.edges - 2;
    const std::size_t rest = fit.considered > elsewhere ? fit.considered - elsewhere : 0;
    if (fit.considered * 2 < edges - 2 ||
        static_cast<double>(fit.fitted) < kMinFitShare * static_cast<double>(rest) ||
        5 * fit.fitted < fit.considered)
        return fails();

    if (describeOthers)
        for (std::size_t i = line.levelAfterEdges(1) == 0 ? 0 : 1; i + 1 < edges; i += 2) {
            const double width = all[i + 1] - all[i];
            if (width >= kBreakBits * t)
                result.breaks.push_back({all[i], all[i + 1], width / t});
        }
    result.bitTime = t;
    result.measured = 1e6 / t;
    result.grid = grid;
    result.intervals = fit.fitted;
    result.fewEdges = fit.fitted < kFewIntervals;
    result.standard = nearestStandardRate(result.measured, result.fewEdges ? kShortCaptureTolerance : 2.0);
    if (result.measured < kMinRate * 0.98 || result.measured > kMaxRate * 1.02)
        return Outcome<RateEstimate>::fail(Problem::MeasuredRateOutOfRange,
                                           "the line's bit rate, about " +
                                               std::to_string(std::lround(result.measured)) +
                                               " bit/s, lies outside 50 to 3000000 bit/s");
    return {std::move(result), {}};
}

} // namespace

std::span<const double> standardRates()
{
    return kStandardRates;
}

std::optional<double> nearestStandardRate(double measured, double tolerancePercent)
{
    std::optional<double> best;
    for (double rate : kStandardRates) {
        const double off = std::abs(measured / rate - 1.0) * 100.0;
        if (off <= tolerancePercent && (!best || off < std::abs(measured / *best - 1.0) * 100.0))
            best = rate;
    }
    return best;
}

Outcome<RateEstimate> detectRate(const Line &line, double samplePeriod)
{
    return estimate(line, samplePeriod, true);
}

Line withoutStretches(const Line &line, std::span<const OtherStretch> stretches)
{
    if (stretches.empty())
        return line;
    Line out;
    out.startLevel = line.startLevel;
    out.end = line.end;
    out.edges.reserve(line.edges.size());
    std::size_t s = 0;
    for (std::size_t i = 0; i < line.edges.size(); ++i) {
        const double t = line.edges[i];
        while (s < stretches.size() && stretches[s].to < t)
            ++s;
        const bool inside = s < stretches.size() && t >= stretches[s].from && t <= stretches[s].to;
        if (!inside) {
            out.edges.push_back(t);
            continue;
        }
        // Inside a stretch the line rests at 1: its first edge takes the line to 1 if it was at 0,
        // its last takes it back to the level the rest of the line needs.
        const std::uint8_t before = out.levelAfterEdges(out.edges.size());
        if (t == stretches[s].from && before == 0)
            out.edges.push_back(t);
        else if (t == stretches[s].to && line.levelAfterEdges(i + 1) == 0 && before == 1)
            out.edges.push_back(t);
    }
    return out;
}

} // namespace rs232
