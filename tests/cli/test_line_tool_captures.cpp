// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

// rs232line on logic-analyser captures: info, and decode with a chosen channel and a detected rate, on
// captures made here with rs232line encode and sigrok-cli.

#include "cli/line_tool.h"
#include "support/scratch_folder.h"
#include "support/tool_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace rs232::cli {
namespace {

namespace fs = std::filesystem;

// Runs a shell command with its standard output and error thrown away and returns the raw status
// from std::system; the tests treat 0 as success and use it to run sigrok-cli and to check whether
// it is installed.
int shell(const std::string &command)
{
    return std::system((command + " >/dev/null 2>&1").c_str());
}

// The value and flag columns of decode's frame lines, without the instants (which differ by a sample
// between a dump and its sampled copy).
std::vector<std::string> framesOf(const std::string &text)
{
    // Example: "107.422\t53\tok" becomes "53\tok", the totals line has no tab and is kept whole,
    // and "# rate ..." notes and empty lines are dropped, so a dump and its sampled copy can be
    // compared even though their instants differ.
    std::vector<std::string> frames;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
        if (!line.empty() && line[0] != '#')
            frames.push_back(line.find('\t') == std::string::npos ? line : line.substr(line.find('\t') + 1));
    return frames;
}

// Fixture for the tests that need sigrok-cli to make sessions and CSV files; each test gets a
// fresh scratch folder.
class LineToolCaptureTest : public ScratchFolderTest
{
protected:
    void SetUp() override
    {
        // A nonzero status from the version query means sigrok-cli could not be run; its output is
        // discarded by shell().
        if (shell("sigrok-cli --version") != 0) {
            // Only a non-null result from getenv is tested, so CI set to any value, even an empty
            // one, turns the missing tool into a failure instead of a skip.
            if (std::getenv("CI"))
                FAIL() << "sigrok-cli is missing; scripts/setup installs it";
            // Skipping or failing inside SetUp keeps the test body from running.
            GTEST_SKIP() << "sigrok-cli is not installed";
        }
        // The scratch folder is made only once sigrok-cli is known to be present, so skipped tests
        // leave nothing behind.
        makeScratch("rs232line_captures_");
    }
};

// Example: a clock error of +0.16 % at 9600 bit/s sends 9600 × 1.0016 = 9615.36 bit/s, which
// decode reports as 9615 with 9600 as the nearest standard rate.
TEST_F(LineToolCaptureTest, DecodesASessionAtTheRateItTells)
{
    // A transmitter 0.16 % fast at 9600 bit/s, sampled at 1 MHz.
    const std::string vcd = path("hello.vcd");
    // 7E1 text of 12 characters gives the 12 frames info reports.
    ASSERT_EQ(run({"encode", "--rate", "9600", "--clock-error", "0.16", "--format", "7E1", "--text",
                   "Hello, world", "--idle", "2", "-o", vcd})
                  .code,
              0);
    const std::string sr = path("hello.sr");
    // The dump's time unit is the nanosecond, so keeping every 1000th step samples it at 1 MHz,
    // the rate info reports.
    ASSERT_EQ(shell("sigrok-cli -I vcd:downsample=1000 -i " + vcd + " -o " + sr), 0);

    // Reference reading from the dump at the nominal rate, for comparison with each reading of the
    // session.
    const ToolRun fromDump = run({"decode", "--rate", "9600", "--format", "7E1", vcd});
    ASSERT_EQ(fromDump.code, 0) << fromDump.err;
    // The session is read with no channel named, with the channel's name and with its index; all
    // three must pick the same line.
    for (const char *channel : {"", "txd", "0"}) {
        std::vector<std::string> args{"decode", "--rate", "auto", "--format", "7E1", sr};
        if (*channel)
            args.insert(args.end() - 1, {"--channel", channel});
        const ToolRun got = run(args);
        ASSERT_EQ(got.code, 0) << got.err;
        // Only the first line, with its newline, is checked: the measured rate and, in
        // parentheses, the standard rate decode reads at.
        EXPECT_EQ(got.out.substr(0, got.out.find('\n') + 1), "# rate 9615 (9600)\n");
        EXPECT_EQ(framesOf(got.out), framesOf(fromDump.out)) << channel;
    }
    // A dump read by the core's reader tells its rate the same way, also from standard input.
    std::ifstream file(vcd);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // "-" makes decode read the dump from standard input, given here as the second argument to
    // run.
    const ToolRun piped = run({"decode", "--rate", "auto", "--format", "7E1", "-"}, text);
    ASSERT_EQ(piped.code, 0) << piped.err;
    // The whole output is compared, instants included, because both runs read the same dump; auto
    // rate only adds the rate line before it.
    EXPECT_EQ(piped.out, "# rate 9615 (9600)\n" + fromDump.out);

    const ToolRun info = run({"info", sr});
    ASSERT_EQ(info.code, 0) << info.err;
    // 15080 samples at 1 MHz give the 15080 µs duration; the header lines are checked in this
    // order and in full.
    const std::string head =
        "file: " + sr +
        "\nformat: sigrok session\nsample rate: 1 MHz\nsamples: 15080\n"
        "duration: 15080.000 us\nchannels: 1\n  0 txd: 70 edges, rests at 1, 9615 bit/s "
        "(9600), 12 frames (read)\nread: txd, named like a serial line\n"
        "polarity of txd: rests at 1 (its ends), read as it is\n"
        "rate of txd: 9615 bit/s, standard 9600 bit/s\n"
        "framing of txd: 7E1: 12 frames, parity right in all; read as 8N1 bit 7 would be "
        "the parity\n"
        "frames of txd: 12 at 9600 bit/s 7E1, as decode reads them (0 framing, 0 parity, 0 "
        "break)\n";
    // Compared as a prefix, so the line-quality lines that follow the header do not have to match
    // exactly.
    EXPECT_EQ(info.out.substr(0, head.size()), head);
    // Then the line's quality: a clean line, 104 samples a bit.
    EXPECT_NE(info.out.find("distortion of txd: none to speak of"), std::string::npos) << info.out;
    // 1 MHz divided by 9615 bit/s is 104.0 samples a bit.
    EXPECT_NE(info.out.find("samples per bit of txd: 104.0\n"), std::string::npos) << info.out;
}

TEST_F(LineToolCaptureTest, InfoListsEveryChannel)
{
    // clk stays at 0, D1 starts at 1 and D2 starts at 0; the time unit is 1 µs, so sigrok-cli
    // samples it at 1 MHz.
    std::string text = "$timescale 1 us $end\n$var wire 1 ! clk $end\n$var wire 1 \" D1 $end\n"
                       "$var wire 1 # D2 $end\n$enddefinitions $end\n#0\n0!\n1\"\n0#\n";
    // Odd steps take D1 to 0 and even steps back to 1, giving 12 edges 100 µs apart that end at 1
    // at 1200 µs; 100 µs a bit is the 10000 bit/s info reports.
    for (int i = 1; i <= 12; ++i)
        text += "#" + std::to_string(i * 100) + "\n" + (i % 2 ? "0\"" : "1\"") + "\n";
    // D2 gets its single edge at 1250 µs, and the last time stamp fixes the length at 5000
    // samples.
    text += "#1250\n1#\n#5000\n";
    const std::string sr = path("three.sr");
    // -O srzip writes a sigrok session; no downsampling is asked for, so the 1 µs unit becomes 1
    // MHz.
    ASSERT_EQ(shell("sigrok-cli -I vcd -i " + write("three.vcd", text) + " -o " + sr + " -O srzip"), 0);
    const ToolRun got = run({"info", sr});
    ASSERT_EQ(got.code, 0) << got.err;
    // Two frames: the nearest standard rate, and 8N1 assumed, both said.
    const std::string head =
        "file: " + sr +
        "\nformat: sigrok session\nsample rate: 1 MHz\nsamples: 5000\nduration: 5000.000 us\n"
        "channels: 3\n  0 clk: idle at 0\n  1 D1: 12 edges, rests at 1, 10000 bit/s (9600), 2 "
        "frames (read)\n  2 D2: 1 edge, rests at 1, rate unknown\n"
        "read: D1, the channel that reads the most frames\n"
        "polarity of D1: rests at 1 (its idle stretches), read as it is\n"
        "rate of D1: 10000 bit/s, standard 9600 bit/s\n"
        "rate of D1: told from 10 intervals only, the nearest standard rate taken\n"
        "framing of D1: 8N1 assumed: 2 frames are too few to tell the framing from\n";
    // Compared as a prefix: the channel list, the chosen channel and why, then its polarity, rate
    // and framing.
    EXPECT_EQ(got.out.substr(0, head.size()), head);
    // Naming D2 overrides the choice by most frames: the "(read)" mark moves to it and the reason
    // becomes "as named".
    const ToolRun d2 = run({"info", "--channel", "D2", sr});
    ASSERT_EQ(d2.code, 0) << d2.err;
    EXPECT_NE(d2.out.find("  2 D2: 1 edge, rests at 1, rate unknown (read)\nread: D2, as named\n"),
              std::string::npos)
        << d2.out;
    EXPECT_NE(d2.out.find("rate of D2: unknown: the line has too few edges"), std::string::npos) << d2.out;
    // An idle channel can be named; info says so and does not fail.
    const ToolRun clk = run({"info", "--channel", "0", sr});
    ASSERT_EQ(clk.code, 0) << clk.err;
    EXPECT_NE(clk.out.find("  0 clk: idle at 0 (read)\n"), std::string::npos) << clk.out;
    EXPECT_NE(clk.out.find("read: clk, as named; it never changes level\n"
                           "polarity of clk: rests at 0 (its ends), read inverted\n"
                           "rate of clk: unknown: it never changes level\n"),
              std::string::npos)
        << clk.out;
    // The option may follow the file; a VCD input reports its time unit where a session reports
    // its sample rate.
    const ToolRun dump = run({"info", path("three.vcd"), "--channel", "D1"});
    ASSERT_EQ(dump.code, 0) << dump.err;
    EXPECT_NE(dump.out.find("format: VCD\ntime unit: 1 us\n"), std::string::npos) << dump.out;
    EXPECT_NE(dump.out.find(
                  "  0 clk: idle at 0\n  1 D1: 12 edges, rests at 1, 10000 bit/s (9600), 2 frames (read)\n"),
              std::string::npos)
        << dump.out;
}

TEST_F(LineToolCaptureTest, BadCapturesGiveOneLineAndExitOne)
{
    // A line held at 1 for 100 µs, with no edges at all.
    const std::string still = path("still.sr");
    ASSERT_EQ(shell("sigrok-cli -I vcd -i " +
                    write("still.vcd", "$timescale 1 us $end\n$var wire 1 ! tx $end\n$enddefinitions $end\n"
                                       "#0\n1!\n#100\n") +
                    " -o " + still),
              0);
    const std::string vcd = path("a.vcd");
    // One frame of 0 has two edges: no rate can be told from them.
    ASSERT_EQ(run({"encode", "--rate", "9600", "--format", "8N1", "--hex", "00", "-o", vcd}).code, 0);
    // A CSV with no META line, so it carries no sample rate.
    const std::string csv = write("plain.csv", "tx\n1\n0\n1\n0\n1\n");
    struct Row
    {
        const char *name;
        std::vector<std::string> args;
        int code;
        std::string message;
    };
    // Faults in the capture exit with 1, and usage faults (both --wire and --channel, or no file)
    // exit with 2.
    const Row rows[] = {
        {"not a capture",
         {"info", write("notes.txt", "just words\n")},
         1,
         "is not a capture this program reads"},
        {"no edges", {"info", still}, 1, "never changes level"},
        {"no such channel",
         {"decode", "--rate", "9600", "--format", "8N1", "--channel", "rx", still},
         1,
         "has no logic channel \"rx\" (its channels: tx)"},
        {"too few edges to tell the rate",
         {"decode", "--rate", "auto", "--format", "8N1", vcd},
         1,
         "too few edges to tell its rate"},
        {"CSV without a rate",
         {"info", csv},
         1,
         "does not say its sample rate (0 Hz); give the rate the file "
         "was sampled at with --sample-rate HZ"},
        {"wire and channel", {"info", "--wire", "a", "--channel", "b", vcd}, 2, "give one"},
        {"no file", {"info"}, 2, "info needs a capture file"},
    };
    // Every failure must be one line on standard error, starting "rs232line: ", with nothing on
    // standard output.
    for (const Row &row : rows) {
        const ToolRun got = run(row.args);
        EXPECT_EQ(got.code, row.code) << row.name;
        EXPECT_TRUE(got.out.empty()) << row.name;
        EXPECT_EQ(got.err.rfind("rs232line: ", 0), 0u) << row.name << ": " << got.err;
        EXPECT_EQ(std::count(got.err.begin(), got.err.end(), '\n'), 1) << row.name << ": " << got.err;
        EXPECT_NE(got.err.find(row.message), std::string::npos) << row.name << ": " << got.err;
    }
    // The same CSV reads once a rate is given: its five rows under the caption are five samples at
    // 1 kHz.
    const ToolRun rate = run({"info", "--sample-rate", "1000", csv});
    ASSERT_EQ(rate.code, 0) << rate.err;
    EXPECT_NE(rate.out.find("sample rate: 1 kHz\nsamples: 5\n"), std::string::npos) << rate.out;
}

std::string readText(const std::string &path)
{
    // Binary mode keeps the bytes of the file as they are.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A dump with its levels swapped, as a probe behind an RS232 transceiver records it.
std::string swapped(std::string dump)
{
    // The levels are swapped in three passes through a placeholder: 0 becomes x, 1 becomes 0, then
    // x becomes 1, so "\n0!\n1!" ends as "\n1!\n0!"; swapping directly would leave every change at
    // one level.
    for (std::size_t at = dump.find("\n0!"); at != std::string::npos; at = dump.find("\n0!", at + 1))
        dump[at + 1] = 'x';
    for (std::size_t at = dump.find("\n1!"); at != std::string::npos; at = dump.find("\n1!", at + 1))
        dump[at + 1] = '0';
    for (std::size_t at = dump.find("\nx!"); at != std::string::npos; at = dump.find("\nx!", at + 1))
        dump[at + 1] = '1';
    return dump;
}

TEST_F(LineToolCaptureTest, DecodesCapturesAsTheyCome)
{
    // 7E1 text at 115200 bit/s recorded on the RS232 side (idle at 0), sampled at 2 MHz: decode tells
    // the rate, reads it inverted and tells the framing, and reads what the line as sent reads.
    const std::string vcd = path("sent.vcd");
    // 33 characters give the 33 frames the format line counts.
    ASSERT_EQ(run({"encode", "--rate", "115200", "--format", "7E1", "--text",
                   "Temperature 21.5 C, humidity 40 %", "--idle", "3", "--lead", "30", "-o", vcd})
                  .code,
              0);
    const std::string sr = path("rs232.sr");
    // downsample=500 turns the nanosecond dump into 2 MHz samples.
    ASSERT_EQ(shell("sigrok-cli -I vcd:downsample=500 -i " + write("rs232.vcd", swapped(readText(vcd))) +
                    " -o " + sr),
              0);
    const ToolRun sent = run({"decode", "--rate", "115200", "--format", "7E1", vcd});
    ASSERT_EQ(sent.code, 0) << sent.err;

    const ToolRun got = run({"decode", "--rate", "auto", "--format", "auto", sr});
    ASSERT_EQ(got.code, 0) << got.err;
    std::istringstream lines(got.out);
    std::string rate, inverted, format;
    // The first three lines are notes in a fixed order: the rate, the inversion, then the framing.
    std::getline(lines, rate);
    std::getline(lines, inverted);
    std::getline(lines, format);
    // Only the start of the rate is fixed, since the measured rate can differ in its last digits;
    // the standard rate in parentheses must be exact.
    EXPECT_EQ(rate.rfind("# rate 1152", 0), 0u) << rate;
    EXPECT_NE(rate.find("(115200)"), std::string::npos) << rate;
    EXPECT_EQ(inverted, "# inverted: the line rests at 0");
    EXPECT_EQ(format, "# format 7E1: 33 frames, parity right in all; read as 8N1 bit 7 would be the parity");
    EXPECT_EQ(framesOf(got.out), framesOf(sent.out));

    // Read as it is, it is garbage; --invert yes on the line as sent is the same garbage.
    const ToolRun asIs = run({"decode", "--rate", "115200", "--format", "7E1", "--invert", "no", sr});
    ASSERT_EQ(asIs.code, 0) << asIs.err;
    EXPECT_EQ(asIs.out.find("# inverted"), std::string::npos);
    // Read without inversion, the values differ from the line as sent.
    EXPECT_NE(framesOf(asIs.out), framesOf(sent.out));
    // Forcing inversion on the dump as sent prints the note with "(--invert yes)" as the first
    // line of the output.
    const ToolRun forced = run({"decode", "--rate", "115200", "--format", "7E1", "--invert", "yes", vcd});
    EXPECT_EQ(forced.out.rfind("# inverted: the line rests at 0 (--invert yes)\n", 0), 0u) << forced.out;
    // An --invert value other than the two shown here is a usage error with exit code 2.
    EXPECT_EQ(run({"decode", "--rate", "115200", "--invert", "maybe", sr}).code, 2);
    // Without --format, 8N1.
    const ToolRun plain = run({"decode", "--rate", "115200", sr});
    ASSERT_EQ(plain.code, 0) << plain.err;
    EXPECT_EQ(framesOf(plain.out), framesOf(run({"decode", "--rate", "115200", "--format", "8N1", sr}).out));

    const ToolRun info = run({"info", sr});
    ASSERT_EQ(info.code, 0) << info.err;
    EXPECT_NE(info.out.find("polarity of txd: rests at 0 (its idle stretches), read inverted\n"),
              std::string::npos)
        << info.out;
    EXPECT_NE(info.out.find("framing of txd: 7E1: 33 frames"), std::string::npos) << info.out;
}

TEST_F(LineToolCaptureTest, AnIdleChannelIsListedAndReadWhenNamed)
{
    // rx never moves and is listed first; tx carries the bytes. Unnamed, tx is read (also from standard
    // input); named, rx is read and said to be idle; its rate cannot be told.
    const std::string one = readText([&] {
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns
        // void and this lambda returns the path.
        const std::string vcd = path("one.vcd");
        EXPECT_EQ(run({"encode", "--rate", "9600", "--format", "8N1", "--text", "OK\r\n", "-o", vcd}).code,
                  0);
        return vcd;
    }());
    std::string two = one;
    // 22 is the length of the txd declaration; rx gets a new identifier and is declared first, so
    // it becomes channel 0.
    two.replace(two.find("$var wire 1 ! txd $end"), 22, "$var wire 1 \" rx $end\n$var wire 1 ! tx $end");
    // 10 is the length of "$dumpvars\n"; rx gets its first value, 1, and never changes after it.
    two.replace(two.find("$dumpvars\n"), 10, "$dumpvars\n1\"\n");
    const std::string file = write("two.vcd", two);
    // "OK\r\n" is four frames; with no channel named, the idle rx is passed over for tx.
    const ToolRun chosen = run({"decode", "--rate", "auto", file});
    ASSERT_EQ(chosen.code, 0) << chosen.err;
    EXPECT_NE(chosen.out.find("frames 4, framing 0"), std::string::npos) << chosen.out;
    const ToolRun piped = run({"decode", "--rate", "auto", "-"}, two);
    EXPECT_EQ(piped.out, chosen.out);

    const ToolRun idle = run({"decode", "--rate", "9600", "--channel", "rx", file});
    ASSERT_EQ(idle.code, 0) << idle.err;
    // A named idle channel still decodes at a given rate: a note first, zero frames and exit code
    // 0.
    EXPECT_EQ(idle.out.rfind("# channel rs232line.rx never changes level\n", 0), 0u) << idle.out;
    EXPECT_NE(idle.out.find("frames 0,"), std::string::npos) << idle.out;
    // Index 0 is rx; an automatic rate needs edges, so this fails with exit code 1 and nothing on
    // standard output.
    const ToolRun noRate = run({"decode", "--rate", "auto", "--channel", "0", file});
    EXPECT_EQ(noRate.code, 1);
    EXPECT_TRUE(noRate.out.empty());
    EXPECT_NE(noRate.err.find("channel rs232line.rx never changes level, so its rate cannot be told"),
              std::string::npos)
        << noRate.err;
    const ToolRun info = run({"info", file});
    ASSERT_EQ(info.code, 0) << info.err;
    // tx's 26 edges carry the four frames.
    EXPECT_NE(info.out.find("  0 rs232line.rx: idle at 1\n  1 rs232line.tx: 26 edges"), std::string::npos)
        << info.out;
}

TEST_F(LineToolCaptureTest, DistortedLinesReadWithNothingNamed)
{
    // Lines encode makes as benches distort them, read with the rate and the framing left to the tool:
    // every byte as sent, and info measures the distortion the line was made with.
    const std::string text = "The quick brown fox jumps over the lazy dog 0123456789";
    struct Case
    {
        const char *rate, *format, *distortion, *jitter, *sampleRate;
    };
    // Four benches with different rates, framings, distortion signs, jitter and sample rates; a
    // negative distortion shortens the 0 pulses.
    for (const Case &c :
         {Case{"31250", "8N1", "6.6", "0.5", "1000000"}, Case{"115200", "7E1", "12", "2", "24000000"},
          Case{"921600", "8N1", "-8", "3", "100000000"}, Case{"1200", "8O2", "15", "1.5", "1000000"}}) {
        SCOPED_TRACE(std::string(c.rate) + " " + c.format);
        const std::string vcd = path(std::string("bench") + c.rate + ".vcd");
        const ToolRun made = run({"encode", "--rate", c.rate, "--format", c.format, "--text", text,
                                  "--distortion", c.distortion, "--jitter", c.jitter, "--seed", "5",
                                  "--sample-rate", c.sampleRate, "-o", vcd});
        ASSERT_EQ(made.code, 0) << made.err;
        // An unimpaired line with the same text, rate and framing gives the frames the distorted
        // line must match.
        const ToolRun sent =
            run({"encode", "--rate", c.rate, "--format", c.format, "--text", text, "-o", path("clean.vcd")});
        ASSERT_EQ(sent.code, 0);
        const ToolRun clean = run({"decode", "--rate", c.rate, "--format", c.format, path("clean.vcd")});
        const ToolRun got = run({"decode", "--rate", "auto", "--format", "auto", vcd});
        ASSERT_EQ(got.code, 0) << got.err;
        // The standard rate in parentheses must equal the rate the line was made at, since none is
        // given to decode.
        EXPECT_NE(got.out.find(std::string("(") + c.rate + ")\n"), std::string::npos) << got.out;
        EXPECT_NE(got.out.find(std::string("# format ") + c.format + ":"), std::string::npos) << got.out;
        EXPECT_EQ(framesOf(got.out), framesOf(clean.out));

        const ToolRun info = run({"info", vcd});
        ASSERT_EQ(info.code, 0) << info.err;
        const auto at = info.out.find("distortion of rs232line.txd: the 0 pulses are ");
        ASSERT_NE(at, std::string::npos) << info.out;
        // The number after the '(' that follows the distortion text is its share of a bit in
        // percent; it must come within 1 of the distortion the line was made with.
        const double share = std::stod(info.out.substr(info.out.find('(', at) + 1));
        EXPECT_NEAR(share, std::abs(std::stod(c.distortion)), 1.0) << info.out;
        // The sign of the distortion decides whether the 0 pulses are reported shorter or longer.
        EXPECT_NE(
            info.out.find(c.distortion[0] == '-' ? "% of a bit) shorter and" : "% of a bit) longer and", at),
            std::string::npos)
            << info.out;
        // One frame per character of the text, read at the rate the line was made at.
        EXPECT_NE(info.out.find("frames of rs232line.txd: " + std::to_string(text.size()) + " at " + c.rate),
                  std::string::npos)
            << info.out;
        EXPECT_NE(info.out.find("margin of rs232line.txd: every sample instant at least "), std::string::npos)
            << info.out;
    }
}

TEST_F(LineToolCaptureTest, JunkFramesAndShortCapturesStillDecode)
{
    // A frame or two: decoded at the nearest standard rate, 8N1 assumed and said.
    const std::string two = path("two.vcd");
    // "OK" at 57600 bit/s gives two frames, 4F and 4B: too few to tell the framing from, so 8N1 is
    // assumed.
    ASSERT_EQ(
        run({"encode", "--rate", "57600", "--format", "8N1", "--text", "OK", "--idle", "3", "-o", two}).code,
        0);
    const ToolRun got = run({"decode", "--rate", "auto", "--format", "auto", two});
    ASSERT_EQ(got.code, 0) << got.err;
    EXPECT_NE(got.out.find("(57600)\n"), std::string::npos) << got.out;
    EXPECT_NE(got.out.find("# format 8N1 assumed: 2 frames are too few to tell the framing from\n"),
              std::string::npos)
        << got.out;
    // framesOf keeps the totals line whole, which is why it ends the expected list.
    EXPECT_EQ(framesOf(got.out), (std::vector<std::string>{"4F\tok", "4B\tok",
                                                           "frames 2, framing 0, parity 0, noise 0, break 0, "
                                                           "false-starts 0"}));

    // Frames with framing errors among good ones: the framing that reads the most, its errors counted, and
    // every frame printed.
    const std::string vcd = path("junk.vcd");
    // Four "status ok" with "; " between them are 42 characters; --idle 14 makes each frame start
    // 24 bits after the last.
    std::vector<std::string> args{
        "encode", "--rate", "9600", "--format", "8N1", "--text", "status ok; status ok; status ok; status ok",
        "--idle", "14",     "-o",   vcd};
    // After some frames, junk in the idle time: a 0 bit, a 1 bit and ten 0 bits, ending 0.3 bit before the
    // next frame, where the stop sample of every reading from 5 to 10 bits finds a 0.
    const double T = 1e6 / 9600;
    for (int frame : {5, 20, 35}) {
        // Frame k starts at (1 + 24k)·T and its stop bit ends 10 bits later; for frame 5 that is
        // 131·T, about 13645.8 µs.
        const double end = T * (1 + frame * 24.0 + 10);
        // Inserted before "-o" and the file. The first glitch is a 0 bit from end + 1.7T; a 1 bit
        // follows, then ten 0 bits from end + 3.7T to end + 13.7T, 0.3T before the next frame at
        // end + 14T.
        args.insert(args.end() - 2, {"--glitch", std::to_string(end + 1.7 * T) + ":" + std::to_string(T)});
        args.insert(args.end() - 2,
                    {"--glitch", std::to_string(end + 3.7 * T) + ":" + std::to_string(10 * T)});
    }
    ASSERT_EQ(run(args).code, 0);
    const ToolRun junk = run({"decode", "--rate", "auto", "--format", "auto", vcd});
    ASSERT_EQ(junk.code, 0) << junk.err;
    // The junk adds three frames to the 42, each with a framing error.
    EXPECT_NE(junk.out.find("# format 8N1: 45 frames"), std::string::npos) << junk.out;
    EXPECT_NE(junk.out.find(", 3 framing errors"), std::string::npos) << junk.out;
    EXPECT_NE(junk.out.find("frames 45, framing 3"), std::string::npos) << junk.out;
}

TEST_F(LineToolCaptureTest, ReadsCsvAsSigrokWritesIt)
{
    // sigrok-cli's CSV output: comments, a META line with the rate, a caption line; read with nothing named
    // and the channel's own name kept.
    const std::string vcd = path("line.vcd");
    const std::string text = "CSV from sigrok-cli, byte for byte";
    ASSERT_EQ(
        run({"encode", "--rate", "19200", "--format", "8N1", "--text", text, "--idle", "1", "-o", vcd}).code,
        0);
    const std::string csv = path("line.csv");
    // -O csv writes sigrok-cli's CSV at 1 MHz, given downsample=1000 on the nanosecond dump.
    ASSERT_EQ(shell("sigrok-cli -I vcd:downsample=1000 -i " + vcd + " -O csv -o " + csv), 0);
    // Without the META line the file would take the no-sample-rate path and the test would check
    // the wrong case.
    ASSERT_NE(readText(csv).find("META samplerate"), std::string::npos) << readText(csv).substr(0, 300);
    const ToolRun got = run({"decode", "--rate", "auto", "--format", "auto", csv});
    ASSERT_EQ(got.code, 0) << got.err;
    const ToolRun sent = run({"decode", "--rate", "19200", "--format", "8N1", vcd});
    EXPECT_EQ(framesOf(got.out), framesOf(sent.out));
    const ToolRun info = run({"info", csv});
    ASSERT_EQ(info.code, 0) << info.err;
    EXPECT_NE(info.out.find("sample rate: 1 MHz\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("  0 txd: "), std::string::npos) << info.out;
    // The CSV caption keeps the channel's name, so it can be chosen by that name.
    EXPECT_EQ(run({"decode", "--rate", "auto", "--channel", "txd", csv}).code, 0);
}

TEST_F(LineToolCaptureTest, AWireUnderSeveralScopesAnswersToEachName)
{
    // A simulator's dump: the testbench's tx and rx are the design's tx and rx under the same identifiers,
    // so each answers to any of its names; another scope's tx is another wire, and "tx" alone is
    // ambiguous between the two, listing only those.
    const std::string vcd = path("sim.vcd");
    ASSERT_EQ(run({"encode", "--rate", "9600", "--format", "8N1", "--text", "OK\r\n", "-o", vcd}).code, 0);
    std::string dump = readText(vcd);
    // The top scope becomes tb with tx on '!' and rx on '%', and the dut scope opens inside it.
    dump.replace(
        dump.find("$scope module rs232line $end"), std::string("$scope module rs232line $end").size(),
        "$scope module tb $end\n$var wire 1 ! tx $end\n$var wire 1 % rx $end\n$scope module dut $end");
    // dut's tx and rx reuse '!' and '%'; dut closes, and scope "other" holds a tx on '&'; the
    // dump's own $upscope then closes tb, so that tx is tb.other.tx.
    dump.replace(dump.find("$var wire 1 ! txd $end"), std::string("$var wire 1 ! txd $end").size(),
                 "$var wire 1 ! tx $end\n$var wire 1 % rx $end\n$upscope $end\n$scope module other $end\n"
                 "$var wire 1 & tx $end\n$upscope $end");
    // The new wires rest at 1 and never change; only '!' carries the frames.
    dump.replace(dump.find("$dumpvars\n"), 10, "$dumpvars\n1%\n1&\n");
    const std::string file = write("sim2.vcd", dump);
    // tb.tx and tb.dut.tx share identifier '!', so either name reads the same four frames.
    for (const char *name : {"tb.tx", "tb.dut.tx"}) {
        const ToolRun got = run({"decode", "--rate", "9600", "--channel", name, file});
        ASSERT_EQ(got.code, 0) << name << ": " << got.err;
        EXPECT_NE(got.out.find("frames 4, framing 0"), std::string::npos) << got.out;
    }
    // "rx" alone matches tb.rx and tb.dut.rx, which are one wire, so it is not ambiguous.
    const ToolRun rx = run({"decode", "--rate", "9600", "--channel", "rx", file});
    EXPECT_EQ(rx.code, 0) << rx.err;
    const ToolRun tx = run({"decode", "--rate", "9600", "--channel", "tx", file});
    // "tx" matches '!' and '&', two wires, so decode refuses with exit code 1 and lists one name
    // for each wire.
    EXPECT_EQ(tx.code, 1);
    EXPECT_NE(tx.err.find("name one of: tb.tx, tb.other.tx"), std::string::npos) << tx.err;
}

} // namespace
} // namespace rs232::cli
