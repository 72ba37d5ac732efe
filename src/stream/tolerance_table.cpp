// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stream/tolerance_table.h"

#include <array>

namespace rs232 {

namespace {

using K = ReceiverKind;
using P = ParityMode;
using S = StopBits;

// Written by make_tolerance_table; hexadecimal floating-point literals keep every value exact.
constexpr TabulatedRange kTable[] = {
#include "stream/tolerance_table.inc"
};

constexpr int kDataBitsFrom = 5;
constexpr int kDataBitsTo = 9;
constexpr int kParities = 5;
constexpr int kStops = 3;
constexpr int kKinds = 3;

constexpr std::size_t indexOf(ReceiverKind kind, const Framing &framing)
{
    return ((static_cast<std::size_t>(kind) * (kDataBitsTo - kDataBitsFrom + 1) +
             static_cast<std::size_t>(framing.dataBits - kDataBitsFrom)) *
                kParities +
            static_cast<std::size_t>(framing.parity)) *
               kStops +
           static_cast<std::size_t>(framing.stop);
}

static_assert(std::size(kTable) ==
                  std::size_t{kKinds} * (kDataBitsTo - kDataBitsFrom + 1) * kParities * kStops,
              "the table holds every receiver kind and framing once");

} // namespace

std::span<const TabulatedRange> toleranceTable()
{
    return kTable;
}

std::optional<OperationalRange> tabulatedRange(ReceiverKind kind, const Framing &framing)
{
    const int kindIndex = static_cast<int>(kind);
    const int parity = static_cast<int>(framing.parity);
    const int stop = static_cast<int>(framing.stop);
    if (kindIndex < 0 || kindIndex >= kKinds || framing.dataBits < kDataBitsFrom ||
        framing.dataBits > kDataBitsTo || parity < 0 || parity >= kParities || stop < 0 || stop >= kStops)
        return std::nullopt;
    const TabulatedRange &entry = kTable[indexOf(kind, framing)];
    // The generator writes the entries in this order; an entry in the wrong place would show another
    // framing's range.
    if (entry.kind != kind || !(entry.framing == framing))
        return std::nullopt;
    return entry.range;
}

} // namespace rs232
