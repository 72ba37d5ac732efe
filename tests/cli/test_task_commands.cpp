// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

// rs232line tasks: the Moodle XML read back by an XML reader and held to Moodle's rules, GIFT's escaping,
// the same code giving the same files, bad input refused before any file is written, and the worksheet
// PDF's words inside its margins.

#include "cli/line_tool.h"
#include "support/scratch_folder.h"
#include "support/tool_run.h"

#include "lesson/task_export.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

namespace rs232::cli {
namespace {

namespace fs = std::filesystem;

// Runs rs232line's tasks command and checks its exports: JSON reproducibility from a seed or code,
// Moodle XML, GIFT and, when RS232_TEST_PDF_TEXT is defined, worksheet and key PDFs. Each test
// writes into its own scratch folder and reads the files back with readText. Moodle XML goes
// through checkMoodleXml, which streams it with QXmlStreamReader, keeps per-question counters that
// are reset at each question start and checks them at its end. GIFT goes through readGift, which
// splits the text into blank-line-separated blocks and walks each block with a small part-state
// machine that undoes escapes. The PDF test hands its files to the external pdftotext tool and
// checks word positions.
std::string readText(const fs::path &path)
{
    // Binary mode keeps the bytes exactly as written, so two files compare equal only if they are
    // identical. A file that cannot be opened reads as an empty string.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class TasksCommandTest : public ScratchFolderTest
{
protected:
    void SetUp() override { makeScratch("rs232tasks_"); }
};

TEST_F(TasksCommandTest, TheSameCodeGivesTheSameFilesAndASeedPrintsItsCode)
{
    // A --seed run prints a share code on stdout; the later runs rebuild the same task set from
    // that code alone.
    const ToolRun seeded = run({"tasks", "--seed", "2024", "--kinds", "parity,range,framing", "--difficulty",
                                "hard", "--count", "9", "--json", path("a.json")});
    ASSERT_EQ(seeded.code, 0) << seeded.err;
    const std::smatch code = [&] {
        std::smatch m;
        // The code is two groups of four symbols from 2-9 and the capital letters without I, L and
        // O. regex_match must cover the whole output, so stdout may hold nothing but this one
        // line.
        static const std::regex line("^# ([2-9A-HJKMNP-Z]{4}-[2-9A-HJKMNP-Z]{4})\n$");
        std::regex_match(seeded.out, m, line);
        return m;
    }();
    // A failed regex_match leaves the match results empty.
    ASSERT_FALSE(code.empty()) << seeded.out;
    for (const char *name : {"b.json", "c.json"}) {
        // These runs give no --kinds or --difficulty, yet must write byte-identical JSON, so the
        // code alone has to bring back the seed's kinds and difficulty.
        const ToolRun again = run({"tasks", "--code", code[1].str(), "--count", "9", "--json", path(name)});
        ASSERT_EQ(again.code, 0) << again.err;
        EXPECT_EQ(readText(path(name)), readText(path("a.json")));
    }
    const std::string json = readText(path("a.json"));
    EXPECT_EQ(json.front(), '[');
    for (const char *kind : {"\"parity\"", "\"range\"", "\"framing\""})
        EXPECT_NE(json.find(kind), std::string::npos) << kind;
    // No timing task appears, which shows that the --kinds limit carried over.
    EXPECT_EQ(json.find("\"timing\""), std::string::npos);
}

TEST_F(TasksCommandTest, BadInputIsOneMessageWithExitCodeTwoAndNoFile)
{
    // Among the cases, "--seed 5 --code K7Q2-M4XD" gives both a seed and a code, and a bare
    // "tasks" gives neither.
    const std::vector<std::vector<std::string>> cases = {
        {"tasks", "--code", "K7Q2-M4XE"}, // check symbol wrong
        {"tasks", "--code", "K7Q2-M4X"},  // too short
        {"tasks", "--code", "K7Q2-M4X0"}, // 0 is no symbol
        {"tasks", "--seed", "5", "--count", "0"},
        {"tasks", "--seed", "5", "--count", "1001"},
        {"tasks", "--seed", "5", "--count", "ten"},
        {"tasks", "--seed", "5", "--kinds", "parity,checksum"},
        {"tasks", "--seed", "-5"},
        {"tasks", "--seed", "5", "--lang", "de"},
        {"tasks", "--seed", "5", "--difficulty", "extreme"},
        {"tasks", "--seed", "5", "--code", "K7Q2-M4XD"},
        {"tasks"},
    };
    // args is taken by value, so appending output options does not change the case table.
    for (std::vector<std::string> args : cases) {
        for (const char *option : {"--json", "--key", "--moodle-xml", "--gift", "--pdf"})
            args.insert(args.end(), {option, path(std::string(option + 2) + ".out")});
        const ToolRun result = run(args);
        std::string joined;
        for (const std::string &arg : args)
            joined += arg + ' ';
        EXPECT_EQ(result.code, kUsageError) << joined;
        EXPECT_TRUE(result.err.starts_with("rs232line: ")) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        // The folder must stay empty for every case: input is refused before any of the five
        // outputs is opened.
        EXPECT_TRUE(fs::is_empty(m_dir)) << joined;
    }
}

// Reads a Moodle XML file and checks it against what Moodle's importer demands. Returns the number of
// questions by type.
std::map<std::string, int> checkMoodleXml(const std::string &xml)
{
    // Built once from lesson::kMoodleFractions. Every answer's fraction attribute must be one of
    // these strings exactly.
    static const QSet<QString> fractions = [] {
        QSet<QString> set;
        for (const char *fraction : lesson::kMoodleFractions)
            set.insert(QString::fromLatin1(fraction));
        return set;
    }();
    std::map<std::string, int> types;
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    // The first token must be the XML declaration with UTF-8 encoding, and the root element must
    // be quiz.
    EXPECT_EQ(reader.readNext(), QXmlStreamReader::StartDocument);
    EXPECT_EQ(reader.documentEncoding(), QStringLiteral("UTF-8"));
    EXPECT_TRUE(reader.readNextStartElement());
    EXPECT_EQ(reader.name(), QStringLiteral("quiz"));
    // State for the current question, reset at each question start and checked when it ends: its
    // type, its question text, the names of its embedded files and its answer and tolerance
    // counts.
    QString type, questionText;
    QSet<QString> files;
    bool sawCategory = false, inQuestionText = false;
    int answers = 0, tolerances = 0;
    // Category entries are not real questions, so they skip the checks.
    const auto endQuestion = [&] {
        if (type == QStringLiteral("category"))
            return;
        EXPECT_TRUE(sawCategory) << "a question before any category";
        EXPECT_GT(answers, 0) << type.toStdString();
        if (type == QStringLiteral("numerical")) {
            // A numerical question needs one tolerance for each answer.
            EXPECT_EQ(tolerances, answers);
        }
        // Every picture the text shows is embedded in it.
        static const QRegularExpression plugin(QStringLiteral("@@PLUGINFILE@@/([^\"]+)\""));
        for (auto it = plugin.globalMatch(questionText); it.hasNext();)
            EXPECT_TRUE(files.contains(it.next().captured(1))) << questionText.toStdString();
    };
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const QStringView name = reader.name();
            if (name == QStringLiteral("question")) {
                type = reader.attributes().value(QStringLiteral("type")).toString();
                // Once set, sawCategory stays true, so only questions before the first category
                // fail the check in endQuestion.
                sawCategory = sawCategory || type == QStringLiteral("category");
                EXPECT_TRUE(QSet<QString>({QStringLiteral("category"), QStringLiteral("shortanswer"),
                                           QStringLiteral("numerical"), QStringLiteral("multichoice")})
                                .contains(type))
                    << type.toStdString();
                // Categories are counted too, which the Moodle test checks.
                ++types[type.toStdString()];
                answers = tolerances = 0;
                files.clear();
                questionText.clear();
            } else if (name == QStringLiteral("questiontext")) {
                // text elements also appear inside answers, so only the one inside questiontext is
                // taken as the question's text.
                inQuestionText = true;
            } else if (name == QStringLiteral("text") && inQuestionText) {
                // readElementText consumes up to the matching end tag, so the loop never sees that
                // </text>.
                questionText = reader.readElementText();
            } else if (name == QStringLiteral("file")) {
                files.insert(reader.attributes().value(QStringLiteral("name")).toString());
                EXPECT_EQ(reader.attributes().value(QStringLiteral("encoding")), QStringLiteral("base64"));
                // The embedded file must decode from base64 into bytes that start with the PNG
                // signature.
                const QByteArray png = QByteArray::fromBase64(reader.readElementText().toLatin1());
                EXPECT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
            } else if (name == QStringLiteral("answer")) {
                ++answers;
                const QString fraction = reader.attributes().value(QStringLiteral("fraction")).toString();
                EXPECT_TRUE(fractions.contains(fraction)) << fraction.toStdString();
            } else if (name == QStringLiteral("tolerance")) {
                ++tolerances;
                // A zero or unparsable tolerance reads as 0.0 and fails.
                EXPECT_GT(reader.readElementText().toDouble(), 0.0);
            }
        } else if (reader.isEndElement()) {
            if (reader.name() == QStringLiteral("questiontext"))
                inQuestionText = false;
            if (reader.name() == QStringLiteral("question"))
                endQuestion();
        }
    }
    // QXmlStreamReader also reaches atEnd when an error stops parsing, so this check is what
    // catches malformed or truncated XML.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return types;
}

TEST_F(TasksCommandTest, MoodleXmlKeepsToMoodlesRules)
{
    // 21 hard tasks in English, three of each of seven kinds.
    const ToolRun result = run({"tasks", "--seed", "31", "--count", "21", "--difficulty", "hard", "--lang",
                                "en", "--moodle-xml", path("quiz.xml")});
    ASSERT_EQ(result.code, 0) << result.err;
    const std::string xml = readText(path("quiz.xml"));
    const std::map<std::string, int> types = checkMoodleXml(xml);
    // 21 tasks, three of each kind: a timing task is three numerical questions; errors and ranges are
    // multiple choice; the rest (bytes, bits, parity bits, framings) short answers, never numerical.
    EXPECT_EQ(types.at("numerical"), 9);
    EXPECT_EQ(types.at("multichoice"), 6);
    EXPECT_EQ(types.at("shortanswer"), 12);
    EXPECT_EQ(types.at("category"), 9);
    // A byte's short answers take it in hexadecimal with its leading zero.
    EXPECT_TRUE(std::regex_search(
        xml,
        std::regex("<answer fraction=\"100\" format=\"moodle_auto_format\"><text>0x[0-9A-F]{2,3}</text>")));
}

// The GIFT text of one question with its escapes undone: the parts outside and inside its braces. Fails
// on a special character left unescaped where it would end or split the question.
struct GiftQuestion
{
    // name lies between the two :: pairs, text runs up to the opening brace and answers are what
    // the braces hold.
    std::string name, text, answers;
};

// Blocks are separated by a blank line. Empty and $CATEGORY blocks are skipped, and every other
// block must parse into a full question.
std::vector<GiftQuestion> readGift(const std::string &gift)
{
    std::vector<GiftQuestion> questions;
    std::size_t at = 0;
    while (at < gift.size()) {
        const std::size_t end = gift.find("\n\n", at);
        const std::string block = gift.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // Without another blank line the last block runs to the end of the text, and the loop
        // stops.
        at = end == std::string::npos ? gift.size() : end + 2;
        if (block.empty() || block.starts_with("$CATEGORY: "))
            continue;
        GiftQuestion q;
        int part = -1; // -1 before the name, 0 name, 1 text, 2 answers, 3 after
        for (std::size_t i = 0; i < block.size(); ++i) {
            const char c = block[i];
            // A backslash takes the next character literally, except that \n becomes a newline.
            // Characters before the name or after the closing brace are added to answers.
            if (c == '\\' && i + 1 < block.size()) {
                const char next = block[++i];
                std::string &target = part == 0 ? q.name : part == 1 ? q.text : q.answers;
                target += next == 'n' ? '\n' : next;
                continue;
            }
            // Only two :: pairs count, one moving from before the name into it and one from the
            // name into the text. A later :: in the text is caught below as an unescaped colon.
            if (c == ':' && i + 1 < block.size() && block[i + 1] == ':' && (part == -1 || part == 0)) {
                ++part;
                ++i;
                continue;
            }
            if (c == '{' && part == 1) {
                part = 2;
                continue;
            }
            if (c == '}' && part == 2) {
                part = 3;
                continue;
            }
            // Outside the answers, any unescaped brace, colon, =, ~ or # fails. Inside them the
            // answer markers and colons are allowed, but braces are still not.
            EXPECT_FALSE(c == '{' || c == '}' || (c == ':' && part != 2) ||
                         (part != 2 && (c == '=' || c == '~' || c == '#')))
                << "unescaped '" << c << "' in " << block;
            (part == 0 ? q.name : part == 1 ? q.text : q.answers) += c;
        }
        // A complete question ends after its closing brace, in part 3.
        EXPECT_EQ(part, 3) << block;
        questions.push_back(q);
    }
    return questions;
}

TEST_F(TasksCommandTest, GiftEscapesItsSpecialCharacters)
{
    struct Row
    {
        const char *text, *escaped;
    } rows[] = {{"a:b", "a\\:b"},
                {"{x}", "\\{x\\}"},
                {"1=2", "1\\=2"},
                {"#3", "\\#3"},
                {"~n", "\\~n"},
                {"a\\b", "a\\\\b"},
                {"two\nlines", "two\\nlines"},
                {"plain 8N1", "plain 8N1"}};
    // Each special character gets one backslash in front, a backslash is doubled, and a newline
    // becomes backslash-n, so one question never spans a blank line.
    for (const Row &row : rows)
        EXPECT_EQ(lesson::giftEscaped(row.text), row.escaped) << row.text;

    const ToolRun result =
        run({"tasks", "--seed", "8", "--count", "14", "--lang", "hu", "--gift", path("quiz.gift")});
    ASSERT_EQ(result.code, 0) << result.err;
    const std::vector<GiftQuestion> questions = readGift(readText(path("quiz.gift")));
    ASSERT_EQ(questions.size(), 18u); // two timing tasks of three figures each
    int colons = 0;
    for (const GiftQuestion &q : questions) {
        EXPECT_NE(q.name.find('#'), std::string::npos) << "the name keeps its escaped '#': " << q.name;
        // Counts questions whose unescaped text holds a colon, to show that escaped colons read
        // back as part of the text.
        colons += q.text.find(':') != std::string::npos;
        // In GIFT, #### starts a question's general feedback, which is where each worked solution
        // goes.
        EXPECT_NE(q.answers.find("####"), std::string::npos) << "each has its worked solution";
    }
    EXPECT_GT(colons, 4) << "questions about drawn bits hold colons, escaped";
}

#ifdef RS232_TEST_PDF_TEXT
// Where pdftotext puts each word of a PDF: no word may stand past the 18 mm margins.
TEST_F(TasksCommandTest, WorksheetAndKeyPdfsKeepEveryWordInsideTheMargins)
{
    // 28 hard tasks, written as both a worksheet and a key.
    ASSERT_EQ(run({"tasks", "--seed", "77", "--count", "28", "--difficulty", "hard", "--pdf",
                   path("sheet.pdf"), "--key", path("key.pdf")})
                  .code,
              0);
    for (const char *name : {"sheet.pdf", "key.pdf"}) {
        const std::string boxes = path(std::string(name) + ".html");
        // pdftotext -bbox writes HTML with one word element per word and its box in points;
        // std::system returns 0 when the tool succeeds.
        ASSERT_EQ(std::system(("pdftotext -bbox \"" + path(name) + "\" \"" + boxes + "\"").c_str()), 0);
        const std::string html = readText(boxes);
        static const std::regex word("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                                     "yMax=\"([\\d.]+)\">([^<]*)</word>");
        // 18 mm is 18 / 25.4 × 72 ≈ 51.02 pt. 595.28 × 841.89 pt is A4. The half-point slack
        // absorbs rounding in the reported boxes.
        constexpr double margin = 18.0 / 25.4 * 72.0, width = 595.28, height = 841.89, slack = 0.5;
        int words = 0;
        for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator();
             ++it) {
            ++words;
            const double left = std::stod((*it)[1]), top = std::stod((*it)[2]);
            const double right = std::stod((*it)[3]), bottom = std::stod((*it)[4]);
            EXPECT_GE(left, margin - slack) << (*it)[5];
            EXPECT_LE(right, width - margin + slack) << (*it)[5];
            // pdftotext measures y from the top of the page, so the top edge is checked against
            // the margin and the bottom edge against height minus the margin.
            EXPECT_GE(top, margin - slack) << (*it)[5];
            EXPECT_LE(bottom, height - margin + slack) << (*it)[5];
        }
        // Over 500 matched words shows that the regex found the words, so the margin checks did
        // not pass on an empty match.
        EXPECT_GT(words, 500) << name;
        // The first and last "<page" differ in position only if there are at least two pages.
        EXPECT_NE(html.find("<page"), html.rfind("<page")) << name << " has more than one page";
    }
}
#endif

} // namespace
} // namespace rs232::cli
