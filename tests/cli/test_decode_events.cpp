// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

// rs232line decode --events against a small receiver written here from the receivers' description
// alone: it looks at the line tick by tick (or at every edge for the ideal receiver) instead of jumping
// from edge to edge, so it shares none of the receivers' shortcuts.

#include "support/tool_run.h"

#include "stream/line_vcd.h"
#include "stream/stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace rs232::cli {
namespace {

// Splits tool output into lines and drops empty lines and lines starting with '#', so comment
// lines never take part in a comparison.
std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            out.push_back(line);
    return out;
}

// The reference receiver. It writes its events in the tool's format so that whole lines compare.
class ModelReceiver
{
public:
    // samplesPerBit 1 selects the ideal receiver, while 16 and 8 select the oversampling ones. The
    // Line is held by reference, so it must outlive the receiver; the test builds and runs it in
    // one expression.
    ModelReceiver(const Line &line, const Framing &framing, int samplesPerBit, double bitTime, double phase)
        : m_line(line), m_framing(framing), m_s(samplesPerBit), m_bitTime(bitTime), m_phase(phase)
    {
    }

    std::vector<std::string> run()
    {
        if (m_s == 1)
            runIdeal();
        else
            runOversampled();
        return m_events;
    }

private:
    // Level just after instant t: upper_bound counts the edges at or before t, and each edge flips
    // the level. With startLevel 1 and edges {1.0, 2.0}, level(1.0) counts one edge and gives 0,
    // so a sample taken exactly on an edge sees the new level.
    int level(double t) const
    {
        const auto passed =
            std::upper_bound(m_line.edges.begin(), m_line.edges.end(), t) - m_line.edges.begin();
        return (m_line.startLevel + passed) % 2;
    }
    // Ticks are bitTime / s apart and shifted by phase ticks: with s 16 and phase 0.5, tick(0) is
    // half a tick in and tick(16) lies one bit time after it.
    double tick(long long n) const { return (m_phase + static_cast<double>(n)) * (m_bitTime / m_s); }
    int bits() const { return 2 + m_framing.frameBits(); } // start, data, parity, first stop

    // Events wait in m_pending until commit decides whether their frame counts; the three decimals
    // make the lines match the tool's output character for character.
    void add(double at, const std::string &rest)
    {
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "%.3f\t", at);
        m_pending.push_back(buffer + rest);
    }
    // A frame's events count only when its last vote lies on the recorded line.
    void commit(double lastVote)
    {
        // The first frame that runs past the end sets m_stopped, which ends both run loops, so no
        // later frame is tried; the pending events are cleared either way.
        if (lastVote <= m_line.end)
            m_events.insert(m_events.end(), m_pending.begin(), m_pending.end());
        else
            m_stopped = true;
        m_pending.clear();
    }

    void verdict(const std::vector<int> &levels, bool noise, double at)
    {
        // levels holds one level per bit: start, data least significant first, parity if any, and
        // stop last. verdict is only called for a complete frame, so levels.back() is the stop
        // bit.
        const int d = m_framing.dataBits;
        unsigned value = 0;
        bool allZero = true;
        for (int i = 0; i < d; ++i) {
            // Data bit i is levels[1 + i]: levels 1,0,0,0,0,0,1,0 after the start give 0x41.
            value |= static_cast<unsigned>(levels[static_cast<std::size_t>(1 + i)]) << i;
            allZero = allZero && levels[static_cast<std::size_t>(1 + i)] == 0;
        }
        bool parityWrong = false;
        if (m_framing.parity != ParityMode::None) {
            const int p = levels[static_cast<std::size_t>(1 + d)];
            allZero = allZero && p == 0;
            int ones = 0;
            for (int i = 0; i < d; ++i)
                ones += (value >> i) & 1u;
            // Even expects the parity bit to make the count of ones even and odd expects the
            // reverse: 0x41 has two ones, so even expects 0 and odd expects 1.
            const int expected = m_framing.parity == ParityMode::Fixed0   ? 0
                                 : m_framing.parity == ParityMode::Fixed1 ? 1
                                 : m_framing.parity == ParityMode::Even   ? ones % 2
                                                                          : 1 - ones % 2;
            parityWrong = p != expected;
        }
        const bool stopZero = levels.back() == 0;
        // A break is a frame whose data, parity and stop all read 0; it is reported as break
        // alone, without the framing and parity errors it would also show.
        const bool brk = allZero && stopZero;
        std::string flags;
        for (auto [on, name] :
             {std::pair{stopZero && !brk, "framing"}, std::pair{parityWrong && !brk, "parity"},
              std::pair{noise, "noise"}, std::pair{brk, "break"}})
            if (on)
                flags += (flags.empty() ? "" : ",") + std::string(name);
        char hex[8];
        // Frames with more than eight data bits print three hex digits, so 9-bit values up to 1FF
        // keep their width.
        std::snprintf(hex, sizeof hex, d > 8 ? "%03X" : "%02X", value);
        add(at, "frame\t" + std::string(hex) + "\t" + (flags.empty() ? "ok" : flags));
        // A 0 stop bit leaves the line low, so the receiver goes back to hunting before any next
        // start.
        if (stopZero)
            add(at, "hunt");
    }

    void runIdeal()
    {
        // A line that starts low puts the receiver in hunt at once; commit(0.0) releases that
        // event before any frame.
        if (m_line.startLevel == 0)
            add(0.0, "hunt");
        commit(0.0);
        double lastRead = -1.0;
        while (!m_stopped) {
            // The next edge after the last sample that takes the line to 0.
            double t0 = -1.0;
            // level(e) == 0 picks only falling edges, and edges at or before lastRead are skipped,
            // so changes inside the frame just read are never taken as starts.
            for (double e : m_line.edges)
                if (e > lastRead && level(e) == 0) {
                    t0 = e;
                    break;
                }
            if (t0 < 0.0)
                return;
            add(t0, "start");
            std::vector<int> levels;
            double at = t0;
            for (int j = 0; j < bits(); ++j) {
                // Each bit is read at its middle, j + 0.5 bit times after the falling edge: with a
                // bitTime of 104.167, the 8N1 stop bit (j = 9) is read 989.583 after the start.
                at = t0 + (j + 0.5) * m_bitTime;
                levels.push_back(level(at));
                add(at, "sample\t" + std::to_string(j) + "\t" + std::to_string(levels.back()));
                // A start bit that reads 1 at its middle ends the frame there, with no verdict.
                if (j == 0 && levels[0] == 1) {
                    add(at, "false-start");
                    break;
                }
            }
            if (levels[0] == 0)
                verdict(levels, false, at);
            commit(at);
            // The next search for a falling edge begins after this frame's last sample.
            lastRead = at;
        }
    }

    void runOversampled()
    {
        // first is the middle tick of a bit counted from its start tick, and the votes fall on
        // first - 1, first and first + 1. With x16 and a start at tick n, bit 0 is voted at n+7,
        // n+8 and n+9 and bit 1 at n+23, n+24 and n+25; x8 uses n+3 to n+5.
        const long long first = m_s == 16 ? 8 : 4;
        long long n = 0;
        // A start needs a 0 tick right after a 1 tick; sawOne begins false, so a line that starts
        // low gives no start until it has been high.
        bool sawOne = false;
        if (level(tick(0)) == 0)
            add(tick(0), "hunt");
        commit(0.0);
        // Ticks up to one bit time past the end are still read; any frame they start ends past the
        // end, so commit drops it and stops the loop.
        while (!m_stopped && tick(n) <= m_line.end + m_bitTime) {
            const int here = level(tick(n));
            if (!(sawOne && here == 0)) {
                sawOne = here == 1;
                ++n;
                continue;
            }
            add(tick(n), "start");
            std::vector<int> levels;
            bool noise = false;
            long long last = n;
            for (int j = 0; j < bits(); ++j) {
                int ones = 0;
                for (int v = 0; v < 3; ++v) {
                    last = n + j * m_s + first - 1 + v;
                    const int read = level(tick(last));
                    ones += read;
                    add(tick(last), "vote\t" + std::to_string(j) + "\t" + std::to_string(v + 1) + "\t" +
                                        std::to_string(read));
                }
                // Two or three 1 votes make a 1. One or two 1 votes mean the votes disagreed,
                // which marks the bit, and so the frame, as noisy.
                levels.push_back(ones >= 2 ? 1 : 0);
                const bool mixed = ones == 1 || ones == 2;
                noise = noise || mixed;
                add(tick(last), "bit\t" + std::to_string(j) + "\t" + std::to_string(levels.back()) +
                                    (mixed ? "\tnoise" : ""));
                if (j == 0 && levels[0] == 1) {
                    add(tick(last), "false-start");
                    break;
                }
            }
            if (levels[0] == 0)
                verdict(levels, noise, tick(last));
            commit(tick(last));
            // After a 1 stop bit, or a false start that read 1, a 0 on the very next tick is
            // already a start; after a 0 stop the line must first return to 1. Scanning resumes on
            // the tick after the last vote.
            sawOne = levels.back() == 1;
            n = last + 1;
        }
    }

    const Line &m_line;
    Framing m_framing;
    int m_s;
    double m_bitTime, m_phase;
    std::vector<std::string> m_events, m_pending;
    bool m_stopped = false;
};

// Each case encodes a line into a VCD on standard output, decodes that VCD with --events, and
// compares every event line with the model run on the same recorded line with the receiver's rate,
// clock error, framing and phase.
TEST(DecodeEvents, EveryEventAgreesWithAReferenceReceiver)
{
    struct Case
    {
        const char *name;
        std::vector<std::string> encode;
        const char *format, *receiver, *rxRate, *rxError, *phase;
    };
    const std::vector<Case> cases = {
        {"clean 8N1, ideal",
         {"--rate", "9600", "--format", "8N1", "--text", "Szia!"},
         "8N1",
         "ideal",
         "9600",
         "0",
         "0.5"},
        {"clean 8N1, x16",
         {"--rate", "9600", "--format", "8N1", "--text", "Szia!"},
         "8N1",
         "x16",
         "9600",
         "0",
         "0.5"},
        {"noise and a break, x16",
         {"--rate", "19200", "--clock-error", "2", "--format", "7E1", "--text", "noise here", "--noise", "8",
          "--seed", "3", "--break", "6000:15"},
         "7E1",
         "x16",
         "19200",
         "-1",
         "0.25"},
        {"noise, x8, other framing than sent",
         {"--rate", "115200", "--clock-error", "-3", "--format", "9S2", "--hex", "1FF 0 155 AA 3", "--noise",
          "12", "--seed", "9"},
         "8O1.5",
         "x8",
         "115200",
         "2",
         "0.9"},
        {"noise and a break, ideal",
         {"--rate", "300", "--format", "5O1.5", "--hex", "1F 0 A 15 3", "--noise", "10", "--seed", "4",
          "--break", "100000:12"},
         "5O1.5",
         "ideal",
         "300",
         "4",
         "0.5"},
        {"fast transmitter, x16, framing errors",
         {"--rate", "9600", "--clock-error", "6", "--format", "8N1", "--hex", "55 55 55 55 FF FF"},
         "8N1",
         "x16",
         "9600",
         "-3",
         "0.0"},
    };
    for (const Case &c : cases) {
        std::vector<std::string> encode{"encode"};
        encode.insert(encode.end(), c.encode.begin(), c.encode.end());
        encode.insert(encode.end(), {"-o", "-"});
        const ToolRun vcd = run(encode);
        ASSERT_EQ(vcd.code, 0) << c.name << ": " << vcd.err;
        const ToolRun got =
            run({"decode", "--rate", c.rxRate, "--clock-error", c.rxError, "--format", c.format, "--receiver",
                 c.receiver, "--phase", c.phase, "--invert", "no", "--events", "-"},
                vcd.out);
        ASSERT_EQ(got.code, 0) << c.name << ": " << got.err;

        std::istringstream in(vcd.out);
        const VcdReadResult read = readVcdLine(in);
        ASSERT_TRUE(read) << c.name;
        const Framing framing = *parseFraming(c.format);
        // ideal maps to one sample per bit, x16 to 16, and any other receiver name to 8.
        const int s = std::string(c.receiver) == "ideal" ? 1 : std::string(c.receiver) == "x16" ? 16 : 8;
        // The model's bit time comes from the receiver's rate and clock error, not the
        // transmitter's, so cases with differing clocks drift as the tool's receiver does.
        const double bitTime = bitTimeOf(realRate(std::stod(c.rxRate), std::stod(c.rxError)));
        const std::vector<std::string> expected =
            ModelReceiver(read.value->line, framing, s, bitTime, std::stod(c.phase)).run();
        const std::vector<std::string> events = lines(got.out);
        // Requiring more than ten events keeps two empty or nearly empty lists from passing as
        // equal.
        ASSERT_GT(expected.size(), 10u) << c.name;
        EXPECT_EQ(events, expected) << c.name;
    }
}

// Decoding the same noisy capture with and without --events must give the same frames in the same
// order.
TEST(DecodeEvents, TheFramesOfTheEventsAreTheFramesOfThePlainDecoding)
{
    const ToolRun vcd = run({"encode", "--rate", "9600", "--format", "8N1", "--text", "abc", "--noise", "20",
                             "--seed", "5", "-o", "-"});
    ASSERT_EQ(vcd.code, 0);
    const ToolRun plain = run({"decode", "--rate", "9600", "--format", "8N1", "-"}, vcd.out);
    const ToolRun events = run({"decode", "--rate", "9600", "--format", "8N1", "--events", "-"}, vcd.out);
    // start ... frame VALUE FLAGS in the events gives the plain line instant, value, flags.
    std::vector<std::string> fromEvents;
    std::string start;
    for (const std::string &line : lines(events.out)) {
        const std::string instant = line.substr(0, line.find('\t'));
        const std::string rest = line.substr(line.find('\t') + 1);
        // Each start sets the instant for the frame or false start that follows it; other events,
        // such as samples, are skipped.
        if (rest == "start")
            start = instant;
        else if (rest.starts_with("frame\t"))
            fromEvents.push_back(start + "\t" + rest.substr(6));
        else if (rest == "false-start")
            fromEvents.push_back(start + "\t--\tfalse-start");
    }
    std::vector<std::string> rows = lines(plain.out);
    rows.pop_back(); // the totals
    EXPECT_EQ(fromEvents, rows);
    // --events given a value with = is refused: decode exits with 2.
    EXPECT_EQ(run({"decode", "--rate", "9600", "--events=yes", "-"}, vcd.out).code, 2);
}

} // namespace
} // namespace rs232::cli
