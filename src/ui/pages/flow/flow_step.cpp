// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/pages/flow/flow_step.h"

#include "ui/pages/flow/flow_texts.h"
#include "ui/step_bar.h"

using rs232::FlowEventKind;

namespace {

// Pads the value with zeros and uppercases it; three digits once the frame carries more than 8
// data bits, because a 9-bit value can reach 1FF hex, while at 8 bits two digits suffice (value 10
// gives "0A").
QString hexOf(const rs232::FlowRun &run, unsigned value)
{
    const int digits = run.settings.framing.dataBits > 8 ? 3 : 2;
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

} // namespace

// Builds one sentence: the event's instant, worded by StepBar::instantText against the run's bit
// time, then a clause chosen by the event's kind. Counts that follow a "/" are the state after the
// event, set against the capacity from the run's settings. The index is looked up with at(), so it
// is checked rather than trusted.
QString FlowStep::eventText(const rs232::FlowRun &run, std::size_t event)
{
    const rs232::FlowEvent &e = run.events.at(event);
    const rs232::FlowSettings &s = run.settings;
    const QString at = StepBar::instantText(e.at, run.bitTime);
    // The byte label appears only when the event names a byte that exists in run.bytes; a negative
    // or out-of-range index leaves it empty. For example, byte 1 holding 0x42 gives "bájt #1 (42
    // hex)".
    const QString byte = e.byte >= 0 && static_cast<std::size_t>(e.byte) < run.bytes.size()
                             ? tr("bájt #%1 (%2 hex)")
                                   .arg(e.byte)
                                   .arg(hexOf(run, run.bytes[static_cast<std::size_t>(e.byte)].value))
                             : QString();
    // Only the ReturnSent and ReturnArrived cases use this, and any value other than kXoff is
    // worded as XON.
    const bool xoff = e.value == rs232::kXoff;
    switch (e.kind) {
    case FlowEventKind::Start:
        // A positive wait means the transmitter had been held before this start; the wait is
        // worded in the same time format as the instant.
        return e.waited > 0.0 ? tr("%1: %2: az adó %3 várakozás után folytatja, elkezdi küldeni")
                                    .arg(at, byte, StepBar::instantText(e.waited, run.bitTime))
                              : tr("%1: %2: az adó elkezdi küldeni").arg(at, byte);
    case FlowEventKind::Held:
        // The cause of the hold follows the flow mode: XonXoff blames the received XOFF, and every
        // other mode blames a low CTS.
        return s.flow == rs232::FlowControl::XonXoff
                   ? tr("%1: %2 vár: az adó XOFF-ot kapott, XON-ig nem kezd új bájtot").arg(at, byte)
                   : tr("%1: %2 vár: a CTS alacsony, az adó nem kezd új bájtot").arg(at, byte);
    // Arrival shows the receive FIFO's fill after the byte went in, out of the rxFifo depth.
    case FlowEventKind::Arrival:
        return tr("%1: %2 stopbitje beérkezett: a vevő FIFO-jába került (%3/%4)")
            .arg(at, byte)
            .arg(e.fifo)
            .arg(s.rxFifo);
    case FlowEventKind::Overrun:
        // The depth is printed twice (%3/%3) because an overrun happens only against a full FIFO.
        return tr("%1: %2 tele találta a FIFO-t (%3/%3): elveszett, a vevő jelzi a túlfutást (overrun)")
            .arg(at, byte)
            .arg(s.rxFifo);
    case FlowEventKind::Interrupt:
        // A Timeout cause is worded as four character times of silence; any other cause is worded
        // as reaching the trigger level. The handler delay comes from the settings' latency, not
        // from the event.
        return e.cause == rs232::InterruptCause::Timeout
                   ? tr("%1: 4 karakteridő óta nem jött új bájt: időtúllépési megszakításkérés; a kezelő %2 "
                        "múlva fut")
                         .arg(at, StepBar::instantText(s.latencyUs, run.bitTime))
                   : tr("%1: a FIFO elérte a triggerszintet (%2): megszakításkérés; a kezelő %3 múlva fut")
                         .arg(at)
                         .arg(s.trigger)
                         .arg(StepBar::instantText(s.latencyUs, run.bitTime));
    case FlowEventKind::Handler:
        // A positive left means the handler stopped early because the program's buffer filled;
        // count is how many bytes it moved and buffer is the fill afterwards.
        if (e.left > 0)
            return tr("%1: a megszakításkezelő %2 bájtot tett át a pufferbe (%3/%4); %5 bájt a FIFO-ban "
                      "marad, mert a puffer tele van")
                .arg(at)
                .arg(e.count)
                .arg(e.buffer)
                .arg(s.buffer)
                .arg(e.left);
        return tr("%1: a megszakításkezelő %2 bájtot tett át a FIFO-ból a program pufferébe (%3/%4)")
            .arg(at)
            .arg(e.count)
            .arg(e.buffer)
            .arg(s.buffer);
    case FlowEventKind::Overflow:
        // Overflow, like overrun, repeats the capacity because the buffer was full when the byte
        // came.
        return tr("%1: %2 nem fér a program pufferébe (%3/%3): elveszett").arg(at, byte).arg(s.buffer);
    case FlowEventKind::Rts:
        // With hardware RTS/CTS, RTS follows the FIFO's trigger level. Every other mode drops RTS
        // at the buffer's high watermark and raises it at the low one. e.rts true is worded as the
        // rise.
        if (s.flow == rs232::FlowControl::RtsCtsHardware)
            return e.rts ? tr("%1: a FIFO a triggerszint alá ürült: az RTS (az adó CTS-e) újra magas").arg(at)
                         : tr("%1: a FIFO elérte a triggerszintet: az RTS (az adó CTS-e) alacsony, az adó a "
                              "következő startbit előtt megáll")
                               .arg(at);
        return e.rts ? tr("%1: a puffer az alsó vízjelig (%2) ürült: az RTS (az adó CTS-e) újra magas")
                           .arg(at)
                           .arg(s.lowWater)
                     : tr("%1: a puffer elérte a felső vízjelet (%2): az RTS (az adó CTS-e) alacsony; ami az "
                          "adó FIFO-jában van, még elmegy")
                           .arg(at)
                           .arg(s.highWater);
    case FlowEventKind::ReturnSent:
        // The XOFF wording uses the high watermark and the XON wording uses the low one, matching
        // when each is sent.
        return xoff
                   ? tr("%1: a puffer elérte a felső vízjelet (%2): a vevő XOFF-ot (13 hex) küld vissza; egy "
                        "keretidő, mire odaér")
                         .arg(at)
                         .arg(s.highWater)
                   : tr("%1: a puffer az alsó vízjelig (%2) ürült: a vevő XON-t (11 hex) küld vissza")
                         .arg(at)
                         .arg(s.lowWater);
    case FlowEventKind::ReturnArrived:
        return xoff ? tr("%1: az XOFF megérkezett az adóhoz: az éppen küldött bájt után megáll").arg(at)
                    : tr("%1: az XON megérkezett az adóhoz: újra küldhet").arg(at);
    case FlowEventKind::Read:
        // A positive left here counts bytes the driver refilled from the FIFO into the freed
        // space, not bytes left behind.
        if (e.left > 0)
            return tr("%1: a program kivett %2 bájtot a pufferéből; a meghajtó %3 bájtot áttett a helyére a "
                      "FIFO-ból (puffer: %4/%5)")
                .arg(at)
                .arg(e.count)
                .arg(e.left)
                .arg(e.buffer)
                .arg(s.buffer);
        return tr("%1: a program kivett %2 bájtot a pufferéből (puffer: %3/%4)")
            .arg(at)
            .arg(e.count)
            .arg(e.buffer)
            .arg(s.buffer);
    }
    // Reached only for a kind the switch does not name: the instant alone.
    return at;
}

// The FIFO fill, buffer fill and RTS level as they stand right after the event, each fill against
// its capacity from the settings.
QString FlowStep::stateText(const rs232::FlowRun &run, std::size_t event)
{
    const rs232::FlowEvent &e = run.events.at(event);
    return tr("FIFO %1/%2 · puffer %3/%4 · RTS %5")
        .arg(e.fifo)
        .arg(run.settings.rxFifo)
        .arg(e.buffer)
        .arg(run.settings.buffer)
        .arg(e.rts);
}

// The indices of Start events, in ascending event order, which are the stops for "next byte". Held
// events are not stops.
std::vector<int> FlowStep::byteStarts(const rs232::FlowRun &run)
{
    std::vector<int> out;
    for (std::size_t i = 0; i < run.events.size(); ++i)
        if (run.events[i].kind == FlowEventKind::Start)
            out.push_back(static_cast<int>(i));
    return out;
}

// The indices of both kinds of loss, overrun and overflow, merged in ascending event order.
std::vector<int> FlowStep::losses(const rs232::FlowRun &run)
{
    std::vector<int> out;
    for (std::size_t i = 0; i < run.events.size(); ++i)
        if (run.events[i].kind == FlowEventKind::Overrun || run.events[i].kind == FlowEventKind::Overflow)
            out.push_back(static_cast<int>(i));
    return out;
}
