// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/experiments/experiment_wording.h"

#include "core/byte_codes.h"

#include <QDir>
#include <QStringList>

using namespace rs232;
using namespace rs232::lesson;

namespace {

QString fileAndLine(const LoadProblem &problem)
{
    const QString file = QDir::toNativeSeparators(QString::fromStdString(problem.file));
    return problem.line > 0 ? ExperimentWording::tr("%1, %2. sor").arg(file).arg(problem.line) : file;
}

// Writes a byte as two upper-case hex digits followed by its decimal value: 65 gives "41h (65)"
// and 10 gives "0Ah (10)".
QString byteText(int value)
{
    return QStringLiteral("%1h (%2)")
        .arg(QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper())
        .arg(value);
}

// Both transfer-fault channels share one wording. Success and UnsafeSuccess name no fault, so they
// fall through to the empty string.
QString faultText(ResultMessage message)
{
    switch (message) {
    case ResultMessage::NoTraffic:
        return ExperimentWording::tr("nem érkezett adat");
    case ResultMessage::HandshakeFault:
        return ExperimentWording::tr("a handshake válasz nem jött meg");
    case ResultMessage::TransferFaultChannel1:
    case ResultMessage::TransferFaultChannel2:
        return ExperimentWording::tr("nem látott start bitet");
    case ResultMessage::FramingFault:
        return ExperimentWording::tr("keretezési hiba");
    case ResultMessage::DataFault:
        return ExperimentWording::tr("adathiba");
    case ResultMessage::ParityFault:
        return ExperimentWording::tr("paritáshiba");
    case ResultMessage::LengthMismatch:
        return ExperimentWording::tr("eltérő kerethossz");
    case ResultMessage::Success:
    case ResultMessage::UnsafeSuccess:
        break;
    }
    return {};
}

// The channel is evaluated against the data byte its partner sends. Ok and Unsafe name the
// received byte and Nothing reports the missing data. Error leaves the switch and is worded below
// from the collected faults.
QString channelOutcome(const LinkRun &run, int channel)
{
    const ChannelResult result = EvaluateChannel(run, channel, run.partner(channel).settings.dataByte);
    QStringList faults;
    // Only messages that faultName accepts become fault texts, so the list holds faults and not
    // success messages.
    for (ResultMessage message : result.messages)
        if (faultName(message))
            faults.append(faultText(message));
    switch (verdictOf(result)) {
    case ChannelVerdict::Ok:
        return ExperimentWording::tr("A(z) %1. csatorna hibátlanul vette a(z) %2 bájtot.")
            .arg(channel)
            .arg(byteText(result.receivedByte));
    case ChannelVerdict::Unsafe:
        return ExperimentWording::tr("A(z) %1. csatorna vette a(z) %2 bájtot, de a keretek hossza eltér.")
            .arg(channel)
            .arg(byteText(result.receivedByte));
    case ChannelVerdict::Nothing:
        return ExperimentWording::tr("A(z) %1. csatornához nem érkezett adat.").arg(channel);
    case ChannelVerdict::Error:
        break;
    }
    // With noFrame set there is no received byte to name, so only the faults are listed; otherwise
    // the byte follows them.
    if (result.noFrame)
        return ExperimentWording::tr("A(z) %1. csatorna hibát jelez: %2.")
            .arg(channel)
            .arg(faults.join(QStringLiteral(", ")));
    return ExperimentWording::tr("A(z) %1. csatorna hibát jelez: %2; a vett bájt %3.")
        .arg(channel)
        .arg(faults.join(QStringLiteral(", ")), byteText(result.receivedByte));
}

// Reads each received value, in order, as a Windows-1250 character and appends it as UTF-8. Break
// frames are skipped because they carry no character.
QString valuesAsText(const StreamRun &run)
{
    QString text;
    for (const ReceivedFrame &frame : run.received.frames)
        if (!frame.brk)
            text +=
                QString::fromStdString(Utf8Of(Windows1250CodePoint(static_cast<std::uint8_t>(frame.value))));
    return text;
}

} // namespace

// The place comes first in every sentence. None has no wording of its own, so like any unlisted
// kind it returns the place alone.
QString ExperimentWording::problem(const LoadProblem &problem)
{
    const QString where = fileAndLine(problem);
    const QString setting = QString::fromStdString(problem.setting);
    const QString allowed = QString::fromStdString(problem.allowed);
    switch (problem.kind) {
    case LoadProblem::Kind::None:
        break;
    case LoadProblem::Kind::Unreadable:
        return tr("%1: a fájl nem nyitható meg.").arg(where);
    case LoadProblem::Kind::Syntax:
        return tr("%1: a fájl nem olvasható kísérletként (TOML hiba: %2).")
            .arg(where, QString::fromStdString(problem.detail));
    case LoadProblem::Kind::UnknownSetting:
        return tr("%1: ismeretlen beállítás: „%2”.").arg(where, setting);
    case LoadProblem::Kind::OutOfRange:
        return tr("%1: a(z) „%2” értéke a megengedett tartományon kívül esik (%3).")
            .arg(where, setting, allowed);
    case LoadProblem::Kind::BadValue:
        // The list of possible values is added only when the loader supplied one.
        return allowed.isEmpty() ? tr("%1: a(z) „%2” értéke nem megfelelő.").arg(where, setting)
                                 : tr("%1: a(z) „%2” értéke nem megfelelő; lehetséges értékek: %3.")
                                       .arg(where, setting, allowed);
    case LoadProblem::Kind::Missing:
        return tr("%1: hiányzik: „%2”.").arg(where, setting);
    }
    return where;
}

QString ExperimentWording::difference(const Difference &difference)
{
    return tr("%1: a kulcs szerint %2, a modell szerint %3")
        .arg(QString::fromStdString(difference.name), QString::fromStdString(difference.claimed),
             QString::fromStdString(difference.actual));
}

// A check that could not run reports its error instead of differences. Otherwise each difference
// is worded and the results are joined with "; ", so an empty list gives an empty string.
QString ExperimentWording::differences(const CheckResult &check)
{
    if (!check.error.empty())
        return tr("az oldal ezekkel a beállításokkal nem futtatható (%1)")
            .arg(QString::fromStdString(check.error));
    QStringList parts;
    for (const Difference &d : check.differences)
        parts.append(difference(d));
    return parts.join(QStringLiteral("; "));
}

QString ExperimentWording::outcome(const Experiment &experiment)
{
    switch (experiment.page) {
    // The run is recomputed by the model from the experiment's settings rather than read from the
    // page. Only channels the experiment expects something from are worded, and two such channels
    // give two sentences joined by a space.
    case ExperimentPage::TransmitReceive: {
        const LinkRun run = transmitReceiveRun(experiment);
        QStringList parts;
        for (int channel = 1; channel <= 2; ++channel)
            if (experiment.channelExpect[static_cast<std::size_t>(channel - 1)].any())
                parts.append(channelOutcome(run, channel));
        return parts.join(QLatin1Char(' '));
    }
    case ExperimentPage::DataPacket: {
        const PacketRun run = dataPacketRun(experiment);
        QString cells;
        // Each cell becomes one digit in sending order, with a space before cells 1 and 9. Ten
        // cells therefore print as one digit, a space, eight digits, a space and the last digit.
        for (unsigned k = 0; k < run.cells.cellCount; ++k) {
            if (k == 1 || k == 9)
                cells += QLatin1Char(' ');
            cells += QLatin1Char(static_cast<char>('0' + run.cells.cells[k]));
        }
        QString text = tr("A keret cellái a küldés sorrendjében: %1.").arg(cells);
        if (run.parityText)
            text += QLatin1Char(' ') + tr("A paritásbit: %1.").arg(QString::fromStdString(*run.parityText));
        return text;
    }
    // ByteString leaves the switch so that its longer wording, below, follows.
    case ExperimentPage::ByteString:
        break;
    }
    const Outcome<StreamRun> run = byteStringRun(experiment);
    // A byte-string run that could not be built reports its error in place of counts and text.
    if (!run)
        return tr("Az oldal nem futtatható: %1").arg(QString::fromStdString(run.error));
    const StreamSummary summary = summarizeStreamRun(*run, OperationalRange{});
    const ReceptionTotals &t = run->received.totals;
    QString text = summary.allRight ? tr("A vevő minden bájtot helyesen olvasott.")
                                    : tr("A vevő nem minden bájtot olvasott helyesen.");
    // %n is Qt's plural count, so a translation can change the word for frames with the number of
    // frames.
    text += QLatin1Char(' ') + tr("%n keret", nullptr, static_cast<int>(t.frames)) + QStringLiteral(": ") +
            tr("%1 keretezési hiba, %2 paritáshiba, %3 zajjelzés, %4 szakadás; a vett szöveg: „%5”.")
                .arg(t.framing)
                .arg(t.parity)
                .arg(t.noise)
                .arg(t.breaks)
                .arg(valuesAsText(*run));
    return text;
}
