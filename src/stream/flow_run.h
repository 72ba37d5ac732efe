// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A receiving UART that is read too late, and the flow control that saves its bytes. A transmitter sends a
// string of bytes back to back at the line's rate and framing; the receiving UART puts each byte into its
// receive FIFO at the sample instant of its stop bit and raises an interrupt at the FIFO's trigger level
// (or when data has waited four character times); the interrupt handler runs after the interrupt latency
// and moves the bytes into the receiving program's buffer, which the program empties at its own pace.
// A byte that finds the FIFO full is lost to overrun; one that finds the buffer full is lost to overflow.
// RTS/CTS (by the driver or in the UART's hardware) or XON/XOFF on the return line can hold the
// transmitter back in time.
//
// The run is event-driven: what it costs follows the bytes and the interrupts, never the time they span.
// Times are microseconds from the first start bit.
//
// Several things can happen at one instant; they are taken in this order, always:
//   1. a byte arriving at the receiving UART (its stop bit's sample instant), with the interrupt and the
//      automatic RTS drop it causes;
//   2. the interrupt handler (so a byte arriving at the instant the handler runs still finds the FIFO as
//      it was: a handler exactly one latency budget late is too late);
//   3. the receive FIFO's timeout;
//   4. the receiving program reading its buffer, with the RTS rise or XON it causes;
//   5. an XON or XOFF arriving at the transmitter;
//   6. the transmitter starting its next byte, so it sees every change of CTS or XON/XOFF made at that
//      instant;
//   7. the transmitter finding itself held back (by CTS or XOFF) with a byte to send.
// Within one of them its consequences follow it: a byte's arrival, then the interrupt it raises, then
// RTS dropping; the handler, then each byte it loses to overflow, then RTS or XOFF; a read, then RTS or
// XON.

#include "stream/stream.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rs232 {

enum class FlowControl {
    None,
    RtsCtsDriver,   // the receiving driver drops RTS at the buffer's high-water mark; the sending driver
                    // checks CTS before it fills its transmit FIFO, which it does when the FIFO's last
                    // byte has gone, and the bytes in that FIFO go whatever CTS does
    RtsCtsHardware, // the receiving UART drops RTS at its FIFO's trigger level; the transmitting UART
                    // checks CTS at every start bit
    XonXoff,        // XOFF (0x13) at the high-water mark and XON (0x11) at the low-water mark, sent back on
                    // the return line
};

constexpr unsigned kXon = 0x11;
constexpr unsigned kXoff = 0x13;

struct FlowSettings
{
    std::vector<unsigned> bytes; // one pass, sent `repeat` times back to back
    int repeat = 1;
    double rate = 115200.0; // bit/s, the same on the line and on the return line
    Framing framing;
    int txFifo = 1;  // the transmit FIFO: 1 or 16 bytes
    int rxFifo = 16; // the receive FIFO: 1, 16 or 64 bytes
    int trigger = 14;
    double latencyUs = 100.0; // from the interrupt to its handler
    int buffer = 256;         // the receiving program's buffer, in bytes
    int highWater = 192;
    int lowWater = 64;
    // The program takes one byte at a time at this pace. 0: it stalls until stallUs, then takes
    // everything in its buffer at once, and from then on every byte as soon as the handler brings it.
    double readerBytesPerSecond = 0.0;
    double stallUs = 0.0; // the program reads nothing before this instant (whatever its pace)
    FlowControl flow = FlowControl::None;
    // Keep the run's events (FlowRun::events), for stepping through it.
    bool recordEvents = false;
};

// How long a program that reads everything at once (a pace of 0) stalls first, unless told otherwise:
// a busy program's ten milliseconds, long enough for a fast line to fill a small buffer.
constexpr double kDefaultReaderStallUs = 10000.0;

constexpr double kMaxLatencyUs = 1e6;
constexpr double kMaxStallUs = 1e8;
constexpr int kMaxFlowBuffer = 65536;

// The trigger levels a receive FIFO of the given depth offers: 1 for depth 1; 1, 4, 8, 14 for 16; and
// also 16, 32, 56 for 64.
std::vector<int> triggerLevelsOf(int rxFifo);

enum class ByteFate { Received, Overrun, Overflow };

// One byte of the string and what became of it.
struct FlowByte
{
    unsigned value = 0;
    double start = 0.0;   // its start bit on the line
    double end = 0.0;     // the end of its stop bits
    double arrival = 0.0; // its stop bit's sample instant: when the receiving UART has it
    ByteFate fate = ByteFate::Received;
    double moved = -1.0; // Received: when the handler put it into the buffer
    double read = -1.0;  // Received: when the program took it (-1: still in the buffer at the end)
    // 0x11 or 0x13 sent as data under XON/XOFF: a driver that also obeys XON/XOFF in this direction would
    // take it for one and never pass it on.
    bool looksLikeFlowCharacter = false;
    // With recordEvents: the indexes in FlowRun::events of its start, of its arrival (Arrival or
    // Overrun), and of the event that decided its fate (the arrival, or the Overflow that lost it).
    int startEvent = -1, arrivalEvent = -1, fateEvent = -1;
};

enum class InterruptCause { TriggerLevel, Timeout };

struct FlowInterrupt
{
    InterruptCause cause = InterruptCause::TriggerLevel;
    double raised = 0.0;
    double handled = 0.0;
    int moved = 0;      // into the buffer
    int overflowed = 0; // lost because the buffer was full
    int left = 0;       // left in the FIFO because the buffer was full (hardware flow control)
    int raisedEvent = -1, handledEvent = -1; // with recordEvents: the indexes of its events
};

// A level over time: the level holds from `at` until the next change.
struct LevelChange
{
    double at = 0.0;
    int level = 0;
};

// XON or XOFF on the return line: the frame from start to end, taking effect at end.
struct ReturnFrame
{
    double start = 0.0;
    double end = 0.0;
    unsigned value = kXoff;
    int sentEvent = -1, arrivedEvent = -1; // with recordEvents: the indexes of its events
};

// A time the transmitter had a byte to send but was held back by CTS or by XOFF.
struct Stall
{
    double from = 0.0;
    double to = 0.0;
};

// The overrun flag of the receiving UART, from the byte that set it until the handler read it.
struct FlagSpan
{
    double set = 0.0;
    double cleared = 0.0;
};

enum class FlowEventKind {
    Start,         // the transmitter starts `byte` (its start bit); `waited`: how long it was held first
    Held,          // the transmitter has `byte` to send, but CTS is low or XOFF has arrived
    Arrival,       // `byte`'s stop bit is received: the byte enters the receive FIFO
    Overrun,       // `byte` finds the receive FIFO full: it is lost and the overrun flag is set
    Interrupt,     // the receive FIFO asks for an interrupt (`cause`); its handler runs the latency later
    Handler,       // the handler moves `count` bytes into the buffer (and leaves `left` in the FIFO)
    Overflow,      // `byte` finds the program's buffer full: lost
    Rts,           // RTS (the transmitter's CTS) goes to `rts`
    ReturnSent,    // the receiving side starts sending `value` (XON or XOFF) on the return line
    ReturnArrived, // `value` has arrived at the transmitter
    Read,          // the program takes `count` bytes from its buffer; the driver moves `left` from the
                   // FIFO into the room made (hardware flow control)
};

// One thing that happened, with the state right after it.
struct FlowEvent
{
    double at = 0.0;
    FlowEventKind kind = FlowEventKind::Start;
    int byte = -1; // the byte's index, for the kinds that have one
    int count = 0;
    int left = 0;
    unsigned value = 0;
    InterruptCause cause = InterruptCause::TriggerLevel;
    double waited = 0.0;
    // After it: the receive FIFO's and the buffer's fill, RTS.
    int fifo = 0, buffer = 0;
    int rts = 1;
};

struct FlowRun
{
    FlowSettings settings;
    double bitTime = 0.0;   // microseconds
    double frameTime = 0.0; // one frame, start to last stop bit
    std::vector<FlowByte> bytes;
    Transmission sent; // the bytes' frames on the line, as the transmitter put them there
    std::vector<FlowInterrupt> interrupts;
    std::vector<LevelChange> fifoFill;   // from 0 at instant 0
    std::vector<LevelChange> bufferFill; // from 0 at instant 0
    std::vector<LevelChange> rts;        // the receiving side's RTS, the transmitter's CTS: 1 at instant 0
    std::vector<ReturnFrame> returnFrames;
    Line returnLine; // the return line with those frames on it
    std::vector<Stall> stalls;
    std::vector<FlagSpan> overrunFlags;
    double end = 0.0;              // the last thing that happened
    std::vector<FlowEvent> events; // with recordEvents, in the order they happened

    std::size_t received = 0, overrun = 0, overflow = 0;
    double stalledUs = 0.0;
    // Received bytes per second, from the first start bit to the last received byte's stop bit sample.
    double throughput = 0.0;
    // Under RTS/CTS by the driver or XON/XOFF: the most bytes that came to the buffer past its high-water
    // mark after one stop signal (RTS dropped or XOFF sent) until the go signal (RTS up or XON sent): the
    // buffer's fill past the mark when the signal went, and every byte that arrived after it.
    int mostAfterStop = 0;
    // RTS/CTS by the driver: the most bytes the transmitter started while CTS was low (its transmit FIFO
    // was filled before CTS dropped).
    int mostSkid = 0;
};

// Settings out of their ranges (a FIFO depth, a trigger level the FIFO lacks, water marks not
// 0 <= low < high <= buffer, no bytes, a rate or framing the line cannot have) fail with the reason.
// stop, where given, is looked at every few thousand events: once raised, the run ends as Cancelled.
Outcome<FlowRun> runFlow(const FlowSettings &settings, const std::atomic<bool> *stop = nullptr);

// The facts that say why bytes were lost and what would have saved them; the window and the command line
// word them.
struct FlowSummary
{
    std::size_t sent = 0, received = 0, overrun = 0, overflow = 0;
    // How late the handler may run after a trigger-level interrupt before a byte finds the FIFO full:
    // (depth - trigger + 1) frame times.
    double latencyBudgetUs = 0.0;
    bool latencyOverBudget = false; // the latency is at least the budget
    // The highest trigger level of this FIFO whose budget the latency fits in (0: none does).
    int triggerThatFits = 0;
    // Under RTS/CTS by the driver or XON/XOFF: the buffer's room above the high-water mark against the
    // bytes that came past the mark after a stop signal (FlowRun::mostAfterStop).
    int roomAboveHigh = 0;
    int mostAfterStop = 0;
    int mostSkid = 0;                     // FlowRun::mostSkid
    std::size_t flowCharactersInData = 0; // 0x11 or 0x13 as data under XON/XOFF
    std::size_t interrupts = 0, timeouts = 0;
    double stalledUs = 0.0;
    double throughput = 0.0;
    // The line's own rate in bytes a second, back to back.
    double lineBytesPerSecond = 0.0;
};

FlowSummary summarizeFlowRun(const FlowRun &run);

} // namespace rs232
