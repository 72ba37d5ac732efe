// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A task set code such as "K7Q2-M4XD": seven symbols that carry the task kinds, the difficulty and a seed,
// and one check symbol, so that a mistyped code is refused rather than giving someone else's tasks. The
// symbols are the digits 2-9 and the letters without I, L and O, which are easily read for 1 and 0.
// Everything here is integer arithmetic, so a code gives the same tasks on every system.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rs232::lesson {

// A small generator of our own (splitmix64): the standard library's engines are the same everywhere, but
// its distributions are not, so tasks draw from this and map to ranges themselves.
class TaskRandom
{
public:
    explicit TaskRandom(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next();
    // A whole number in [0, count), count > 0.
    unsigned below(unsigned count);
    // A whole number in [low, high].
    int between(int low, int high);

private:
    std::uint64_t m_state;
};

enum class Difficulty { Easy, Normal, Hard };

// What a code stands for. kinds is a bit set over TaskKind (bit 0 = the first kind).
struct TaskSetCode
{
    unsigned kinds = 0;
    Difficulty difficulty = Difficulty::Normal;
    std::uint32_t seed = 0; // below kMaxCodeSeed

    friend bool operator==(const TaskSetCode &, const TaskSetCode &) = default;
};

constexpr unsigned kAllKindsMask = 0x7F;
constexpr std::uint32_t kMaxCodeSeed = 1u << 25;

// Why a typed code was refused.
enum class CodeProblem { None, WrongLength, UnknownSymbol, CheckFailed, NoSuchSet };

// "XXXX-XXXX". The seed is taken modulo kMaxCodeSeed; kinds must be a non-empty subset of kAllKindsMask.
std::string codeText(const TaskSetCode &code);
// Upper or lower case, with or without the hyphen and spaces.
std::optional<TaskSetCode> parseCode(std::string_view text, CodeProblem *problem = nullptr);

// The seed every task of a set is drawn from.
std::uint64_t setSeed(const TaskSetCode &code);

} // namespace rs232::lesson
