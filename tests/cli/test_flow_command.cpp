// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

// rs232line flow: one line per byte with its fate, the totals, and its errors.

#include "cli/line_tool.h"
#include "support/tool_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rs232::cli {
namespace {

std::size_t count(const std::string &text, const std::string &word)
{
    std::size_t n = 0;
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++n;
    return n;
}

TEST(FlowCommand, PrintsEveryByteWithItsArrivalAndFateThenTheTotals)
{
    // Two bytes below the trigger level: the timeout fetches them. At 9600 bit/s a stop bit's middle is
    // 9.5 bit times after its start bit.
    const ToolRun two = run({"flow", "--rate", "9600", "--hex", "41 42", "--latency", "50"});
    ASSERT_EQ(two.code, 0) << two.err;
    EXPECT_EQ(two.out, "0\t41\t989.583\treceived\n"
                       "1\t42\t2031.250\treceived\n"
                       "# received 2, overrun 0, overflow 0, stalled 0.000, throughput 985\n");
    EXPECT_TRUE(two.err.empty());

    // 115 200 bit/s 8N1 with trigger 14: the FIFO allows 260 us.
    const std::vector<std::string> base{"flow",     "--rate", "115200",
                                        "--format", "8N1",    "--fifo",
                                        "16",       "--text", "0123456789abcdefghijklmnopqrstuvwxyz"};
    auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = base;
        args.insert(args.end(), extra.begin(), extra.end());
        return run(args);
    };
    const ToolRun inTime = with({"--trigger", "14", "--latency", "250"});
    ASSERT_EQ(inTime.code, 0) << inTime.err;
    EXPECT_EQ(count(inTime.out, "\treceived\n"), 36u);
    EXPECT_NE(inTime.out.find("# received 36, overrun 0, overflow 0, "), std::string::npos);
    const ToolRun late = with({"--trigger", "14", "--latency", "270"});
    ASSERT_EQ(late.code, 0);
    EXPECT_GT(count(late.out, "\toverrun\n"), 0u);
    EXPECT_EQ(late.out.find("# received 36,"), std::string::npos);
    // Hardware flow control holds the transmitter instead, and says for how long.
    const ToolRun held = with({"--latency", "270", "--flow", "rtscts-auto"});
    EXPECT_NE(held.out.find("# received 36, overrun 0, overflow 0, stalled "), std::string::npos) << held.out;
    EXPECT_EQ(held.out.find("stalled 0.000"), std::string::npos);
    // A program that reads nothing for 10 ms and a 16-byte buffer: without flow control the 20 bytes past
    // it are lost; RTS/CTS by the driver at 12:4 with a one-byte transmit FIFO lets only the byte already
    // started go after RTS drops, and loses none.
    const ToolRun driver = with({"--flow", "rtscts", "--tx-fifo", "1", "--trigger", "1", "--latency", "20",
                                 "--buffer", "16", "--water", "12:4", "--stall", "10000"});
    ASSERT_EQ(driver.code, 0) << driver.err;
    EXPECT_NE(driver.out.find("# received 36, overrun 0, overflow 0, "), std::string::npos) << driver.out;
    const ToolRun none = with({"--trigger", "1", "--latency", "20", "--buffer", "16", "--stall", "10000"});
    EXPECT_EQ(count(none.out, "\toverflow\n"), 20u);
}

TEST(FlowCommand, AReaderOfZeroStallsThenTakesEverythingAtOnce)
{
    // 36 bytes at 115 200 bit/s are all in within 3.2 ms; a 16-byte buffer keeps 16 of them while the
    // program stalls. A pace of 0 stalls 10 ms unless told otherwise; without --reader the program
    // keeps up.
    const struct
    {
        std::vector<std::string> reader;
        std::size_t lost;
    } cases[] = {
        {{}, 0},
        {{"--reader", "0"}, 20},
        {{"--reader", "0", "--stall", "0"}, 0},
        // By 2 ms the handler has brought 22 bytes: 6 found the buffer full; then the program keeps up.
        {{"--reader", "0", "--stall", "2000"}, 6},
        {{"--stall", "10000"}, 20},
        {{"--reader", "100000"}, 0},
    };
    for (const auto &c : cases) {
        std::vector<std::string> args{"flow",      "--text",   "0123456789abcdefghijklmnopqrstuvwxyz",
                                      "--trigger", "1",        "--latency",
                                      "20",        "--buffer", "16"};
        args.insert(args.end(), c.reader.begin(), c.reader.end());
        const ToolRun r = run(args);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(count(r.out, "\toverflow\n"), c.lost) << testing::PrintToString(c.reader);
    }
}

TEST(FlowCommand, PrintsTheRunsEventsInTheirOrder)
{
    // Two bytes to a one-byte FIFO with hardware flow control: RTS drops at each byte's arrival and
    // rises when the handler, 100 us later, has emptied the FIFO; the second byte waits for it.
    const ToolRun events = run({"flow", "--rate", "9600", "--hex", "41 42", "--fifo", "1", "--latency", "100",
                                "--flow", "rtscts-auto", "--reader", "0", "--stall", "3000", "--events"});
    ASSERT_EQ(events.code, 0) << events.err;
    EXPECT_EQ(events.out, "0.000\tstart\t0\t-\t0\t0\t1\n"
                          "989.583\tarrival\t0\t-\t1\t0\t1\n"
                          "989.583\tinterrupt-trigger\t-\t-\t1\t0\t1\n"
                          "989.583\trts\t-\t-\t1\t0\t0\n"
                          "1041.667\theld\t1\t-\t1\t0\t0\n"
                          "1089.583\thandler\t-\t1\t0\t1\t0\n"
                          "1089.583\trts\t-\t-\t0\t1\t1\n"
                          "1089.583\tstart\t1\t-\t0\t1\t1\n"
                          "2079.167\tarrival\t1\t-\t1\t1\t1\n"
                          "2079.167\tinterrupt-trigger\t-\t-\t1\t1\t1\n"
                          "2079.167\trts\t-\t-\t1\t1\t0\n"
                          "2179.167\thandler\t-\t1\t0\t2\t0\n"
                          "2179.167\trts\t-\t-\t0\t2\t1\n"
                          "3000.000\tread\t-\t2\t0\t0\t1\n");
}

TEST(FlowCommand, NotesFlowCharactersInTheDataUnderXonXoff)
{
    const ToolRun xon = run({"flow", "--hex", "41 13 11", "--flow", "xonxoff"});
    ASSERT_EQ(xon.code, 0);
    EXPECT_NE(xon.err.find("2 data bytes are 11 or 13"), std::string::npos) << xon.err;
    EXPECT_TRUE(run({"flow", "--hex", "41 13 11"}).err.empty());
}

TEST(FlowCommand, BadArgumentsGiveOneLineAndExitCodeTwo)
{
    const struct
    {
        std::vector<std::string> args;
        const char *says;
    } cases[] = {
        {{"flow", "--hex", "41", "--fifo", "32"}, "--fifo must be 1, 16 or 64"},
        {{"flow", "--hex", "41", "--fifo", "16", "--trigger", "32"},
         "--trigger of a 16-byte FIFO must be 1, 4, 8, 14"},
        {{"flow", "--hex", "41", "--fifo", "1", "--trigger", "4"}, "must be 1, not 4"},
        {{"flow", "--hex", "41", "--water", "300:10"}, "0 <= LOW < HIGH <= the buffer (256)"},
        {{"flow", "--hex", "41", "--water", "10:20"}, "--water needs"},
        {{"flow", "--hex", "41", "--flow", "rts"}, "--flow must be none, rtscts, rtscts-auto or xonxoff"},
        {{"flow", "--hex", "41", "--tx-fifo", "8"}, "--tx-fifo must be 1 or 16"},
        {{"flow", "--hex", "41", "--latency", "-5"}, "--latency must be 0 to 1000000 us"},
        {{"flow", "--hex", "41", "--buffer", "2.5"}, "--buffer takes a whole number"},
        {{"flow", "--hex", "41", "--repeat", "70000"}, "--repeat takes a whole number from 1 to 65536"},
        {{"flow", "--hex", "41", "--repeat", "40000", "--text", "ab"}, "exactly one of"},
        {{"flow", "--hex", "41 42", "--repeat", "40000"}, "at most 65536 bytes"},
        {{"flow"}, "exactly one of --text, --hex and --file"},
        {{"flow", "--hex", "41", "capture.vcd"}, "flow takes no file name"},
    };
    for (const auto &c : cases) {
        const ToolRun r = run(c.args);
        EXPECT_EQ(r.code, 2) << c.says;
        EXPECT_TRUE(r.out.empty()) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(count(r.err, "\n"), 1u) << r.err;
    }
    const ToolRun help = run({"flow", "--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("rs232line flow"), std::string::npos);
    EXPECT_NE(help.out.find("At one instant things happen in this order"), std::string::npos);
}

} // namespace
} // namespace rs232::cli
