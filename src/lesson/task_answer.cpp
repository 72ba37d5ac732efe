// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lesson/task_answer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace rs232::lesson {

namespace {

// Checks a learner's typed answer against a generated task. checkAnswer refuses blank text, then
// dispatches on the task kind to one checker. That checker reads the text in every way its kind
// allows and returns a Verdict naming the first mistake it finds. The small text helpers
// (trimming, lowering, dropping separators, reading digits) are shared by several checkers, so
// changing one of them changes what more than one kind accepts. Byte answers become a list of
// candidate values and frames are compared field by field. Timing answers go through
// answerNumbers, which also scales units to microseconds.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string trimmed(std::string_view text)
{
    // Only space, tab, newline and carriage return are stripped from either end.
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

// ASCII letters in lower case, and the Hungarian capitals with accents too (UTF-8), so that "Nincs",
// "IGEN" and "PARITÁS" read as their lower-case words.
std::string lowered(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // ASCII capitals move down by 32; any other byte below 0x80 is copied unchanged.
        if (c >= 'A' && c <= 'Z') {
            out += static_cast<char>(c - 'A' + 'a');
        } else if (c == 0xC3 && i + 1 < text.size()) {
            // A lead byte 0xC3 starts a two-byte UTF-8 character, and a second byte from 0x80 to
            // 0x9E gets 0x20 added, e.g. Á (C3 81) becomes á (C3 A1). Both bytes are consumed
            // together so the continuation byte is never read as a character of its own.
            const unsigned char next = static_cast<unsigned char>(text[i + 1]);
            out += static_cast<char>(c);
            out += static_cast<char>(next >= 0x80 && next <= 0x9E ? next + 0x20 : next);
            ++i;
        } else if (c == 0xC5 && i + 1 < text.size() && (text[i + 1] == '\x90' || text[i + 1] == '\xB0')) {
            out += static_cast<char>(c); // Ő and Ű are one code point below ő and ű
            // A 0xC5 followed by any other byte falls to the last branch and is copied as it is.
            out += static_cast<char>(static_cast<unsigned char>(text[i + 1]) + 1);
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Text without the separators people put between bits or into framings.
std::string withoutSeparators(std::string_view text)
{
    std::string out;
    // Separators are dropped wherever they stand, not only between groups, so "0 1-0" reads as
    // "010".
    for (char c : text)
        if (!isSpace(c) && c != '-' && c != '_' && c != '|' && c != ',' && c != '.' && c != '/' && c != ';')
            out += c;
    return out;
}

std::optional<std::uint64_t> digitsValue(std::string_view digits, int base)
{
    // At most 16 digits, which in base 16 is exactly what 64 bits hold; an empty string gives no
    // value rather than zero.
    if (digits.empty() || digits.size() > 16)
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        // Any character that is not a digit of the base refuses the whole string, such as a hex
        // letter in base 10 or a 2 in base 2; e.g. "41" in base 16 gives 4*16+1 = 65.
        if (d < 0 || d >= base)
            return std::nullopt;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
    }
    return value;
}

// Every value a written byte may stand for: "41" is both 41h and 41, "A" both the letter and 0Ah.
std::vector<std::uint64_t> byteReadings(std::string_view answer, const Framing &framing)
{
    std::vector<std::uint64_t> readings;
    const auto add = [&readings](std::optional<std::uint64_t> value) {
        if (value)
            readings.push_back(*value);
    };
    // Surrounding whitespace goes first so the quote and suffix tests see the answer's own first
    // and last characters.
    std::string text = trimmed(answer);
    // A quoted answer such as 'A' or "1" is only a character: it yields at most the one code value
    // of the text inside the quotes and no numeric reading, so "'1'" is never the number 1.
    if (text.size() >= 2 && (text.front() == '\'' || text.front() == '"') && text.back() == text.front()) {
        const Outcome<std::vector<unsigned>> character = windows1250Values(text.substr(1, text.size() - 2));
        if (character && character->size() == 1)
            readings.push_back(character->front());
        return readings;
    }
    // Unquoted text that converts to exactly one character value counts as that character too, so
    // "A" reads as the letter's code besides 0Ah.
    const Outcome<std::vector<unsigned>> character = windows1250Values(text);
    if (character && character->size() == 1)
        readings.push_back(character->front());
    std::string compact;
    for (char c : text)
        if (!isSpace(c))
            compact += c;
    // Inner spaces go before the prefix tests, so "0x 41" and "41 h" read like "0x41" and "41h";
    // lowering makes "0X41" and "41H" the same.
    const std::string lower = lowered(compact);
    // A prefix (0x, $, # or 0b) or a trailing h fixes the base, so "41h" gives only 65; a lone "h"
    // falls through to the bare-digits case and reads as nothing.
    if (lower.starts_with("0x"))
        add(digitsValue(lower.substr(2), 16));
    else if (lower.starts_with("$") || lower.starts_with("#"))
        add(digitsValue(lower.substr(1), 16));
    else if (lower.starts_with("0b"))
        add(digitsValue(lower.substr(2), 2));
    else if (lower.size() > 1 && lower.back() == 'h')
        add(digitsValue(lower.substr(0, lower.size() - 1), 16));
    else {
        // Bare digits are read in every base that fits: "41" gives 65 and 41, and "01000001" with
        // eight data bits also gives 65 as binary. Extra readings that match nothing do no harm,
        // since a checker only looks for the values it cares about.
        add(digitsValue(lower, 16));
        add(digitsValue(lower, 10));
        // The data bits written out, most significant first.
        if (static_cast<int>(lower.size()) == framing.dataBits)
            add(digitsValue(lower, 2));
    }
    return readings;
}

unsigned reversedBits(unsigned value, int bits)
{
    // Bit i of the low bits moves to bit bits-1-i, e.g. with 8 bits 0x41 (01000001) becomes 0x82
    // (10000010); bits at or above the width are dropped.
    unsigned out = 0;
    for (int i = 0; i < bits; ++i)
        if (value & (1u << i))
            out |= 1u << (bits - 1 - i);
    return out;
}

Verdict checkByte(const Task &task, std::string_view answer)
{
    // The key writes a byte three ways at once ("41h = 65 = 'A'"): right when every one of them is.
    if (const std::size_t equals = answer.find(" = "); equals != std::string_view::npos) {
        // Each part is checked on its own, left to right, and the recursion splits the rest again.
        // So "41h = 65 = 'A'" checks "41h", then "65", then "'A'", and the first part that fails
        // gives the verdict. The split needs a space on both sides of the equals sign.
        const Verdict first = checkByte(task, answer.substr(0, equals));
        return first.right ? checkByte(task, answer.substr(equals + 3)) : first;
    }
    const std::vector<std::uint64_t> readings = byteReadings(answer, task.framing);
    // Text that yields no reading at all is Unreadable rather than wrong.
    if (readings.empty())
        return {false, Mistake::Unreadable};
    // Right when any reading equals the task's byte, so an ambiguous answer is accepted if one of
    // its meanings fits.
    if (std::find(readings.begin(), readings.end(), task.value) != readings.end())
        return {true};
    const unsigned reversed = reversedBits(task.value, task.framing.dataBits);
    // A value that reads the same reversed (e.g. 0x81 with 8 bits) skips this test, since the
    // match above would already have accepted it.
    if (reversed != task.value && std::find(readings.begin(), readings.end(), reversed) != readings.end())
        return {false, Mistake::BitsReversed};
    return {false, Mistake::WrongValue};
}

Verdict checkBits(const Task &task, std::string_view answer)
{
    // Separators go first, so "0 1000 0010 1" and "0-10000010-1" compare as one bit string;
    // anything left that is not 0 or 1 is Unreadable.
    const std::string bits = withoutSeparators(answer);
    if (bits.find_first_not_of("01") != std::string::npos)
        return {false, Mistake::Unreadable};
    const std::string expected = frameBits(task.value, task.framing);
    if (bits == expected)
        return {true};
    const std::size_t data = static_cast<std::size_t>(task.framing.dataBits);
    const std::size_t parityAt = 1 + data;
    // For a wrong length the mistake is judged from the shape of the string. The expected frame
    // minus its first bit, or any string one bit short that begins with 1, is a missing start bit.
    // A leading part of the expected frame that holds at least the start bit and all data bits is
    // a frame cut before its stop bits.
    if (bits.size() != expected.size()) {
        if (bits == expected.substr(1) || (bits.size() + 1 == expected.size() && bits.front() == '1'))
            return {false, Mistake::NoStartBit};
        if (expected.starts_with(bits) && bits.size() >= parityAt)
            return {false, Mistake::NoStopBit};
        // Any other length mismatch is reported only as a wrong length.
        return {false, Mistake::WrongLength};
    }
    // From here the lengths match, and the fields are tested in a fixed order: start bit, stop
    // bits, data bits. The first field that differs names the mistake.
    if (bits.front() != '0')
        return {false, Mistake::NoStartBit};
    const std::size_t stopAt = static_cast<std::size_t>(stopBitIndex(task.framing));
    // Every bit from stopBitIndex to the end must be 1; a single 0 there counts as a missing stop
    // bit.
    if (bits.find('0', stopAt) != std::string::npos)
        return {false, Mistake::NoStopBit};
    std::string dataGiven = bits.substr(1, data);
    std::string dataExpected = expected.substr(1, data);
    if (dataGiven != dataExpected) {
        // Matching the reversed data bits tells a byte written most significant bit first from one
        // with wrong bits.
        std::reverse(dataGiven.begin(), dataGiven.end());
        return {false, dataGiven == dataExpected ? Mistake::BitsReversed : Mistake::WrongBits};
    }
    // Start, stop and data bits all match yet the frame differs, so the difference is put down to
    // the parity bit.
    return {false, Mistake::WrongParityBit};
}

Verdict checkParityBit(const Task &task, std::string_view answer)
{
    const std::string text = trimmed(answer);
    // Only a single 0 or 1 after trimming is read; a word such as "even" is Unreadable.
    if (text != "0" && text != "1")
        return {false, Mistake::Unreadable};
    const char expected = parityBitOf(task.value, task.framing) ? '1' : '0';
    return text.front() == expected ? Verdict{true} : Verdict{false, Mistake::WrongValue};
}

Verdict checkTiming(const Task &task, std::string_view answer)
{
    const std::vector<double> numbers = answerNumbers(answer);
    if (numbers.empty())
        return {false, Mistake::Unreadable};
    // Readable text with fewer than three numbers means figures are missing, not wrong.
    if (numbers.size() < 3)
        return {false, Mistake::MissingNumbers};
    const double expected[3] = {task.timing.bitTimeUs, task.timing.frameTimeUs, task.timing.bytesPerSecond};
    // The first three numbers are taken in the fixed order bit time, frame time, bytes per second,
    // and any later numbers are ignored. Each must lie within kTimingTolerance of its own value,
    // e.g. an expected 104.17 allows about 103.65 to 104.69. The verdict's quantity names the
    // first figure out of range.
    for (int i = 0; i < 3; ++i)
        if (std::abs(numbers[static_cast<std::size_t>(i)] - expected[i]) > kTimingTolerance * expected[i])
            return {false, Mistake::OutOfTolerance, i};
    return {true};
}

std::optional<LineError> errorNamed(const std::string &word)
{
    static const std::pair<const char *, LineError> words[] = {
        {"none", LineError::None},
        {"no", LineError::None},
        {"noerror", LineError::None},
        {"ok", LineError::None},
        {"nincs", LineError::None},
        {"nincshiba", LineError::None},
        {"hibátlan", LineError::None},
        {"framing", LineError::Framing},
        {"framingerror", LineError::Framing},
        {"frame", LineError::Framing},
        {"keretezési", LineError::Framing},
        {"keretezésihiba", LineError::Framing},
        {"keret", LineError::Framing},
        {"kerethiba", LineError::Framing},
        {"parity", LineError::Parity},
        {"parityerror", LineError::Parity},
        {"paritás", LineError::Parity},
        {"paritáshiba", LineError::Parity},
        {"break", LineError::Break},
        {"breakerror", LineError::Break},
        {"vonalszakadás", LineError::Break},
    };
    // The whole cleaned answer must equal one entry. So "Framing error", cleaned to
    // "framingerror", matches, while "a framing error" does not.
    for (const auto &[name, error] : words)
        if (word == name)
            return error;
    return std::nullopt;
}

Verdict checkError(const Task &task, std::string_view answer)
{
    // Lowering runs before separator removal so accented capitals are folded too; "Nincs hiba"
    // becomes "nincshiba".
    const std::optional<LineError> error = errorNamed(withoutSeparators(lowered(answer)));
    if (!error)
        return {false, Mistake::Unreadable};
    return *error == task.error ? Verdict{true} : Verdict{false, Mistake::WrongValue};
}

Verdict checkYesNo(const Task &task, std::string_view answer)
{
    const std::string word = withoutSeparators(lowered(answer));
    std::optional<bool> yes;
    // The yes and no lists share no word, so at most one loop sets the result; "1" counts as yes
    // and "0" as no.
    for (const char *w : {"yes", "y", "igen", "i", "true", "1"})
        if (word == w)
            yes = true;
    for (const char *w : {"no", "n", "nem", "false", "0"})
        if (word == w)
            yes = false;
    if (!yes)
        return {false, Mistake::Unreadable};
    // The expected answer is the task's readsRight flag.
    return *yes == task.readsRight ? Verdict{true} : Verdict{false, Mistake::WrongValue};
}

Verdict checkFraming(const Task &task, std::string_view answer)
{
    std::string text;
    // ASCII letters are raised to capitals and spaces, hyphens and slashes are dropped, so "8-n-1"
    // and "8 N 1" both reach parseFraming as "8N1".
    for (char c : trimmed(answer))
        if (!isSpace(c) && c != '-' && c != '/')
            text += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    const std::optional<Framing> framing = parseFraming(text);
    if (!framing)
        return {false, Mistake::Unreadable};
    // Data bits, then parity, then stop length: only the first field that differs is reported.
    if (framing->dataBits != task.framing.dataBits)
        return {false, Mistake::WrongDataBits};
    if (framing->parity != task.framing.parity)
        return {false, Mistake::WrongParity};
    if (framing->stop != task.framing.stop)
        return {false, Mistake::WrongStopBits};
    return {true};
}

} // namespace

std::vector<double> answerNumbers(std::string_view answer)
{
    const std::string text = lowered(answer);
    std::vector<double> numbers;
    std::size_t i = 0;
    // The digit test checks bounds, so looking one character past the end is allowed.
    const auto digit = [&text](std::size_t at) {
        return at < text.size() && text[at] >= '0' && text[at] <= '9';
    };
    while (i < text.size()) {
        if (!digit(i)) {
            ++i;
            continue;
        }
        // Digits, and a decimal point or comma only between digits (", " separates figures).
        std::string number;
        // A point or comma joins a number only when digits came before it, a digit follows it and
        // the number has no point yet. So "104,17" is 104.17, "104, 9600" is two numbers, and
        // "1.2.3" gives 1.2 and 3.
        while (digit(i) || ((text[i] == '.' || text[i] == ',') && digit(i + 1) && !number.empty() &&
                            number.find('.') == std::string::npos)) {
            number += text[i] == ',' ? '.' : text[i];
            ++i;
        }
        // number holds only digits and at most one point, so strtod reads all of it.
        double value = std::strtod(number.c_str(), nullptr);
        std::size_t at = i;
        // A unit may follow after spaces; the text was lowered, so "MS" counts as ms.
        while (at < text.size() && isSpace(text[at]))
            ++at;
        const std::string_view rest = std::string_view(text).substr(at);
        // Times end up in microseconds: "1.04 ms" gives 1040 and "0.5 s" gives 500000. A number
        // with µs or with no unit keeps its value, and an s directly followed by a slash is not
        // taken as seconds.
        if (rest.starts_with("ms"))
            value *= 1000.0;
        else if (rest.starts_with("s") && !rest.starts_with("s/"))
            value *= 1e6;
        numbers.push_back(value);
    }
    return numbers;
}

Verdict checkAnswer(const Task &task, std::string_view answer)
{
    // A blank or whitespace-only answer is reported as Empty before any kind-specific reading.
    if (trimmed(answer).empty())
        return {false, Mistake::Empty};
    switch (task.kind) {
    case TaskKind::ReadByte:
        return checkByte(task, answer);
    case TaskKind::FrameOfByte:
        return checkBits(task, answer);
    case TaskKind::Parity:
        return checkParityBit(task, answer);
    case TaskKind::Timing:
        return checkTiming(task, answer);
    case TaskKind::Error:
        return checkError(task, answer);
    case TaskKind::Range:
        return checkYesNo(task, answer);
    // Framing breaks out of the switch; it and any kind value the switch does not name are checked
    // as a framing below.
    case TaskKind::Framing:
        break;
    }
    return checkFraming(task, answer);
}

} // namespace rs232::lesson
