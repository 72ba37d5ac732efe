// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/line_tool.h"

#include "capture/capture.h"
#include "cli/experiment_command.h"
#include "cli/flow_command.h"
#include "cli/line_commands.h"
#include "cli/record_commands.h"
#include "cli/task_commands.h"
#include "cli/tool_arguments.h"

#include <new>
#include <ostream>

namespace rs232::cli {

namespace {

// The usage of the line commands only. --help appends the other commands' usages, the exit status
// line and the formats note after it.
constexpr const char *kUsage = R"(Usage: rs232line COMMAND [OPTIONS]

A string of bytes on one serial line: encode it as a logic analyser would record it, decode a
recording as a UART receiver would, and find a receiver's clock tolerance.

Commands:
  encode     write the line of a string of bytes, with impairments, as a VCD file
  decode     read a line from a VCD file or a logic-analyser capture and print every frame a
             receiver decodes
  info       print a capture's channels, sample rate, duration and edges per channel
  tolerance  print the operational range of a receiver for a framing
  flow       a receiving UART's FIFO, its interrupt, the reading program and flow control: what
             became of every byte
  devices    list the logic analysers libsigrok finds
  record     record a logic analyser's channels into a sigrok session file
  experiment check experiment files' answer keys against the model
  tasks      practice tasks from a code: JSON, an answer key, a worksheet PDF, Moodle XML, GIFT

rs232line encode --rate BPS [--clock-error PCT] --format 8N1 [--idle BITS] [--lead BITS]
                 (--text TEXT | --hex "48 65 1FF" | --file PATH)
                 [--glitch START_US:WIDTH_US]... [--break START_US:BITS]
                 [--noise PER_100_BITS [--noise-width MIN:MAX]] [--distortion PCT] [--jitter PCT]
                 [--seed N] [--sample-rate HZ] -o OUT.vcd
  --rate BPS            nominal rate, 50 to 3000000 bit/s
  --clock-error PCT     the transmitter's clock error, -10 to +10 % (default 0)
  --format FRAMING      data bits 5-9, parity N E O M S, stop bits 1 1.5 2 (8N1, 7E1, 9S2, 8O1.5)
  --idle BITS           idle time between frames, 0 to 1000 bit times (default 0)
  --lead BITS           idle time before the first frame, 0 to 1000 bit times (default 1)
  --text TEXT           the bytes of a text, in the Windows-1250 code page
  --hex VALUES          values in hexadecimal separated by spaces, each below 2^data bits
  --file PATH           the bytes of a file as they are (- for standard input)
  --glitch S:W          flip the line for W microseconds from S microseconds (repeatable)
  --break S:BITS        hold the line at 0 for BITS bit times from S microseconds
  --noise N             random glitches, N per 100 bit times on average (0 to 100)
  --noise-width MIN:MAX glitch widths as fractions of a bit time (default 0.02:0.3)
  --distortion PCT      pulse-width distortion: every 0 pulse longer and every 1 pulse shorter by PCT
                        % of a bit time (-45 to 45; negative the other way), as an optocoupler input
  --jitter PCT          every edge moved at random within +-PCT % of a bit time (0 to 20)
  --seed N              the seed of the noise and the jitter (default 1): the same seed gives the
                        same line
  --sample-rate HZ      the line as a logic analyser sampling at HZ records it: every edge moved to
                        the first sample after it
  -o, --output PATH     the VCD file to write (- for standard output); 1 ns units, one wire "txd"

rs232line decode --rate BPS|auto [--clock-error PCT] [--format 8N1|auto] [--receiver ideal|x16|x8]
                 [--phase P] [--channel NAME|INDEX] [--invert auto|yes|no] [--sample-rate HZ]
                 [--events] FILE
  FILE                  a VCD file, a sigrok session (.sr), a CSV file or another capture libsigrok
                        reads (- for a VCD on standard input)
  --rate auto           tell the rate from the line's pulse widths and print it first, as
                        # rate 9615 (9600), the measured rate and the standard one within 2 %
                        that the line is decoded at (the measured one when none is that close)
  --format FRAMING      the receiver's framing (default 8N1); auto tells it from the line (5-9 data
                        bits, N E O M S, 1 1.5 2 stop bits) and prints it with its evidence, as
                        # format 7E1: 412 frames, parity right in all; read as 8N1 bit 7 would be
                        the parity
  --channel NAME|INDEX  the channel to read, by name or by position from 0 (default: of the
                        channels that change level, those named like TX, RX, UART or serial
                        first, then the one that reads the most frames); a VCD wire by its whole
                        name (tb.dut.tx) or by its own name where no other wire has it; --wire
                        NAME is the same
  --invert WHEN         read the line with its levels swapped: auto (default) where it rests at 0,
                        as behind an RS232 transceiver; yes; no. An inverted reading is said first
  --sample-rate HZ      the sample rate of a CSV file that does not state it
  --receiver KIND       ideal (mid-bit sampler), x16 or x8 (oversampling, majority of three
                        votes; default x16)
  --phase P             where the sample clock's ticks fall within a tick, 0 <= P < 1 (default 0.5)
  --wire NAME           the wire to read; needed when the file has several
  Prints one line per frame: <instant in us>TAB<value in hex>TAB<flags>, the instant being sample 1 of
  the start bit (x16, x8) or the start edge (ideal), the flags "ok" or a list of framing, parity,
  noise, break; a false start prints <instant>TAB--TABfalse-start. The last line counts them all.
  --events              print instead what the receiver did, one event a line, in time order:
                        <instant in us>TAB<kind>[TAB<field>]..., bits counted from the start bit as 0:
                          start              the start edge (ideal) or sample 1 of the start bit
                          sample BIT LEVEL   the ideal receiver's sample of a bit
                          vote BIT N LEVEL   vote N (1-3) of a bit (x16, x8)
                          bit BIT VALUE      the majority of a bit's votes, then "noise" when they differed
                          frame HEX FLAGS    the frame's value and its flags, as above
                          false-start        the start bit read 1: no frame
                          hunt               the line read 0 where the receiver needs its idle 1 first

rs232line info [--channel NAME|INDEX] [--invert auto|yes|no] [--sample-rate HZ] FILE
  Prints the capture's format, sample rate, samples, duration, its logic channels with the edges,
  the level at rest, the rate and the frames of each, then the channel read, why, and its rate,
  polarity and framing told from its line.

rs232line tolerance --format 8N1 [--receiver ideal|x16|x8]
  Prints "slow <pct> fast <pct>": the range of transmitter/receiver rate ratios over which the
  receiver decodes every frame of a back-to-back string right, found by simulating it; a frame whose
  votes disagreed but whose majority was right counts as right. Then "noise-free slow <pct> fast <pct>":
  the range in which no vote disagrees either, as microcontroller datasheets count it.
)";

// In a build without libsigrok, what it does not read and why, one sentence after the usage.
constexpr const char *kFormatsOfThisBuild =
    capture::readsSigrokFormats()
        ? ""
        : "\nThis build reads captures as VCD only: sigrok sessions and CSV files are read "
          "through libsigrok,\nwhich has no Windows build.\n";

} // namespace

// This is the tool's single entry point. Each command either returns its exit code, or throws a
// ToolError that the catch below turns into a message on err and that error's code.
int runLineTool(const std::vector<std::string> &args, std::istream &in, std::ostream &out, std::ostream &err)
{
    try {
        // An empty command line is a usage error that lists the commands.
        if (args.empty())
            usageError("no command given (encode, decode, info, tolerance, devices, record, experiment, "
                       "tasks or flow; "
                       "--help lists them)");
        // The first word names the command, and everything after it belongs to that command.
        const std::string &command = args.front();
        // --help or -h anywhere on the command line wins over everything else. It is checked
        // before any dispatch, so "rs232line decode --rate x --help" prints the help and returns
        // kDone, even for an unknown command.
        for (const std::string &arg : args)
            if (arg == "--help" || arg == "-h") {
                // The help is printed in a fixed order: the line commands, record, experiment,
                // tasks, flow, then the exit status line and the formats note.
                out << kUsage << '\n'
                    << kRecordUsage << '\n'
                    << kExperimentUsage << kTasksUsage << kFlowUsage
                    << "\nExit status: 0 done, 1 a file that cannot be read or written or has no such wire, "
                       "or a device that is not there or fails, 2 bad arguments.\n"
                    << kFormatsOfThisBuild;
                return kDone;
            }
        // --version is honoured only as the first word. Anywhere else it reaches a command as an
        // argument.
        if (command == "--version") {
            out << kVersion << '\n';
            return kDone;
        }
        // Each command gets the whole argument list, including its own name. That is why the
        // commands parse from index 1, or from index 2 for experiment's subcommand.
        if (command == "encode")
            return runEncode(args, in, out);
        if (command == "decode")
            return runDecode(args, in, out);
        if (command == "tolerance")
            return runTolerance(args, out);
        if (command == "info")
            return runInfo(args, in, out);
        if (command == "flow")
            return runFlowCommand(args, in, out, err);
        if (command == "devices")
            return runDevices(args, out, err);
        if (command == "record")
            return runRecord(args, in, out, err);
        if (command == "experiment")
            return runExperiment(args, out);
        if (command == "tasks")
            return runTasks(args, out);
        // Any word that matches no command ends here as a usage error. The function has no return
        // after this call, so it relies on usageError throwing.
        usageError("unknown command \"" + command +
                   "\" (encode, decode, info, tolerance, devices, record, experiment, tasks or flow; --help "
                   "lists them)");
    } catch (const ToolError &error) {
        // The message is prefixed with the tool's name, and the exit code is the one the error
        // carries.
        err << "rs232line: " << error.message << '\n';
        return error.code;
    } catch (const std::bad_alloc &) {
        // Running out of memory is reported and exits with kFileError. Other exception types are
        // not caught here.
        err << "rs232line: out of memory\n";
        return kFileError;
    }
}

} // namespace rs232::cli
