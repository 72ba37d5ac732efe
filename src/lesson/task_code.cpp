// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lesson/task_code.h"

#include <array>

namespace rs232::lesson {

namespace {

// Turns a task set (kinds, difficulty, seed) into an eight-symbol code and back, and draws the
// set's random numbers. codeText packs the three fields into one number below 31^7 and scrambles
// it with the affine map. It then writes that number as seven base-31 symbols, with a hyphen after
// the fourth, and appends a weighted check symbol. parseCode undoes the steps in reverse order and
// refuses codes whose check or fields do not fit. setSeed and TaskRandom then turn a decoded set
// into one fixed random sequence.
constexpr std::string_view kSymbols = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
// One symbol per base-31 digit: kSymbols holds exactly 31 characters.
constexpr std::uint64_t kBase = 31;
constexpr int kPayloadSymbols = 7;
// The packed payload is below 2^34, which is smaller than 31^7, so every payload fits in seven
// symbols.
constexpr std::uint64_t kModulus = 27'512'614'111ull; // 31^7
// Codes of neighbouring seeds should not look alike: the payload is scrambled by an affine map that is
// one-to-one modulo 31^7 (the factor is not a multiple of 31).
constexpr std::uint64_t kFactor = 9'876'543'211ull;
constexpr std::uint64_t kOffset = 1'234'567'891ull;

// a * b modulo 31^7 without overflow: both are below 2^35, so shifting and adding stays below 2^36.
std::uint64_t mulMod(std::uint64_t a, std::uint64_t b)
{
    std::uint64_t result = 0;
    a %= kModulus;
    for (; b != 0; b >>= 1) {
        if (b & 1u)
            result = (result + a) % kModulus;
        // Doubling a and reducing it each step keeps a below the modulus, so the sums stay well
        // inside 64 bits.
        a = (a * 2) % kModulus;
    }
    return result;
}

// The inverse of kFactor modulo 31^7, by the extended Euclidean algorithm.
std::uint64_t inverseFactor()
{
    std::int64_t r0 = static_cast<std::int64_t>(kModulus), r1 = static_cast<std::int64_t>(kFactor);
    std::int64_t t0 = 0, t1 = 1;
    // Only the coefficient of kFactor is tracked; when the remainder reaches 0, t0 holds it, and a
    // negative result is moved into 0..31^7-1.
    while (r1 != 0) {
        const std::int64_t q = r0 / r1;
        std::int64_t r = r0 - q * r1;
        r0 = r1;
        r1 = r;
        std::int64_t t = t0 - q * t1;
        t0 = t1;
        t1 = t;
    }
    if (t0 < 0)
        t0 += static_cast<std::int64_t>(kModulus);
    return static_cast<std::uint64_t>(t0);
}

int symbolValue(char c)
{
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    // Lower case is raised first, so "k" and "K" give the same value; a character outside
    // kSymbols, such as I, L, O, 0 or 1, gives -1.
    const std::size_t at = kSymbols.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Weights 1..7 modulo the prime 31: every single wrong symbol and every swap of two neighbours changes it.
int checkValue(const std::array<int, kPayloadSymbols> &values)
{
    int sum = 0;
    // The largest sum is 28*30 = 840, far inside an int.
    for (int i = 0; i < kPayloadSymbols; ++i)
        sum += (i + 1) * values[static_cast<std::size_t>(i)];
    return sum % static_cast<int>(kBase);
}

} // namespace

std::uint64_t TaskRandom::next()
{
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

unsigned TaskRandom::below(unsigned count)
{
    // Maps a 64-bit draw onto [0, count) by remainder; count 0 is outside the stated range.
    return static_cast<unsigned>(next() % count);
}

int TaskRandom::between(int low, int high)
{
    // E.g. between(3, 5) draws below(3) and adds 3.
    return low + static_cast<int>(below(static_cast<unsigned>(high - low + 1)));
}

std::string codeText(const TaskSetCode &code)
{
    // Seed in bits 0-24, difficulty in bits 25-26, and kinds minus one from bit 27, so kinds 1
    // packs as 0 and the full mask 0x7F as 126. Taking one off relies on kinds being a non-empty
    // subset, as the header requires.
    const std::uint64_t payload = static_cast<std::uint64_t>(code.seed % kMaxCodeSeed) |
                                  (static_cast<std::uint64_t>(code.difficulty) << 25) |
                                  (static_cast<std::uint64_t>((code.kinds & kAllKindsMask) - 1u) << 27);
    std::uint64_t scrambled = (mulMod(payload, kFactor) + kOffset) % kModulus;
    std::array<int, kPayloadSymbols> values{};
    // Filling from the last slot makes the first symbol the most significant base-31 digit.
    for (int i = kPayloadSymbols - 1; i >= 0; --i) {
        values[static_cast<std::size_t>(i)] = static_cast<int>(scrambled % kBase);
        scrambled /= kBase;
    }
    std::string text;
    for (int i = 0; i < kPayloadSymbols; ++i) {
        // The hyphen only shapes the text; the check symbol is computed from the seven values
        // alone.
        if (i == 4)
            text += '-';
        text += kSymbols[static_cast<std::size_t>(values[static_cast<std::size_t>(i)])];
    }
    text += kSymbols[static_cast<std::size_t>(checkValue(values))];
    return text;
}

std::optional<TaskSetCode> parseCode(std::string_view text, CodeProblem *problem)
{
    const auto fail = [problem](CodeProblem why) -> std::optional<TaskSetCode> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    std::array<int, kPayloadSymbols + 1> values{};
    std::size_t count = 0;
    for (char c : text) {
        // Hyphens and spaces anywhere are skipped, so "K7Q2 M4XD" and "k7q2m4xd" parse alike.
        if (c == '-' || c == ' ')
            continue;
        const int value = symbolValue(c);
        if (value < 0)
            return fail(CodeProblem::UnknownSymbol);
        // A ninth symbol before the end is refused at once as a wrong length.
        if (count == values.size())
            return fail(CodeProblem::WrongLength);
        values[count++] = value;
    }
    if (count != values.size())
        return fail(CodeProblem::WrongLength);
    std::array<int, kPayloadSymbols> payloadSymbols{};
    std::uint64_t scrambled = 0;
    for (int i = 0; i < kPayloadSymbols; ++i) {
        payloadSymbols[static_cast<std::size_t>(i)] = values[static_cast<std::size_t>(i)];
        scrambled = scrambled * kBase + static_cast<std::uint64_t>(values[static_cast<std::size_t>(i)]);
    }
    // The check is compared before any decoding, so a single wrong symbol or a swap of neighbours
    // fails here as CheckFailed.
    if (checkValue(payloadSymbols) != values.back())
        return fail(CodeProblem::CheckFailed);
    // Undoes the scramble: subtract the offset modulo 31^7 (adding the modulus first keeps it
    // non-negative), then multiply by the inverse of kFactor.
    const std::uint64_t payload = mulMod((scrambled + kModulus - kOffset) % kModulus, inverseFactor());
    const std::uint64_t difficulty = (payload >> 25) & 3u;
    const std::uint64_t kinds = (payload >> 27) + 1u;
    // A passing check can still decode to fields no code carries: difficulty 3, or a kinds value
    // above the mask when the payload is 2^34 or more.
    if (difficulty > 2 || kinds > kAllKindsMask)
        return fail(CodeProblem::NoSuchSet);
    if (problem)
        *problem = CodeProblem::None;
    // Masking with kMaxCodeSeed - 1 equals taking the seed modulo kMaxCodeSeed, as that is a power
    // of two.
    return TaskSetCode{static_cast<unsigned>(kinds), static_cast<Difficulty>(difficulty),
                       static_cast<std::uint32_t>(payload & (kMaxCodeSeed - 1u))};
}

std::uint64_t setSeed(const TaskSetCode &code)
{
    // Kinds, difficulty and seed sit at separate bit positions (from bit 40, from bit 32, and
    // below bit 25) before one generator step mixes them.
    TaskRandom mix((static_cast<std::uint64_t>(code.kinds) << 40) ^
                   (static_cast<std::uint64_t>(code.difficulty) << 32) ^ code.seed);
    return mix.next();
}

} // namespace rs232::lesson
