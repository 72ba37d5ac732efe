// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/pages/stream/stream_step.h"

#include "ui/pages/stream/stream_texts.h"
#include "ui/step_bar.h"

using rs232::ReceptionEventKind;

// Turns a recorded reception into the text shown while it is stepped through: one sentence per
// event, the partly filled data register, and the event indices that "next frame" and "next error"
// jump to. eventText formats each event's time with StepBar::instantText and names bits through
// bitName, which maps a frame bit index to its role using the framing. registerText reads the
// frame that a cut points into. frameStarts and errors scan rx.events from the front, so both
// return event indices in ascending order.
QString StreamStep::bitName(const rs232::Framing &framing, int bit)
{
    // Frame bit 0 is the start bit, and bits 1 to dataBits are the data bits numbered from 1, so
    // with 8 data bits, bit 8 is the 8th data bit.
    if (bit == 0)
        return tr("a startbit");
    if (bit <= framing.dataBits)
        // Hungarian puts "az" before a number read with a vowel first (egy, öt).
        return bit == 1 || bit == 5 ? tr("az %1. adatbit").arg(bit) : tr("a %1. adatbit").arg(bit);
    // With parity on, the bit right after the last data bit is the parity bit; every later index,
    // and without parity every index past the data bits, is named a stop bit. E.g. 7 data bits
    // with parity: bit 8 is parity, bit 9 is stop.
    if (framing.parity != rs232::ParityMode::None && bit == framing.dataBits + 1)
        return tr("a paritásbit");
    return tr("a stopbit");
}

QString StreamStep::eventText(const rs232::Reception &rx, std::size_t event)
{
    // at() throws std::out_of_range for an index past the last event instead of reading beyond the
    // vector.
    const rs232::ReceptionEvent &e = rx.events.at(event);
    const QString at = StepBar::instantText(e.at, rx.bitTime);
    const rs232::Framing &framing = rx.settings.framing;
    // The ideal receiver times its samples from the falling edge, while the oversampling ones time
    // theirs from the first low sample, so Start has two wordings.
    const bool ideal = rx.settings.kind == rs232::ReceiverKind::Ideal;
    switch (e.kind) {
    case ReceptionEventKind::Start:
        return ideal ? tr("%1: startél (1→0): innen számolja a vevő a bitek közepét").arg(at)
                     : tr("%1: az 1. minta 0: a startbit eleje, innen számolja a vevő a mintákat").arg(at);
    case ReceptionEventKind::Sample:
        return tr("%1: %2 mintája %3 (a bit közepén)").arg(at, bitName(framing, e.bit)).arg(e.level);
    case ReceptionEventKind::Vote:
        // Votes are numbered from 1, and the sample number inside the bit is the receiver kind's
        // first vote sample plus vote minus 1: if firstVoteSample gives 7, vote 3 is sample 9.
        return tr("%1: %2 %3. szavazata %4 (a bit %5. mintája)")
            .arg(at, bitName(framing, e.bit))
            .arg(e.vote)
            .arg(e.level)
            .arg(rs232::firstVoteSample(rx.settings.kind) + e.vote - 1);
    case ReceptionEventKind::Bit:
        return e.noise ? tr("%1: %2 értéke %3 a többség szerint, de a szavazatok eltértek: zaj")
                             .arg(at, bitName(framing, e.bit))
                             .arg(e.level)
                       : tr("%1: %2 értéke %3 (a három szavazat egyezik)")
                             .arg(at, bitName(framing, e.bit))
                             .arg(e.level);
    case ReceptionEventKind::Frame: {
        const rs232::ReceivedFrame &frame = rx.frames[e.item];
        // More than 8 data bits allows values up to 0x1FF, which need three hex digits; otherwise
        // two, zero-padded and upper-case, so 10 shows as "0A".
        const int digits = framing.dataBits > 8 ? 3 : 2;
        const QString value = QStringLiteral("%1").arg(frame.value, digits, 16, QLatin1Char('0')).toUpper();
        const rs232::FrameErrors errors = rs232::frameErrors(frame);
        if (!errors.any())
            return tr("%1: kész a keret: %2 (hex), hibátlan").arg(at, value);
        return tr("%1: kész a keret: %2 (hex), %3").arg(at, value, StreamTexts::frameErrors(errors));
    }
    case ReceptionEventKind::FalseStart:
        return tr("%1: hamis start: a startbit 1-et olvasott, a vevő tovább keresi a startot").arg(at);
    case ReceptionEventKind::Hunt:
        return tr("%1: a vonal 0: a vevő a nyugalmi 1-re vár, mielőtt új startbitet keres").arg(at);
    }
    // Reached only for an event kind the switch does not list, which then shows just its time.
    return at;
}

QString StreamStep::registerText(const rs232::Reception &rx, const rs232::ReceptionCut &cut)
{
    const int d = rx.settings.framing.dataBits;
    // Begins as one middle dot per data bit and is returned unchanged when the cut has no frame or
    // sits on a false start.
    QString text(d, QChar(0x00B7));
    if (!cut.hasItem || cut.ofFalseStart)
        return text;
    // Data bit k is written at position d - 1 - k, so the most significant bit ends up leftmost.
    // E.g. d = 8, bitsDecided = 3: frame bits 1 and 2 pass the test, so data bits 0 and 1 fill the
    // two rightmost places.
    const rs232::ReceivedFrame &frame = rx.frames[cut.item];
    // Data bit k (from 0) is frame bit k + 1; it is decided once bit k + 1 is.
    for (int k = 0; k < d && static_cast<std::size_t>(k + 1) < cut.bitsDecided; ++k)
        text[d - 1 - k] = QLatin1Char(frame.levels[static_cast<std::size_t>(k + 1)] ? '1' : '0');
    return text;
}

std::vector<int> StreamStep::frameStarts(const rs232::Reception &rx)
{
    std::vector<int> out;
    // Each Start event's index is collected in event order.
    for (std::size_t i = 0; i < rx.events.size(); ++i)
        if (rx.events[i].kind == ReceptionEventKind::Start)
            out.push_back(static_cast<int>(i));
    return out;
}

std::vector<int> StreamStep::errors(const rs232::Reception &rx)
{
    std::vector<int> out;
    for (std::size_t i = 0; i < rx.events.size(); ++i) {
        const rs232::ReceptionEvent &e = rx.events[i];
        // A step stop is either a false start or a Frame verdict with at least one receiver flag;
        // a frame whose value is wrong but carries no flag is not listed, since only the flags are
        // checked here.
        if (e.kind == ReceptionEventKind::FalseStart ||
            (e.kind == ReceptionEventKind::Frame && rs232::frameErrors(rx.frames[e.item]).any()))
            out.push_back(static_cast<int>(i));
    }
    return out;
}
