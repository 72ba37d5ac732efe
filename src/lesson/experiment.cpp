// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lesson/experiment.h"

#include "core/byte_codes.h"
#include "core/packet.h"

#include <algorithm>

namespace rs232::lesson {

namespace {

// Returns a reference to one of its two arguments, so the caller must copy the result before
// either argument is gone; texts() does this by assigning into a std::string. Only an empty text
// falls back: a text of one space is kept.
const std::string &orFallback(const std::string &text, const std::string &fallback)
{
    return text.empty() ? fallback : text;
}

// Plain decimal text of a count, so 12 gives "12"; the std::size_t totals of a stream run are
// rendered through this.
std::string numberText(unsigned long long value)
{
    return std::to_string(value);
}

// Renders values the way a TOML list of numbers is written, so {65, 66} gives "[65, 66]" and an
// empty vector gives "[]".
std::string valuesText(const std::vector<unsigned> &values)
{
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i)
        text += (i ? ", " : "") + std::to_string(values[i]);
    return text + "]";
}

// Wraps the text in double quotes without escaping anything inside it; the result is only used for
// display in a Difference.
std::string quoted(const std::string &text)
{
    return '"' + text + '"';
}

// Turns fault messages into a canonical text so that the key's list and the model's list can be
// compared as strings. Messages without a fault name (the success messages) are dropped, and the
// names are sorted, so the order in the key does not matter. {ParityFault, FramingFault} gives
// "[\"framing\", \"parity\"]". Duplicates are kept, so two "data" entries differ from one. Both
// transfer-fault messages give "no-start", so a key's no-start matches either channel's message.
std::string faultsText(std::vector<ResultMessage> faults)
{
    std::vector<std::string> names;
    for (ResultMessage message : faults)
        if (auto name = faultName(message))
            names.push_back(quoted(*name));
    std::sort(names.begin(), names.end());
    std::string text = "[";
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i ? ", " : "") + names[i];
    return text + "]";
}

// Collects differences between what a key claims and what the model gives.
class Comparison
{
public:
    // Keeps a reference to the caller's vector, so a Comparison must not outlive the vector it
    // appends to.
    explicit Comparison(std::vector<Difference> &out) : m_out(out) {}

    // Records a difference only when the key states a value and that value is not equal to the
    // model's. T therefore needs operator==; FrameFlags defaults it and vectors compare element by
    // element. Text renders each side in the same form the key file uses.
    template <typename T, typename Text>
    void compare(const std::string &name, const std::optional<T> &claimed, const T &actual, Text text)
    {
        if (claimed && !(*claimed == actual))
            m_out.push_back({name, text(*claimed), text(actual)});
    }

private:
    // Non-owning; every compare call appends here.
    std::vector<Difference> &m_out;
};

// Runs the two-channel link once, then evaluates only those channels whose expectation states
// something. A channel with nothing claimed is not evaluated at all.
void checkTransmitReceive(const Experiment &experiment, std::vector<Difference> &out)
{
    const LinkRun run = transmitReceiveRun(experiment);
    Comparison compare(out);
    // Channels are numbered 1 and 2 for the model and in the difference names, but the expectation
    // array is indexed from 0.
    for (int channel = 1; channel <= 2; ++channel) {
        const ChannelExpectation &expect = experiment.channelExpect[static_cast<std::size_t>(channel - 1)];
        if (!expect.any())
            continue;
        // Each channel is evaluated against the data byte set on its partner channel.
        const ChannelResult result = EvaluateChannel(run, channel, run.partner(channel).settings.dataByte);
        const std::string prefix = "expect.channel" + std::to_string(channel) + '.';
        compare.compare(prefix + "verdict", expect.verdict, verdictOf(result),
                        [](ChannelVerdict v) { return quoted(verdictName(v)); });
        // When no frame was read there is no received byte to compare, so a claimed byte is
        // reported against "none" instead of against whatever receivedByte holds.
        if (expect.byte && !result.noFrame)
            compare.compare(prefix + "byte", expect.byte, result.receivedByte,
                            [](int v) { return std::to_string(v); });
        else if (expect.byte)
            out.push_back({prefix + "byte", std::to_string(*expect.byte), "none"});
        // Only the fault messages of the memo take part; success messages are the verdict's
        // concern. The comparison is made on sorted name lists, so the order in the key does not
        // matter.
        if (expect.faults) {
            std::vector<ResultMessage> actual;
            for (ResultMessage message : result.messages)
                if (faultName(message))
                    actual.push_back(message);
            const std::string claimedText = faultsText(*expect.faults);
            const std::string actualText = faultsText(actual);
            if (claimedText != actualText)
                out.push_back({prefix + "faults", claimedText, actualText});
        }
    }
}

// Compares the packet page's cell string and parity bit. Each claim is checked only when the key
// states it.
void checkDataPacket(const Experiment &experiment, std::vector<Difference> &out)
{
    const PacketRun run = dataPacketRun(experiment);
    const DataPacketExpectation &expect = experiment.packetExpect;
    // Each cell value is added to '0', so cells holding 0 and 1 give text such as "0101100001".
    if (expect.cells) {
        std::string actual;
        for (unsigned k = 0; k < run.cells.cellCount; ++k)
            actual += static_cast<char>('0' + run.cells.cells[k]);
        if (*expect.cells != actual)
            out.push_back({"expect.cells", quoted(*expect.cells), quoted(actual)});
    }
    // A key can claim a parity bit while the run shows none (no parity set). That case is reported
    // as "none" rather than compared.
    if (expect.parityBit) {
        if (!run.parityText)
            out.push_back({"expect.parity_bit", std::to_string(*expect.parityBit), "none"});
        else if (std::to_string(*expect.parityBit) != *run.parityText)
            out.push_back({"expect.parity_bit", std::to_string(*expect.parityBit), *run.parityText});
    }
}

// Each value is narrowed to 8 bits before lookup, so a nine-bit value such as 321 is read as 65.
// The text is built in UTF-8 so it can be compared with the key's TOML string.
std::string windows1250Text(const std::vector<unsigned> &values)
{
    std::string text;
    for (unsigned value : values)
        text += Utf8Of(Windows1250CodePoint(static_cast<std::uint8_t>(value)));
    return text;
}

// Compares every stated stream outcome against one run. The counts come from the receiver's
// totals, while allRight and wrongValues come from a summary made with a default OperationalRange.
void checkByteString(const Experiment &experiment, const StreamRun &run, std::vector<Difference> &out)
{
    const ByteStringExpectation &expect = experiment.streamExpect;
    const StreamSummary summary = summarizeStreamRun(run, OperationalRange{});
    const ReceptionTotals &totals = run.received.totals;
    // Break frames carry no data value, so they are left out of the value list and out of the text
    // built from it.
    std::vector<unsigned> values;
    for (const ReceivedFrame &frame : run.received.frames)
        if (!frame.brk)
            values.push_back(frame.value);

    Comparison compare(out);
    // One renderer is shared by all the std::size_t counts below.
    const auto count = [](std::size_t v) { return numberText(v); };
    compare.compare("expect.all_right", expect.allRight, summary.allRight,
                    [](bool v) { return std::string(v ? "true" : "false"); });
    compare.compare("expect.text", expect.text, windows1250Text(values), quoted);
    compare.compare("expect.values", expect.values, values, valuesText);
    compare.compare("expect.frames", expect.frames, totals.frames, count);
    compare.compare("expect.framing_errors", expect.framingErrors, totals.framing, count);
    compare.compare("expect.parity_errors", expect.parityErrors, totals.parity, count);
    compare.compare("expect.noise_flags", expect.noiseFlags, totals.noise, count);
    compare.compare("expect.breaks", expect.breaks, totals.breaks, count);
    compare.compare("expect.false_starts", expect.falseStarts, totals.falseStarts, count);
    compare.compare("expect.wrong_values", expect.wrongValues, summary.wrongValues, count);
    // The frame's value and flags are compared only when the key also names which frame they
    // belong to.
    if (expect.frame) {
        const std::size_t index = *expect.frame;
        // The frame index counts from 1. An index of 0, or one past the end, gives a single
        // difference such as "5" against "only 3 frames", and the frame value and flags are not
        // compared.
        if (index < 1 || index > run.received.frames.size()) {
            out.push_back({"expect.frame", numberText(index),
                           "only " + numberText(run.received.frames.size()) + " frames"});
            return;
        }
        const ReceivedFrame &frame = run.received.frames[index - 1];
        compare.compare("expect.frame_value", expect.frameValue, frame.value,
                        [](unsigned v) { return std::to_string(v); });
        const FrameFlags flags{frame.framing, frame.parity, frame.noise, frame.brk};
        compare.compare("expect.frame_flags", expect.frameFlags, flags,
                        [](const FrameFlags &f) { return quoted(flagsText(f)); });
    }
}

} // namespace

// Any language other than "en" gets the Hungarian texts unchanged.
ExperimentTexts Experiment::texts(std::string_view language) const
{
    if (language != "en")
        return hu;
    // Starts from the English texts, then replaces each empty English field with its Hungarian
    // counterpart.
    ExperimentTexts t = en;
    t.topic = orFallback(en.topic, hu.topic);
    t.title = orFallback(en.title, hu.title);
    t.situation = orFallback(en.situation, hu.situation);
    t.question = orFallback(en.question, hu.question);
    t.explanation = orFallback(en.explanation, hu.explanation);
    // Answers are taken as a whole, never mixed. If the English list is empty or has a different
    // count (for example 0 against 3), all the Hungarian answers are used.
    if (t.answers.size() != hu.answers.size())
        t.answers = hu.answers;
    return t;
}

LinkRun transmitReceiveRun(const Experiment &experiment)
{
    // A parity that is set gives its own code; the remembered codes only matter to a channel without
    // parity, whose verdict does not read them.
    return runLink(experiment.channels[0], experiment.channels[1], 0, 0);
}

// The packet page is built from the byte's binary code, with the parity mode passed as its enum's
// integer value and the stop length as its index.
PacketRun dataPacketRun(const Experiment &experiment)
{
    const DataPacketSetup &packet = experiment.packet;
    return BuildPacketRun(ByteCodesOf(packet.byte).bin, static_cast<int>(packet.parity),
                          stopIndex(packet.stop));
}

// Hex values win whenever they are given, even if a text is also set. Otherwise the text is
// converted, and that conversion can fail for characters outside Windows-1250.
Outcome<std::vector<unsigned>> byteStringBytes(const ByteStringSetup &setup)
{
    if (setup.hex)
        return {*setup.hex, {}, Problem::None};
    return windows1250Values(setup.text);
}

// Copies the page's fields into the stream model's settings.
StreamSettings byteStringSettings(const ByteStringSetup &setup, std::vector<unsigned> bytes)
{
    StreamSettings settings;
    settings.bytes = std::move(bytes);
    settings.repeat = setup.repeat;
    settings.transmitter.rate = setup.txRate;
    settings.transmitter.clockErrorPercent = setup.txClockError;
    settings.transmitter.framing = setup.txFraming;
    settings.transmitter.idleBits = setup.idleBits;
    settings.receiver.kind = setup.rxKind;
    settings.receiver.rate = setup.rxRate;
    settings.receiver.clockErrorPercent = setup.rxClockError;
    // Without a framing of its own, the receiver uses the transmitter's framing, so the two match
    // unless the key says otherwise.
    settings.receiver.framing = setup.rxFraming.value_or(setup.txFraming);
    settings.noisePerHundredBits = setup.noise;
    settings.noiseWidthPercent = setup.noiseWidth;
    settings.seed = static_cast<std::uint64_t>(setup.seed);
    settings.breakBits = setup.breakBits;
    return settings;
}

// A byte conversion failure is passed on as the run's failure, and the stream is not run.
Outcome<StreamRun> byteStringRun(const Experiment &experiment)
{
    Outcome<std::vector<unsigned>> bytes = byteStringBytes(experiment.stream);
    if (!bytes)
        return Outcome<StreamRun>::failed(bytes);
    return runStream(byteStringSettings(experiment.stream, std::move(*bytes)));
}

// Dispatches on the page. Only the byte string page can fail before comparing; in that case error
// is set and differences stays empty. ok() needs both to be empty.
CheckResult checkExperiment(const Experiment &experiment)
{
    CheckResult result;
    switch (experiment.page) {
    case ExperimentPage::TransmitReceive:
        checkTransmitReceive(experiment, result.differences);
        break;
    case ExperimentPage::DataPacket:
        checkDataPacket(experiment, result.differences);
        break;
    case ExperimentPage::ByteString: {
        const Outcome<StreamRun> run = byteStringRun(experiment);
        if (!run) {
            result.error = run.error;
            break;
        }
        checkByteString(experiment, *run, result.differences);
        break;
    }
    }
    return result;
}

// Nothing, and any value outside the listed cases, read "nothing".
std::string verdictName(ChannelVerdict verdict)
{
    switch (verdict) {
    case ChannelVerdict::Ok:
        return "ok";
    case ChannelVerdict::Unsafe:
        return "unsafe";
    case ChannelVerdict::Error:
        return "error";
    case ChannelVerdict::Nothing:
        break;
    }
    return "nothing";
}

// These are the names a key file writes in a faults list. Success and UnsafeSuccess have no name,
// so they are filtered out of fault lists.
std::optional<std::string> faultName(ResultMessage message)
{
    switch (message) {
    case ResultMessage::NoTraffic:
        return "no-traffic";
    case ResultMessage::HandshakeFault:
        return "handshake";
    // Both channels' transfer faults share one name, so a key need not say which channel's message
    // it means.
    case ResultMessage::TransferFaultChannel1:
    case ResultMessage::TransferFaultChannel2:
        return "no-start";
    case ResultMessage::FramingFault:
        return "framing";
    case ResultMessage::DataFault:
        return "data";
    case ResultMessage::ParityFault:
        return "parity";
    case ResultMessage::LengthMismatch:
        return "length";
    case ResultMessage::Success:
    case ResultMessage::UnsafeSuccess:
        break;
    }
    return std::nullopt;
}

// Flags are listed in a fixed order, framing, parity, noise, break, so {framing, noise} gives
// "framing, noise". A frame with no flag set gives "ok".
std::string flagsText(const FrameFlags &flags)
{
    std::string text;
    const auto add = [&text](bool on, const char *name) {
        if (on)
            text += (text.empty() ? "" : ", ") + std::string(name);
    };
    add(flags.framing, "framing");
    add(flags.parity, "parity");
    add(flags.noise, "noise");
    add(flags.brk, "break");
    return text.empty() ? "ok" : text;
}

// The verdict is chosen by priority, not by the order of the messages. Success beats
// UnsafeSuccess, which beats NoTraffic. Anything else, including an empty memo, is Error. So a
// memo holding both Success and a fault is Ok.
ChannelVerdict verdictOf(const ChannelResult &result)
{
    const auto has = [&result](ResultMessage message) {
        return std::find(result.messages.begin(), result.messages.end(), message) != result.messages.end();
    };
    if (has(ResultMessage::Success))
        return ChannelVerdict::Ok;
    if (has(ResultMessage::UnsafeSuccess))
        return ChannelVerdict::Unsafe;
    if (has(ResultMessage::NoTraffic))
        return ChannelVerdict::Nothing;
    return ChannelVerdict::Error;
}

} // namespace rs232::lesson
