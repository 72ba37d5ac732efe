// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Lines as real benches deliver them, read with nothing named: pulse-width distortion, edge jitter,
// coarse and fine sampling, a VCD time unit finer than the sampling, a burst at another rate before the
// text, a baud divider's uneven bit times, LIN breaks, junk between messages, a capture of a frame or
// two. Each must give the rate (within 0.5 % and the standard one named), the framing and every byte.

#include "stream/framing_detect.h"
#include "stream/line_quality.h"
#include "stream/rate.h"
#include "stream/receiver.h"
#include "support/recorded_lines.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace rs232 {
namespace {

using recorded::benchLine;
using recorded::randomValues;
using recorded::transmitted;

std::vector<unsigned> textValues(const std::string &text, int repeat = 1)
{
    std::vector<unsigned> values;
    for (int i = 0; i < repeat; ++i)
        for (char c : text)
            values.push_back(static_cast<unsigned char>(c));
    return values;
}

const std::string kText = "Hello, world! The quick brown fox jumps over the lazy dog.\r\n";

struct Told
{
    RateEstimate rate;
    FramingDetection framing;
    std::vector<unsigned> values; // read by an ideal receiver at the rate and framing told, frames ok
    std::size_t failed = 0;       // frames read with an error
};

// Tells the rate and framing of a line as the tools do with nothing named, and reads it with them.
Told tell(const Line &line, double timeUnit = 0.001)
{
    Told told;
    const Outcome<RateEstimate> rate = detectRate(line, timeUnit);
    EXPECT_TRUE(rate) << rate.error;
    if (!rate)
        return told;
    told.rate = *rate;
    const Outcome<FramingDetection> framing =
        detectFraming(withoutStretches(line, rate->others), rate->bitTime);
    EXPECT_TRUE(framing) << framing.error;
    if (!framing)
        return told;
    told.framing = *framing;
    ReceiverSettings settings;
    settings.kind = ReceiverKind::Ideal;
    settings.rate = rate->rate();
    settings.framing = framing->framing;
    const Outcome<Reception> rx = receiveRecorded(settings, line);
    for (const ReceivedFrame &frame : rx->frames) {
        if (frame.failed())
            ++told.failed;
        else
            told.values.push_back(frame.value);
    }
    return told;
}

TEST(BenchLines, DistortedJitteredSampledLinesReadWithNothingNamed)
{
    // Every rate against every sampling that gives it 8 samples a bit or more, with distortion and
    // jitter taken in turn from the ranges benches show, as a VCD in nanoseconds.
    const double rates[] = {1200, 9600, 31250, 57600, 115200, 230400, 460800, 921600};
    const double samplings[] = {1e6, 4e6, 24e6, 100e6};
    const double distortions[] = {6, 9, 12, 15, -8};
    const double jitters[] = {1.5, 2, 3};
    std::mt19937 random(5);
    int tried = 0;
    for (double rate : rates)
        for (double sampling : samplings) {
            if (sampling / rate < 8.0)
                continue;
            const double distortion = distortions[tried % 5], jitter = jitters[tried % 3];
            const char *framingName = tried % 4 == 3 ? "7E1" : "8N1";
            const Framing framing = *parseFraming(framingName);
            const double clockError = -1.0 + 2.0 * std::generate_canonical<double, 32>(random);
            const std::vector<unsigned> values =
                tried % 2 ? randomValues(random, framing, 150) : textValues(kText, 3);
            // Back to back, or 3.5 bit times apart (1 or 2 would read as a second stop bit).
            const Transmission t = transmitted(rate, framing, values, clockError, tried % 2 ? 0.0 : 3.5);
            const Line line = benchLine(t, distortion, jitter, 1e6 / sampling, 100 + tried);
            SCOPED_TRACE(std::to_string(int(rate)) + " bit/s at " + std::to_string(sampling / 1e6) +
                         " MHz, " + framingName + ", distortion " + std::to_string(distortion) +
                         " %, jitter " + std::to_string(jitter) + " %");
            ++tried;
            const Told told = tell(line);
            EXPECT_NEAR(told.rate.measured / (rate * (1 + clockError / 100)), 1.0, 0.005)
                << "measured " << told.rate.measured;
            EXPECT_EQ(told.rate.standard, rate);
            EXPECT_EQ(framingText(told.framing.framing), framingName);
            EXPECT_EQ(told.values, values);
            EXPECT_EQ(told.failed, 0u);
        }
    EXPECT_GE(tried, 20);
}

// A line whose bit boundaries lie on a sample clock, each bit lasting the next of the given sample
// counts in turn: a baud generator with an integer divider that alternates to come near its rate.
Line unevenLine(const std::vector<unsigned> &values, double sampleRate, std::vector<int> samplesPerBit)
{
    Line line;
    line.startLevel = 1;
    const double period = 1e6 / sampleRate;
    long long at = 300; // samples of idle before the first frame
    std::size_t turn = 0;
    std::uint8_t level = 1;
    const auto bit = [&](std::uint8_t b) {
        if (b != level) {
            line.edges.push_back(static_cast<double>(at) * period);
            level = b;
        }
        at += samplesPerBit[turn++ % samplesPerBit.size()];
    };
    for (unsigned value : values) {
        bit(0);
        for (int i = 0; i < 8; ++i)
            bit(static_cast<std::uint8_t>((value >> i) & 1u));
        bit(1);
    }
    line.end = static_cast<double>(at + 2000) * period;
    return line;
}

// A LIN frame at 19 200 bit/s: a break of 13 bits at 0 and a delimiter, then the sync byte 0x55, the
// protected identifier and data bytes, each an 8N1 frame.
Transmission linFrames(std::mt19937 &random, int frames, std::vector<unsigned> &bytes)
{
    const double T = 1e6 / 19200;
    Line line;
    line.startLevel = 1;
    double at = 5 * T;
    std::uint8_t level = 1;
    const auto put = [&](std::uint8_t b, double bits) {
        if (b != level) {
            line.edges.push_back(at);
            level = b;
        }
        at += bits * T;
    };
    for (int f = 0; f < frames; ++f) {
        put(0, 13.0 + (f % 3)); // the break
        put(1, 1.0);            // the delimiter
        std::vector<unsigned> frame{0x55, static_cast<unsigned>(random() & 0xFF)};
        for (int i = 0; i < 4; ++i)
            frame.push_back(static_cast<unsigned>(random() & 0xFF));
        for (unsigned value : frame) {
            bytes.push_back(value);
            put(0, 1.0);
            for (int i = 0; i < 8; ++i)
                put(static_cast<std::uint8_t>((value >> i) & 1u), 1.0);
            put(1, 1.0 + (random() % 3));
        }
        put(1, 40.0);
    }
    Transmission t;
    t.bitTime = T;
    line.end = at;
    t.line = std::move(line);
    return t;
}

TEST(BenchLines, RealCasesReadRight)
{
    std::mt19937 random(17);
    {
        SCOPED_TRACE("a MIDI keyboard: 31 250 bit/s at 1 MHz, every 0 pulse 2.1 us longer");
        const std::vector<unsigned> values = randomValues(random, *parseFraming("8N1"), 120);
        const Transmission t = transmitted(31250, *parseFraming("8N1"), values, 0.0, 4.0);
        const Told told = tell(benchLine(t, 2.1 / 32 * 100, 0.5, 1.0));
        EXPECT_EQ(told.rate.standard, 31250);
        EXPECT_EQ(framingText(told.framing.framing), "8N1");
        EXPECT_EQ(told.values, values);
    }
    {
        SCOPED_TRACE("a microcontroller's pin at 100 MHz, 1736 samples a bit, +-2 % jitter");
        const std::vector<unsigned> values = textValues(kText, 2);
        const Transmission t = transmitted(57600, *parseFraming("8N1"), values, 0.3);
        const Told told = tell(benchLine(t, 0.0, 2.0, 0.01));
        EXPECT_EQ(told.rate.standard, 57600);
        EXPECT_NEAR(told.rate.measured, 57600 * 1.003, 57600 * 0.005);
        EXPECT_EQ(told.values, values);
    }
    {
        SCOPED_TRACE("sampled at 4 MHz, written with a 1 ns unit");
        const std::vector<unsigned> values = textValues(kText, 2);
        const Transmission t = transmitted(115200, *parseFraming("8N1"), values);
        const Told told = tell(benchLine(t, 0.0, 0.0, 0.25), 0.001);
        EXPECT_EQ(told.rate.standard, 115200);
        EXPECT_EQ(told.values, values);
    }
    {
        SCOPED_TRACE("26 samples a bit at 24 MHz");
        const std::vector<unsigned> values = randomValues(random, *parseFraming("8N1"), 300);
        const Transmission t = transmitted(921600, *parseFraming("8N1"), values, 0.0, 1.0);
        const Told told = tell(benchLine(t, 0.0, 0.0, 1.0 / 24));
        EXPECT_NEAR(told.rate.measured / 921600, 1.0, 0.005);
        EXPECT_EQ(told.rate.standard, 921600);
        EXPECT_EQ(told.values, values);
    }
    {
        SCOPED_TRACE("bit times alternating 192 and 217 samples at 24 MHz");
        const std::vector<unsigned> values = textValues(kText, 3);
        const Line line = unevenLine(values, 24e6, {192, 217});
        const Told told = tell(line, 1.0 / 24);
        EXPECT_NEAR(told.rate.measured / (24e6 / 204.5), 1.0, 0.005);
        EXPECT_EQ(told.rate.standard, 115200);
        EXPECT_EQ(framingText(told.framing.framing), "8N1");
        EXPECT_EQ(told.values, values);
    }
    {
        SCOPED_TRACE("LIN frames with their breaks, 10 % distortion");
        std::vector<unsigned> bytes;
        const Transmission t = linFrames(random, 30, bytes);
        const Told told = tell(benchLine(t, 10.0, 1.0, 1.0));
        EXPECT_EQ(told.rate.standard, 19200);
        EXPECT_NEAR(told.rate.measured / 19200, 1.0, 0.005);
        EXPECT_EQ(framingText(told.framing.framing), "8N1");
        EXPECT_EQ(told.values, bytes);
        EXPECT_EQ(told.framing.breaks, 30u);
    }
}

TEST(BenchLines, LinBreaksAreNamedApartWithTheirSpans)
{
    // Four LIN frames (a break of 13 to 15 bits, the delimiter, the sync byte 0x55 and five bytes),
    // sampled at 1 MHz with 5 % distortion and 1 % jitter: the breaks are named with their spans and
    // lengths and leave the rate and the bytes alone.
    std::mt19937 random(3);
    std::vector<unsigned> bytes;
    const Transmission t = linFrames(random, 4, bytes);
    const Told told = tell(benchLine(t, 5.0, 1.0, 1.0));
    EXPECT_EQ(told.rate.standard, 19200);
    EXPECT_NEAR(told.rate.measured / 19200, 1.0, 0.005);
    EXPECT_TRUE(told.rate.others.empty());
    EXPECT_EQ(framingText(told.framing.framing), "8N1");
    EXPECT_EQ(told.framing.framingErrors, 0u);
    EXPECT_EQ(told.values, bytes);

    // The clean line's breaks: its 0 pulses longer than twelve bits.
    const double T = t.bitTime;
    std::vector<LineBreak> made;
    for (std::size_t i = 0; i + 1 < t.line.edges.size(); i += 2)
        if (t.line.edges[i + 1] - t.line.edges[i] > 12.0 * T)
            made.push_back({t.line.edges[i], t.line.edges[i + 1], 0.0});
    ASSERT_EQ(made.size(), 4u);
    ASSERT_EQ(told.rate.breaks.size(), made.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE("break " + std::to_string(i));
        // The falling edge moves by the jitter and the sampling (1 us), the rising one by the 0 pulses'
        // stretch as well; the length in bits is that of the break as sent.
        const LineBreak &found = told.rate.breaks[i];
        EXPECT_NEAR(found.from, made[i].from, 0.01 * T + 1.0);
        EXPECT_NEAR(found.to, made[i].to + 0.05 * T, 0.01 * T + 1.0);
        EXPECT_EQ(std::lround(found.bits), 13 + static_cast<long>(i % 3));
    }
}

TEST(BenchLines, ABurstAtAnotherRateIsNamedAndDoesNotDecide)
{
    // 6 ms of a square wave of 2 to 3 us periods (about 350 kHz, 4 000 edges) before 115 200 bit/s text
    // that lasts longer but has fewer edges.
    std::mt19937 random(41);
    const std::vector<unsigned> values = textValues(kText, 5);
    const Transmission t = transmitted(115200, *parseFraming("8N1"), values, 0.0, 0.0, 700.0);
    Line line;
    line.startLevel = 1;
    double at = 10.0;
    while (at < 6000.0) {
        line.edges.push_back(at);
        at += 1.0 + std::generate_canonical<double, 32>(random) * 0.5;
    }
    if (line.edges.size() % 2)
        line.edges.push_back(at);
    const double burstEnd = line.edges.back();
    for (double edge : t.line.edges)
        line.edges.push_back(edge);
    line.end = t.line.end;
    ASSERT_GT(line.edges.size() / 2, t.line.edges.size());
    const Line bench = recorded::sampled(line, 0.05);

    const Told told = tell(bench, 0.05);
    EXPECT_EQ(told.rate.standard, 115200);
    EXPECT_NEAR(told.rate.measured / 115200, 1.0, 0.005);
    ASSERT_EQ(told.rate.others.size(), 1u);
    const OtherStretch &burst = told.rate.others.front();
    EXPECT_NEAR(burst.from, 10.0, 5.0);
    EXPECT_NEAR(burst.to, burstEnd, 5.0);
    EXPECT_NEAR(burst.squareWaveHz, 400e3, 60e3);
    EXPECT_EQ(framingText(told.framing.framing), "8N1");
    EXPECT_EQ(told.framing.framingErrors, 0u);
    // The text reads whole after the burst.
    ASSERT_GE(told.values.size(), values.size());
    EXPECT_EQ(std::vector<unsigned>(told.values.end() - static_cast<long>(values.size()), told.values.end()),
              values);
}

TEST(BenchLines, FramingsToldByTheirEvidence)
{
    std::mt19937 random(29);
    struct Case
    {
        const char *sent;
        bool text;
        double idle;
        const char *told;
    };
    const Case cases[] = {
        {"7E1", true, 0.0, "7E1"}, // the eighth bit always the even parity of the seven: 7E1, not 8N1
        {"8O2", false, 0.0, "8O2"}, {"9N1", false, 0.0, "9N1"},
        {"8N1", false, 3.0, "8N1"}, // read as nine bits the ninth is always 1: still 8N1, not 9N1 or 8M1
        {"8N1", true, 3.5, "8N1"},  // 7-bit text: the top bit always 0 is data
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.sent) + " idle " + std::to_string(c.idle));
        const Framing framing = *parseFraming(c.sent);
        const std::vector<unsigned> values =
            c.text ? textValues(kText, 3) : randomValues(random, framing, 200);
        const Transmission t = transmitted(115200, framing, values, 0.0, c.idle);
        const Told told = tell(benchLine(t, 8.0, 2.0, 1.0 / 24));
        EXPECT_EQ(framingText(told.framing.framing), c.told);
        EXPECT_EQ(told.values, values);
        if (std::string(c.told) == "7E1") {
            ASSERT_TRUE(told.framing.withoutParity);
            EXPECT_EQ(framingText(*told.framing.withoutParity), "8N1");
        }
    }
}

TEST(BenchLines, JunkBetweenMessagesKeepsTheFewestErrors)
{
    // A device sending junk between its messages: some frames of every reading have framing errors;
    // the framing with the fewest is taken and the count said.
    // In the idle time before some frames: a 0 bit, a 1 bit and ten 0 bits, which no framing reads.
    const Framing framing = *parseFraming("8N1");
    std::vector<unsigned> values = textValues(kText, 4);
    const Transmission t = transmitted(38400, framing, values, 0.0, 14.0);
    std::vector<Glitch> junk;
    const double T = t.bitTime;
    for (int i = 0; i < 4; ++i) {
        const double gap = t.frames[static_cast<std::size_t>(40 + 50 * i)].end;
        junk.push_back({gap + 0.5 * T, T});
        junk.push_back({gap + 2.5 * T, 10.0 * T});
    }
    const Line line = withGlitches(t.line, junk);
    const Outcome<RateEstimate> rate = detectRate(line, 0.0);
    ASSERT_TRUE(rate) << rate.error;
    EXPECT_EQ(rate->standard, 38400);
    const Outcome<FramingDetection> found = detectFraming(line, rate->bitTime);
    ASSERT_TRUE(found) << found.error;
    EXPECT_EQ(framingText(found->framing), "8N1");
    EXPECT_EQ(found->framingErrors, 4u);
    EXPECT_EQ(found->frames, values.size() + 4);
}

TEST(BenchLines, ALongLineIsToldFromBlocksAcrossIt)
{
    // More than 65 536 edges: the bit times are scored over blocks spread across the line, and fitted
    // over all of it.
    std::mt19937 random(77);
    const Framing framing = *parseFraming("8N1");
    const std::vector<unsigned> values = randomValues(random, framing, 30000);
    const Transmission t = transmitted(230400, framing, values, 0.4, 0.0);
    const Line line = benchLine(t, 10.0, 2.0, 1.0 / 24, 9);
    ASSERT_GT(line.edges.size(), 65536u);
    const Told told = tell(line);
    EXPECT_EQ(told.rate.standard, 230400);
    EXPECT_NEAR(told.rate.measured / (230400 * 1.004), 1.0, 0.002);
    EXPECT_EQ(framingText(told.framing.framing), "8N1");
    EXPECT_EQ(told.values, values);
}

TEST(BenchLines, ShortCapturesStillDecode)
{
    // One to three frames: the nearest standard rate, and 8N1 assumed, saying so.
    for (const std::vector<unsigned> &values : {std::vector<unsigned>{0x41}, std::vector<unsigned>{'O', 'K'},
                                                std::vector<unsigned>{'H', 'i', '\n'}})
        for (double rate : {9600.0, 115200.0}) {
            SCOPED_TRACE(std::to_string(values.size()) + " frames at " + std::to_string(rate));
            const Transmission t = transmitted(rate, *parseFraming("8N1"), values, 0.0, 2.0);
            const Told told = tell(benchLine(t, 5.0, 1.0, 1e6 / (rate * 20)));
            EXPECT_EQ(told.rate.standard, rate) << "measured " << told.rate.measured;
            EXPECT_EQ(told.rate.fewEdges, values.size() == 1);
            EXPECT_EQ(framingText(told.framing.framing), "8N1");
            EXPECT_TRUE(told.framing.assumed);
            EXPECT_EQ(told.values, values);
        }
}

TEST(LineQuality, MeasuresTheDistortionAndJitterTheLineWasMadeWith)
{
    struct Case
    {
        double rate, sampling, distortion, jitter;
    };
    const Case cases[] = {
        {31250, 1e6, 6.6, 0.5},     // a MIDI input's optocoupler, 32 samples a bit
        {115200, 100e6, 12.0, 2.0}, // 868 samples a bit
        {9600, 24e6, -8.0, 3.0},    // 0 pulses shorter
        {57600, 0.0, 0.0, 0.0},     // a clean line straight from the transmitter
    };
    std::mt19937 random(8);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " bit/s, distortion " + std::to_string(c.distortion));
        const Framing framing = *parseFraming("8N1");
        const Transmission t = transmitted(c.rate, framing, randomValues(random, framing, 300), 0.0, 2.0);
        const Line line = benchLine(t, c.distortion, c.jitter, c.sampling > 0.0 ? 1e6 / c.sampling : 0.0, 3);
        const Outcome<RateEstimate> rate = detectRate(line, 0.001);
        ASSERT_TRUE(rate) << rate.error;
        const std::optional<LineQuality> quality =
            measureLineQuality(line, rate->bitTime, framing, rate->grid);
        ASSERT_TRUE(quality);
        const double sample = c.sampling > 0.0 ? c.rate / c.sampling : 0.0; // a sample, as a share of a bit
        EXPECT_NEAR(quality->distortionShare() * 100.0, c.distortion, 0.5 + 100.0 * sample);
        EXPECT_NEAR(quality->jitterShare() * 100.0, c.jitter, 0.6 + 100.0 * sample);
        if (c.sampling > 0.0)
            EXPECT_NEAR(quality->samplesPerBit, c.sampling / c.rate, 0.05 * c.sampling / c.rate);
        EXPECT_GE(quality->frames, 290u);

        // An ideal receiver at the rate samples the middle of each bit: the room left is half a bit less
        // the stretch of the 0 pulses and the jitter of both edges, give or take a sample.
        ReceiverSettings receiver;
        receiver.kind = ReceiverKind::Ideal;
        receiver.rate = rate->rate();
        const Outcome<Reception> rx = receiveRecorded(receiver, line);
        const std::optional<double> margin = worstSampleMargin(line, *rx);
        ASSERT_TRUE(margin);
        const double expected = 0.5 - std::abs(c.distortion) / 100.0 - 2.0 * c.jitter / 100.0;
        EXPECT_GE(*margin, expected - 2.0 * sample - 0.01);
        EXPECT_LE(*margin, 0.5 - std::abs(c.distortion) / 100.0 + 0.01);
    }
}

} // namespace
} // namespace rs232
