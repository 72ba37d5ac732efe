// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/scratch_folder.h"
#include "support/tool_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace rs232::cli {
namespace {

// Counts newline characters, so a last line without a trailing newline is not counted.
int lineCount(const std::string &text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(ExperimentCommand, EveryShippedExperimentAgreesWithTheModel)
{
    // Every shipped experiment file must give one line ending in ".toml: ok", there must be at
    // least 12 lines, and the exit code must be 0.
    const ToolRun result = run({"experiment", "check", RS232_EXPERIMENTS_DIR});
    EXPECT_EQ(result.code, 0) << result.out << result.err;
    EXPECT_GE(lineCount(result.out), 12);
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(line.ends_with(".toml: ok")) << line;
}

class ExperimentCommandFiles : public ScratchFolderTest
{
};

TEST_F(ExperimentCommandFiles, OneLinePerFileAndExitOneOnAnyMismatch)
{
    makeScratch("rs232_experiment_check_");
    const std::string head = "page = \"adatcsomag\"\nright = 1\n[hu]\ntitle = \"t\"\nquestion = \"q\"\n"
                             "answers = [\"a\", \"b\"]\n[adatcsomag]\nadat = 3\nparitas = \"páros\"\n";
    const std::string good = write("good.toml", head + "[expect]\nparity_bit = 0\n");
    const std::string wrong = write("wrong.toml", head + "[expect]\nparity_bit = 1\n");
    const std::string broken = write("broken.toml", head + "[expect\n");

    const ToolRun result = run({"experiment", "check", good, wrong, broken});
    // One mismatch and one unreadable file give exit code 1, and each file still gets its own
    // line.
    EXPECT_EQ(result.code, 1);
    const std::string expected = good + ": ok\n" + wrong +
                                 ": mismatch: expect.parity_bit claims 1, the model gives 0\n" + broken +
                                 ": error: line 10: not a valid experiment file: ";
    // Only a prefix is compared, since the parse error's own text follows it.
    EXPECT_EQ(result.out.substr(0, expected.size()), expected);
    EXPECT_EQ(lineCount(result.out), 3);

    EXPECT_EQ(run({"experiment", "check", good}).code, 0);
    // check without files, and run given a file, both exit with 2.
    EXPECT_EQ(run({"experiment", "check"}).code, 2);
    EXPECT_EQ(run({"experiment", "run", good}).code, 2);
}

} // namespace
} // namespace rs232::cli
