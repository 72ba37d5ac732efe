// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Practice tasks: every answer recomputed from the task's own inputs by a model written here, apart from
// the one that drew it; codes that give the same tasks and catch typos; the answer checker.

#include "lesson/task.h"
#include "lesson/task_answer.h"
#include "lesson/task_code.h"
#include "lesson/task_export.h"
#include "lesson/task_words.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace rs232::lesson {
namespace {

// Shape is a framing reduced to a data-bit count, a parity letter and whole stop bits. For
// example, 8E1 gives a length of 1 + 8 + 1 + 1 = 11, counting the start bit.
struct Shape
{
    int data = 8;
    char parity = 'N';
    int stop = 1;
    int length() const { return 1 + data + (parity == 'N' ? 0 : 1) + stop; }
};

// format is framingText's form, such as "8E1". Anything after the letter other than "2" counts as
// one stop bit, so "1.5" is read as 1 here.
Shape shapeOf(const std::string &format)
{
    Shape shape;
    shape.data = format[0] - '0';
    shape.parity = format[1];
    shape.stop = format.substr(2) == "2" ? 2 : 1;
    return shape;
}

// E returns the bit that makes the total count of ones even, and O the opposite; M is always 1,
// and any other letter gives 0. For example, 0x41 has two ones, so E gives 0 and O gives 1.
int parityOf(unsigned value, char parity)
{
    const int ones = std::popcount(value);
    switch (parity) {
    case 'E':
        return ones % 2;
    case 'O':
        return 1 - ones % 2;
    case 'M':
        return 1;
    default:
        return 0;
    }
}

// The frame read from bits at positions 0.. : its value, and whether start, parity and stop are right.
struct Read
{
    unsigned value = 0;
    bool start = false, parity = false, stop = false, allZero = false;
};

// Data is read least significant bit first, just after the start bit, and at advances past the
// parity bit when there is one. Only the first stop bit is checked. allZero holds when no '1'
// appears from the first data bit up to and including that stop bit, which is a break.
Read readFrame(const std::string &bits, std::size_t from, const Shape &shape)
{
    Read r;
    r.start = bits[from] == '0';
    for (int i = 0; i < shape.data; ++i)
        if (bits[from + 1 + static_cast<std::size_t>(i)] == '1')
            r.value |= 1u << i;
    std::size_t at = from + 1 + static_cast<std::size_t>(shape.data);
    r.parity = true;
    if (shape.parity != 'N')
        r.parity = bits[at++] - '0' == parityOf(r.value, shape.parity);
    r.stop = bits[at] == '1';
    r.allZero = bits.find('1', from + 1) == std::string::npos || bits.find('1', from + 1) > at;
    return r;
}

// Values of up to 8 data bits take two upper-case hex digits; wider values take three.
std::string hexOf(unsigned value, int data)
{
    char text[8];
    std::snprintf(text, sizeof text, data > 8 ? "%03X" : "%02X", value);
    return text;
}

// Whether a receiver at rxRate reads the frame (sent at rate from instant 0) right when its first sample
// comes offset ticks after the start edge: each bit is the majority of its votes.
bool readsRight(const Task &t, const Shape &shape, double offset)
{
    // perBit is the number of samples the receiver takes per bit: 1 for the ideal receiver, 16 for
    // 16x and 8 otherwise.
    const int perBit = t.receiver == ReceiverKind::Ideal          ? 1
                       : t.receiver == ReceiverKind::Oversample16 ? 16
                                                                  : 8;
    // Times are in seconds, and tick is one sample period of the receiver.
    const double rxBit = 1.0 / t.rxRate, txBit = 1.0 / t.rate, tick = rxBit / perBit;
    // Before the first bit or after the last, the line idles at 1. The 1e-12 nudges a time that
    // rounding leaves just short of a bit edge into the later bit, for example 2.9999999 bit times
    // into bit 3.
    const auto levelAt = [&](double time) {
        const double index = std::floor(time / txBit + 1e-12);
        return index < 0 || index >= static_cast<double>(t.bits.size())
                   ? 1
                   : t.bits[static_cast<std::size_t>(index)] - '0';
    };
    std::string read;
    // As many bits are read as readFrame inspects: start, data, parity if any, and one stop bit.
    for (int bit = 0; bit < 1 + shape.data + (shape.parity == 'N' ? 0 : 1) + 1; ++bit) {
        int level = 0;
        if (perBit == 1) {
            // The ideal receiver samples once, in the middle of each of its own bit times, and
            // ignores offset.
            level = levelAt((bit + 0.5) * rxBit);
        } else {
            const int first = perBit / 2; // votes at samples 8, 9, 10 (16x) or 4, 5, 6 (8x)
            int votes = 0;
            for (int v = 0; v < 3; ++v)
                votes += levelAt(offset * tick + (bit * perBit + first - 1 + v) * tick);
            level = votes >= 2;
        }
        read += static_cast<char>('0' + level);
    }
    const Read r = readFrame(read, 0, shape);
    // The frame is read right when the task's value comes back with good parity and stop; the
    // start bit is not checked here.
    return r.value == t.value && r.parity && r.stop;
}

// Each kind's key answer, answerText, is rebuilt independently from the task's inputs by the code
// above.
void expectRecomputed(const Task &t)
{
    SCOPED_TRACE(t.code + " #" + std::to_string(t.number) + " " + std::string(kindName(t.kind)));
    const std::string format = framingText(t.framing);
    const Shape shape = shapeOf(format);
    const std::string answer = answerText(t);
    switch (t.kind) {
    case TaskKind::ReadByte: {
        // The bits must hold exactly one frame.
        ASSERT_EQ(t.bits.size(), static_cast<std::size_t>(shape.length()));
        const Read r = readFrame(t.bits, 0, shape);
        EXPECT_TRUE(r.start && r.parity && r.stop);
        EXPECT_EQ(answer, hexOf(r.value, shape.data));
        break;
    }
    case TaskKind::FrameOfByte: {
        // The frame is start 0, data least significant bit first, parity, then the stop bits. For
        // example, 0x41 in 8E1 gives 0 10000010 0 1.
        std::string bits = "0";
        for (int i = 0; i < shape.data; ++i)
            bits += (t.value >> i & 1u) ? '1' : '0';
        if (shape.parity != 'N')
            bits += static_cast<char>('0' + parityOf(t.value, shape.parity));
        bits += std::string(static_cast<std::size_t>(shape.stop), '1');
        EXPECT_EQ(answer, bits);
        break;
    }
    case TaskKind::Parity:
        // A parity task always uses a framing that has a parity bit.
        ASSERT_NE(shape.parity, 'N');
        EXPECT_EQ(answer, std::to_string(parityOf(t.value, shape.parity)));
        break;
    case TaskKind::Timing: {
        // The 1.5 stop bits that Shape rounds down are restored here. For example, 9600 baud 8N1
        // has 10 bits per frame: 104.17 µs per bit, 1041.67 µs per frame and 960 bytes/s.
        const double stop = format.ends_with("1.5") ? 1.5 : shape.stop;
        const double bits = 1 + shape.data + (shape.parity == 'N' ? 0 : 1) + stop;
        EXPECT_NEAR(t.timing.bitTimeUs, 1e6 / t.rate, 1e-9);
        EXPECT_NEAR(t.timing.frameTimeUs, bits * 1e6 / t.rate, 1e-9);
        EXPECT_NEAR(t.timing.bytesPerSecond, t.rate / bits, 1e-9);
        break;
    }
    case TaskKind::Error: {
        ASSERT_EQ(t.bits.size(), static_cast<std::size_t>(shape.length()));
        const Read r = readFrame(t.bits, 0, shape);
        EXPECT_TRUE(r.start);
        // Break is tested before framing because a break's stop bit is also 0, and a bad stop bit
        // is named before bad parity.
        const char *expected = r.allZero ? "break" : !r.stop ? "framing" : !r.parity ? "parity" : "none";
        EXPECT_EQ(answer, expected);
        break;
    }
    case TaskKind::Range: {
        // This holds only when the bits are no longer than one frame.
        EXPECT_EQ(t.bits.substr(0, static_cast<std::size_t>(shape.length())).size(), t.bits.size());
        EXPECT_EQ(readFrame(t.bits, 0, shape).value, t.value);
        // At every offset of the receiver's sample clock the outcome is the same.
        for (double offset : {0.0, 0.25, 0.5, 0.75, 0.999}) {
            // The ideal receiver ignores offset, so only offset 0 is tried for it.
            if (t.receiver == ReceiverKind::Ideal && offset > 0.0)
                break;
            // Every phase of the sample clock within one tick must give the key's yes or no. A
            // task whose outcome depended on the phase would fail here.
            EXPECT_EQ(readsRight(t, shape, offset) ? "yes" : "no", answer) << "offset " << offset;
        }
        break;
    }
    case TaskKind::Framing: {
        // The bits are whole frames of one shape, and mark and space parity never appear.
        ASSERT_EQ(t.bits.size() % static_cast<std::size_t>(shape.length()), 0u);
        ASSERT_NE(shape.parity, 'M');
        ASSERT_NE(shape.parity, 'S');
        bool parityOnes = false, parityZeros = false, evenTop = true, oddTop = true, topOnes = false,
             topZeros = false;
        for (std::size_t at = 0; at < t.bits.size(); at += static_cast<std::size_t>(shape.length())) {
            const Read r = readFrame(t.bits, at, shape);
            EXPECT_TRUE(r.start && r.parity && r.stop) << "frame at bit " << at;
            // With parity this indexes the parity bit; its value matters only in that case.
            const char last =
                t.bits[at + static_cast<std::size_t>(shape.data) + (shape.parity == 'N' ? 0 : 1)];
            (last == '1' ? parityOnes : parityZeros) = true;
            const unsigned top = r.value >> (shape.data - 1) & 1u;
            const unsigned rest = r.value & ((1u << (shape.data - 1)) - 1u);
            // evenTop stays true only while every frame's top data bit equals the even parity of
            // the other data bits. Such a set would also read as one data bit fewer with even
            // parity.
            evenTop = evenTop && static_cast<int>(top) == parityOf(rest, 'E');
            oddTop = oddTop && static_cast<int>(top) == parityOf(rest, 'O');
            (top ? topOnes : topZeros) = true;
            // Back to back: the next frame's start bit follows the stop bits at once.
            if (at + static_cast<std::size_t>(shape.length()) < t.bits.size()) {
                EXPECT_EQ(t.bits[at + static_cast<std::size_t>(shape.length())], '0');
            }
        }
        // Each guess must be ruled out by the frames. With parity, the parity bit must take both
        // values. Without parity, the top bit must take both values and must break even parity in
        // one frame and odd parity in another.
        if (shape.parity != 'N')
            EXPECT_TRUE(parityOnes && parityZeros) << "a parity bit that never changes reads as data";
        else
            EXPECT_TRUE(!evenTop && !oddTop && topOnes && topZeros)
                << "the top data bit looks like a parity bit";
        break;
    }
    }
}

// 3 difficulties × 60 seeds × 14 tasks gives 2520 tasks. Answers are counted under keys such as
// "parity 1"; timing answers are left out because their figures vary.
TEST(Tasks, EveryAnswerAgreesWithAModelOfItsOwnOverManySeeds)
{
    std::map<std::string, int> answers; // of each kind, its answers over all seeds
    for (Difficulty difficulty : {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard})
        for (std::uint32_t seed = 0; seed < 60; ++seed) {
            // Multiplying by 7919 and adding 13 spreads the 60 seeds apart.
            const TaskSetCode code{kAllKindsMask, difficulty, seed * 7919u + 13u};
            for (const Task &task : drawTasks(code, 14)) {
                expectRecomputed(task);
                ++answers[std::string(kindName(task.kind)) + " " +
                          (task.kind == TaskKind::Timing ? std::string() : answerText(task))];
            }
        }
    // Every answer a kind can have turns up: a drawing that could never set one would go unnoticed above.
    for (const char *answer :
         {"error none", "error framing", "error parity", "error break", "range yes", "range no",
          "framing 7E1", "framing 8O1", "framing 8N2", "framing 7N1", "parity 0", "parity 1"})
        EXPECT_GT(answers[answer], 0) << answer;
}

// A code must survive the round trip to text and back. Drawing twice from it must give identical
// tasks, compared through their JSON export, and only of the two kinds the code names.
TEST(Tasks, TheSameCodeGivesTheSameTasksAndTheKindsItNames)
{
    const TaskSetCode code{kindBit(TaskKind::Parity) | kindBit(TaskKind::Range), Difficulty::Hard, 4242};
    const std::string text = codeText(code);
    const std::optional<TaskSetCode> typed = parseCode(text);
    ASSERT_TRUE(typed);
    EXPECT_EQ(*typed, code);
    const std::vector<Task> first = drawTasks(*typed, 12), second = drawTasks(code, 12);
    EXPECT_EQ(tasksJson(first, Language::English), tasksJson(second, Language::English));
    for (const Task &task : first)
        EXPECT_TRUE(task.kind == TaskKind::Parity || task.kind == TaskKind::Range);
    // A neighbouring seed gives other tasks.
    EXPECT_NE(tasksJson(drawTasks({code.kinds, code.difficulty, code.seed + 1}, 12), Language::English),
              tasksJson(first, Language::English));
}

// A code has nine characters with a hyphen in the middle, drawn from 31 symbols that leave out 0,
// 1, I, L and O. Case, spaces around the code and a missing hyphen are accepted. Changing any
// single symbol must not give the same code, and swapping two different neighbours must be refused
// outright.
TEST(TaskCodes, AreLettersAndDigitsAndRefuseEveryTypoOfOneSymbolOrTwoNeighbours)
{
    constexpr std::string_view symbols = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
    for (std::uint32_t seed : {0u, 1u, 77u, 123456u, kMaxCodeSeed - 1}) {
        const TaskSetCode code{kAllKindsMask, Difficulty::Normal, seed};
        const std::string text = codeText(code);
        ASSERT_EQ(text.size(), 9u);
        EXPECT_EQ(text[4], '-');
        EXPECT_EQ(parseCode(text), code);
        std::string lower = text;
        for (char &c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(parseCode(" " + lower.substr(0, 4) + lower.substr(5) + " "), code);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '-')
                continue;
            for (char c : symbols) {
                if (c == text[i])
                    continue;
                std::string typo = text;
                typo[i] = c;
                EXPECT_NE(parseCode(typo), code) << typo;
            }
            // The neighbour of the fourth symbol is the sixth character, skipping the hyphen.
            std::size_t next = i + 1 == 4 ? 5 : i + 1;
            if (next < text.size() && text[next] != text[i]) {
                std::string swapped = text;
                std::swap(swapped[i], swapped[next]);
                EXPECT_FALSE(parseCode(swapped)) << swapped;
            }
        }
    }
    CodeProblem problem = CodeProblem::None;
    // Eight characters is refused as too short.
    EXPECT_FALSE(parseCode("K7Q2-M4X", &problem));
    EXPECT_EQ(problem, CodeProblem::WrongLength);
    // The right length with '0', which is not one of the symbols, is refused as an unknown symbol.
    EXPECT_FALSE(parseCode("K7Q2-M4X0", &problem));
    EXPECT_EQ(problem, CodeProblem::UnknownSymbol);
}

// The task is 0x41 in 8E1, with its bits built by frameBits.
Task fixedByteTask()
{
    Task task;
    task.kind = TaskKind::ReadByte;
    task.framing = Framing{8, ParityMode::Even, StopBits::One};
    task.value = 0x41;
    task.bits = frameBits(task.value, task.framing);
    return task;
}

// 0x41 is 65, 'A' and 01000001 in binary. Reversed bit by bit it becomes 10000010, which is 0x82
// or 130, and that is named BitsReversed.
TEST(AnswerChecker, TakesEveryUsualWayOfWritingAByte)
{
    const Task task = fixedByteTask();
    for (const char *answer :
         {"0x41", "0X41", "41h", "41H", "41", "65", "A", "'A'", "$41", "0b01000001", "01000001", " 41 "})
        EXPECT_TRUE(checkAnswer(task, answer).right) << answer;
    struct Wrong
    {
        const char *answer;
        Mistake mistake;
    } wrongs[] = {{"42", Mistake::WrongValue},    {"0x82", Mistake::BitsReversed},
                  {"130", Mistake::BitsReversed}, {"B", Mistake::WrongValue},
                  {"", Mistake::Empty},           {"0xZZ", Mistake::Unreadable},
                  {"hello", Mistake::Unreadable}, {"41h = 66", Mistake::WrongValue}};
    for (const Wrong &w : wrongs) {
        const Verdict verdict = checkAnswer(task, w.answer);
        EXPECT_FALSE(verdict.right) << w.answer;
        EXPECT_EQ(verdict.mistake, w.mistake) << w.answer;
    }
}

TEST(AnswerChecker, NamesTheMistakeInAFrameAndTakesSeparators)
{
    Task task = fixedByteTask();
    task.kind = TaskKind::FrameOfByte; // 41h in 8E1: 0 10000010 0 1
    struct Row
    {
        const char *answer;
        bool right;
        Mistake mistake;
    } rows[] = {
        {"01000001001", true, Mistake::None},
        {"0 1000 0010 0 1", true, Mistake::None},
        {"0-10000010-0-1", true, Mistake::None},
        {"00100000101", false, Mistake::BitsReversed},
        {"1000001001", false, Mistake::NoStartBit},
        {"0100000100", false, Mistake::NoStopBit},
        {"01000001011", false, Mistake::WrongParityBit},
        {"01100001001", false, Mistake::WrongBits},
        {"010000010011", false, Mistake::WrongLength},
        {"01x", false, Mistake::Unreadable},
    };
    // The right frame is "01000001001". Ten bits missing the leading 0 count as NoStartBit and ten
    // missing the final 1 as NoStopBit, not as WrongLength; twelve bits count as WrongLength.
    for (const Row &row : rows) {
        const Verdict verdict = checkAnswer(task, row.answer);
        EXPECT_EQ(verdict.right, row.right) << row.answer;
        EXPECT_EQ(verdict.mistake, row.mistake) << row.answer;
    }
}

TEST(AnswerChecker, TimingFiguresWithACommaOrAPointAndTheirUnits)
{
    Task task;
    task.kind = TaskKind::Timing;
    task.rate = 9600;
    task.framing = Framing{8, ParityMode::None, StopBits::One};
    // The figures are for 9600 baud 8N1: 104.17 µs per bit, 1041.67 µs for 10 bits, and 960
    // bytes/s.
    task.timing = {1e6 / 9600, 1e7 / 9600, 960};
    for (const char *answer : {"104.17 1041.67 960", "104,17; 1041,67; 960", "104,2 µs, 1042 µs, 960 B/s",
                               "0.10417 ms 1.0417 ms 960 bytes/s", "104.17us\n1041.7us\n960/s"})
        EXPECT_TRUE(checkAnswer(task, answer).right) << answer;
    EXPECT_EQ(checkAnswer(task, "104.17 1041.67").mistake, Mistake::MissingNumbers);
    // Forgetting the stop bit gives 9 × 104.17 = 937.5. The quantity is the zero-based position of
    // the figure out of tolerance, here the second one.
    const Verdict frameOff = checkAnswer(task, "104.17 937.5 960"); // the stop bit forgotten
    EXPECT_EQ(frameOff.mistake, Mistake::OutOfTolerance);
    EXPECT_EQ(frameOff.quantity, 1);
}

TEST(AnswerChecker, TakesTheKeysAnswersInBothLanguagesAndRefusesAnothersForEveryKind)
{
    // Each of the 70 hard tasks must accept its key answer as text and in words of both languages.
    // Each must also refuse the answer of the first later-found task of the same kind whose answer
    // differs.
    const std::vector<Task> tasks = drawTasks({kAllKindsMask, Difficulty::Hard, 99}, 70);
    for (const Task &task : tasks) {
        SCOPED_TRACE(std::string(kindName(task.kind)) + " #" + std::to_string(task.number));
        EXPECT_TRUE(checkAnswer(task, answerText(task)).right) << answerText(task);
        for (Language language : {Language::English, Language::Hungarian})
            EXPECT_TRUE(checkAnswer(task, answerWords(task, language)).right) << answerWords(task, language);
        // Another task of the same kind with another answer is refused, with the solution shown.
        for (const Task &other : tasks)
            if (other.kind == task.kind && answerText(other) != answerText(task)) {
                const Verdict verdict = checkAnswer(task, answerText(other));
                // The verdict was already computed; this second call only decides whether to skip
                // a ReadByte answer that is also right.
                if (task.kind == TaskKind::ReadByte && checkAnswer(task, answerText(other)).right)
                    continue; // "41" is also decimal 41: a byte of 29h takes it
                EXPECT_FALSE(verdict.right) << answerText(other);
                // A refusal's Hungarian verdict text must contain the Hungarian solution text.
                EXPECT_NE(verdictText(task, verdict, Language::Hungarian)
                              .find(solutionText(task, Language::Hungarian)),
                          std::string::npos);
                break;
            }
    }
}

TEST(AnswerChecker, WordsOfBothLanguages)
{
    Task task;
    task.kind = TaskKind::Error;
    task.error = LineError::Framing;
    // Upper case works for accented letters too, as "KERETEZÉSI" shows.
    for (const char *answer : {"framing", "Framing error", "keretezési", "Keretezési hiba", "KERETEZÉSI"})
        EXPECT_TRUE(checkAnswer(task, answer).right) << answer;
    EXPECT_EQ(checkAnswer(task, "paritás").mistake, Mistake::WrongValue);
    task.kind = TaskKind::Range;
    task.readsRight = true;
    // "i" on its own is accepted as a Hungarian yes.
    for (const char *answer : {"yes", "Igen", "IGEN", "i"})
        EXPECT_TRUE(checkAnswer(task, answer).right) << answer;
    EXPECT_FALSE(checkAnswer(task, "nem").right);
    task.kind = TaskKind::Framing;
    task.framing = Framing{7, ParityMode::Even, StopBits::One};
    for (const char *answer : {"7E1", "7e1", "7-E-1", " 7 E 1 "})
        EXPECT_TRUE(checkAnswer(task, answer).right) << answer;
    // "8N1" differs in both data bits and parity, yet the mistake named is the data bits.
    EXPECT_EQ(checkAnswer(task, "8N1").mistake, Mistake::WrongDataBits);
    EXPECT_EQ(checkAnswer(task, "7O1").mistake, Mistake::WrongParity);
    EXPECT_EQ(checkAnswer(task, "7E2").mistake, Mistake::WrongStopBits);
}

} // namespace
} // namespace rs232::lesson
