// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stream/flow_run.h"

#include "stream/stream_run.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <limits>
#include <optional>
#include <string>

namespace rs232 {

// Maps a receive FIFO size to the trigger levels it offers, in rising order. An empty list marks
// an unsupported size, and settingsError relies on that as its size check. summarizeFlowRun walks
// the list in this order, so the last level that fits wins.
std::vector<int> triggerLevelsOf(int rxFifo)
{
    switch (rxFifo) {
    case 1:
        return {1};
    case 16:
        return {1, 4, 8, 14};
    case 64:
        return {1, 4, 8, 14, 16, 32, 56};
    default:
        return {};
    }
}

namespace {

// Infinity stands for "no event of this kind is due". When the earliest of all kinds is still this
// value, run() ends the loop.
constexpr double kNever = std::numeric_limits<double>::infinity();

// %g keeps figures short in error texts: 2.5 prints as "2.5" and 10000000 as "1e+07". Any %g of a
// double fits in 32 chars.
std::string numberText(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

// Checks the flow settings in a fixed order and returns only the first complaint, or nothing when
// all of them hold. runFlow calls it before the stream, rate and framing checks. For example,
// rxFifo 16 with trigger 10 gives "a 16-byte FIFO triggers at 1, 4, 8, 14 bytes, not 10".
std::optional<std::string> settingsError(const FlowSettings &s)
{
    if (s.txFifo != 1 && s.txFifo != 16)
        return "the transmit FIFO must be 1 or 16 bytes, not " + std::to_string(s.txFifo);
    const std::vector<int> levels = triggerLevelsOf(s.rxFifo);
    if (levels.empty())
        return "the receive FIFO must be 1, 16 or 64 bytes, not " + std::to_string(s.rxFifo);
    if (std::find(levels.begin(), levels.end(), s.trigger) == levels.end()) {
        std::string list;
        for (int level : levels)
            list += (list.empty() ? "" : ", ") + std::to_string(level);
        return "a " + std::to_string(s.rxFifo) + "-byte FIFO triggers at " + list + " bytes, not " +
               std::to_string(s.trigger);
    }
    // The range is written as a negated conjunction so that NaN fails too, since every comparison
    // with NaN is false. The reader-pace and stall checks below use the same form.
    if (!(s.latencyUs >= 0.0 && s.latencyUs <= kMaxLatencyUs))
        return "the interrupt latency must be 0 to 1000000 us, not " + numberText(s.latencyUs);
    if (s.buffer < 1 || s.buffer > kMaxFlowBuffer)
        return "the buffer must be 1 to 65536 bytes, not " + std::to_string(s.buffer);
    // The marks need a strict gap and must fit the buffer. Low 0, high 1, buffer 1 passes. High
    // equal to low fails, and high above the buffer fails because the fill could never reach it.
    if (!(0 <= s.lowWater && s.lowWater < s.highWater && s.highWater <= s.buffer))
        return "the water marks must be 0 <= low < high <= buffer (" + std::to_string(s.buffer) + "), not " +
               std::to_string(s.highWater) + ":" + std::to_string(s.lowWater);
    if (!(s.readerBytesPerSecond >= 0.0 && s.readerBytesPerSecond <= 1e7))
        return "the reading program's pace must be 0 to 10000000 bytes/s, not " +
               numberText(s.readerBytesPerSecond);
    if (!(s.stallUs >= 0.0 && s.stallUs <= kMaxStallUs))
        return "the stall must be 0 to 100000000 us, not " + numberText(s.stallUs);
    return std::nullopt;
}

// The frames laid out at their own start instants, as one line.
Line lineOf(const std::vector<TransmittedFrame> &frames, const Framing &framing, double bitTime)
{
    // The line idles at level 1 before the first frame.
    Line line;
    line.startLevel = 1;
    std::uint8_t level = 1;
    // Only changes of level become edges. Where adjacent cells, or the end of one frame and the
    // start of the next, share a level, no edge is made. A gap between frames keeps the last
    // cell's level.
    for (const TransmittedFrame &frame : frames)
        for (const FrameCell &cell : frameCellsOf(frame.value, framing))
            if (cell.level != level) {
                line.edges.push_back(frame.start + cell.from * bitTime);
                level = cell.level;
            }
    // The line ends one bit time after the last frame's end, and at 0 when there are no frames.
    line.end = frames.empty() ? 0.0 : frames.back().end + bitTime;
    return line;
}

// One run, event by event. Every event is one of the kinds below; at one instant they are taken in this
// order (see the header).
enum EventKind { Arrival, Handler, Timeout, Read, ReturnArrival, Start, Held, EventKinds };

// A stop flag is looked at once in this many events.
constexpr std::size_t kStopCheckEvents = 4096;

// A discrete-event model of one transfer. The sender puts bytes on the line, and the receiving
// UART FIFO raises trigger or timeout interrupts. The driver handler moves bytes into the program
// buffer, and the program reads the buffer at its own pace. Flow control acts through RTS or
// through XON/XOFF frames on a return line. All state lives in the members below, and run() must
// be called once only, since it moves m_run out.
class FlowSimulation
{
public:
    FlowSimulation(const FlowSettings &settings, const std::vector<unsigned> &values,
                   const std::atomic<bool> *stop)
        : m_s(settings), m_stop(stop)
    {
        FlowRun &r = m_run;
        r.settings = settings;
        r.bitTime = bitTimeOf(settings.rate);
        r.frameTime = settings.framing.length() * r.bitTime;
        // The time from a frame's start to its stop bit's sample instant. With frameBits 8 and a
        // bit time of 104.17 us, (1 + 8 + 0.5) × 104.17 ≈ 989.6 us; this is when the receiver
        // takes the byte.
        m_stopSample = (1.0 + settings.framing.frameBits() + 0.5) * r.bitTime;
        r.bytes.resize(values.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            r.bytes[i].value = values[i];
            // Only under XON/XOFF are data bytes equal to the flow characters flagged.
            // summarizeFlowRun counts these flags.
            r.bytes[i].looksLikeFlowCharacter =
                settings.flow == FlowControl::XonXoff && (values[i] == kXon || values[i] == kXoff);
        }
        // Each fill and RTS series is seeded at time 0. This keeps them non-empty, which
        // noteFill's back() needs.
        r.fifoFill.push_back({0.0, 0});
        r.bufferFill.push_back({0.0, 0});
        r.rts.push_back({0.0, 1});
        // The program's first read cannot come before the stall time.
        m_nextRead = settings.stallUs;
    }

    // Empty when the stop flag ended it (cancelled) or the run did not come to an end (a fault).
    std::optional<FlowRun> run()
    {
        // Each byte makes a bounded number of events (its start, its arrival, its share of handlers,
        // timeouts, reads and return-line characters); a run beyond that would be a fault, not a long run.
        const std::size_t limit = 16 * m_run.bytes.size() + 1024;
        // The event count is bounded by the limit above. Passing it returns nothing without
        // setting m_cancelled, which runFlow reports as a run that did not end.
        for (std::size_t events = 0;; ++events) {
            if (events > limit)
                return std::nullopt;
            // The stop flag is polled at event 0 and then once every 4096 events. A relaxed load
            // is enough for a plain flag.
            if (m_stop && events % kStopCheckEvents == 0 && m_stop->load(std::memory_order_relaxed)) {
                m_cancelled = true;
                return std::nullopt;
            }
            // Each kind's next due instant is computed afresh from the current state on every
            // pass.
            double times[EventKinds];
            times[Arrival] = m_inFlight.empty() ? kNever : m_run.bytes[m_inFlight.front()].arrival;
            times[Handler] = m_pending ? m_handlerAt : kNever;
            // A timeout is due four frame times after the last FIFO activity, but only when bytes
            // wait in the FIFO, no interrupt is pending and the driver is not throttled. With 1000
            // us frames, a last activity at 5000 us makes it due at 9000 us.
            times[Timeout] = !m_pending && !m_throttled && !m_fifo.empty()
                                 ? m_lastFifoActivity + 4.0 * m_run.frameTime
                                 : kNever;
            // A read is due at m_nextRead, but never before now, because a pace-limited reader may
            // be late when bytes only just reached the buffer.
            times[Read] = m_buffer.empty() ? kNever : std::max(m_nextRead, m_now);
            times[ReturnArrival] = m_returnInFlight.empty() ? kNever : m_returnInFlight.front().end;
            const bool waiting = m_next < m_run.bytes.size();
            // Start and Held exclude each other through mayStart. Held fires once per waiting byte
            // because of m_heldNoted, which start() resets.
            times[Start] = waiting && mayStart() ? std::max(m_lineFree, m_now) : kNever;
            // Held back: noted once, when the line is free and nothing at that instant lets it go.
            times[Held] = waiting && !m_heldNoted && !mayStart() ? std::max(m_lineFree, m_now) : kNever;
            // The strict < gives ties to the lower kind in enum order. An arrival at the same
            // instant as a start is therefore handled first.
            int kind = 0;
            for (int k = 1; k < EventKinds; ++k)
                if (times[k] < times[kind])
                    kind = k;
            // When nothing is due, the run has ended normally.
            if (times[kind] == kNever)
                break;
            m_now = times[kind];
            switch (kind) {
            case Arrival:
                arrive();
                break;
            case Handler:
                handle();
                break;
            case Timeout:
                raise(InterruptCause::Timeout);
                break;
            case Read:
                read();
                break;
            case ReturnArrival:
                returnArrive();
                break;
            case Start:
                start();
                break;
            case Held:
                m_heldNoted = true;
                note({.kind = FlowEventKind::Held, .byte = static_cast<int>(m_next)});
                break;
            }
        }
        // finish() runs only on a normal end, before m_run is moved out.
        finish();
        return std::move(m_run);
    }

    bool cancelled() const { return m_cancelled; }

private:
    // Keeps an event (when asked to) with the instant and the state after it; its index, or -1.
    int note(FlowEvent event)
    {
        if (!m_s.recordEvents)
            return -1;
        event.at = m_now;
        event.fifo = static_cast<int>(m_fifo.size());
        event.buffer = static_cast<int>(m_buffer.size());
        event.rts = m_rts ? 1 : 0;
        m_run.events.push_back(event);
        return static_cast<int>(m_run.events.size()) - 1;
    }

    // Under RTS/CTS by the driver, a batch already placed in the transmit FIFO still goes out
    // after RTS drops.
    bool mayStart() const
    {
        switch (m_s.flow) {
        case FlowControl::None:
            return true;
        case FlowControl::RtsCtsHardware:
            return m_rts;
        case FlowControl::RtsCtsDriver:
            return m_batchLeft > 0 || m_rts;
        case FlowControl::XonXoff:
            return !m_xoffed;
        }
        return true;
    }

    // Takes the next byte, whenever run() found the line free and the flow control willing.
    void start()
    {
        const std::size_t i = m_next++;
        const double waited = m_now - m_lineFree;
        // If the line lay idle before this byte, that span is recorded as a stall. finish() sums
        // the stalls into stalledUs.
        if (m_now > m_lineFree)
            m_run.stalls.push_back({m_lineFree, m_now});
        m_heldNoted = false;
        if (m_s.flow == FlowControl::RtsCtsDriver) {
            // The sending driver checks CTS when it fills its transmit FIFO (mayStart saw it high), and
            // the UART sends what is in that FIFO whatever CTS does meanwhile.
            if (m_batchLeft == 0)
                m_batchLeft = static_cast<int>(std::min<std::size_t>(m_s.txFifo, m_run.bytes.size() - i));
            --m_batchLeft;
            // A byte sent from the batch while RTS is already low counts as skid. endStop keeps
            // the largest skid seen.
            if (!m_rts)
                ++m_skid;
        }
        FlowByte &byte = m_run.bytes[i];
        byte.start = m_now;
        byte.end = m_now + m_run.frameTime;
        // The byte reaches the receiver at its stop-bit sample instant, not at its frame end.
        byte.arrival = m_now + m_stopSample;
        m_lineFree = byte.end;
        m_inFlight.push_back(i);
        byte.startEvent = note(
            {.kind = FlowEventKind::Start, .byte = static_cast<int>(i), .waited = std::max(0.0, waited)});
    }

    // Return frames leave one after another, so they arrive in send order. m_returnArrived
    // therefore indexes returnFrames. Any frame other than XOFF clears the XOFF state.
    void returnArrive()
    {
        const ReturnFrame frame = m_returnInFlight.front();
        m_returnInFlight.pop_front();
        m_xoffed = frame.value == kXoff;
        const int event = note({.kind = FlowEventKind::ReturnArrived, .value = frame.value});
        m_run.returnFrames[m_returnArrived++].arrivedEvent = event;
    }

    // Bytes that arrive while a stop signal is under way add to m_afterStop, the overshoot past
    // the high mark.
    void arrive()
    {
        const std::size_t i = m_inFlight.front();
        m_inFlight.pop_front();
        if (m_stopped)
            ++m_afterStop;
        FlowByte &byte = m_run.bytes[i];
        // The overrun flag is raised once and stays set until a handler runs. Its interval starts
        // with -1 as its clear time, which handle() then fills in.
        if (static_cast<int>(m_fifo.size()) >= m_s.rxFifo) {
            // The bytes already in the FIFO are kept; this one is lost and the overrun flag tells it.
            byte.fate = ByteFate::Overrun;
            ++m_run.overrun;
            if (!m_overrunFlag) {
                m_overrunFlag = true;
                m_run.overrunFlags.push_back({m_now, -1.0});
            }
            byte.arrivalEvent = byte.fateEvent =
                note({.kind = FlowEventKind::Overrun, .byte = static_cast<int>(i)});
            return;
        }
        m_fifo.push_back(i);
        noteFill(m_run.fifoFill, m_fifo.size());
        m_lastFifoActivity = m_now;
        byte.arrivalEvent = byte.fateEvent =
            note({.kind = FlowEventKind::Arrival, .byte = static_cast<int>(i)});
        // Reaching the trigger level raises an interrupt only if none is pending and the driver is
        // not throttled. Under hardware RTS/CTS, it also drops RTS at once.
        const bool atTrigger = static_cast<int>(m_fifo.size()) >= m_s.trigger;
        if (atTrigger && !m_pending && !m_throttled)
            raise(InterruptCause::TriggerLevel);
        if (atTrigger && m_s.flow == FlowControl::RtsCtsHardware && m_rts)
            setRts(false);
    }

    // The handler runs one latency after the raise. Callers raise only when no interrupt is
    // pending, so one raise is in flight at a time.
    void raise(InterruptCause cause)
    {
        m_pending = true;
        m_cause = cause;
        m_raised = m_now;
        m_handlerAt = m_now + m_s.latencyUs;
        m_raisedEvent = note({.kind = FlowEventKind::Interrupt, .cause = cause});
    }

    // Empties the FIFO into the program buffer until the buffer is full. After that, hardware
    // RTS/CTS leaves the rest in the FIFO, and the other modes lose each remaining byte as
    // overflow. The overflow events are noted after the handler event, so the log shows the
    // handler first.
    void handle()
    {
        m_pending = false;
        if (m_overrunFlag) {
            m_overrunFlag = false;
            m_run.overrunFlags.back().cleared = m_now;
        }
        FlowInterrupt interrupt{m_cause, m_raised, m_now, 0, 0, 0};
        std::vector<std::size_t> lost;
        while (!m_fifo.empty()) {
            const std::size_t i = m_fifo.front();
            if (static_cast<int>(m_buffer.size()) < m_s.buffer) {
                m_fifo.pop_front();
                m_buffer.push_back(i);
                m_run.bytes[i].moved = m_now;
                ++interrupt.moved;
            } else if (m_s.flow == FlowControl::RtsCtsHardware) {
                // The driver throttles: what does not fit stays in the FIFO until the program reads.
                interrupt.left = static_cast<int>(m_fifo.size());
                m_throttled = true;
                break;
            } else {
                m_fifo.pop_front();
                m_run.bytes[i].fate = ByteFate::Overflow;
                ++m_run.overflow;
                ++interrupt.overflowed;
                lost.push_back(i);
            }
        }
        m_lastFifoActivity = m_now;
        interrupt.raisedEvent = m_raisedEvent;
        interrupt.handledEvent =
            note({.kind = FlowEventKind::Handler, .count = interrupt.moved, .left = interrupt.left});
        for (std::size_t i : lost)
            m_run.bytes[i].fateEvent = note({.kind = FlowEventKind::Overflow, .byte = static_cast<int>(i)});
        m_run.interrupts.push_back(interrupt);
        noteFill(m_run.fifoFill, m_fifo.size());
        noteFill(m_run.bufferFill, m_buffer.size());
        const int fill = static_cast<int>(m_buffer.size());
        // RTS by the driver and XON/XOFF both signal stop once the buffer reaches the high mark.
        // For example, high 100 and fill 108 start the stop with an overshoot of 8.
        if (m_s.flow == FlowControl::RtsCtsDriver && m_rts && fill >= m_s.highWater) {
            setRts(false);
            beginStop(fill);
        } else if (m_s.flow == FlowControl::XonXoff && !m_xoffSent && fill >= m_s.highWater) {
            sendBack(kXoff);
            m_xoffSent = true;
            beginStop(fill);
        }
        // Under hardware RTS/CTS, RTS goes up again once the FIFO is below the trigger level.
        if (m_s.flow == FlowControl::RtsCtsHardware && !m_rts &&
            static_cast<int>(m_fifo.size()) < m_s.trigger)
            setRts(true);
    }

    // A pace-limited reader takes one byte per read and schedules the next one 1e6/pace us later;
    // at 1000 bytes/s that is 1000 us. An unlimited reader drains the buffer, refills it from a
    // throttled FIFO, and repeats until both are exhausted. The Read event carries the bytes moved
    // from the FIFO in its left field.
    void read()
    {
        const bool unlimited = m_s.readerBytesPerSecond <= 0.0;
        int taken = 0, moved = 0;
        do {
            do {
                m_run.bytes[m_buffer.front()].read = m_now;
                m_buffer.pop_front();
                ++taken;
            } while (unlimited && !m_buffer.empty());
            // A throttled driver moves the bytes left in the FIFO as soon as the program makes room.
            if (m_throttled) {
                while (!m_fifo.empty() && static_cast<int>(m_buffer.size()) < m_s.buffer) {
                    m_run.bytes[m_fifo.front()].moved = m_now;
                    m_buffer.push_back(m_fifo.front());
                    m_fifo.pop_front();
                    ++moved;
                }
                m_lastFifoActivity = m_now;
                m_throttled = !m_fifo.empty();
            }
        } while (unlimited && !m_buffer.empty());
        note({.kind = FlowEventKind::Read, .count = taken, .left = moved});
        if (!unlimited)
            m_nextRead = m_now + 1e6 / m_s.readerBytesPerSecond;
        noteFill(m_run.fifoFill, m_fifo.size());
        noteFill(m_run.bufferFill, m_buffer.size());
        const int fill = static_cast<int>(m_buffer.size());
        if (m_s.flow == FlowControl::RtsCtsHardware && !m_rts &&
            static_cast<int>(m_fifo.size()) < m_s.trigger)
            setRts(true);
        // The low mark gives hysteresis. Flow resumes only after the buffer drains to it, not as
        // soon as the fill drops below the high mark.
        if (m_s.flow == FlowControl::RtsCtsDriver && !m_rts && fill <= m_s.lowWater) {
            setRts(true);
            endStop();
        }
        if (m_s.flow == FlowControl::XonXoff && m_xoffSent && fill <= m_s.lowWater) {
            sendBack(kXon);
            m_xoffSent = false;
            endStop();
        }
    }

    void setRts(bool level)
    {
        m_rts = level;
        m_run.rts.push_back({m_now, level ? 1 : 0});
        note({.kind = FlowEventKind::Rts});
    }

    // XON or XOFF on the return line, after whatever it is still sending.
    void sendBack(unsigned value)
    {
        // The frame queues behind the one still on the return line. With a 1000 us frame, return
        // free at 5000 us and now 4500 us, it occupies 5000 to 6000 us.
        const double start = std::max(m_now, m_returnFree);
        m_returnFree = start + m_run.frameTime;
        ReturnFrame frame{start, m_returnFree, value};
        frame.sentEvent = note({.kind = FlowEventKind::ReturnSent, .value = value});
        m_run.returnFrames.push_back(frame);
        m_returnInFlight.push_back(frame);
    }

    void beginStop(int fill)
    {
        m_stopped = true;
        // The overshoot starts at how far this handler already took the fill past the high mark.
        // Later arrivals add to it.
        m_afterStop = fill - m_s.highWater;
        m_skid = 0;
    }

    // Keeps the largest overshoot and skid over all stop signals of the run.
    void endStop()
    {
        m_run.mostAfterStop = std::max(m_run.mostAfterStop, m_afterStop);
        m_run.mostSkid = std::max(m_run.mostSkid, m_skid);
        m_stopped = false;
    }

    // Appends only real changes of level, so a series holds one point per step.
    void noteFill(std::vector<LevelChange> &fill, std::size_t level)
    {
        if (fill.back().level != static_cast<int>(level))
            fill.push_back({m_now, static_cast<int>(level)});
    }

    // Closes a stop still under way and builds the sent stream and the return line. Throughput is
    // received bytes over the time of the last received arrival. For example, 960 bytes with the
    // last arrival at 1e6 us give 960 bytes/s.
    void finish()
    {
        if (m_stopped)
            endStop();
        FlowRun &r = m_run;
        r.sent.settings.rate = m_s.rate;
        r.sent.settings.framing = m_s.framing;
        r.sent.settings.leadBits = 0.0;
        r.sent.bitTime = r.bitTime;
        r.sent.frames.reserve(r.bytes.size());
        double lastArrival = 0.0;
        for (const FlowByte &byte : r.bytes) {
            r.sent.frames.push_back({byte.start, byte.end, byte.value});
            if (byte.fate == ByteFate::Received) {
                ++r.received;
                lastArrival = std::max(lastArrival, byte.arrival);
            }
        }
        r.sent.line = lineOf(r.sent.frames, m_s.framing, r.bitTime);
        std::vector<TransmittedFrame> returned;
        for (const ReturnFrame &frame : r.returnFrames)
            returned.push_back({frame.start, frame.end, frame.value});
        r.returnLine = lineOf(returned, m_s.framing, r.bitTime);
        for (const Stall &stall : r.stalls)
            r.stalledUs += stall.to - stall.from;
        if (r.received > 0 && lastArrival > 0.0)
            r.throughput = static_cast<double>(r.received) / (lastArrival * 1e-6);
        // The run ends at the later of the last event and the sent line's end.
        r.end = std::max(m_now, r.sent.line.end);
    }

    // Holds a reference to the settings, so they must outlive the simulation. runFlow keeps them
    // alive for the whole run.
    const FlowSettings &m_s;
    const std::atomic<bool> *m_stop = nullptr;
    bool m_cancelled = false;
    FlowRun m_run;
    double m_stopSample = 0.0; // from a frame's start bit to its stop bit's sample instant
    double m_now = 0.0;
    // The transmitter.
    std::size_t m_next = 0;
    double m_lineFree = 0.0;
    int m_batchLeft = 0;      // bytes still in the transmit FIFO the driver filled (RTS/CTS by the driver)
    bool m_xoffed = false;    // XOFF has arrived and no XON since
    bool m_heldNoted = false; // the byte waiting to go has been noted as held back
    std::deque<std::size_t> m_inFlight;
    // The receiving UART and its driver.
    std::deque<std::size_t> m_fifo;
    bool m_pending = false;
    InterruptCause m_cause = InterruptCause::TriggerLevel;
    double m_raised = 0.0, m_handlerAt = 0.0;
    int m_raisedEvent = -1;
    double m_lastFifoActivity = 0.0;
    bool m_throttled = false;
    bool m_overrunFlag = false;
    bool m_rts = true;
    // The receiving program.
    std::deque<std::size_t> m_buffer;
    double m_nextRead = 0.0;
    // The return line and the receiving side's XON/XOFF state.
    double m_returnFree = 0.0;
    std::deque<ReturnFrame> m_returnInFlight;
    std::size_t m_returnArrived = 0; // return frames that have arrived
    bool m_xoffSent = false;
    // The stop signal under way (RTS down or XOFF sent) and what came after it.
    bool m_stopped = false;
    int m_afterStop = 0;
    int m_skid = 0;
};

} // namespace

// Checks the flow settings first, then the stream size, rate, data bits and each value. Only after
// all of these pass does it simulate, and the first failing check decides the problem kind.
Outcome<FlowRun> runFlow(const FlowSettings &settings, const std::atomic<bool> *stop)
{
    using Result = Outcome<FlowRun>;
    if (std::optional<std::string> error = settingsError(settings))
        return Result::fail(Problem::None, *error);
    if (auto problem = streamSizeError(settings.bytes.size(), settings.repeat))
        return problem->kind == StreamSizeProblem::NoBytes
                   ? Result::fail(Problem::NoBytes, "there are no bytes to send")
                   : Result::fail(Problem::TooManyBytes, "at most 65536 bytes can be sent at once, not " +
                                                             std::to_string(problem->total));
    if (!(settings.rate >= kMinRate && settings.rate <= kMaxRate))
        return Result::fail(Problem::RateOutOfRange,
                            "the rate must be 50 to 3000000 bit/s, not " + numberText(settings.rate));
    const Framing &framing = settings.framing;
    if (framing.dataBits < 5 || framing.dataBits > 9)
        return Result::fail(Problem::DataBitsOutOfRange,
                            "the data bits must be 5 to 9, not " + std::to_string(framing.dataBits));
    std::vector<unsigned> values;
    // The byte list is repeated whole, repeat times. The size check above has already bounded the
    // product.
    values.reserve(settings.bytes.size() * static_cast<std::size_t>(settings.repeat));
    for (int r = 0; r < settings.repeat; ++r)
        values.insert(values.end(), settings.bytes.begin(), settings.bytes.end());
    // Only one copy is checked, since the repeats hold the same values. The message counts values
    // from 1.
    for (std::size_t i = 0; i < settings.bytes.size(); ++i)
        if (settings.bytes[i] > framing.maxValue()) {
            char buffer[128];
            std::snprintf(buffer, sizeof buffer, "value %zu (%X hex) does not fit in %d data bits", i + 1,
                          settings.bytes[i], framing.dataBits);
            return Result::fail(Problem::ValueTooWide, buffer);
        }
    FlowSimulation simulation(settings, values, stop);
    std::optional<FlowRun> run = simulation.run();
    // An empty run is either cancelled by the stop flag or a run that passed the event limit.
    if (!run && simulation.cancelled())
        return Result::fail(Problem::Cancelled, "the run was stopped");
    if (!run)
        return Result::fail(Problem::None, "the run did not come to an end");
    return {std::move(run), {}};
}

FlowSummary summarizeFlowRun(const FlowRun &run)
{
    const FlowSettings &s = run.settings;
    FlowSummary summary;
    summary.sent = run.bytes.size();
    summary.received = run.received;
    summary.overrun = run.overrun;
    summary.overflow = run.overflow;
    // The budget is the frames that fit between the trigger and a full FIFO. FIFO 16 with trigger
    // 14 gives 3 frames, 3000 us with 1000 us frames; a latency at or above that counts as over
    // budget.
    const auto budgetOf = [&](int trigger) { return (s.rxFifo - trigger + 1) * run.frameTime; };
    summary.latencyBudgetUs = budgetOf(s.trigger);
    summary.latencyOverBudget = s.latencyUs >= summary.latencyBudgetUs;
    // The levels rise, so triggerThatFits ends at the highest level whose budget exceeds the
    // latency. If none does, it keeps its default.
    for (int level : triggerLevelsOf(s.rxFifo))
        if (s.latencyUs < budgetOf(level))
            summary.triggerThatFits = level;
    summary.roomAboveHigh = s.buffer - s.highWater;
    summary.mostAfterStop = run.mostAfterStop;
    summary.mostSkid = run.mostSkid;
    for (const FlowByte &byte : run.bytes)
        summary.flowCharactersInData += byte.looksLikeFlowCharacter;
    summary.interrupts = run.interrupts.size();
    for (const FlowInterrupt &interrupt : run.interrupts)
        summary.timeouts += interrupt.cause == InterruptCause::Timeout;
    summary.stalledUs = run.stalledUs;
    summary.throughput = run.throughput;
    // One frame at a time on a busy line. A 1000 us frame gives 1000 bytes/s, and a zero frame
    // time gives 0.
    summary.lineBytesPerSecond = run.frameTime > 0.0 ? 1e6 / run.frameTime : 0.0;
    return summary;
}

} // namespace rs232
