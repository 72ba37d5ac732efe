// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/flow_command.h"

#include "cli/tool_arguments.h"
#include "stream/flow_run.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace rs232::cli {

// This text is printed after the tool's other usages at --help. Its defaults and ranges repeat the
// checks in runFlowCommand, so a change to either has to be made in both.
const char *const kFlowUsage =
    R"(rs232line flow [--rate BPS] [--format 8N1] (--text TEXT | --hex "48 65" | --file PATH)
                [--repeat N] [--fifo 1|16|64] [--trigger N] [--latency US] [--buffer BYTES]
                [--water HIGH:LOW] [--reader BYTES_PER_S] [--stall US]
                [--flow none|rtscts|rtscts-auto|xonxoff] [--tx-fifo 1|16] [--events]
  A transmitter sends the bytes back to back; the receiving UART puts each one into its receive FIFO
  at its stop bit's middle, raises an interrupt at the trigger level or when data has waited 4
  character times, and the handler, the interrupt latency later, moves the FIFO's bytes into the
  program's buffer, which the program empties at its own pace.
  --rate BPS            50 to 3000000 bit/s, on the line and on the return line (default 115200)
  --format FRAMING      as for encode (default 8N1)
  --repeat N            send the bytes N times over (default 1; at most 65536 bytes in all)
  --fifo N              the receive FIFO: 1, 16 or 64 bytes (default 16)
  --trigger N           the FIFO's trigger level: 1, 4, 8 or 14, for --fifo 64 also 16, 32 or 56
                        (default 14; 1 for --fifo 1)
  --latency US          from the interrupt to its handler, 0 to 1000000 us (default 100)
  --buffer BYTES        the program's buffer, 1 to 65536 bytes (default 256)
  --water HIGH:LOW      the buffer's high- and low-water marks for rtscts and xonxoff (default
                        192:64), 0 <= LOW < HIGH <= BYTES
  --reader BYTES_PER_S  the program takes one byte at a time at this pace, up to 10000000; 0: it
                        stalls (see --stall), then takes everything in its buffer at once and from
                        then on every byte as soon as the handler brings it. Without --reader the
                        program keeps up from the start (as --reader 0 --stall 0 does)
  --stall US            the program reads nothing before this instant, 0 to 100000000 us
                        (default 10000 with --reader 0, else 0)
  --flow MODE           none (default); rtscts: the receiving driver drops RTS at the high-water
                        mark and raises it at the low-water mark, the sending driver checks CTS
                        before it fills its transmit FIFO (when the FIFO's last byte has gone),
                        and the bytes in that FIFO go whatever CTS does;
                        rtscts-auto: the receiving UART drops RTS when its FIFO reaches the
                        trigger level and raises it when the FIFO falls below, the transmitting
                        UART checks CTS at every start bit, and a handler leaves in the FIFO what
                        does not fit in the buffer; xonxoff: XOFF (13) at the high-water mark and
                        XON (11) at the low-water mark, each taking its frame time on the return
                        line, the transmitter stopping after the byte it is sending when XOFF
                        has arrived
  --tx-fifo N           the transmit FIFO, 1 or 16 bytes (default 16)
  --events              print instead what happened, one event a line, in time order (at one
                        instant in the order given last):
                        <instant in us>TAB<kind>TAB<byte index or ->TAB<count or ->, then the
                        receive FIFO's fill, the buffer's fill and RTS right after it, TAB apart:
                          start BYTE         the transmitter starts the byte
                          held BYTE          the byte waits: CTS is low or XOFF has arrived
                          arrival BYTE       its stop bit sampled: it enters the receive FIFO
                          overrun BYTE       it finds the FIFO full: lost
                          interrupt-trigger  the FIFO reached the trigger level
                          interrupt-timeout  data waited 4 character times
                          handler COUNT      the handler moves COUNT bytes into the buffer
                          overflow BYTE      it finds the buffer full: lost
                          rts                RTS (the transmitter's CTS) changes
                          xoff-sent, xon-sent, xoff-arrived, xon-arrived   on the return line
                          read COUNT         the program takes COUNT bytes from its buffer
  Prints one line per byte: <index from 0>TAB<value in hex>TAB<its stop bit's sample instant in us>
  TAB<received, overrun or overflow>, then "# received N, overrun N, overflow N, stalled US,
  throughput BYTES_PER_S": the time the transmitter was held back, and the received bytes per
  second up to the last one's arrival. Times run from the first start bit.
  At one instant things happen in this order: a byte arrives at the receiving UART (with the
  interrupt and the RTS drop it causes); the interrupt handler runs (so a handler exactly one FIFO
  budget late finds the FIFO full); the FIFO's timeout; the program reads (with the RTS rise or XON
  it causes); XON or XOFF arrives at the transmitter; the transmitter starts its next byte, seeing
  every change made at that instant; or, held back, it waits. What an event causes follows it: the
  handler's overflows, then the RTS drop or XOFF; a read's RTS rise or XON.
)";

namespace {

// Parses the option with number() and accepts only whole values in [low, high]. For example,
// "16.5" fails the floor test and "0" fails a low of 1. The message quotes the option's own
// bounds.
int wholeNumber(const std::string &option, const std::string &text, int low, int high)
{
    const double value = number(option, text);
    if (value != std::floor(value) || value < low || value > high)
        usageError("--" + option + " takes a whole number from " + std::to_string(low) + " to " +
                   std::to_string(high) + ", not " + text);
    // The range check above keeps the value between low and high before it is narrowed to int.
    return static_cast<int>(value);
}

FlowControl flowArgument(const Arguments &args)
{
    // Without --flow, or with "none", the mode is None. Each other accepted name maps to exactly
    // one FlowControl value.
    const std::string *text = args.get("flow");
    if (!text || *text == "none")
        return FlowControl::None;
    if (*text == "rtscts")
        return FlowControl::RtsCtsDriver;
    if (*text == "rtscts-auto")
        return FlowControl::RtsCtsHardware;
    if (*text == "xonxoff")
        return FlowControl::XonXoff;
    // usageError ends the command here. There is no return after it, so the function relies on
    // that call never coming back.
    usageError("--flow must be none, rtscts, rtscts-auto or xonxoff, not \"" + *text + "\"");
}

const char *fateText(ByteFate fate)
{
    // These three words are the last column of each per-byte output line.
    switch (fate) {
    case ByteFate::Received:
        return "received";
    case ByteFate::Overrun:
        return "overrun";
    case ByteFate::Overflow:
        return "overflow";
    }
    // Reached only for a value outside the three enumerators. The empty string still gives printf
    // a valid argument.
    return "";
}

const char *eventName(const FlowEvent &event)
{
    // Return-line events carry the flow character they concern. Any value other than kXoff is
    // named as XON.
    const bool xoff = event.value == kXoff;
    switch (event.kind) {
    case FlowEventKind::Start:
        return "start";
    case FlowEventKind::Held:
        return "held";
    case FlowEventKind::Arrival:
        return "arrival";
    case FlowEventKind::Overrun:
        return "overrun";
    case FlowEventKind::Interrupt:
        // An interrupt is either a trigger-level one or a timeout one. Any cause other than
        // Timeout prints as "interrupt-trigger".
        return event.cause == InterruptCause::Timeout ? "interrupt-timeout" : "interrupt-trigger";
    case FlowEventKind::Handler:
        return "handler";
    case FlowEventKind::Overflow:
        return "overflow";
    case FlowEventKind::Rts:
        return "rts";
    case FlowEventKind::ReturnSent:
        return xoff ? "xoff-sent" : "xon-sent";
    case FlowEventKind::ReturnArrived:
        return xoff ? "xoff-arrived" : "xon-arrived";
    case FlowEventKind::Read:
        return "read";
    }
    return "";
}

// The run's events, one a line, every line with the same columns.
std::string eventLines(const FlowRun &run)
{
    std::string text;
    // The reserve is a rough guess of 40 characters per event line. It only cuts down on
    // reallocations as the text grows.
    text.reserve(run.events.size() * 40);
    // One line holds the instant, the event name and five numbers. 160 characters leave room for
    // long instants and counts.
    char buffer[160];
    for (const FlowEvent &event : run.events) {
        // Only handler and read events have a count. The others print "-" in that column, as they
        // print "-" for a byte index below 0, so every line keeps the same seven columns.
        const bool counted = event.kind == FlowEventKind::Handler || event.kind == FlowEventKind::Read;
        const std::string byte = event.byte >= 0 ? std::to_string(event.byte) : "-";
        const std::string count = counted ? std::to_string(event.count) : "-";
        const int n =
            std::snprintf(buffer, sizeof buffer, "%.3f\t%s\t%s\t%s\t%d\t%d\t%d\n", event.at, eventName(event),
                          byte.c_str(), count.c_str(), event.fifo, event.buffer, event.rts);
        // The length snprintf returns is the number of characters written, so append takes exactly
        // the formatted line.
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

} // namespace

int runFlowCommand(const std::vector<std::string> &argv, std::istream &in, std::ostream &out,
                   std::ostream &err)
{
    // Options are parsed from index 1, after the command word "flow".
    const Arguments args = parseArguments(argv, 1,
                                          {{"rate"},
                                           {"format"},
                                           {"text"},
                                           {"hex"},
                                           {"file"},
                                           {"repeat"},
                                           {"fifo"},
                                           {"trigger"},
                                           {"latency"},
                                           {"buffer"},
                                           {"water"},
                                           {"reader"},
                                           {"stall"},
                                           {"flow"},
                                           {"tx-fifo"},
                                           {"events", false, true}});
    // The bytes come only from --text, --hex or --file, so any bare word is an error.
    if (!args.positional.empty())
        usageError("flow takes no file name (\"" + args.positional.front() + "\")");
    // Every setting that is not given below keeps the FlowSettings default.
    FlowSettings s;
    if (args.has("rate"))
        s.rate = rateArgument(args);
    if (args.has("format"))
        s.framing = framingArgument(args);
    if (const std::string *text = args.get("repeat"))
        s.repeat = wholeNumber("repeat", *text, 1, static_cast<int>(kMaxBytes));
    if (const std::string *text = args.get("fifo")) {
        // The value is first limited to 1..64 as a whole number, and then to the three FIFO sizes.
        s.rxFifo = wholeNumber("fifo", *text, 1, 64);
        if (s.rxFifo != 1 && s.rxFifo != 16 && s.rxFifo != 64)
            usageError("--fifo must be 1, 16 or 64, not " + *text);
    }
    // The default trigger depends on the FIFO chosen, so --fifo has to be parsed first. With
    // --fifo 1 the level 14 could never be reached, so the default there is 1.
    s.trigger = s.rxFifo == 1 ? 1 : 14;
    if (const std::string *text = args.get("trigger")) {
        s.trigger = wholeNumber("trigger", *text, 1, 64);
        // The levels allowed for this FIFO size come from triggerLevelsOf. A rejected value gets a
        // message that lists them, joined by ", ".
        const std::vector<int> levels = triggerLevelsOf(s.rxFifo);
        if (std::find(levels.begin(), levels.end(), s.trigger) == levels.end()) {
            std::string list;
            for (int level : levels)
                list += (list.empty() ? "" : ", ") + std::to_string(level);
            usageError("--trigger of a " + std::to_string(s.rxFifo) + "-byte FIFO must be " + list +
                       ", not " + *text);
        }
    }
    if (const std::string *text = args.get("latency"))
        s.latencyUs = numberIn("latency", *text, 0.0, kMaxLatencyUs, "0 to 1000000 us");
    if (const std::string *text = args.get("buffer"))
        s.buffer = wholeNumber("buffer", *text, 1, kMaxFlowBuffer);
    // --buffer is parsed first because HIGH may not exceed the buffer. With --buffer 256, "192:64"
    // passes, while "300:64" and "64:64" fail.
    if (const std::string *text = args.get("water")) {
        const auto [high, low] = numberPair("water", *text);
        if (high != std::floor(high) || low != std::floor(low) ||
            !(0 <= low && low < high && high <= s.buffer))
            usageError("--water needs whole numbers HIGH:LOW with 0 <= LOW < HIGH <= the buffer (" +
                       std::to_string(s.buffer) + "), not " + *text);
        s.highWater = static_cast<int>(high);
        s.lowWater = static_cast<int>(low);
    } else if (s.highWater > s.buffer) {
        // A small buffer without marks of its own: three quarters and a quarter of it.
        s.highWater = std::max(1, s.buffer * 3 / 4);
        s.lowWater = std::min(s.highWater - 1, s.buffer / 4);
    }
    if (const std::string *text = args.get("reader")) {
        // A reader pace of 0 sets the default stall. --stall is parsed after this, so an explicit
        // stall always wins, in either order on the command line.
        s.readerBytesPerSecond = numberIn("reader", *text, 0.0, 1e7, "0 to 10000000 bytes/s");
        // A pace of 0 is a program that stalls, then takes everything at once.
        if (s.readerBytesPerSecond == 0.0)
            s.stallUs = kDefaultReaderStallUs;
    }
    if (const std::string *text = args.get("stall"))
        s.stallUs = numberIn("stall", *text, 0.0, kMaxStallUs, "0 to 100000000 us");
    // The flow mode is read here, after all the numeric options.
    s.flow = flowArgument(args);
    if (const std::string *text = args.get("tx-fifo")) {
        s.txFifo = wholeNumber("tx-fifo", *text, 1, 16);
        if (s.txFifo != 1 && s.txFifo != 16)
            usageError("--tx-fifo must be 1 or 16, not " + *text);
    } else {
        // Without --tx-fifo the transmit FIFO is set to 16 explicitly.
        s.txFifo = 16;
    }

    // Each source is counted as 0 or 1. Giving none, or two or more, is rejected before any bytes
    // are read.
    const int sources = int(args.has("text")) + int(args.has("hex")) + int(args.has("file"));
    if (sources != 1)
        usageError("give the bytes with exactly one of --text, --hex and --file");
    if (const std::string *text = args.get("text")) {
        // The text is turned into code-page values. A character that cannot be converted comes
        // back as the Outcome's error.
        Outcome<std::vector<unsigned>> bytes = windows1250Values(*text);
        if (!bytes)
            usageError("--text: " + bytes.error);
        s.bytes = std::move(*bytes);
    } else if (const std::string *hex = args.get("hex")) {
        Outcome<std::vector<unsigned>> parsed = hexValues(*hex);
        if (!parsed)
            usageError("--hex: " + parsed.error);
        s.bytes = std::move(*parsed);
    } else {
        // --file is the only source left at this point, so get() is not null here. The input
        // stream is passed on along with the path.
        s.bytes = readBytes(*args.get("file"), in);
    }

    s.recordEvents = args.has("events");
    // A failing run, for example on a combination of settings it rejects, ends as a usage error
    // carrying the model's message.
    const Outcome<FlowRun> run = runFlow(s);
    if (!run)
        usageError(run.error);
    // With --events only the event lines are printed. The per-byte lines, the summary and the
    // XON/XOFF note are all skipped.
    if (s.recordEvents) {
        out << eventLines(*run);
        return kDone;
    }
    std::string text;
    text.reserve(run->bytes.size() * 32 + 128);
    char buffer[160];
    // Nine data bits allow values up to 0x1FF, which need three hex digits. Otherwise two are
    // used, so 0x41 prints as "41".
    const int digits = s.framing.dataBits > 8 ? 3 : 2;
    for (std::size_t i = 0; i < run->bytes.size(); ++i) {
        const FlowByte &byte = run->bytes[i];
        // %0*X pads the value to the width in digits with zeros. For example, 0x0A prints as "0A".
        const int n = std::snprintf(buffer, sizeof buffer, "%zu\t%0*X\t%.3f\t%s\n", i, digits, byte.value,
                                    byte.arrival, fateText(byte.fate));
        text.append(buffer, static_cast<std::size_t>(n));
    }
    // The summary line comes after all the byte lines and is printed as a comment starting with
    // "#".
    const int n = std::snprintf(buffer, sizeof buffer,
                                "# received %zu, overrun %zu, overflow %zu, stalled %.3f, throughput %.0f\n",
                                run->received, run->overrun, run->overflow, run->stalledUs, run->throughput);
    text.append(buffer, static_cast<std::size_t>(n));
    out << text;
    // The note goes to err only and does not change the exit code. It counts data bytes that equal
    // the XON or XOFF characters.
    const FlowSummary summary = summarizeFlowRun(*run);
    if (summary.flowCharactersInData > 0)
        err << "rs232line: note: " << summary.flowCharactersInData
            << " data bytes are 11 or 13 (XON or XOFF); a driver that obeys XON/XOFF in this direction "
               "too would take them for flow control and never pass them on\n";
    return kDone;
}

} // namespace rs232::cli
