// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/record_commands.h"

#include "capture/record.h"
#include "cli/line_tool.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

namespace rs232::cli {

// Implements the devices and record commands of the line tool. Each command parses its options,
// turns counts such as "24M" or "2s" into numbers, and calls the capture layer to scan for devices
// or to record. It then prints the results or an error line with an exit code. Both commands go
// through parse, which fills a Parsed that the run functions read with get. Capture errors become
// English messages and codes through failureOf and are printed by report. runRecord checks every
// argument, including decode's options through a trial run, before it installs a SIGINT handler
// that sets the shared g_interrupt. It then records, prints a summary, weighs a short recording
// against --allow-short and may pass the file on to decode.
const char *const kRecordUsage = R"(rs232line devices [--driver NAME[:conn=WHERE]]
  Prints one line per device that libsigrok's drivers find and that has logic channels: its driver
  argument (for --driver), vendor and model, logic channels and sample rates, separated by tabs. The demo
  device is always there. Without --driver every driver scans where it can look by itself; a serial
  device is found only with its driver and conn=PORT.

rs232line record --driver NAME[:conn=WHERE] [--channels D0,D1=tx] --samplerate HZ
                 (--time MS | --samples N) [--trigger CH=f] [--config KEY=VALUE]... -o FILE.sr
                 [--decode --rate BPS|auto --format 8N1 [--receiver ...] [--phase P]
                  [--clock-error PCT] [--channel NAME]]
  --driver DRIVER       a libsigrok driver and its scan options: demo, fx2lafw, fx2lafw:conn=1.5
  --channels LIST       the logic channels to record (default: all); D0=tx records D0 named tx
  --samplerate HZ       samples per second, one the device offers (1000000, 1M, 24M)
  --time MS             how long, in milliseconds (or with a unit: 500ms, 2s): a count of samples
  --samples N           how long, in samples (100000, 10M)
  --trigger CH=KIND     start at a level or edge of a recorded channel: 0, 1, r (rising), f (falling),
                        e (either); the device's pre-trigger share is kept before it
  --config KEY=VALUE    a device setting by libsigrok's name (repeatable), such as pattern=graycode
                        on the demo device's logic channels
  -o, --output FILE.sr  the sigrok session file, written beside and renamed into place when done
  --decode              then decode the recording as decode does, with decode's options; --channel
                        names the recorded channel to read
  --allow-short         a recording the device ends before the time or samples asked for (some send
                        only their buffer's worth after a trigger) is kept and decoded, exit status 0;
                        without it the file is kept but the exit status is 1
  Prints "# recorded N samples at RATE on CHANNELS into FILE". Ctrl-C stops the recording early and
  keeps what was recorded. Exit status 1 when the device is not there, fails to open or fails while
  recording, the file cannot be written, or the recording ended short of what was asked without
  --allow-short; 2 for bad arguments and settings the device does not take.
)";

namespace {

// An error message paired with the exit status it leads to; in this file the status is kUsageError
// or kFileError.
struct Failure
{
    // Returned as the process exit status by report.
    int code;
    std::string message;
};

// A command's options: those that take a value, and flags.
struct Parsed
{
    // Each option's values in the order given; only options that parse was told are repeatable can
    // hold more than one.
    std::map<std::string, std::vector<std::string>> values;
    // An entry exists only for a flag that was given, and its value is then always true.
    std::map<std::string, bool> flags;
    // Returns the last value given for the option, or nullptr when it is absent; the pointer stays
    // valid only while values is not changed.
    const std::string *get(const std::string &name) const
    {
        const auto it = values.find(name);
        return it == values.end() ? nullptr : &it->second.back();
    }
};

// args[0] is the command name and is used only in messages. The first bad argument returns a
// Failure and leaves parsed partly filled; on success the result is nullopt.
std::optional<Failure> parse(const std::vector<std::string> &args, const std::vector<std::string> &valued,
                             const std::vector<std::string> &repeatable,
                             const std::vector<std::string> &flags, Parsed &parsed)
{
    auto known = [](const std::vector<std::string> &names, const std::string &name) {
        for (const std::string &n : names)
            if (n == name)
                return true;
        return false;
    };
    for (std::size_t i = 1; i < args.size(); ++i) {
        // "-o" is the only short option; it is renamed so that the rest of the loop treats it as
        // --output.
        std::string arg = args[i] == "-o" ? std::string("--output") : args[i];
        // Requires "--" followed by at least one character, so positional arguments, single-dash
        // options and a bare "--" are all rejected.
        if (arg.size() < 3 || arg.compare(0, 2, "--") != 0)
            return Failure{kUsageError, args[0] + " takes no \"" + arg + "\" (--help lists its options)"};
        std::string name = arg.substr(2);
        std::optional<std::string> value;
        // Splits at the first '=' only, so a value may hold more '=': "--config=pattern=graycode"
        // gives name config and value "pattern=graycode".
        if (const auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // Flags are checked before valued options; a flag given twice just stays true.
        if (known(flags, name)) {
            if (value)
                return Failure{kUsageError, "--" + name + " takes no value"};
            parsed.flags[name] = true;
            continue;
        }
        if (!known(valued, name) && !known(repeatable, name))
            return Failure{kUsageError, "unknown option --" + name};
        // The next argument is taken as the value even if it starts with "--": "--driver --time"
        // sets the driver to "--time".
        if (!value) {
            if (i + 1 >= args.size())
                return Failure{kUsageError, "--" + name + " needs a value"};
            value = args[++i];
        }
        auto &slot = parsed.values[name];
        // A second value for an option that is not repeatable is an error instead of an override.
        if (!slot.empty() && !known(repeatable, name))
            return Failure{kUsageError, "--" + name + " is given twice"};
        slot.push_back(*value);
    }
    return std::nullopt;
}

// A whole number with an optional SI multiplier (k, M, G) and unit: "1000000", "1M", "24MHz", "10M".
std::optional<std::uint64_t> countOf(std::string text, const std::string &unit)
{
    // The unit is stripped only when it matches case for case and something is left before it:
    // "24MHz" becomes "24M", while "Hz" alone is kept and then rejected.
    if (!unit.empty() && text.size() > unit.size() &&
        text.compare(text.size() - unit.size(), unit.size(), unit) == 0)
        text.resize(text.size() - unit.size());
    std::uint64_t scale = 1;
    if (!text.empty()) {
        // The last character may be a multiplier; lower-case 'm' also means a million here, so
        // "10m" is 10000000.
        switch (text.back()) {
        case 'k':
        case 'K':
            scale = 1000;
            break;
        case 'M':
        case 'm':
            scale = 1000000;
            break;
        case 'G':
        case 'g':
            scale = 1000000000;
            break;
        default:
            break;
        }
        if (scale > 1)
            text.pop_back();
    }
    // Only plain digits remain valid, so signs, spaces and decimals ("1.5M") fail, and more than
    // 20 digits fail before strtoull is called.
    if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    // Rejects any product that would pass 2^64-1: for "20000000000G" the limit is max/1e9 =
    // 18446744073, and 20000000000 exceeds it.
    if (errno == ERANGE || value > std::numeric_limits<std::uint64_t>::max() / scale)
        return std::nullopt;
    return static_cast<std::uint64_t>(value) * scale;
}

// A time in milliseconds: "500", "500ms", "2s".
std::optional<std::uint64_t> millisecondsOf(const std::string &text)
{
    // "ms" is tested before "s" so that "500ms" is not read as "500m" seconds.
    if (text.size() > 2 && text.ends_with("ms"))
        return countOf(text.substr(0, text.size() - 2), {});
    // Seconds are converted to milliseconds, with an overflow check before the multiplication:
    // "2s" gives 2000.
    if (text.size() > 1 && text.back() == 's') {
        const std::optional<std::uint64_t> seconds = countOf(text.substr(0, text.size() - 1), {});
        if (!seconds || *seconds > std::numeric_limits<std::uint64_t>::max() / 1000)
            return std::nullopt;
        return *seconds * 1000;
    }
    // A bare number is milliseconds and may use a multiplier: "5k" gives 5000.
    return countOf(text, {});
}

// Picks the largest unit that reads well: 2000000000 gives "2 GHz", 24000000 gives "24 MHz", 1500
// gives "1.5 kHz" and 500 gives "500 Hz"; %g keeps at most six significant digits.
std::string hertz(std::uint64_t rate)
{
    char buffer[48];
    if (rate >= 1000000000 && rate % 1000000000 == 0)
        std::snprintf(buffer, sizeof buffer, "%llu GHz", static_cast<unsigned long long>(rate / 1000000000));
    else if (rate >= 1000000 && rate % 1000 == 0)
        std::snprintf(buffer, sizeof buffer, "%g MHz", double(rate) / 1e6);
    else if (rate >= 1000)
        std::snprintf(buffer, sizeof buffer, "%g kHz", double(rate) / 1e3);
    else
        std::snprintf(buffer, sizeof buffer, "%llu Hz", static_cast<unsigned long long>(rate));
    return buffer;
}

// Lists the discrete rates first and then a range when high is above 0. For example, low 1000,
// high 1000000 and step 1000 give "1 kHz to 1 MHz in steps of 1 kHz"; a step of 0 or 1 is not
// mentioned.
std::string ratesText(const capture::SampleRates &rates)
{
    std::string text;
    for (const std::uint64_t rate : rates.list)
        text += (text.empty() ? "" : ", ") + hertz(rate);
    if (rates.high > 0) {
        text += (text.empty() ? "" : ", ") + hertz(rates.low) + " to " + hertz(rates.high);
        if (rates.step > 1)
            text += " in steps of " + hertz(rates.step);
    }
    return text.empty() ? std::string("sample rates not known") : text;
}

// A failure of libsigrok's side in English, with its exit code: a setting the device does not take is
// an argument error, a device that is not there or fails and a file that cannot be written are not.
Failure failureOf(const capture::RecordError &error, const capture::RecordOptions &options)
{
    using capture::RecordProblem;
    const std::string &d = error.detail;
    // None is grouped with Cancelled, so a failed result without a problem reads as a
    // cancellation.
    switch (error.problem) {
    case RecordProblem::None:
    case RecordProblem::Cancelled:
        return {kFileError, "the recording was cancelled"};
    case RecordProblem::LibraryFailed:
        return {kFileError, "libsigrok cannot start" + (d.empty() ? std::string() : ": " + d)};
    case RecordProblem::BadDriverArgument:
        return {kUsageError,
                "--driver must be NAME[:key=value]..., such as demo or fx2lafw:conn=1.5, not \"" + d + "\""};
    case RecordProblem::NoSuchDriver:
        return {kUsageError, "libsigrok has no driver \"" + d + "\""};
    case RecordProblem::BadDriverOption:
        return {kUsageError, "the driver does not take " + d + " (or not that value)"};
    case RecordProblem::NoDevice:
        return {kFileError, "no device found with --driver " + d};
    case RecordProblem::OpenFailed:
        return {kFileError, "cannot open the device: " + d};
    case RecordProblem::NoLogicChannel:
        return {kFileError, "the device has no logic channel"};
    case RecordProblem::NoSuchChannel:
        return {kUsageError, "the device has no logic channel \"" + d + "\" (rs232line devices lists them)"};
    case RecordProblem::BadSampleRate:
        return {kUsageError, "the device does not offer a sample rate of " + d +
                                 " Hz (rs232line devices lists "
                                 "the rates)"};
    case RecordProblem::BadLimit:
        // Names whichever limit was set: a nonzero samples means --samples was given, otherwise
        // the milliseconds from --time.
        return {kUsageError, "the device does not record " +
                                 (options.samples > 0 ? std::to_string(options.samples) + " samples"
                                                      : std::to_string(options.milliseconds) + " ms")};
    case RecordProblem::BadSetting:
        return {kUsageError, "the device does not take --config " + d};
    case RecordProblem::BadTrigger:
        return {kUsageError, "--trigger must be CH=0, 1, r, f or e on a recorded channel, with a kind the "
                             "device triggers on, not \"" +
                                 d + "\""};
    case RecordProblem::AcquisitionFailed:
        return {kFileError, "the recording failed: " + d};
    case RecordProblem::NoSamples:
        // The trigger note appears only when a --trigger was set.
        return {kFileError, "the recording ended without a sample" +
                                std::string(options.trigger.empty() ? "" : " (the trigger never came)")};
    case RecordProblem::FileError:
        return {kFileError, "cannot write " + options.output + ": " + d};
    case RecordProblem::TooManyChannels:
        return {kUsageError, "channel " + d +
                                 " lies beyond the 64th, and at most 64 channels are recorded: "
                                 "choose fewer with --channels"};
    case RecordProblem::OutOfMemory:
        return {kFileError, "the recording does not fit in memory"};
    }
    // Reached only for a problem value outside the listed enumerators.
    return {kFileError, "the recording failed"};
}

// Writes one prefixed line to err and returns the code, so that callers can write return
// report(...).
int report(std::ostream &err, const Failure &failure)
{
    err << "rs232line: " << failure.message << '\n';
    return failure.code;
}

// Ctrl-C while recording stops it and keeps what was recorded; a second one ends the program.
std::atomic<capture::RecordControl> g_interrupt{capture::RecordControl::Run};
// A lock-free atomic may be stored from a signal handler, which onInterrupt does.
static_assert(std::atomic<capture::RecordControl>::is_always_lock_free);

// Only stores Stop for the recording to see, then restores the default action so that a second
// Ctrl-C ends the program.
extern "C" void onInterrupt(int)
{
    g_interrupt.store(capture::RecordControl::Stop);
    std::signal(SIGINT, SIG_DFL);
}

} // namespace

// Takes only --driver. Each device becomes one tab-separated line of driver argument, vendor and
// model, logic channels, and rates.
int runDevices(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    Parsed parsed;
    if (const std::optional<Failure> failure = parse(args, {"driver"}, {}, {}, parsed))
        return report(err, *failure);
    // Default options, because failureOf reads options for some problems and a scan has none of
    // them.
    const capture::RecordOptions none;
    const std::string *driver = parsed.get("driver");
    // An empty driver string asks the capture layer to scan with every driver.
    const capture::ScanResult scan = capture::scanDevices(driver ? *driver : std::string());
    if (!scan)
        return report(err, failureOf(scan.error, none));
    std::string text;
    for (const capture::DeviceInfo &device : scan.devices) {
        text += device.driver;
        // The connection is printed as a conn= scan option, so the first field can be passed back
        // to --driver as it stands.
        if (!device.connection.empty())
            text += ":conn=" + device.connection;
        text += '\t';
        std::string model = device.vendor;
        if (!device.model.empty())
            model += (model.empty() ? "" : " ") + device.model;
        // "-" keeps the field in place when both vendor and model are empty.
        text += (model.empty() ? std::string("-") : model) + '\t';
        for (std::size_t i = 0; i < device.logicChannels.size(); ++i)
            text += (i ? "," : "") + device.logicChannels[i];
        text += '\t' + ratesText(device.sampleRates) + '\n';
    }
    // Lines are built first and written in one go, before any error about an empty result.
    out << text;
    // An empty list is a failure only when a driver was named; without --driver it just prints
    // nothing.
    if (scan.devices.empty() && driver)
        return report(err, {kFileError, "no device found with --driver " + *driver});
    return kDone;
}

// in is read only by decode when --decode hands over the recording; out gets the summary line and
// decode's output.
int runRecord(const std::vector<std::string> &args, std::istream &in, std::ostream &out, std::ostream &err)
{
    Parsed parsed;
    if (const std::optional<Failure> failure =
            parse(args,
                  {"driver", "channels", "samplerate", "time", "samples", "trigger", "output", "rate",
                   "format", "receiver", "phase", "clock-error", "channel"},
                  {"config"}, {"decode", "allow-short"}, parsed))
        return report(err, *failure);

    capture::RecordOptions options;
    const std::string *driver = parsed.get("driver");
    if (!driver)
        return report(err, {kUsageError, "--driver is missing (rs232line devices lists what there is)"});
    options.driver = *driver;
    // Splits the list at each comma and passes each entry whole, "=name" included, to the capture
    // layer.
    if (const std::string *channels = parsed.get("channels")) {
        std::size_t at = 0;
        while (true) {
            const std::size_t comma = channels->find(',', at);
            const std::string name =
                channels->substr(at, comma == std::string::npos ? std::string::npos : comma - at);
            // An empty entry (from ",,", a leading or a trailing comma) or one that starts with
            // '=' rejects the whole list.
            if (name.empty() || name.front() == '=')
                return report(err,
                              {kUsageError, "--channels takes names separated by commas, such as D0,D1=tx, "
                                            "not \"" +
                                                *channels + "\""});
            options.channels.push_back(name);
            if (comma == std::string::npos)
                break;
            at = comma + 1;
        }
    }
    const std::string *rate = parsed.get("samplerate");
    if (!rate)
        return report(err, {kUsageError, "--samplerate is missing"});
    // Accepts an optional "Hz" after the multiplier: "24MHz" and "24M" both give 24000000.
    const std::optional<std::uint64_t> sampleRate = countOf(*rate, "Hz");
    if (!sampleRate || *sampleRate == 0)
        return report(err, {kUsageError, "--samplerate takes a rate above 0 in Hz (1000000 or 1M), not \"" +
                                             *rate + "\""});
    options.sampleRate = *sampleRate;
    const std::string *time = parsed.get("time");
    const std::string *samples = parsed.get("samples");
    // Exactly one of --time and --samples must be given; both or neither is an error.
    if ((time != nullptr) == (samples != nullptr))
        return report(err, {kUsageError, "give how long to record with one of --time MS and --samples N"});
    if (time) {
        const std::optional<std::uint64_t> ms = millisecondsOf(*time);
        if (!ms || *ms == 0)
            return report(err, {kUsageError,
                                "--time takes milliseconds above 0 (500, 500ms, 2s), not \"" + *time + "\""});
        options.milliseconds = *ms;
    } else {
        const std::optional<std::uint64_t> count = countOf(*samples, {});
        if (!count || *count == 0)
            return report(err, {kUsageError,
                                "--samples takes a count above 0 (100000 or 10M), not \"" + *samples + "\""});
        options.samples = *count;
    }
    if (const std::string *trigger = parsed.get("trigger"))
        options.trigger = *trigger;
    // All --config values are kept, in the order given.
    if (parsed.values.count("config"))
        options.settings = parsed.values.at("config");
    const std::string *output = parsed.get("output");
    // A recording needs a named file, so an empty name and "-" are refused.
    if (!output || output->empty() || *output == "-")
        return report(err,
                      {kUsageError, "-o FILE.sr is missing: a recording goes into a sigrok session file"});
    options.output = *output;

    // decode's options go with --decode only, and are checked by decode itself before anything is
    // recorded, so that a typo does not cost a recording.
    const bool decode = parsed.flags.count("decode") != 0;
    std::vector<std::string> decodeArgs{"decode"};
    // Decode options are forwarded in this fixed order as "--name value" pairs, and each one needs
    // --decode.
    for (const char *name : {"rate", "format", "receiver", "phase", "clock-error", "channel"})
        if (const std::string *value = parsed.get(name)) {
            if (!decode)
                return report(err, {kUsageError, "--" + std::string(name) + " goes with --decode"});
            decodeArgs.push_back("--" + std::string(name));
            decodeArgs.push_back(*value);
        }
    if (decode) {
        if (!parsed.get("rate") || !parsed.get("format"))
            return report(err, {kUsageError, "--decode needs --rate BPS|auto and --format, as decode does"});
        // A file that is no capture makes decode fail on the file, after every argument was checked.
        std::vector<std::string> check = decodeArgs;
        // The path is made not to exist, so the trial decode fails on the file only after it has
        // checked every argument.
        check.push_back(*output + ".no-such-file");
        std::ostringstream ignored, checkErr;
        std::istringstream none;
        // Only a usage error stops the recording; the expected file failure and its message are
        // thrown away.
        if (runLineTool(check, none, ignored, checkErr) == kUsageError) {
            err << checkErr.str();
            return kUsageError;
        }
    }

    // Reset before each recording so that a Stop left from an earlier run does not end this one at
    // once.
    g_interrupt.store(capture::RecordControl::Run);
    // The handler is installed only for the recording, and the earlier one is put back right after
    // it.
    const auto previous = std::signal(SIGINT, onInterrupt);
    const capture::RecordResult recorded = capture::record(options, {}, &g_interrupt);
    // If installing the handler failed, the default action is restored instead of SIG_ERR.
    std::signal(SIGINT, previous == SIG_ERR ? SIG_DFL : previous);
    if (!recorded)
        return report(err, failureOf(recorded.error, options));

    std::string names;
    // Joins the names of the channels actually recorded with ", " for the summary line.
    for (const std::string &name : recorded.value->channels)
        names += (names.empty() ? "" : ", ") + name;
    const capture::Recording &got = *recorded.value;
    out << "# recorded " << got.samples << " samples at " << hertz(got.sampleRate) << " on " << names << " into "
        << *output << (got.stopped ? " (stopped early)" : "") << '\n';
    // A device that ends a recording early (a buffer's worth after a trigger) has the file kept, but the
    // shortfall is said and, unless allowed, is a failure: the measurement is not the one asked for.
    const bool allowShort = parsed.flags.count("allow-short") != 0;
    // The shortfall is written to err in both cases, as a warning when --allow-short was given.
    if (got.endedShort())
        err << "rs232line: " << (allowShort ? "warning: " : "") << "the device sent only " << got.samples
            << " of the " << got.asked << " samples asked for"
            << (allowShort ? "" : " (--allow-short accepts it)") << '\n';
    // The file stays written either way; only the exit status differs.
    if (got.endedShort() && !allowShort)
        return kFileError;
    if (!decode)
        return kDone;
    // The recorded file goes last as decode's file argument, and decode's exit status becomes this
    // command's status.
    decodeArgs.push_back(*output);
    return runLineTool(decodeArgs, in, out, err);
}

} // namespace rs232::cli
