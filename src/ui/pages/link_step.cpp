// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/pages/link_step.h"

#include "core/verdict.h"
#include "ui/step_bar.h"

using rs232::LinkEventKind;

namespace {

// Only channel 1 gets its own wording; any other number, 0 or 3 included, is worded as the second
// channel.
QString channelName(int channel)
{
    return channel == 1 ? LinkStep::tr("az 1. csatorna") : LinkStep::tr("a 2. csatorna");
}

// The cell's name in the receiver's own frame layout.
QString cellName(const rs232::ChannelTiming &timing, int cell)
{
    // Cells are counted in the receiver's own frame, so cell 0 is always the start bit and cells 1
    // to 8 are the data bits, least significant first.
    if (cell == 0)
        return LinkStep::tr("a startbit");
    if (cell <= 8)
        return cell == 1 || cell == 5 ? LinkStep::tr("az %1. adatbit").arg(cell)
                                      : LinkStep::tr("a %1. adatbit").arg(cell);
    // Only an 11-cell frame (start, eight data, parity, stop) has a parity cell at 9. In any other
    // layout every cell past 8 is named a stop bit, so with cellCount 10, cell 9 is the stop bit.
    if (timing.cellCount == 11 && cell == 9)
        return LinkStep::tr("a paritásbit");
    return LinkStep::tr("a stopbit");
}

// The channel is judged against the byte its partner was set to send. Each Frame event in
// eventText and in errors evaluates the channel again.
rs232::ChannelResult resultOf(const rs232::LinkRun &run, int receiving)
{
    return rs232::EvaluateChannel(run, receiving, run.partner(receiving).settings.dataByte);
}

} // namespace

QString LinkStep::eventText(const rs232::LinkRun &run, std::size_t event)
{
    // at() throws std::out_of_range for an index past the events. The instant is then written in
    // the receiving channel's own bit time.
    const rs232::LinkEvent &e = run.events.at(event);
    const rs232::LinkChannel &channel = run.channel(e.channel);
    const QString at = StepBar::instantText(e.at, channel.timing.bitTime);
    const QString who = channelName(e.channel);
    switch (e.kind) {
    case LinkEventKind::Rts:
        return e.level ? tr("%1: %2 RTS jele 1: adást kér; ez a társ CTS bemenete").arg(at, who)
                       : tr("%1: %2 RTS jele 0: visszavonja a kérést").arg(at, who);
    case LinkEventKind::Start:
        return tr("%1: %2 vevője megtalálta a startélt (1→0): innen számolja a bitek közepét").arg(at, who);
    case LinkEventKind::Sample:
        return tr("%1: %2 vevője: %3 mintája %4 (a bit közepén)")
            .arg(at, who, cellName(channel.timing, e.cell))
            .arg(e.level);
    case LinkEventKind::Frame: {
        const rs232::ChannelResult result = resultOf(run, e.channel);
        const QString value =
            QStringLiteral("%1").arg(result.receivedByte, 2, 16, QLatin1Char('0')).toUpper();
        if (!result.failed)
            return tr("%1: %2 vevője kész: %3 (hex), hibátlan").arg(at, who, value);
        QStringList faults;
        // Only framing, data and parity messages name a fault here; any other message of the
        // result is left out of the list.
        for (rs232::ResultMessage message : result.messages)
            if (message == rs232::ResultMessage::FramingFault)
                faults << tr("keretezési hiba");
            else if (message == rs232::ResultMessage::DataFault)
                faults << tr("adathiba");
            else if (message == rs232::ResultMessage::ParityFault)
                faults << tr("paritáshiba");
        return tr("%1: %2 vevője kész: %3 (hex), hibás: %4")
            .arg(at, who, value, faults.join(QStringLiteral(", ")));
    }
    case LinkEventKind::NoFrame:
        return tr("%1: %2 vevője nem látott startbitet: nem érkezett keret").arg(at, who);
    }
    return at;
}

QString LinkStep::registerText(const rs232::LinkRun &run, std::size_t event)
{
    // The register starts as eight middle dots, one for each data bit not yet sampled. An RTS
    // event returns it unchanged.
    QString text(8, QChar(0x00B7));
    const rs232::LinkEvent &current = run.events.at(event);
    if (current.kind == LinkEventKind::Rts)
        return text;
    // The receiver's cells sampled up to this event, from its Start on.
    for (std::size_t i = 0; i <= event; ++i) {
        const rs232::LinkEvent &e = run.events[i];
        if (e.channel == current.channel && e.kind == LinkEventKind::Sample && e.cell >= 1 && e.cell <= 8)
            text[8 - e.cell] = QLatin1Char(e.level ? '1' : '0');
    }
    return text;
}

std::vector<int> LinkStep::frameStarts(const rs232::LinkRun &run)
{
    std::vector<int> out;
    for (std::size_t i = 0; i < run.events.size(); ++i)
        if (run.events[i].kind == LinkEventKind::Start)
            out.push_back(static_cast<int>(i));
    return out;
}

std::vector<int> LinkStep::errors(const rs232::LinkRun &run)
{
    std::vector<int> out;
    for (std::size_t i = 0; i < run.events.size(); ++i) {
        const rs232::LinkEvent &e = run.events[i];
        // A NoFrame counts as a fault only when the partner was set to send. A silent partner's
        // NoFrame is expected.
        const bool partnerSent = run.partner(e.channel).settings.sending;
        if ((e.kind == LinkEventKind::Frame && resultOf(run, e.channel).failed) ||
            (e.kind == LinkEventKind::NoFrame && partnerSent))
            out.push_back(static_cast<int>(i));
    }
    return out;
}

// The points must be in rising x. The loop stops at the first point past x. If the very first
// point is already past x, the result is empty.
std::vector<rs232::SignalPoint> LinkStep::clippedAt(const std::vector<rs232::SignalPoint> &points, double x)
{
    std::vector<rs232::SignalPoint> out;
    out.reserve(points.size());
    for (const rs232::SignalPoint &p : points) {
        if (p.x <= x) {
            out.push_back(p);
            continue;
        }
        if (!out.empty())
            out.push_back({x, p.y, p.colour});
        break;
    }
    return out;
}
