// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lesson/experiment_file.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace rs232::lesson {
namespace {

// The parts every experiment needs, around the page and settings under test.
std::string file(const std::string &page, const std::string &rest)
{
    // Builds a whole experiment around the caller's settings. The page and right = 1 come first,
    // so they stay top-level keys before any table that rest opens. The [hu] section supplies the
    // title, the question and two answers, which leaves right = 1 within range.
    return "page = \"" + page + "\"\nright = 1\n" + rest +
           "\n[hu]\ntitle = \"Cím\"\nquestion = \"Kérdés?\"\nanswers = [\"egy\", \"kettő\"]\n";
}

// On a load failure this records a non-fatal failure showing the problem's message, then returns a
// default Experiment. The test goes on and its later expectations fail against defaults instead of
// dereferencing an empty result.
Experiment parsed(const std::string &text)
{
    const LoadResult result = parseExperiment(text, "x.toml");
    EXPECT_TRUE(result.experiment) << result.problem.message();
    return result.experiment ? *result.experiment : Experiment{};
}

// Nine loads, three section spellings by three key spellings, must all give the same values. The
// page name is also accepted with accents and capitals here, and in plain lower case further down.
TEST(ExperimentFile, SettingsAreNamedAsTheWindowShowsThemInEitherLanguage)
{
    // The same byte string setting written by the Hungarian label, quoted with its accents and unit, and
    // by the English name.
    for (const char *section : {"[vevo]", "[\"Vevő\"]", "[receiver]"})
        for (const char *key : {"orajel_hibaja", "\"Órajel hibája:\"", "clock_error"}) {
            // Each failure is labelled with the section and key spelling that caused it.
            SCOPED_TRACE(std::string(section) + " " + key);
            const Experiment x = parsed(file("Bájtfolyam szimuláció", std::string(section) + "\n" + key +
                                                                          " = -3.5\nfajta = \"ideális\"\n" +
                                                                          "[expect]\nall_right = true\n"));
            EXPECT_EQ(x.page, ExperimentPage::ByteString);
            // The value is stored as written, -3.5, whichever spelling named the key.
            EXPECT_EQ(x.stream.rxClockError, -3.5);
            EXPECT_EQ(x.stream.rxKind, ReceiverKind::Ideal);
        }

    // The quoted label "2. csatorna" names channel 2. The data byte is a TOML binary literal with
    // an underscore, 0b0100_0001, which is 0x41. The speed 19 is kept in the unit given by
    // mertekegyseg rather than converted.
    const Experiment channels = parsed(file("adásvétel", R"toml(
["2. csatorna"]
"Késleltetés" = 7
kesleltetes_tipus = "idő (ms)"
paritas = "fix 1"
adat = 0b0100_0001
mertekegyseg = "kbps"
sebesseg = 19
[expect.channel2]
verdict = "ok"
)toml"));
    // The channels array is zero-based, so index 1 is channel 2.
    const ChannelSettings &two = channels.channels[1];
    EXPECT_EQ(two.delay, 7);
    EXPECT_EQ(two.delayUnit, DelayUnit::Milliseconds);
    EXPECT_EQ(two.parity, ParityMode::Fixed1);
    EXPECT_EQ(two.dataByte, 0x41);
    // The binary text is kept as two groups of four bits separated by a space.
    EXPECT_EQ(two.bin, "0100 0001");
    EXPECT_EQ(two.speed, 19);
    EXPECT_EQ(two.speedUnit, SpeedUnit::Kbps);

    // A receiver framing given on its own means the receiver's own framing.
    const Experiment own =
        parsed(file("bajtfolyam", "[vevo]\nadatbitek = 7\nstop_bitek = 1.5\n[expect]\nframes = 5\n"));
    // rxFraming is set only when the receiver section gives a framing. Asserting first stops the
    // test before the dereference if it is empty.
    ASSERT_TRUE(own.stream.rxFraming);
    EXPECT_EQ(own.stream.rxFraming->dataBits, 7);
    // The value 1.5 for stop_bitek maps to OneAndHalf.
    EXPECT_EQ(own.stream.rxFraming->stop, StopBits::OneAndHalf);
}

TEST(ExperimentFile, ABrokenFileSaysWhereAndWhat)
{
    const struct
    {
        const char *name;
        std::string text;
        LoadProblem::Kind kind;
        int line;
        const char *setting;
    } cases[] = {
        {"syntax", "page = \"adatcsomag\"\nright = \n", LoadProblem::Kind::Syntax, 2, ""},
        {"unknown setting",
         file("bajtfolyam", "[ado]\nsebesseg = 9600\nsebeseg = 10\n[expect]\nframes = 1\n"),
         LoadProblem::Kind::UnknownSetting, 5, "ado.sebeseg"},
        {"out of range", file("bajtfolyam", "[vonal]\nzaj = 101\n[expect]\nframes = 1\n"),
         LoadProblem::Kind::OutOfRange, 4, "vonal.zaj"},
        {"speed below the channel's floor",
         file("adasvetel", "[csatorna2]\nsebesseg = 999\n[expect.channel2]\nverdict = \"ok\"\n"),
         LoadProblem::Kind::OutOfRange, 4, "csatorna2.sebesseg"},
        {"not one of the choices",
         file("adatcsomag", "[adatcsomag]\nparitas = \"néha\"\n[expect]\nparity_bit = 1\n"),
         LoadProblem::Kind::BadValue, 4, "adatcsomag.paritas"},
        {"another page's setting", file("adatcsomag", "[vevo]\nfajta = \"8x\"\n[expect]\nparity_bit = 1\n"),
         LoadProblem::Kind::UnknownSetting, 3, "vevo"},
        {"no outcome stated", file("adatcsomag", ""), LoadProblem::Kind::Missing, 0, "expect"},
        {"right answer beyond the answers",
         "page = \"adatcsomag\"\nright = 3\n[adatcsomag]\nadat = 1\n[expect]\n"
         "parity_bit = 0\n[hu]\ntitle = \"t\"\nquestion = \"q\"\nanswers = [\"a\", \"b\"]\n",
         LoadProblem::Kind::OutOfRange, 2, "right"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The file name is given here so that the message can be checked to start with it.
        const LoadResult result = parseExperiment(c.text, "tanar.toml");
        // ASSERT ends the whole test at the first case that loads.
        ASSERT_FALSE(result.experiment);
        EXPECT_EQ(result.problem.kind, c.kind);
        if (c.line > 0)
            EXPECT_EQ(result.problem.line, c.line);
        EXPECT_EQ(result.problem.setting, c.setting);
        const std::string message = result.problem.message();
        // rfind(..., 0) == 0 is the starts-with test: the message must begin with the file name.
        EXPECT_EQ(message.rfind("tanar.toml", 0), 0u) << message;
        // The first character of setting is nul exactly when setting is empty, and the syntax case
        // has no setting to look for.
        if (*c.setting)
            EXPECT_NE(message.find(c.setting), std::string::npos) << message;
    }
}

// checkExperiment runs the model and compares each expect key against its outcome. Channel 1 sends
// 0x41 with even parity while channel 2 listens with odd parity, so the byte arrives but parity
// fails.
TEST(ExperimentCheck, AKeyTheModelContradictsIsNamedWithBothValues)
{
    // Channel 1 sends 0x41 with even parity, channel 2 expects odd: the byte is right, parity is not.
    const std::string settings = R"(
[csatorna1]
adat = 0x41
paritas = "páros"
[csatorna2]
adatkuldes = false
paritas = "páratlan"
)";
    Experiment right =
        parsed(file("adasvetel",
                    settings + "[expect.channel2]\nverdict = \"error\"\nbyte = 65\nfaults = [\"parity\"]\n"));
    // With the verdict, the byte 65 (0x41) and the parity fault all stated, no difference remains.
    EXPECT_TRUE(checkExperiment(right).ok());

    const Experiment wrong =
        parsed(file("adasvetel", settings + "[expect.channel2]\nverdict = \"ok\"\nbyte = 66\n"));
    const CheckResult check = checkExperiment(wrong);
    // Claiming "ok" and 66 gives two differences, reported verdict first and then byte. Each value
    // is rendered as TOML, so strings carry their quotes.
    ASSERT_EQ(check.differences.size(), 2u);
    EXPECT_EQ(check.differences[0].name, "expect.channel2.verdict");
    EXPECT_EQ(check.differences[0].claimed, "\"ok\"");
    EXPECT_EQ(check.differences[0].actual, "\"error\"");
    EXPECT_EQ(check.differences[1].name, "expect.channel2.byte");
    EXPECT_EQ(check.differences[1].actual, "65");

    // A frame's flags and the frame cells, on the other two pages.
    const Experiment brk = parsed(file("bajtfolyam", "[bajtok]\nszoveg = \"A\"\n[vonal]\nszakadas = 20\n"
                                                     "[expect]\nframe = 2\nframe_flags = [\"ok\"]\n"));
    const CheckResult flags = checkExperiment(brk);
    ASSERT_EQ(flags.differences.size(), 1u);
    EXPECT_EQ(flags.differences[0].name, "expect.frame_flags");
    EXPECT_EQ(flags.differences[0].actual, "\"break\"");

    const Experiment cells =
        parsed(file("adatcsomag", "[adatcsomag]\nadat = 1\n[expect]\ncells = \"0 00000001 1\"\n"));
    // Data byte 1 goes out least significant bit first: start 0, then 10000000, then stop 1, which
    // is "0100000001". The claimed "0 00000001 1" has the data bits in reverse order. Only the
    // order is reported, with the actual value written without spaces.
    const CheckResult order = checkExperiment(cells);
    ASSERT_EQ(order.differences.size(), 1u);
    EXPECT_EQ(order.differences[0].actual, "\"0100000001\"");

    // A setting the page refuses is reported, not a crash.
    const Experiment noBytes = parsed(file("bajtfolyam", "[bajtok]\nszoveg = \"\"\n[expect]\nframes = 0\n"));
    // The empty text parses, and the check reports the refusal in error rather than aborting.
    EXPECT_FALSE(checkExperiment(noBytes).error.empty());
}

// experimentTemplate writes an experiment as text, and parsing that text must give the settings
// back. checkExperiment on the reloaded experiment must be ok, so the expect key the template
// writes agrees with the model. Fields of the pages an original leaves untouched are compared as
// well, so defaults must survive the round trip too.
TEST(ExperimentTemplate, ASavedPageLoadsBackWithItsSettingsAndAKeyTheModelAgreesWith)
{
    Experiment transmit;
    transmit.page = ExperimentPage::TransmitReceive;
    transmit.channels[0].speed = 4800;
    transmit.channels[0].handshake = true;
    transmit.channels[1].delayUnit = DelayUnit::Microseconds;
    transmit.channels[1].delay = 300;
    setDataByte(transmit.channels[1], 0x7E);

    Experiment packet;
    packet.page = ExperimentPage::DataPacket;
    packet.packet = {0xA5, ParityMode::Odd, StopBits::Two};

    Experiment stream;
    stream.page = ExperimentPage::ByteString;
    // The text holds a non-ASCII letter, double quotes and a backslash, so the template must
    // escape TOML string syntax and keep UTF-8 intact.
    stream.stream.text = "Ő \"idéz\" \\";
    stream.stream.txClockError = 4.5;
    stream.stream.rxKind = ReceiverKind::Oversample8;
    stream.stream.rxFraming = Framing{7, ParityMode::Fixed0, StopBits::Two};
    stream.stream.noise = 3;
    stream.stream.seed = 42;

    for (const Experiment &original : {transmit, packet, stream}) {
        const LoadResult loaded = parseExperiment(experimentTemplate(original), "new.toml");
        ASSERT_TRUE(loaded.experiment) << loaded.problem.message();
        const Experiment &x = *loaded.experiment;
        EXPECT_EQ(x.page, original.page);
        EXPECT_TRUE(checkExperiment(x).ok());
        for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(x.channels[c].speed, original.channels[c].speed);
            EXPECT_EQ(x.channels[c].handshake, original.channels[c].handshake);
            EXPECT_EQ(x.channels[c].delay, original.channels[c].delay);
            EXPECT_EQ(x.channels[c].delayUnit, original.channels[c].delayUnit);
            EXPECT_EQ(x.channels[c].dataByte, original.channels[c].dataByte);
        }
        EXPECT_EQ(x.packet.byte, original.packet.byte);
        EXPECT_EQ(x.packet.parity, original.packet.parity);
        EXPECT_EQ(x.packet.stop, original.packet.stop);
        EXPECT_EQ(x.stream.text, original.stream.text);
        EXPECT_EQ(x.stream.txClockError, original.stream.txClockError);
        EXPECT_EQ(x.stream.rxKind, original.stream.rxKind);
        EXPECT_EQ(x.stream.rxFraming, original.stream.rxFraming);
        EXPECT_EQ(x.stream.seed, original.stream.seed);
    }
}

// The fixture only provides the scratch-folder helpers used below: makeScratch, write, path and
// m_dir.
class ExperimentFolder : public ScratchFolderTest
{
};

TEST_F(ExperimentFolder, ListsTomlFilesByNameAndReadsUtf8Names)
{
    makeScratch("rs232_experiments_");
    write("b.toml", file("adatcsomag", "[expect]\nparity_bit = 0\n"));
    write("a.toml", "");
    write("notes.txt", "");
    const std::string accented =
        write("ő_kísérlet.toml", file("adatcsomag", "[expect]\ncells = \"0000000001\"\n"));
    // notes.txt is left out of the listing, so three .toml files remain, with a.toml sorted before
    // b.toml.
    const std::vector<std::string> files = experimentFiles(m_dir.string());
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0], path("a.toml"));
    EXPECT_EQ(files[1], path("b.toml"));

    // The accented file name must load through its UTF-8 path; write returns that path.
    EXPECT_TRUE(loadExperiment(accented).experiment);
    // An empty file is read; it lacks its page.
    EXPECT_EQ(loadExperiment(path("a.toml")).problem.kind, LoadProblem::Kind::Missing);
    // A missing file is reported as Unreadable, which is a different kind from an empty file that
    // merely lacks its page.
    EXPECT_EQ(loadExperiment(path("none.toml")).problem.kind, LoadProblem::Kind::Unreadable);
}

} // namespace
} // namespace rs232::lesson
