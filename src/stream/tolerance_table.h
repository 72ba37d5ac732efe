// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The operational range of every receiver kind and framing the program offers (5 to 9 data bits, five
// parities, three stop lengths, three receivers), worked out once by operationalRange and kept as a
// table in the source: finding one range simulates some hundred thousand frames, too slow for a window
// that must answer a click at once. `make_tolerance_table` writes the table again when the receivers
// change, and a test recomputes a sample of it.

#include "stream/tolerance.h"

#include <optional>
#include <span>

namespace rs232 {

struct TabulatedRange
{
    ReceiverKind kind = ReceiverKind::Oversample16;
    Framing framing;
    OperationalRange range;
};

// Every entry, in the order of the receiver kind, data bits, parity and stop length.
std::span<const TabulatedRange> toleranceTable();

// The range from the table; none for a framing outside it.
std::optional<OperationalRange> tabulatedRange(ReceiverKind kind, const Framing &framing);

} // namespace rs232
