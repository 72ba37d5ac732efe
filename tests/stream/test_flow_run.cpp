// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A receiving UART read too late, and flow control. Each case is checked against a small model of its
// own written here: what a person would work out on paper from the frame times, not a second copy of
// the event loop.

#include "stream/flow_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace rs232 {
namespace {

std::vector<unsigned> countingBytes(std::size_t count)
{
    std::vector<unsigned> bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = 0x20 + static_cast<unsigned>(i % 0x50);
    return bytes;
}

FlowSettings settingsFor(double rate, const char *framing, int depth, int trigger, double latency)
{
    FlowSettings s;
    s.rate = rate;
    s.framing = *parseFraming(framing);
    s.rxFifo = depth;
    s.trigger = trigger;
    s.latencyUs = latency;
    s.buffer = 65536;
    s.highWater = 60000;
    s.lowWater = 100;
    return s;
}

std::vector<ByteFate> fatesOf(const FlowRun &run)
{
    std::vector<ByteFate> fates;
    for (const FlowByte &byte : run.bytes)
        fates.push_back(byte.fate);
    return fates;
}

// No flow control and a program that takes every byte at once: bytes leave the line back to back, byte
// k arriving at k frame times plus its stop bit's middle. Walking the arrivals alone, a handler that is
// due strictly before an arrival has emptied the FIFO by then.
std::vector<ByteFate> backToBackFates(const FlowSettings &s, std::size_t count)
{
    const double T = 1e6 / s.rate;
    const double F = s.framing.length() * T;
    const double stopSample = (1.5 + s.framing.frameBits()) * T;
    std::vector<ByteFate> fates;
    int fifo = 0;
    double handlerAt = -1.0; // none due
    for (std::size_t k = 0; k < count; ++k) {
        const double arrival = static_cast<double>(k) * F + stopSample;
        if (handlerAt >= 0.0 && handlerAt < arrival) {
            fifo = 0;
            handlerAt = -1.0;
        }
        if (fifo == s.rxFifo) {
            fates.push_back(ByteFate::Overrun);
            continue;
        }
        fates.push_back(ByteFate::Received);
        if (++fifo >= s.trigger && handlerAt < 0.0)
            handlerAt = arrival + s.latencyUs;
    }
    return fates;
}

TEST(FlowRun, AnInterruptLaterThanTheFifoAllowsLosesBytesToOverrun)
{
    // The FIFO's budget is (depth - trigger + 1) frame times: 115 200 bit/s 8N1, 16 deep, trigger 14
    // allows 260.4 us.
    const struct
    {
        const char *name;
        double rate;
        const char *framing;
        int depth, trigger;
        double latency;
        bool loses;
    } cases[] = {
        {"16550 trigger 14, 250 us", 115200, "8N1", 16, 14, 250, false},
        {"16550 trigger 14, 270 us", 115200, "8N1", 16, 14, 270, true},
        {"16550 trigger 8, 270 us", 115200, "8N1", 16, 8, 270, false},
        {"16550 trigger 1, 1380 us", 115200, "8N1", 16, 1, 1380, false},
        {"16550 trigger 1, 1400 us", 115200, "8N1", 16, 1, 1400, true},
        {"8250 at 9600, 1000 us", 9600, "8N1", 1, 1, 1000, false},
        {"8250 at 9600, 1100 us", 9600, "8N1", 1, 1, 1100, true},
        {"16750 trigger 56 at 7E2", 230400, "7E2", 64, 56, 400, false},
        {"16750 trigger 56 at 7E2, late", 230400, "7E2", 64, 56, 500, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FlowSettings s = settingsFor(c.rate, c.framing, c.depth, c.trigger, c.latency);
        s.bytes = countingBytes(200);
        const Outcome<FlowRun> run = runFlow(s);
        ASSERT_TRUE(run) << run.error;
        EXPECT_EQ(fatesOf(*run), backToBackFates(s, 200));
        EXPECT_EQ(run->overrun > 0, c.loses);
        EXPECT_EQ(run->overflow, 0u);
        EXPECT_EQ(run->received + run->overrun, 200u);
        EXPECT_EQ(run->stalledUs, 0.0);
        const FlowSummary summary = summarizeFlowRun(*run);
        EXPECT_EQ(summary.latencyOverBudget, c.loses);
        EXPECT_NEAR(summary.latencyBudgetUs, (c.depth - c.trigger + 1) * run->frameTime, 1e-9);
        // The overrun flag is up from the first lost byte until the next handler.
        EXPECT_EQ(run->overrunFlags.empty(), !c.loses);
        for (const FlagSpan &flag : run->overrunFlags)
            EXPECT_GT(flag.cleared, flag.set);
    }
    const FlowSummary late = summarizeFlowRun(*runFlow([] {
        auto s = settingsFor(115200, "8N1", 16, 14, 270);
        s.bytes = countingBytes(40);
        return s;
    }()));
    EXPECT_NEAR(late.latencyBudgetUs, 3 * 10 / 115200.0 * 1e6, 1e-9);
    EXPECT_EQ(late.triggerThatFits, 8);
}

TEST(FlowRun, AShortStringIsFetchedByTheTimeoutAndReadAtTheProgramsPace)
{
    FlowSettings s = settingsFor(9600, "8N1", 16, 14, 50);
    s.bytes = {0x41, 0x42, 0x43};
    s.readerBytesPerSecond = 100; // one byte every 10 ms
    s.stallUs = 20000;
    const Outcome<FlowRun> run = runFlow(s);
    ASSERT_TRUE(run) << run.error;
    ASSERT_EQ(run->interrupts.size(), 1u);
    const FlowInterrupt &irq = run->interrupts.front();
    EXPECT_EQ(irq.cause, InterruptCause::Timeout);
    EXPECT_NEAR(irq.raised, run->bytes[2].arrival + 4 * run->frameTime, 1e-9);
    EXPECT_NEAR(irq.handled, irq.raised + 50, 1e-9);
    EXPECT_EQ(irq.moved, 3);
    EXPECT_EQ(run->received, 3u);
    // Stalled until 20 ms, then a byte every 10 ms.
    EXPECT_DOUBLE_EQ(run->bytes[0].read, 20000);
    EXPECT_DOUBLE_EQ(run->bytes[1].read, 30000);
    EXPECT_DOUBLE_EQ(run->bytes[2].read, 40000);
    EXPECT_EQ(run->bufferFill.back().level, 0);
    EXPECT_EQ(run->bufferFill[1].level, 3);
    // The stop bit's middle is where the byte arrives; 3 bytes over the time to the last one's arrival.
    EXPECT_NEAR(run->bytes[0].arrival, 9.5e6 / 9600, 1e-9);
    EXPECT_NEAR(run->throughput, 3 / (run->bytes[2].arrival * 1e-6), 1e-6);
}

TEST(FlowRun, SoftwareCtsLetsTheTransmitFifoSkidPastTheHighWaterMark)
{
    // The program reads nothing for a second, so the buffer fills to its high-water mark H; the handler
    // runs within half a bit, so RTS drops before the next start bit. Bytes go in loads of the transmit
    // FIFO: the load holding byte H still goes, 16 * ceil(H / 16) - H bytes after the drop. Those beyond
    // the room above H are lost to overflow.
    const struct
    {
        int txFifo, high, buffer;
    } cases[] = {{16, 200, 205}, {16, 200, 208}, {16, 200, 210}, {16, 192, 193}, {1, 200, 201}, {16, 13, 14}};
    for (const auto &c : cases) {
        SCOPED_TRACE("tx FIFO " + std::to_string(c.txFifo) + ", high " + std::to_string(c.high) +
                     ", buffer " + std::to_string(c.buffer));
        FlowSettings s = settingsFor(9600, "8N1", 16, 1, 10);
        s.flow = FlowControl::RtsCtsDriver;
        s.txFifo = c.txFifo;
        s.buffer = c.buffer;
        s.highWater = c.high;
        s.lowWater = 4;
        s.stallUs = 1e6;
        s.bytes = countingBytes(300);
        const Outcome<FlowRun> run = runFlow(s);
        ASSERT_TRUE(run) << run.error;
        const int skid = c.txFifo == 1 ? 0 : (c.high + 15) / 16 * 16 - c.high;
        const int lost = std::max(0, skid - (c.buffer - c.high));
        EXPECT_EQ(run->mostSkid, skid);
        EXPECT_EQ(static_cast<int>(run->overflow), lost);
        EXPECT_EQ(run->overrun, 0u);
        EXPECT_EQ(static_cast<int>(run->received), 300 - lost);
        for (int k = 0; k < 300; ++k)
            EXPECT_EQ(run->bytes[k].fate == ByteFate::Overflow, k >= c.buffer && k < c.high + skid) << k;
        // RTS went down with the buffer at H and up when the program emptied it at 1 s.
        ASSERT_GE(run->rts.size(), 3u);
        EXPECT_EQ(run->rts[1].level, 0);
        EXPECT_NEAR(run->rts[1].at, run->bytes[c.high - 1].arrival + 10, 1e-9);
        EXPECT_EQ(run->rts[2].level, 1);
        EXPECT_DOUBLE_EQ(run->rts[2].at, 1e6);
        ASSERT_FALSE(run->stalls.empty());
        EXPECT_DOUBLE_EQ(run->stalls.front().to, 1e6);
        EXPECT_DOUBLE_EQ(run->bytes[c.high + skid].start, 1e6);
        const FlowSummary summary = summarizeFlowRun(*run);
        EXPECT_EQ(summary.roomAboveHigh, c.buffer - c.high);
        EXPECT_EQ(summary.mostAfterStop, skid);
    }
}

TEST(FlowRun, HardwareCtsLosesNothingHoweverLateTheProgram)
{
    const struct
    {
        int depth, trigger, txFifo;
        double latency, reader;
    } cases[] = {{16, 14, 16, 270, 500},
                 {16, 14, 1, 5000, 0},
                 {1, 1, 16, 3000, 2000},
                 {64, 56, 16, 900, 100},
                 {16, 4, 16, 0, 10000}};
    for (const auto &c : cases) {
        SCOPED_TRACE("depth " + std::to_string(c.depth) + " trigger " + std::to_string(c.trigger) +
                     " latency " + std::to_string(c.latency));
        FlowSettings s = settingsFor(115200, "8N1", c.depth, c.trigger, c.latency);
        s.flow = FlowControl::RtsCtsHardware;
        s.txFifo = c.txFifo;
        s.buffer = 32;
        s.highWater = 24;
        s.lowWater = 8;
        s.readerBytesPerSecond = c.reader;
        s.stallUs = 20000;
        s.bytes = countingBytes(300);
        const Outcome<FlowRun> run = runFlow(s);
        ASSERT_TRUE(run) << run.error;
        EXPECT_EQ(run->received, 300u);
        EXPECT_EQ(run->overrun + run->overflow, 0u);
        EXPECT_GT(run->stalledUs, 0.0);
        for (const LevelChange &fill : run->fifoFill)
            EXPECT_LE(fill.level, c.trigger);
        for (const LevelChange &fill : run->bufferFill)
            EXPECT_LE(fill.level, 32);
        // The bytes keep their order all the way.
        for (std::size_t k = 1; k < run->bytes.size(); ++k)
            EXPECT_LE(run->bytes[k - 1].read, run->bytes[k].read);
    }
}

TEST(FlowRun, XoffLosesBytesExactlyWhenTheRoomAboveTheHighWaterMarkIsTooSmall)
{
    // Trigger 1 and a latency under a frame time: every byte has its own handler, so the buffer reaches H
    // with byte H-1 and XOFF goes at once, h = its arrival + latency. XOFF takes a frame time; byte k
    // (starting at k frame times) still goes when it starts before XOFF arrives at h + F. Those bytes
    // past H find room above H or are lost.
    const double latencies[] = {0, 40, 100, 1000};
    for (double latency : latencies)
        for (int room : {0, 1, 2, 3, 4}) {
            SCOPED_TRACE("latency " + std::to_string(latency) + ", room " + std::to_string(room));
            FlowSettings s = settingsFor(9600, "8N1", 16, 1, latency);
            s.flow = FlowControl::XonXoff;
            s.highWater = 100;
            s.buffer = 100 + room;
            s.lowWater = 10;
            s.stallUs = 2e6;
            s.bytes = countingBytes(150);
            const Outcome<FlowRun> run = runFlow(s);
            ASSERT_TRUE(run) << run.error;
            const double F = s.framing.length() * 1e6 / 9600;
            const double xoffAt = run->bytes[99].arrival + latency;
            int after = 0;
            while ((100 + after) * F < xoffAt + F)
                ++after;
            EXPECT_EQ(run->mostAfterStop, after);
            EXPECT_EQ(static_cast<int>(run->overflow), std::max(0, after - room));
            EXPECT_EQ(run->received + run->overflow, 150u);
            ASSERT_GE(run->returnFrames.size(), 2u);
            EXPECT_EQ(run->returnFrames[0].value, kXoff);
            EXPECT_DOUBLE_EQ(run->returnFrames[0].start, xoffAt);
            EXPECT_NEAR(run->returnFrames[0].end, xoffAt + F, 1e-9);
            EXPECT_EQ(run->returnFrames[1].value, kXon);
            EXPECT_DOUBLE_EQ(run->returnFrames[1].start, 2e6);
            // The transmitter waits from the end of its last byte until XON has arrived.
            EXPECT_NEAR(run->bytes[100 + after].start, 2e6 + F, 1e-6);
            EXPECT_NEAR(run->stalledUs, 2e6 + F - run->bytes[99 + after].end, 1e-6);
        }
}

TEST(FlowRun, FlowCharactersInTheDataAreMarkedUnderXonXoffOnly)
{
    FlowSettings s = settingsFor(9600, "8N1", 16, 14, 100);
    s.bytes = {0x41, kXoff, 0x42, kXon};
    for (FlowControl flow : {FlowControl::None, FlowControl::XonXoff}) {
        s.flow = flow;
        const Outcome<FlowRun> run = runFlow(s);
        ASSERT_TRUE(run);
        EXPECT_EQ(summarizeFlowRun(*run).flowCharactersInData, flow == FlowControl::XonXoff ? 2u : 0u);
        EXPECT_EQ(run->bytes[1].looksLikeFlowCharacter, flow == FlowControl::XonXoff);
        EXPECT_EQ(run->received, 4u);
    }
}

// The run's events in the order they happened, each with the state right after it, for three small
// runs at 9600 bit/s 8N1 (a bit time T, a frame 10 T, a stop bit's sample 9.5 T after its start bit).
TEST(FlowRun, KeepsItsEventsInTheOrderTheyHappened)
{
    using K = FlowEventKind;
    constexpr double T = 1e6 / 9600;
    struct Expected
    {
        double at;
        K kind;
        int byte; // or, for Handler and Read, the bytes moved or taken; for XON/XOFF, the character
        int fifo, buffer, rts;
    };
    const struct
    {
        const char *name;
        void (*set)(FlowSettings &);
        std::vector<Expected> events;
    } cases[] = {
        {"a one-byte FIFO whose handler comes after the next byte, and a one-byte buffer",
         [](FlowSettings &s) {
             s.rxFifo = 1;
             s.trigger = 1;
             s.latencyUs = 1100;
             s.buffer = 1;
             s.highWater = 1;
             s.lowWater = 0;
             s.stallUs = 5000;
         },
         {{0, K::Start, 0, 0, 0, 1},
          {9.5 * T, K::Arrival, 0, 1, 0, 1},
          {9.5 * T, K::Interrupt, -1, 1, 0, 1},
          {10 * T, K::Start, 1, 1, 0, 1},
          {19.5 * T, K::Overrun, 1, 1, 0, 1},
          {20 * T, K::Start, 2, 1, 0, 1},
          {9.5 * T + 1100, K::Handler, 1, 0, 1, 1},
          {29.5 * T, K::Arrival, 2, 1, 1, 1},
          {29.5 * T, K::Interrupt, -1, 1, 1, 1},
          {29.5 * T + 1100, K::Handler, 0, 0, 1, 1},
          {29.5 * T + 1100, K::Overflow, 2, 0, 1, 1},
          {5000, K::Read, 1, 0, 0, 1}}},
        {"XON/XOFF with a handler at once: the transmitter is held after its byte, the same-instant "
         "handler goes before XOFF arriving",
         [](FlowSettings &s) {
             s.trigger = 1;
             s.latencyUs = 0;
             s.buffer = 2;
             s.highWater = 1;
             s.lowWater = 0;
             s.stallUs = 3000;
             s.flow = FlowControl::XonXoff;
         },
         {{0, K::Start, 0, 0, 0, 1},
          {9.5 * T, K::Arrival, 0, 1, 0, 1},
          {9.5 * T, K::Interrupt, -1, 1, 0, 1},
          {9.5 * T, K::Handler, 1, 0, 1, 1},
          {9.5 * T, K::ReturnSent, kXoff, 0, 1, 1},
          {10 * T, K::Start, 1, 0, 1, 1},
          {19.5 * T, K::Arrival, 1, 1, 1, 1},
          {19.5 * T, K::Interrupt, -1, 1, 1, 1},
          {19.5 * T, K::Handler, 1, 0, 2, 1},
          {19.5 * T, K::ReturnArrived, kXoff, 0, 2, 1},
          {20 * T, K::Held, 2, 0, 2, 1},
          {3000, K::Read, 2, 0, 0, 1},
          {3000, K::ReturnSent, kXon, 0, 0, 1},
          {3000 + 10 * T, K::ReturnArrived, kXon, 0, 0, 1},
          {3000 + 10 * T, K::Start, 2, 0, 0, 1},
          {3000 + 19.5 * T, K::Arrival, 2, 1, 0, 1},
          {3000 + 19.5 * T, K::Interrupt, -1, 1, 0, 1},
          {3000 + 19.5 * T, K::Handler, 1, 0, 1, 1},
          {3000 + 19.5 * T, K::ReturnSent, kXoff, 0, 1, 1},
          // The program keeps up after its stall: the XON queues behind the XOFF on the return line.
          {3000 + 19.5 * T, K::Read, 1, 0, 0, 1},
          {3000 + 19.5 * T, K::ReturnSent, kXon, 0, 0, 1},
          {3000 + 29.5 * T, K::ReturnArrived, kXoff, 0, 0, 1},
          {3000 + 39.5 * T, K::ReturnArrived, kXon, 0, 0, 1}}},
        {"hardware RTS/CTS with a one-byte FIFO and buffer: RTS at each byte, the throttled driver",
         [](FlowSettings &s) {
             s.rxFifo = 1;
             s.trigger = 1;
             s.latencyUs = 100;
             s.buffer = 1;
             s.highWater = 1;
             s.lowWater = 0;
             s.stallUs = 3000;
             s.flow = FlowControl::RtsCtsHardware;
             s.bytes.resize(2);
         },
         {{0, K::Start, 0, 0, 0, 1},
          {9.5 * T, K::Arrival, 0, 1, 0, 1},
          {9.5 * T, K::Interrupt, -1, 1, 0, 1},
          {9.5 * T, K::Rts, -1, 1, 0, 0},
          {10 * T, K::Held, 1, 1, 0, 0},
          {9.5 * T + 100, K::Handler, 1, 0, 1, 0},
          {9.5 * T + 100, K::Rts, -1, 0, 1, 1},
          {9.5 * T + 100, K::Start, 1, 0, 1, 1},
          {19 * T + 100, K::Arrival, 1, 1, 1, 1},
          {19 * T + 100, K::Interrupt, -1, 1, 1, 1},
          {19 * T + 100, K::Rts, -1, 1, 1, 0},
          {19 * T + 200, K::Handler, 0, 1, 1, 0},
          {3000, K::Read, 2, 0, 0, 0},
          {3000, K::Rts, -1, 0, 0, 1}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FlowSettings s = settingsFor(9600, "8N1", 16, 14, 0);
        s.txFifo = 1;
        s.bytes = {0x41, 0x42, 0x43};
        c.set(s);
        s.recordEvents = true;
        const Outcome<FlowRun> run = runFlow(s);
        ASSERT_TRUE(run) << run.error;
        ASSERT_EQ(run->events.size(), c.events.size());
        for (std::size_t i = 0; i < c.events.size(); ++i) {
            SCOPED_TRACE("event " + std::to_string(i));
            const FlowEvent &e = run->events[i];
            const Expected &x = c.events[i];
            EXPECT_EQ(e.kind, x.kind);
            EXPECT_NEAR(e.at, x.at, 1e-6);
            switch (e.kind) {
            case K::Handler:
            case K::Read:
                EXPECT_EQ(e.count, x.byte);
                break;
            case K::ReturnSent:
            case K::ReturnArrived:
                EXPECT_EQ(static_cast<int>(e.value), x.byte);
                break;
            default:
                EXPECT_EQ(e.byte, x.byte);
            }
            EXPECT_EQ(e.fifo, x.fifo);
            EXPECT_EQ(e.buffer, x.buffer);
            EXPECT_EQ(e.rts, x.rts);
        }
        // Every byte, interrupt and return frame points at its own events.
        for (std::size_t k = 0; k < run->bytes.size(); ++k) {
            const FlowByte &byte = run->bytes[k];
            EXPECT_EQ(run->events.at(byte.startEvent).kind, K::Start);
            EXPECT_EQ(run->events.at(byte.startEvent).byte, static_cast<int>(k));
            EXPECT_EQ(run->events.at(byte.arrivalEvent).kind,
                      byte.fate == ByteFate::Overrun ? K::Overrun : K::Arrival);
            EXPECT_EQ(run->events.at(byte.fateEvent).kind, byte.fate == ByteFate::Overflow  ? K::Overflow
                                                           : byte.fate == ByteFate::Overrun ? K::Overrun
                                                                                            : K::Arrival);
        }
        for (const FlowInterrupt &irq : run->interrupts) {
            EXPECT_EQ(run->events.at(irq.raisedEvent).kind, K::Interrupt);
            EXPECT_EQ(run->events.at(irq.handledEvent).kind, K::Handler);
        }
        for (const ReturnFrame &frame : run->returnFrames) {
            EXPECT_EQ(run->events.at(frame.sentEvent).kind, K::ReturnSent);
            EXPECT_EQ(run->events.at(frame.arrivedEvent).kind, K::ReturnArrived);
        }
        // Keeping the events changes nothing else.
        s.recordEvents = false;
        const Outcome<FlowRun> plain = runFlow(s);
        ASSERT_TRUE(plain);
        EXPECT_TRUE(plain->events.empty());
        EXPECT_EQ(fatesOf(*plain), fatesOf(*run));
        EXPECT_EQ(plain->stalledUs, run->stalledUs);
    }
}

TEST(FlowRun, ARaisedStopFlagEndsTheRunAsCancelled)
{
    FlowSettings s = settingsFor(115200, "8N1", 16, 14, 100);
    s.bytes = countingBytes(65536);
    std::atomic<bool> stop{true};
    const Outcome<FlowRun> stopped = runFlow(s, &stop);
    EXPECT_FALSE(stopped);
    EXPECT_EQ(stopped.problem, Problem::Cancelled);
    stop = false;
    EXPECT_TRUE(runFlow(s, &stop));
}

TEST(FlowRun, RefusesSettingsOutOfTheirRanges)
{
    const struct
    {
        const char *name;
        void (*spoil)(FlowSettings &);
        const char *says;
    } cases[] = {
        {"transmit FIFO", [](FlowSettings &s) { s.txFifo = 8; }, "transmit FIFO must be 1 or 16"},
        {"receive FIFO", [](FlowSettings &s) { s.rxFifo = 32; }, "receive FIFO must be 1, 16 or 64"},
        {"trigger", [](FlowSettings &s) { s.trigger = 32; }, "16-byte FIFO triggers at 1, 4, 8, 14 bytes"},
        {"latency", [](FlowSettings &s) { s.latencyUs = -1; }, "latency"},
        {"water marks crossed", [](FlowSettings &s) { s.lowWater = 200; }, "0 <= low < high <= buffer"},
        {"high above the buffer", [](FlowSettings &s) { s.highWater = 300; }, "0 <= low < high <= buffer"},
        {"buffer", [](FlowSettings &s) { s.buffer = 0; }, "buffer must be"},
        {"no bytes", [](FlowSettings &s) { s.bytes.clear(); }, "no bytes"},
        {"too many", [](FlowSettings &s) { s.repeat = 70000; }, "at most 65536"},
        {"too wide",
         [](FlowSettings &s) {
             s.bytes = {0x80};
             s.framing = *parseFraming("7N1");
         },
         "7 data bits"},
        {"rate", [](FlowSettings &s) { s.rate = 10; }, "rate must be"},
    };
    for (const auto &c : cases) {
        FlowSettings s;
        s.bytes = {0x41};
        c.spoil(s);
        const Outcome<FlowRun> run = runFlow(s);
        EXPECT_FALSE(run) << c.name;
        EXPECT_NE(run.error.find(c.says), std::string::npos) << c.name << ": " << run.error;
    }
}

} // namespace
} // namespace rs232
