// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A capture costs what its edges cost, whatever time lies between them: one that lasts longer than the
// receivers can time exactly is refused when it is read, naming how long it lasts and the limit, and
// every dump the fuzzer keeps is read and decoded to its end (or refused) as opening a capture does.

#include "capture/capture.h"
#include "stream/framing_detect.h"
#include "stream/line_polarity.h"
#include "stream/measurement.h"
#include "stream/rate.h"
#include "stream/receiver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using namespace rs232;
using capture::LoadProblem;

std::string dump(const std::string &timescale, const std::string &changes)
{
    return "$timescale " + timescale + " $end\n$var wire 1 ! tx $end\n$enddefinitions $end\n" + changes;
}

capture::LoadResult readDump(const std::string &text)
{
    std::istringstream in(text);
    return capture::loadVcdCapture(in, "line.vcd");
}

// What opening a capture does once it is read: rate, polarity and framing told, then every receiver.
void openAsTheWindowDoes(const capture::Capture &got)
{
    const Outcome<RateEstimate> rate = detectRate(got.line, got.timeUnit);
    const double bitTime = rate ? rate->bitTime : bitTimeOf(9600.0);
    (void)detectPolarity(got.line, bitTime);
    (void)detectFraming(got.line, bitTime);
    ReceiverSettings settings;
    settings.rate = rate ? std::clamp(rate->rate(), kMinRate, kMaxRate) : 9600.0;
    for (const ReceiverKind kind :
         {ReceiverKind::Ideal, ReceiverKind::Oversample16, ReceiverKind::Oversample8}) {
        settings.kind = kind;
        const Outcome<Reception> rx = receiveRecorded(settings, got.line);
        EXPECT_TRUE(rx) << rx.error;
    }
}

TEST(CaptureBounds, ACaptureLongerThanTheReceiversCanTimeIsRefusedNamingItsSpan)
{
    const struct
    {
        const char *name;
        std::string text;
        const char *span;
    } cases[] = {
        {"a pulse 2e13 s from the start at 1 s a unit",
         dump("1 s", "#0\n1!\n#20000000000000\n0!\n#20000000000001\n1!\n"), "2e+13 s"},
        {"the same at 100 s a unit, in a shorter file",
         dump("100 s", "#0\n1!\n#200000000000\n0!\n#200000000001\n1!\n"), "2e+13 s"},
        {"a quiet line whose last time stamp alone is too far",
         dump("1 s", "#0\n1!\n#5\n0!\n#6\n1!\n#10000001\n"), "1e+07 s"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const capture::LoadResult read = readDump(c.text);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error.problem, LoadProblem::TooLong);
        EXPECT_NE(read.error.reason.find(c.span), std::string::npos) << read.error.reason;
        EXPECT_NE(read.error.reason.find("10000000 s"), std::string::npos) << read.error.reason;
        EXPECT_GT(read.error.span, kMaxLineSpan);
    }
}

TEST(CaptureBounds, ALineJustWithinTheLimitIsDecodedByEveryReceiver)
{
    // 9,600 bit/s frames at the start and at the far end of a line of almost 10^7 s: the oversampling
    // receivers hunt across the gap from edge to edge, their ticks still exact.
    std::string changes = "#0\n1!\n";
    for (const char *at : {"", "999999000"})
        changes += std::string("#") + at + "1000\n0!\n#" + at + "1104\n1!\n#" + at + "1208\n0!\n#" + at +
                   "1416\n1!\n";
    changes += "#9999990010000\n";
    const capture::LoadResult read = readDump(dump("1 us", changes));
    ASSERT_TRUE(read) << read.error.reason;
    openAsTheWindowDoes(*read);
    ReceiverSettings settings;
    settings.rate = 9600.0;
    for (const ReceiverKind kind :
         {ReceiverKind::Ideal, ReceiverKind::Oversample16, ReceiverKind::Oversample8}) {
        settings.kind = kind;
        const Outcome<Reception> rx = receiveRecorded(settings, read->line);
        ASSERT_TRUE(rx) << rx.error;
        ASSERT_EQ(rx->frames.size(), 2u);
        EXPECT_EQ(rx->frames[0].value, 0xF9u);
        EXPECT_EQ(rx->frames[1].value, 0xF9u);
        EXPECT_NEAR(rx->frames[1].start, 9999990001000.0, rx->bitTime);
    }
}

TEST(CaptureBounds, TheReceiversRefuseALineTooLongToTime)
{
    Line line;
    line.edges = {0.5e19, 0.5e19 + 1e6};
    line.end = 1e19;
    ReceiverSettings settings;
    for (const ReceiverKind kind :
         {ReceiverKind::Ideal, ReceiverKind::Oversample16, ReceiverKind::Oversample8}) {
        settings.kind = kind;
        const Outcome<Reception> rx = receive(settings, line);
        EXPECT_FALSE(rx);
        EXPECT_EQ(rx.problem, Problem::LineTooLong);
    }
}

TEST(CaptureBounds, DecodingAndFramingDetectionEndWhenTheirStopFlagIsRaised)
{
    // 20 000 frames of 55 hex back to back at 9600 bit/s: a line that alternates at every bit.
    Line line;
    const double T = bitTimeOf(9600.0);
    for (int k = 1; k <= 200000; ++k)
        line.edges.push_back(1000.0 + T * (k - 1));
    line.end = line.edges.back() + 20 * T;
    ReceiverSettings settings;
    settings.rate = 9600.0;
    const std::atomic<bool> raised{true}, lowered{false};
    for (const ReceiverKind kind : {ReceiverKind::Ideal, ReceiverKind::Oversample16}) {
        settings.kind = kind;
        EXPECT_EQ(receiveRecorded(settings, line, {}, &raised).problem, Problem::Cancelled);
        EXPECT_EQ(measurementRun(line, settings, std::nullopt, &raised).problem, Problem::Cancelled);
        const Outcome<Reception> whole = receiveRecorded(settings, line, {}, &lowered);
        ASSERT_TRUE(whole) << whole.error;
        EXPECT_EQ(whole->frames.size(), 20000u);
    }
    EXPECT_EQ(detectFraming(line, T, &raised).problem, Problem::Cancelled);
    EXPECT_NE(detectFraming(line, T, &lowered).problem, Problem::Cancelled);
}

// Every dump the fuzzer keeps (the seeds and what it found) ends, read and decoded, or refused.
TEST(CaptureBounds, EveryKeptFuzzInputEnds)
{
    std::size_t files = 0;
    for (const auto &entry : std::filesystem::directory_iterator(RS232_VCD_CORPUS)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        const capture::LoadResult read = readDump(bytes.str());
        if (read)
            openAsTheWindowDoes(*read);
        ++files;
    }
    EXPECT_GT(files, 0u);
}

} // namespace
