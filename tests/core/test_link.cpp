// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/link.h"
#include "core/sim_charts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace rs232 {
namespace {

using enum ParityMode;

// Settings for one channel at the given speed and parity. The byte goes in through setDataByte
// rather than a field, and every other setting keeps its default, so the rows below differ only
// where they say.
ChannelSettings channel(int speed, ParityMode parity = None, int dataByte = 0x55)
{
    ChannelSettings settings;
    settings.speed = speed;
    settings.parity = parity;
    setDataByte(settings, dataByte);
    return settings;
}

// Takes the settings by value so it can wrap channel() in place, as in with(channel(9600), true,
// true), and returns the copy with the sending and handshake flags set.
ChannelSettings with(ChannelSettings settings, bool sending, bool handshake)
{
    settings.sending = sending;
    settings.handshake = handshake;
    return settings;
}

// The first count cells as a text of digits, "0101010101", so that a mismatch reads at a glance.
std::string levelsOf(const FrameCells &frame, unsigned count)
{
    std::string levels;
    // Reads cells past cellCount as well, which is how the 11-digit rows show the cell after a
    // 10-cell frame: 0 for a sent frame without parity, 1 for a silent line.
    for (unsigned k = 0; k < count; ++k)
        levels += static_cast<char>('0' + frame.cells[k]);
    return levels;
}

// ---- Sending ---------------------------------------------------------------------------------------

struct SentCase
{
    // name becomes the gtest name suffix through the lambda below, so it must stay unique and made
    // of letters, digits and underscores.
    const char *name;
    ChannelSettings settings;
    bool partnerHandshake;
    // codeBefore is passed to buildSentCells as the earlier parity code, and codeAfter is what
    // parityCode must hold. The rows show that parity None keeps codeBefore, while Fixed0, Fixed1,
    // Even and Odd give 0, 1, 2 and 3 whether or not the frame is sent.
    int codeBefore;
    std::string cells; // all 11
    // 10 without parity (start, 8 data, stop) and 11 with a parity cell.
    unsigned cellCount;
    int codeAfter;
};

// gtest finds this overload by argument-dependent lookup and prints the row's name in failure
// messages instead of the struct's bytes.
void PrintTo(const SentCase &row, std::ostream *out)
{
    *out << row.name;
}

class BuildSentCellsTest : public testing::TestWithParam<SentCase>
{
};

TEST_P(BuildSentCellsTest, BuildsTheFrameAndRemembersTheParityCode)
{
    const SentCase &row = GetParam();
    // The second argument is the partner's handshake. In the rows a channel whose own handshake is
    // on sends only if the partner's is on too, while the partner's handshake alone does not stop
    // it.
    const SentFrame sent = buildSentCells(row.settings, row.partnerHandshake, row.codeBefore);
    EXPECT_EQ(sent.cells.cellCount, row.cellCount);
    // For 0x55 the data cells run least significant bit first, 1,0,1,0,1,0,1,0, after the 0 start
    // cell. Its four 1 bits give an even parity cell of 0 and an odd one of 1, then the stop cell
    // 1, hence 01010101001 and 01010101011.
    EXPECT_EQ(levelsOf(sent.cells, 11), row.cells);
    EXPECT_EQ(sent.parityCode, row.codeAfter);
}

// Byte 0x55 unless stated.
// clang-format off
const SentCase SentCases[] = {
    // name, settings, partner's handshake, code before, the 11 cells, cellCount, code after
    {"no_parity_keeps_earlier_code", channel(9600),                          false, 3, "01010101010", 10, 3},
    {"fixed0",                       channel(9600, Fixed0),                  false, 3, "01010101001", 11, 0},
    {"fixed1",                       channel(9600, Fixed1),                  false, 3, "01010101011", 11, 1},
    {"even",                         channel(9600, Even),                    false, 0, "01010101001", 11, 2},
    {"odd",                          channel(9600, Odd),                     false, 0, "01010101011", 11, 3},
    {"msb_of_128_goes_last",         channel(9600, None, 128),               false, 0, "00000000110", 10, 0},
    {"sending_off_keeps_code",       with(channel(9600, Odd), false, false), false, 0, "11111111111", 11, 3},
    {"own_handshake_alone_silences", with(channel(9600, Even), true, true),  false, 1, "11111111111", 11, 2},
    {"both_handshakes_send",         with(channel(9600), true, true),        true,  0, "01010101010", 10, 0},
    {"partner_handshake_alone",      channel(9600),                          true,  0, "01010101010", 10, 0},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Frames, BuildSentCellsTest, testing::ValuesIn(SentCases),
                         [](const testing::TestParamInfo<SentCase> &info) {
                             // Names each instantiated test after its row, e.g.
                             // Frames/BuildSentCellsTest.BuildsTheFrameAndRemembersTheParityCode/fixed0.
                             return std::string(info.param.name);
                         });

// ---- Frame trace -----------------------------------------------------------------------------------

constexpr TraceRow SentRow{.offset = 0.0, .leftEdge = -IdleMargin, .low = 3.1, .high = 3.9};

// Frame points carry the colour of their segment, while the handshake points further down carry
// none.
SignalPoint pt(double x, double y, FrameSegment segment)
{
    return {x, y, segmentColour(segment)};
}

// Each point sits at the end of a cell and holds that cell's level, 3.1 for 0 and 3.9 for 1, so
// the line is drawn as steps. The trace opens with idle points at the left edge (-IdleMargin, here
// -50) and at the offset 0, and it closes with an idle point 50 past the last cell end.
TEST(FrameTrace, FrameWithStartBitFollowsTheCellEnds)
{
    const ChannelTiming timing = deriveTiming(channel(9600));
    const FrameCells cells = buildSentCells(channel(9600), false, 0).cells;
    const auto &e = timing.cellEnds;
    using enum FrameSegment;
    const std::vector<SignalPoint> expected = {
        pt(-50, 3.9, Idle),       pt(0, 3.9, Idle),    pt(e[0], 3.1, Start), pt(e[1], 3.9, Data),
        pt(e[2], 3.1, Data),      pt(e[3], 3.9, Data), pt(e[4], 3.1, Data),  pt(e[5], 3.9, Data),
        pt(e[6], 3.1, Data),      pt(e[7], 3.9, Data), pt(e[8], 3.1, Data),  pt(e[9], 3.9, Stop),
        pt(e[9] + 50, 3.9, Idle),
    };
    const std::vector<SignalPoint> trace = FrameTrace(cells, timing, SentRow);
    EXPECT_EQ(trace, expected);
    // The chart closes every row at its axis end: 14 points on the chart.
    EXPECT_EQ(trace.size() + 1, 14u);
}

// Odd parity makes 11 cells, so the trace grows to 14 points: two idle points, 11 cell ends and
// the idle tail. Index 11 is the parity cell at cellEnds[9], high because 0x55 has an even number
// of 1 bits.
TEST(FrameTrace, ParityCellAndStopCellTakeTheirOwnColours)
{
    const ChannelSettings settings = channel(9600, Odd);
    const ChannelTiming timing = deriveTiming(settings);
    const std::vector<SignalPoint> trace =
        FrameTrace(buildSentCells(settings, false, 0).cells, timing, SentRow);
    ASSERT_EQ(trace.size(), 14u);
    EXPECT_EQ(trace[11], pt(timing.cellEnds[9], 3.9, FrameSegment::Parity));
    EXPECT_EQ(trace[12], pt(timing.cellEnds[10], 3.9, FrameSegment::Stop));
    EXPECT_EQ(trace[13], pt(timing.cellEnds[10] + 50, 3.9, FrameSegment::Idle));
}

// A received frame is drawn with the receiver's layout: its stop cell keeps the stop colour even when low.
TEST(FrameTrace, StopCellReadingZeroIsDrawnLowInStopColour)
{
    // The timing is derived for a 10-cell layout, so cell 9 is the stop cell and gets the Stop
    // colour even though the level received there is 0.
    const ChannelTiming timing = deriveTiming(channel(9600));
    FrameCells received;
    received.cells = {0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0};
    EXPECT_EQ(FrameTrace(received, timing, SentRow)[11], pt(timing.cellEnds[9], 3.1, FrameSegment::Stop));
}

// makeIdle leaves no start bit, so no cell points appear. The line stays high from the left edge
// through the offset to where a frame's idle tail would end, cellEnds[9] + 50, shifted by the
// offset.
TEST(FrameTrace, WithoutStartBitIsOneFlatIdleLine)
{
    const ChannelTiming timing = deriveTiming(channel(9600));
    FrameCells idle;
    makeIdle(idle);
    const TraceRow row{.offset = 312.5, .leftEdge = -100, .low = 1.1, .high = 1.9};
    const std::vector<SignalPoint> expected = {
        pt(-100, 1.9, FrameSegment::Idle), pt(312.5, 1.9, FrameSegment::Idle),
        pt((timing.cellEnds[9] + 50) + 312.5, 1.9, FrameSegment::Idle)};
    const std::vector<SignalPoint> trace = FrameTrace(idle, timing, row);
    EXPECT_EQ(trace, expected);
    // Three points plus the chart's closing point make four.
    EXPECT_EQ(trace.size() + 1, 4u);
}

TEST(FrameTrace, OffsetMovesTheFrameButNotTheLeftEdge)
{
    const ChannelTiming timing = deriveTiming(channel(9600));
    const FrameCells cells = buildSentCells(channel(9600), false, 0).cells;
    const TraceRow shifted{.offset = 312.5, .leftEdge = -100, .low = 3.1, .high = 3.9};
    const std::vector<SignalPoint> base = FrameTrace(cells, timing, SentRow);
    const std::vector<SignalPoint> moved = FrameTrace(cells, timing, shifted);
    ASSERT_EQ(base.size(), moved.size());
    // Only the first point stays at leftEdge. Every later point moves by exactly the offset and
    // keeps its level and colour.
    EXPECT_EQ(moved[0].x, -100);
    for (std::size_t i = 1; i < base.size(); ++i) {
        EXPECT_EQ(moved[i].x, base[i].x + 312.5) << i;
        EXPECT_EQ(moved[i].y, base[i].y) << i;
        EXPECT_EQ(moved[i].colour, base[i].colour) << i;
    }
}

// ---- Handshake -------------------------------------------------------------------------------------

SignalPoint at(double x, double y)
{
    // Handshake lines belong to no frame segment, so their points carry no colour.
    return {x, y, std::nullopt};
}

struct HandshakeCase
{
    const char *name;
    bool handshake1, handshake2;
    bool sends1, sends2;       // the channel's frame has a start bit
    bool receives1, receives2; // the channel's receiver saw a start bit
    // These are the expected traces. As with frames, each point carries the level of the stretch
    // that ends at it: RTS runs between 5.1 and 5.9, CTS between 4.1 and 4.9.
    std::vector<SignalPoint> rts, cts;
};

void PrintTo(const HandshakeCase &row, std::ostream *out)
{
    *out << row.name;
}

// Both channels sending, so that only the handshake decides; E is the default handshake axis end.
constexpr double E = 1141.6666666666667;

class HandshakeTest : public testing::TestWithParam<HandshakeCase>
{
};

TEST_P(HandshakeTest, DecidesWhoSendsAndReceivesAndDrawsTheLines)
{
    const HandshakeCase &row = GetParam();
    // Both parity codes start at 0, and only the handshake flags vary between rows.
    const LinkRun run =
        runLink(with(channel(9600), true, row.handshake1), with(channel(9600), true, row.handshake2), 0, 0);
    // A channel sends when its sent cell 0 is the low start bit and receives when its received
    // cell 0 is low. In channel1_alone neither receiver reads a start bit: channel 1 waits for its
    // partner's handshake, and channel 2 hears only channel 1's idle line.
    EXPECT_EQ(run.channel(1).sentCells.cells[0] == 0, row.sends1);
    EXPECT_EQ(run.channel(2).sentCells.cells[0] == 0, row.sends2);
    EXPECT_EQ(run.channel(1).receivedCells.cells[0] == 0, row.receives1);
    EXPECT_EQ(run.channel(2).receivedCells.cells[0] == 0, row.receives2);

    // The lines depend only on the two flags, the margin and the axis end, not on the run.
    const HandshakeTraces lines = HandshakeLines(row.handshake1, row.handshake2, IdleMargin, E);
    EXPECT_EQ(lines.rts, row.rts);
    EXPECT_EQ(lines.cts, row.cts);
}

// clang-format off
const HandshakeCase HandshakeCases[] = {
    // name                 HS1    HS2    sends1 sends2 recv1  recv2
    {"neither",             false, false, true,  true,  true,  true,
     {at(-100, 5.1), at(E, 5.1)},
     {at(-100, 4.1), at(E, 4.1)}},
    {"channel1_alone",      true,  false, false, true,  false, false,
     {at(-100, 5.1), at(-25, 5.1), at(E, 5.9)},
     {at(-100, 4.1), at(E, 4.1)}},
    {"channel2_alone",      false, true,  true,  false, false, false,
     {at(-100, 5.1), at(E, 5.1)},
     {at(-100, 4.1), at(-25, 4.1), at(E, 4.9)}},
    {"both",                true,  true,  true,  true,  true,  true,
     {at(-100, 5.1), at(-25, 5.1), at(E - 125, 5.9), at(E, 5.1)},
     {at(-100, 4.1), at(0, 4.1), at(E - 75, 4.9), at(E, 4.1)}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, HandshakeTest, testing::ValuesIn(HandshakeCases),
                         [](const testing::TestParamInfo<HandshakeCase> &info) {
                             return std::string(info.param.name);
                         });

// ---- Sampling --------------------------------------------------------------------------------------

// Cell k holds the number k, so that what a receiver reads tells which sender cell each sample hit.
FrameCells numberedCells(unsigned cellCount)
{
    // Fills the whole array, not just cellCount cells, so every position holds its own index.
    FrameCells cells;
    cells.cellCount = cellCount;
    for (std::size_t k = 0; k < cells.cells.size(); ++k)
        cells.cells[k] = static_cast<std::uint8_t>(k);
    return cells;
}

// Only the first cellCount entries count, and sampleFrame sets that count to the receiver's
// layout, as the test below checks.
std::vector<int> hitsOf(const FrameCells &sampled)
{
    return std::vector<int>(sampled.cells.begin(), sampled.cells.begin() + sampled.cellCount);
}

struct SamplingCase
{
    const char *name;
    ChannelSettings receiver;
    // senderCellsHit lists, for each receiver sample, the index of the sender cell under it.
    // received holds the levels read from the real 0x55 frame.
    std::vector<int> senderCellsHit;
    std::string received;
};

void PrintTo(const SamplingCase &row, std::ostream *out)
{
    *out << row.name;
}

class SampleFrameTest : public testing::TestWithParam<SamplingCase>
{
};

// Sender: 9600 bps, no parity, 0x55. The receiver samples with its own bit time from the start edge.
TEST_P(SampleFrameTest, HitsTheSenderCellsUnderItsOwnInstants)
{
    const SamplingCase &row = GetParam();
    const ChannelSettings sender = channel(9600);
    const ChannelTiming senderTiming = deriveTiming(sender);
    const ChannelTiming receiverTiming = deriveTiming(row.receiver);

    // Sampling the numbered frame shows which sender cell each receiver instant falls in.
    const FrameCells hits = sampleFrame(receiverTiming, senderTiming, numberedCells(senderTiming.cellCount));
    EXPECT_EQ(hitsOf(hits), row.senderCellsHit);

    // The expected hits fit samples taken in the middle of each receiver bit. At 11000 bps a
    // receiver bit is 9600/11000 ≈ 0.873 sender bits, so samples 3 and 4 fall at about 3.05 and
    // 3.93 sender bits, both in cell 3, and the reading becomes 0101101010.
    const FrameCells received =
        sampleFrame(receiverTiming, senderTiming, buildSentCells(sender, false, 0).cells);
    // Samples that fall past the sender's last cell report cell 9, as in the 4800 and parity rows.
    // So an 11-cell receiver reads the stop level 1 in its parity position.
    EXPECT_EQ(received.cellCount, receiverTiming.cellCount);
    EXPECT_EQ(levelsOf(received, receiverTiming.cellCount), row.received);
}

// clang-format off
const SamplingCase SamplingCases[] = {
    // name, receiver, the sender cells its samples hit, what it reads
    {"same_speed",               channel(9600),       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},    "0101010101"},
    {"10000_hits_every_cell",    channel(10000),      {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},    "0101010101"},
    {"11000_reads_cell_3_twice", channel(11000),      {0, 1, 2, 3, 3, 4, 5, 6, 7, 8},    "0101101010"},
    {"9000_skips_cell_7",        channel(9000),       {0, 1, 2, 3, 4, 5, 6, 8, 9, 9},    "0101010011"},
    {"19200_reads_cells_twice",  channel(19200),      {0, 0, 1, 1, 2, 2, 3, 3, 4, 4},    "0011001100"},
    {"4800_misses_the_start",    channel(4800),       {1, 3, 5, 7, 9, 9, 9, 9, 9, 9},    "1111111111"},
    {"parity_receiver_overruns", channel(9600, Even), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9}, "01010101011"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Speeds, SampleFrameTest, testing::ValuesIn(SamplingCases),
                         [](const testing::TestParamInfo<SamplingCase> &info) {
                             return std::string(info.param.name);
                         });

// An even-parity sender puts its parity cell, 0 for 0x55, at index 9. That is where a 10-cell
// receiver expects its stop cell, so the receiver reads 0 there.
TEST(SampleFrame, ParityBitLandsOnTheStopPositionOfAShorterReceiver)
{
    const ChannelSettings sender = channel(9600, Even);
    const FrameCells received = sampleFrame(deriveTiming(channel(9600)), deriveTiming(sender),
                                            buildSentCells(sender, false, 0).cells);
    EXPECT_EQ(levelsOf(received, 10), "0101010100");
}

// ---- Sampling markers ------------------------------------------------------------------------------

TEST(SamplingMarkers, PulseEndsAtEachSamplingInstant)
{
    const ChannelTiming timing = deriveTiming(channel(9600));
    const TraceRow row{.offset = 312.5, .leftEdge = -100, .low = 2.1, .high = 2.9};
    const std::vector<SignalPoint> trace = SamplingMarkers(timing, row, true);
    // Two base points, three per sampling instant (10 at 9600 without parity) and a closing base
    // point make 33. The chart's closing point makes 34.
    ASSERT_EQ(trace.size() + 1, 34u); // with the chart's closing point

    EXPECT_EQ(trace[0], at(-100, 2.1));
    EXPECT_EQ(trace[1], at(312.5, 2.1));
    const std::vector<double> instants = sampleInstants(timing);
    const double tick = markerTick(timing.bitTime);
    for (std::size_t m = 0; m < instants.size(); ++m) {
        const double s = instants[m];
        // Each pulse leaves the base at s - tick and has its high point at s, so the high stretch
        // ends on the sampling instant and drops back by s + tick.
        EXPECT_EQ(trace[2 + 3 * m], at((s - tick) + 312.5, 2.1)) << m;
        EXPECT_EQ(trace[3 + 3 * m], at(s + 312.5, 2.9)) << m;
        EXPECT_EQ(trace[4 + 3 * m], at((s + tick) + 312.5, 2.1)) << m;
    }
    // The last point lies 10 bit times plus IdleMargin past the offset. DOUBLE_EQ allows for
    // rounding in that sum.
    EXPECT_DOUBLE_EQ(trace.back().x, 10 * timing.bitTime + IdleMargin + 312.5);
    EXPECT_EQ(trace.back().y, 2.1);
}

TEST(SamplingMarkers, WithoutPulsesIsFlatThroughTheSameInstants)
{
    ChannelSettings settings = channel(9600);
    const ChannelTiming timing = deriveTiming(settings);
    const TraceRow row{.offset = 0, .leftEdge = -50, .low = 0.1, .high = 0.9};
    const std::vector<SignalPoint> pulses = SamplingMarkers(timing, row, true);
    // Without pulses the trace keeps only the base points, 2 + 2 per instant + 1 = 23, at the same
    // x values as with pulses.
    const std::vector<SignalPoint> flat = SamplingMarkers(timing, row, false);
    ASSERT_EQ(flat.size() + 1, 24u);
    std::vector<SignalPoint> baseOnly;
    for (const SignalPoint &p : pulses)
        if (p.y == 0.1)
            baseOnly.push_back(p);
    EXPECT_EQ(flat, baseOnly);

    // A parity cell adds an eleventh sampling instant: 2 + 33 + 1 = 36 points.
    settings.parity = Fixed1;
    EXPECT_EQ(SamplingMarkers(deriveTiming(settings), row, true).size(), 2 + 3 * 11 + 1u);
}

// ---- The run ---------------------------------------------------------------------------------------

TEST(RunLink, ReceiverWaitingForHandshakeReadsNothingWhileItsPartnerSends)
{
    // Channel 2's handshake is on and channel 1's is off. So channel 2 neither reads channel 1's
    // even-parity frame nor sends its own.
    const LinkRun run = runLink(channel(9600, Even), with(channel(9600), true, true), 0, 0);
    EXPECT_EQ(levelsOf(run.channel(1).sentCells, 11), "01010101001");
    EXPECT_EQ(levelsOf(run.channel(2).receivedCells, 11), "11111111111");
    // The received frame keeps channel 2's own 10-cell layout even though channel 1 sent 11 cells.
    EXPECT_EQ(run.channel(2).receivedCells.cellCount, 10u);
    // Channel 1 samples the waiting channel's idle line.
    EXPECT_EQ(levelsOf(run.channel(1).receivedCells, 11), "11111111111");
}

TEST(RunLink, SilentSenderSamplesAsAllOnes)
{
    // Channel 2 is not sending, yet its Odd parity still sets its code to 3, and it still receives
    // channel 1's frame.
    const LinkRun run = runLink(channel(9600), with(channel(9600, Odd), false, false), 0, 0);
    EXPECT_EQ(levelsOf(run.channel(1).receivedCells, 10), "1111111111");
    EXPECT_EQ(run.channel(2).parityCode, 3);
    EXPECT_EQ(levelsOf(run.channel(2).receivedCells, 10), "0101010101");
}

TEST(RunLink, DelaysNeverEnterTheSampling)
{
    ChannelSettings one = channel(9600, None, 0x3C);
    ChannelSettings two = channel(11000, Even, 0xA7);
    const LinkRun plain = runLink(one, two, 0, 0);
    // The delays change only after the first run, so the second run differs from it in nothing
    // else. With the default unit, delay 5 comes out as 5 bit times, as the next check shows.
    two.delay = 5;
    one.delay = 200;
    one.delayUnit = DelayUnit::Microseconds;
    const LinkRun delayed = runLink(one, two, 0, 0);
    EXPECT_EQ(delayed.channel(2).timing.delayTime, 5 * delayed.channel(2).timing.bitTime);
    // A delay shifts event times (LinkEvents below puts each Start at the sender's delay) but not
    // what either receiver reads.
    EXPECT_EQ(delayed.channel(1).receivedCells, plain.channel(1).receivedCells);
    EXPECT_EQ(delayed.channel(2).receivedCells, plain.channel(2).receivedCells);
}

TEST(RunLink, KeepsEachChannelsParityCodeAcrossRuns)
{
    // Odd and Fixed1 give codes 3 and 1. The second run has no parity, so those codes, passed in
    // as the earlier ones, come back unchanged.
    const LinkRun first = runLink(channel(9600, Odd), channel(9600, Fixed1), 0, 0);
    EXPECT_EQ(first.channel(1).parityCode, 3);
    EXPECT_EQ(first.channel(2).parityCode, 1);
    const LinkRun second =
        runLink(channel(9600), channel(9600), first.channel(1).parityCode, first.channel(2).parityCode);
    EXPECT_EQ(second.channel(1).parityCode, 3);
    EXPECT_EQ(second.channel(2).parityCode, 1);
}

// The run's events against the run itself: each receiver's start at its partner's delay, one sample per
// cell with the level it read, the verdict at the last sample, nothing but a NoFrame where nothing came,
// and the handshake lines' changes where the handshake chart draws them.
TEST(LinkEvents, FollowTheRunInTimeOrder)
{
    struct Case
    {
        const char *name;
        ChannelSettings one, two;
        int rtsChanges; // of both RTS lines together
    };
    // Channel 2 sends at 4800 bps with even parity and starts 150 µs late, so channel 1's Start
    // and Sample events move by that delay.
    ChannelSettings late = channel(4800, Even, 0xA3);
    late.delay = 150;
    late.delayUnit = DelayUnit::Microseconds;
    const Case cases[] = {
        {"plain", channel(9600), channel(9600), 0},
        {"delay, parity, other speed", channel(9600), late, 0},
        {"both handshakes", with(channel(9600), true, true), with(channel(19200), true, true), 4},
        {"one-sided handshake", with(channel(9600), true, true), channel(9600), 1},
        {"channel 2 silent", channel(9600), with(channel(9600), false, false), 0},
    };
    for (const Case &c : cases) {
        const LinkRun run = runLink(c.one, c.two, 0, 0);
        const std::vector<LinkEvent> &events = run.events;
        // The run's helper and the chart builder must agree on where the handshake axis ends.
        EXPECT_EQ(handshakeAxisEnd(run), BuildSimCharts(run).handshakeEnd) << c.name;
        // Equal times are allowed, since a Frame event shares its time with the last Sample.
        for (std::size_t i = 1; i < events.size(); ++i)
            EXPECT_LE(events[i - 1].at, events[i].at) << c.name;
        int rts = 0;
        for (const LinkEvent &e : events)
            rts += e.kind == LinkEventKind::Rts;
        EXPECT_EQ(rts, c.rtsChanges) << c.name;
        for (int receiving : {1, 2}) {
            const LinkChannel &receiver = run.channel(receiving);
            const LinkChannel &sender = run.partner(receiving);
            // Gathers this receiver's own events in order. RTS events are left out because they
            // were counted above.
            std::vector<const LinkEvent *> own;
            for (const LinkEvent &e : events)
                if (e.channel == receiving && e.kind != LinkEventKind::Rts)
                    own.push_back(&e);
            ASSERT_FALSE(own.empty()) << c.name;
            // A start cell read as 1 is still a frame: the receiver synchronised on the sender's edge.
            if (sender.sentCells.cells[0] != 0 ||
                waitsForHandshake(receiver.settings.handshake, sender.settings.handshake)) {
                // Either no start bit left the sender or the receiver holds back for the
                // handshake, and then NoFrame is the only event.
                ASSERT_EQ(own.size(), 1u) << c.name;
                EXPECT_EQ(own[0]->kind, LinkEventKind::NoFrame) << c.name;
                continue;
            }
            const std::vector<double> instants = sampleInstants(receiver.timing);
            // A frame gives one Start event, one Sample per sampling instant and a closing Frame
            // event.
            ASSERT_EQ(own.size(), instants.size() + 2) << c.name;
            EXPECT_EQ(own.front()->kind, LinkEventKind::Start);
            // Times count from the start of the run, so the start edge comes at the sender's delay
            // and each sample at that delay plus the receiver's own instant.
            EXPECT_EQ(own.front()->at, sender.timing.delayTime) << c.name;
            for (std::size_t k = 0; k < instants.size(); ++k) {
                EXPECT_EQ(own[k + 1]->kind, LinkEventKind::Sample);
                EXPECT_EQ(own[k + 1]->cell, static_cast<int>(k));
                EXPECT_EQ(own[k + 1]->at, sender.timing.delayTime + instants[k]) << c.name;
                EXPECT_EQ(own[k + 1]->level, receiver.receivedCells.cells[k]) << c.name << " cell " << k;
            }
            EXPECT_EQ(own.back()->kind, LinkEventKind::Frame);
            // own[instants.size()] is the last Sample, so the verdict shares its time.
            EXPECT_EQ(own.back()->at, own[instants.size()]->at);
        }
    }
}

} // namespace
} // namespace rs232
