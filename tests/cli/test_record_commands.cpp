// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

// rs232line devices and record on libsigrok's demo device: what they print, --decode, and one error
// line with the right exit code and no file for every argument, device or file that is wrong.

#include "cli/line_tool.h"
#include "support/scratch_folder.h"
#include "support/tool_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace rs232::cli {
namespace {

namespace fs = std::filesystem;

// Runs the rs232line tool's devices and record commands against libsigrok's demo driver and checks
// stdout, stderr, the exit code and the scratch folder after each run. RecordCommandTest gives
// every test its own scratch folder and an empty() check on it. Tests pass argument lists to run
// and read code, out and err from the ToolRun it returns. The recording tests chain commands:
// record writes a session file that info and decode then read back, so later runs depend on what
// the earlier one wrote. The error test walks a table of mistaken argument lists and after each
// one expects a single error line and an untouched folder.
class RecordCommandTest : public ScratchFolderTest
{
protected:
    // SetUp runs before each TEST_F, so no test sees files another test left behind.
    void SetUp() override { makeScratch("rs232line_record_"); }
    // fs::is_empty on a directory is true only when it has no entries, so a partly written session
    // file would also make this false.
    bool empty() const { return fs::is_empty(m_dir); }
};

TEST_F(RecordCommandTest, DevicesListsTheDemoDeviceWithItsSpecChannelsAndRates)
{
    // Without a --driver filter the listing may hold other devices, so the demo line is searched
    // for rather than compared whole. Its fields are tab-separated: name, description, channel
    // list, rate range.
    const ToolRun all = run({"devices"});
    EXPECT_EQ(all.code, kDone) << all.err;
    EXPECT_NE(all.out.find("demo\tDemo device\tD0,D1,D2,D3,D4,D5,D6,D7\t1 Hz to 1 GHz\n"), std::string::npos)
        << all.out;
    // A scan option after the colon changes the device that is found: logic_channels=2 leaves only
    // D0 and D1, and the filtered listing is then compared exactly.
    const ToolRun two = run({"devices", "--driver", "demo:logic_channels=2"});
    EXPECT_EQ(two.code, kDone) << two.err;
    EXPECT_EQ(two.out, "demo\tDemo device\tD0,D1\t1 Hz to 1 GHz\n");
    // A driver whose scan finds nothing is a file error, not a usage error, and the message
    // repeats the --driver argument as given.
    const ToolRun none = run({"devices", "--driver", "fx2lafw:conn=99.99"});
    EXPECT_EQ(none.code, kFileError);
    EXPECT_EQ(none.err, "rs232line: no device found with --driver fx2lafw:conn=99.99\n");
}

TEST_F(RecordCommandTest, RecordsIntoASessionFileAndDecodesIt)
{
    const std::string file = path("demo.sr");
    // 10ms at 1M is 1,000,000 × 0.01 = 10000 samples. D1=tx renames channel D1, and both the
    // summary line and info then use tx.
    const ToolRun recorded = run({"record", "--driver", "demo", "--channels", "D0,D1=tx", "--samplerate",
                                  "1M", "--time", "10ms", "--config", "pattern=graycode", "-o", file});
    EXPECT_EQ(recorded.code, kDone) << recorded.err;
    EXPECT_EQ(recorded.out, "# recorded 10000 samples at 1 MHz on D0, tx into " + file + "\n");
    EXPECT_EQ(recorded.err, "");
    const ToolRun info = run({"info", file});
    EXPECT_NE(info.out.find("samples: 10000\n"), std::string::npos) << info.out;
    // info counts edges on the renamed channel at index 1 and recognises tx as the name of a
    // serial line.
    EXPECT_NE(info.out.find("  1 tx: 2500 edges, "), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("read: tx, named like a serial line\n"), std::string::npos) << info.out;

    // --decode prints what decode prints on the file, after the line that says what was recorded.
    const std::string again = path("again.sr");
    // --samples 10k replaces --time 10ms here and gives the same 10000 samples, so the summary
    // line reads the same as in the first recording.
    const ToolRun decoded =
        run({"record", "--driver", "demo", "--channels", "D0,D1=tx", "--samplerate", "1M", "--samples", "10k",
             "--config", "pattern=graycode", "-o", again, "--decode", "--rate", "250000", "--format", "8N1"});
    EXPECT_EQ(decoded.code, kDone) << decoded.err;
    // A plain decode of the same file is the reference: --decode may add nothing except the
    // summary line in front of it.
    const ToolRun reference = run({"decode", "--rate", "250000", "--format", "8N1", again});
    EXPECT_EQ(decoded.out,
              "# recorded 10000 samples at 1 MHz on D0, tx into " + again + "\n" + reference.out);
    // Makes sure the reference actually holds decoded frames, so the comparison cannot pass on two
    // empty decodes.
    EXPECT_NE(reference.out.find("\nframes "), std::string::npos) << reference.out;
}

TEST_F(RecordCommandTest, ARecordingTheDeviceEndsEarlyFailsUnlessAllowed)
{
    // The demo device sends a buffer's worth after its trigger and ends: far fewer than the million
    // samples asked for. The file is kept and the shortfall said with its count; the exit code is a
    // failure unless --allow-short accepts it.
    for (const bool allow : {false, true}) {
        // SCOPED_TRACE labels any failure in this pass with the option that was used.
        SCOPED_TRACE(allow ? "--allow-short" : "without --allow-short");
        const std::string file = path(allow ? "allowed.sr" : "short.sr");
        std::vector<std::string> args{"record",       "--driver", "demo",      "--channels", "D0",
                                      "--samplerate", "1M",       "--samples", "1M",         "--trigger",
                                      "D0=f",         "-o",       file};
        if (allow)
            args.push_back("--allow-short");
        const ToolRun recorded = run(args);
        // The demo's real sample count is not known in advance, so it is read from info on the
        // kept file.
        const ToolRun info = run({"info", file});
        ASSERT_EQ(info.code, kDone) << info.err;
        const std::size_t at = info.out.find("samples: ");
        ASSERT_NE(at, std::string::npos) << info.out;
        // Nine is the length of "samples: ". The substring runs from after it to the line's end,
        // so "samples: 512\n" gives "512".
        const std::string samples = info.out.substr(at + 9, info.out.find('\n', at) - at - 9);
        // stoull throws on text that is not a number, which also fails the test.
        ASSERT_LT(std::stoull(samples), 1000000u);
        // The summary line is the same with or without --allow-short, because the file is kept in
        // both cases.
        EXPECT_EQ(recorded.out, "# recorded " + samples + " samples at 1 MHz on D0 into " + file + "\n");
        // Both messages give the real count against the 1000000 asked for. Only the accepted case
        // is marked as a warning; the refused case names the option that would accept it.
        EXPECT_EQ(recorded.err, allow ? "rs232line: warning: the device sent only " + samples +
                                            " of the 1000000 samples asked for\n"
                                      : "rs232line: the device sent only " + samples +
                                            " of the 1000000 samples asked for (--allow-short accepts it)\n");
        EXPECT_EQ(recorded.code, allow ? kDone : kFileError);
    }
}

TEST_F(RecordCommandTest, EveryMistakeIsOneLineAnExitCodeAndNoFile)
{
    // args are placed between "record" and "-o x.sr". message is only the start of the error line
    // after the tool's "rs232line: " prefix.
    struct Case
    {
        const char *name;
        std::vector<std::string> args; // after record and before -o
        int code;
        const char *message;
    };
    // Apart from its one mistake, each case is a valid recording. For 2G the message gives
    // 2000000000 Hz, above the demo's 1 GHz. At --samplerate 100 one sample lasts 10 ms, so --time
    // 5 (read as 5 ms) is shorter than one sample. The all-low pattern never rises on D0, so the
    // D0=r trigger never fires.
    const Case cases[] = {
        {"no driver", {"--samplerate", "1M", "--samples", "100"}, kUsageError, "--driver is missing"},
        {"a driver libsigrok does not have",
         {"--driver", "nosuch", "--samplerate", "1M", "--samples", "100"},
         kUsageError,
         "libsigrok has no driver \"nosuch\""},
        {"a driver argument that names no driver",
         {"--driver", "demo:", "--samplerate", "1M", "--samples", "100"},
         kUsageError,
         "--driver must be NAME[:key=value]"},
        {"a scan option the driver does not take",
         {"--driver", "demo:conn=x", "--samplerate", "1M", "--samples", "100"},
         kUsageError,
         "the driver does not take conn=x"},
        {"an analyser that is not there",
         {"--driver", "fx2lafw:conn=99.99", "--samplerate", "1M", "--samples", "100"},
         kFileError,
         "no device found with --driver fx2lafw:conn=99.99"},
        {"no sample rate", {"--driver", "demo", "--samples", "100"}, kUsageError, "--samplerate is missing"},
        {"a sample rate that is no number",
         {"--driver", "demo", "--samplerate", "fast", "--samples", "100"},
         kUsageError,
         "--samplerate takes a rate above 0"},
        {"a sample rate the device does not offer",
         {"--driver", "demo", "--samplerate", "2G", "--samples", "100"},
         kUsageError,
         "the device does not offer a sample rate of 2000000000 Hz"},
        {"no length", {"--driver", "demo", "--samplerate", "1M"}, kUsageError, "give how long to record"},
        {"both lengths",
         {"--driver", "demo", "--samplerate", "1M", "--samples", "100", "--time", "5"},
         kUsageError,
         "give how long to record"},
        {"a count of 0",
         {"--driver", "demo", "--samplerate", "1M", "--samples", "0"},
         kUsageError,
         "--samples takes a count above 0"},
        {"a time shorter than a sample",
         {"--driver", "demo", "--samplerate", "100", "--time", "5"},
         kUsageError,
         "the device does not record 5 ms"},
        {"a channel the device does not have",
         {"--driver", "demo", "--channels", "D0,D9", "--samplerate", "1M", "--samples", "100"},
         kUsageError,
         "the device has no logic channel \"D9\""},
        {"a trigger that is none",
         {"--driver", "demo", "--samplerate", "1M", "--samples", "100", "--trigger", "D0"},
         kUsageError,
         "--trigger must be CH=0, 1, r, f or e"},
        {"a setting the device does not take",
         {"--driver", "demo", "--samplerate", "1M", "--samples", "100", "--config", "pattern=plaid"},
         kUsageError,
         "the device does not take --config pattern=plaid"},
        {"a trigger that never comes",
         {"--driver", "demo", "--channels", "D0", "--samplerate", "1M", "--samples", "100", "--config",
          "pattern=all-low", "--trigger", "D0=r"},
         kFileError,
         "the recording ended without a sample (the trigger never came)"},
        {"decode's options without --decode",
         {"--driver", "demo", "--samplerate", "1M", "--samples", "100", "--rate", "9600"},
         kUsageError,
         "--rate goes with --decode"},
        {"--decode without a framing",
         {"--driver", "demo", "--samplerate", "1M", "--samples", "100", "--decode", "--rate", "9600"},
         kUsageError,
         "--decode needs --rate BPS|auto and --format"},
        {"--decode with a framing that is none",
         {"--driver", "demo", "--samplerate", "1M", "--samples", "100", "--decode", "--rate", "9600",
          "--format", "8X1"},
         kUsageError,
         "--format must be"},
        {"an option record does not have",
         {"--driver", "demo", "--samplerate", "1M", "--samples", "100", "--fast"},
         kUsageError,
         "unknown option --fast"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"record"};
        // -o is appended after each case's arguments, so a case never lacks an output file unless
        // that is what it tests.
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), {"-o", path("x.sr")});
        const ToolRun result = run(args);
        EXPECT_EQ(result.code, c.code) << result.err;
        EXPECT_EQ(result.out, "");
        // rfind with position 0 succeeds only for a match at the very start. It is a prefix test,
        // so messages such as "--format must be" may go on past the text given.
        EXPECT_EQ(result.err.rfind(std::string("rs232line: ") + c.message, 0), 0u) << result.err;
        // Exactly one newline means exactly one error line, with no usage text or second message
        // after it.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        // Checked after every case: whatever was refused, x.sr must not have been created.
        EXPECT_TRUE(empty());
    }
    // No file to write to, or one that cannot be written.
    const ToolRun noFile = run({"record", "--driver", "demo", "--samplerate", "1M", "--samples", "100"});
    EXPECT_EQ(noFile.code, kUsageError);
    EXPECT_EQ(noFile.err, "rs232line: -o FILE.sr is missing: a recording goes into a sigrok session file\n");
    // The folder none does not exist in the scratch folder, so opening the file fails. The message
    // ends with the system's text for that error.
    const ToolRun badFolder = run(
        {"record", "--driver", "demo", "--samplerate", "1M", "--samples", "100", "-o", path("none/x.sr")});
    EXPECT_EQ(badFolder.code, kFileError);
    EXPECT_EQ(badFolder.err,
              "rs232line: cannot write " + path("none/x.sr") + ": No such file or directory\n");
    // The failed write must not create the none folder or leave a partial file.
    EXPECT_TRUE(empty());
}

} // namespace
} // namespace rs232::cli
