// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the table of operational ranges (tolerance_table.inc) to standard output or to the file named:
// every receiver kind, 5 to 9 data bits, five parities and three stop lengths, in that order, each range
// found by operationalRange. It takes a minute or so in a Release build, spread over the machine's cores:
//   cmake --build build-release --target tolerance_table
#include "stream/tolerance.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Entry
{
    rs232::ReceiverKind kind;
    rs232::Framing framing;
    rs232::OperationalRange range;
};

const char *kindName(rs232::ReceiverKind kind)
{
    switch (kind) {
    case rs232::ReceiverKind::Ideal:
        return "K::Ideal";
    case rs232::ReceiverKind::Oversample16:
        return "K::Oversample16";
    case rs232::ReceiverKind::Oversample8:
        return "K::Oversample8";
    }
    return "?";
}

const char *parityName(rs232::ParityMode parity)
{
    constexpr const char *names[] = {"P::None", "P::Fixed0", "P::Fixed1", "P::Even", "P::Odd"};
    return names[static_cast<int>(parity)];
}

const char *stopName(rs232::StopBits stop)
{
    constexpr const char *names[] = {"S::One", "S::OneAndHalf", "S::Two"};
    return names[static_cast<int>(stop)];
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<Entry> entries;
    for (rs232::ReceiverKind kind :
         {rs232::ReceiverKind::Ideal, rs232::ReceiverKind::Oversample16, rs232::ReceiverKind::Oversample8})
        for (int dataBits = 5; dataBits <= 9; ++dataBits)
            for (int parity = 0; parity < 5; ++parity)
                for (int stop = 0; stop < 3; ++stop)
                    entries.push_back({kind,
                                       {dataBits, static_cast<rs232::ParityMode>(parity),
                                        static_cast<rs232::StopBits>(stop)},
                                       {}});
    std::atomic<std::size_t> next{0};
    const unsigned workers = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w)
        threads.emplace_back([&] {
            for (std::size_t i = next++; i < entries.size(); i = next++)
                entries[i].range = rs232::operationalRange(entries[i].kind, entries[i].framing);
        });
    for (std::thread &t : threads)
        t.join();

    std::FILE *out = argc > 1 ? std::fopen(argv[1], "w") : stdout;
    if (!out) {
        std::fprintf(stderr, "make_tolerance_table: cannot write %s\n", argv[1]);
        return 1;
    }
    // The licence lines are split so that licence checkers read them in the table, not here.
    std::fprintf(out,
                 "// SPDX-"
                 "FileCopyrightText: The RS232 simulator authors\n"
                 "// SPDX-"
                 "License-Identifier: GPL-3.0-or-later\n"
                 "// Written by make_tolerance_table: receiver, framing, then slow, fast, noise-free slow\n"
                 "// and noise-free fast in percent. Do not edit by hand.\n");
    for (const Entry &e : entries) {
        const rs232::OperationalRange &r = e.range;
        std::fprintf(out, "{%s, {%d, %s, %s}, {%a, %a, %a, %a}}, // %s: %.4f .. %.4f\n", kindName(e.kind),
                     e.framing.dataBits, parityName(e.framing.parity), stopName(e.framing.stop), r.slow,
                     r.fast, r.noiseFreeSlow, r.noiseFreeFast, rs232::framingText(e.framing).c_str(), r.slow,
                     r.fast);
    }
    if (out != stdout && std::fclose(out) != 0) {
        std::fprintf(stderr, "make_tolerance_table: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
