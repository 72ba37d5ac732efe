// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Telling the rate and the framing of a long recorded line, as `rs232line decode --rate auto` does with
// nothing named: 1, 4 and 16 million edges of random bytes at 115 200 bit/s, 8N1, every 0 pulse 8 % of
// a bit longer, every edge moved within +-2 %, sampled at 24 MHz. The cost should grow with the edges
// and no faster.
#include "stream/framing_detect.h"
#include "stream/rate.h"
#include "stream/stream.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using namespace rs232;

// A line of at least `edges` edges: one transmission of random bytes laid end to end as often as needed
// (a transmission holds 65 536 bytes at most), then distorted, jittered and sampled as a whole.
Line longLine(std::size_t edges)
{
    std::mt19937 random(5);
    std::vector<unsigned> values(65536);
    for (unsigned &v : values)
        v = random() & 0xFFu;
    TransmitterSettings tx;
    tx.rate = 115200.0;
    tx.idleBits = 0.5;
    const Outcome<Transmission> sent = transmit(tx, values);
    const Line &one = sent->line;
    // Each copy starts at rest, a bit after the one before ends; an odd number of edges would leave the
    // line at 0 (a copy ends at 1, so it never does).
    const double period = one.end + sent->bitTime;
    Line line;
    line.startLevel = 1;
    line.edges.reserve(edges + one.edges.size());
    for (double offset = 0.0; line.edges.size() < edges; offset += period)
        for (double edge : one.edges)
            line.edges.push_back(edge + offset);
    line.end = line.edges.back() + 10.0 * sent->bitTime;
    EdgeImpairments impairments;
    impairments.distortionPercent = 8.0;
    impairments.jitterPercent = 2.0;
    line = withEdgeImpairments(line, impairments, sent->bitTime);
    return sampledLine(line, 1.0 / 24.0);
}

void BM_RateAndFramingAuto(benchmark::State &state)
{
    const Line line = longLine(static_cast<std::size_t>(state.range(0)));
    double rate = 0.0;
    for (auto _ : state) {
        const Outcome<RateEstimate> estimate = detectRate(line, 1.0 / 24.0);
        if (!estimate) {
            state.SkipWithError(estimate.error.c_str());
            break;
        }
        const Outcome<FramingDetection> framing =
            detectFraming(withoutStretches(line, estimate->others), estimate->bitTime);
        if (!framing) {
            state.SkipWithError(framing.error.c_str());
            break;
        }
        rate = estimate->rate();
        benchmark::DoNotOptimize(rate);
    }
    state.counters["edges"] = static_cast<double>(line.edges.size());
    state.counters["rate"] = rate;
    state.counters["per_edge"] = benchmark::Counter(static_cast<double>(line.edges.size()),
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}
BENCHMARK(BM_RateAndFramingAuto)
    ->Arg(1 << 20)
    ->Arg(4 << 20)
    ->Arg(16 << 20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
