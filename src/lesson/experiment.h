// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// An experiment: one of the program's pages set up for a situation, one question about what the page will
// show, its answers with the right one marked, and the outcome the right answer claims, stated as facts the
// model gives (a channel's verdict, the byte read, a frame's flags), so that the model checks the key.

#include "core/link.h"
#include "core/packet.h"
#include "core/verdict.h"
#include "stream/receiver.h"
#include "stream/stream.h"
#include "stream/stream_run.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rs232::lesson {

enum class ExperimentPage { TransmitReceive, DataPacket, ByteString };

// The texts of an experiment in one language.
struct ExperimentTexts
{
    std::string topic;
    std::string title;
    std::string situation;
    std::string question;
    std::vector<std::string> answers;
    std::string explanation; // why the right answer is right, in terms of what the page shows
};

// The composite view of the data packet page: the byte, the parity item and the stop length.
struct DataPacketSetup
{
    int byte = 0;
    ParityMode parity = ParityMode::None;
    StopBits stop = StopBits::One;
};

// The byte string page's settings, as its fields show them.
struct ByteStringSetup
{
    std::string text = "Szia!";               // UTF-8, read in Windows-1250
    std::optional<std::vector<unsigned>> hex; // when given, the bytes come from the hex field instead
    int repeat = 1;
    int txRate = 9600;
    double txClockError = 0.0;
    Framing txFraming;
    double idleBits = 0.0;
    int rxRate = 9600;
    double rxClockError = 0.0;
    ReceiverKind rxKind = ReceiverKind::Oversample16;
    std::optional<Framing> rxFraming; // "Eltérő keretformátum": the receiver's own framing
    double noise = 0.0;               // glitches per 100 bit times
    double noiseWidth = 10.0;         // percent of a bit time
    int seed = 1;
    double breakBits = 0.0;
    bool invert = false;
};

// How a transmit/receive channel's reception ends, as its result panel shows it.
enum class ChannelVerdict {
    Ok,      // the byte arrived, frames of the same length
    Unsafe,  // the byte arrived, though the frames differ in length
    Error,   // a fault shown: framing, data, parity, a missing start bit or handshake
    Nothing, // the partner sent nothing
};

struct ChannelExpectation
{
    std::optional<ChannelVerdict> verdict;
    std::optional<int> byte;
    // Every fault message of the channel's memo, in any order (success messages are the verdict's).
    std::optional<std::vector<ResultMessage>> faults;
    bool any() const { return verdict || byte || faults; }
};

struct DataPacketExpectation
{
    std::optional<std::string> cells; // the frame's cells in sending order, "0" and "1" only
    std::optional<int> parityBit;
    bool any() const { return cells || parityBit; }
};

struct FrameFlags
{
    bool framing = false, parity = false, noise = false, brk = false;
    friend bool operator==(const FrameFlags &, const FrameFlags &) = default;
};

struct ByteStringExpectation
{
    std::optional<bool> allRight;
    std::optional<std::string> text; // the values read (breaks aside) as Windows-1250 text, in UTF-8
    std::optional<std::vector<unsigned>> values;
    std::optional<std::size_t> frames, framingErrors, parityErrors, noiseFlags, breaks, falseStarts,
        wrongValues;
    // One frame, counted from 1, with its value and flags.
    std::optional<std::size_t> frame;
    std::optional<unsigned> frameValue;
    std::optional<FrameFlags> frameFlags;
    bool any() const
    {
        return allRight || text || values || frames || framingErrors || parityErrors || noiseFlags ||
               breaks || falseStarts || wrongValues || frame;
    }
};

struct Experiment
{
    std::string file; // where it was read from (UTF-8), empty for one made in memory
    ExperimentPage page = ExperimentPage::TransmitReceive;
    int order = 0; // its place in its topic
    ExperimentTexts hu, en;
    int right = 0; // index of the right answer

    std::array<ChannelSettings, 2> channels;
    DataPacketSetup packet;
    ByteStringSetup stream;

    std::array<ChannelExpectation, 2> channelExpect; // what channel 1 and channel 2 receive
    DataPacketExpectation packetExpect;
    ByteStringExpectation streamExpect;

    // The texts in a language ("hu" or "en"); English falls back on Hungarian where it is missing.
    ExperimentTexts texts(std::string_view language) const;
};

// The page's own run, as the model makes it for an experiment.
LinkRun transmitReceiveRun(const Experiment &experiment);
PacketRun dataPacketRun(const Experiment &experiment);
// The bytes of one pass: the hex values when given, else the text in Windows-1250.
Outcome<std::vector<unsigned>> byteStringBytes(const ByteStringSetup &setup);
StreamSettings byteStringSettings(const ByteStringSetup &setup, std::vector<unsigned> bytes);
Outcome<StreamRun> byteStringRun(const Experiment &experiment);

// Where the model and the answer key disagree: the outcome's name as the file writes it
// ("expect.channel2.byte"), the value the key claims and the value the model gives, both as file values.
struct Difference
{
    std::string name;
    std::string claimed;
    std::string actual;
};

struct CheckResult
{
    std::vector<Difference> differences;
    std::string error; // the page could not run at all (its settings refused), in English
    bool ok() const { return error.empty() && differences.empty(); }
};

// Runs the experiment's page through the model and compares every outcome its key states.
CheckResult checkExperiment(const Experiment &experiment);

// File values of the outcomes, as a key states them and as a difference names them.
std::string verdictName(ChannelVerdict verdict);
std::optional<std::string> faultName(ResultMessage message); // none for the success messages
std::string flagsText(const FrameFlags &flags);              // "ok" or "framing, noise"
ChannelVerdict verdictOf(const ChannelResult &result);

} // namespace rs232::lesson
